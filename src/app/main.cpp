#include "app/application.h"
#include "app/form1.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    configureApplication(app);
    Form1 form;
    form.move(0, 0);
    form.show();
    return app.exec();
}
