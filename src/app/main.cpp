#include "app/application.h"
#include "app/form3.h"
#include "platform/terminationsignals.h"

#include <QApplication>

// Start-up is the splash window: it shows the main window and then destroys itself, and the
// program ends when the main window is closed, also when SIGTERM or SIGINT closes it.
int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    configureApplication(app);
    closeWindowsOnTerminationSignals();
    (new Form3)->show();
    return app.exec();
}
