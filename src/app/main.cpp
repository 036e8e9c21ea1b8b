#include "app/application.h"
#include "app/form3.h"

#include <QApplication>

// Start-up is the splash window: it shows the main window and then destroys itself, and the
// program ends when the main window is closed.
int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    configureApplication(app);
    (new Form3)->show();
    return app.exec();
}
