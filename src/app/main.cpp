#include "app/application.h"
#include "app/commandline.h"
#include "app/picturecommand.h"
#include "app/splashwindow.h"
#include "widgets/terminationsignals.h"

#include <QApplication>
#include <cstdio>

#ifdef Q_OS_WIN
#include <windows.h>
#include <shellapi.h>
#endif

namespace {

QStringList argumentsOf(int argc, char* argv[])
{
    QStringList arguments;
#ifdef Q_OS_WIN
    // argv holds the arguments in the ANSI code page, which cannot spell every file name;
    // the system keeps them in UTF-16 as well.
    (void)argc;
    (void)argv;
    int count = 0;
    if (wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count)) {
        for (int i = 0; i < count; ++i)
            arguments << QString::fromWCharArray(wide[i]);
        LocalFree(wide);
    }
#else
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
#endif
    return arguments;
}

// Prints what a run that ends at its command line has to say, and gives its exit status.
int endAtCommandLine(const CommandLine& line)
{
    std::fputs(line.text.toLocal8Bit().constData(), line.action == CommandLine::Action::Refuse ? stderr : stdout);
    return line.exitStatus();
}

} // namespace

// Start-up is the splash window: it shows the main window and then destroys itself, and the
// program ends when the main window is closed, also when SIGTERM or SIGINT closes it.
int main(int argc, char* argv[])
{
    // The arguments are read before the window system starts, so that --help, --version and
    // refused arguments need no display.
    nameApplication();
    const CommandLine line = readCommandLine(argumentsOf(argc, argv));
    if (line.action == CommandLine::Action::Picture)
        return writePictureFromCommandLine(line, argc, argv);
    if (line.action != CommandLine::Action::Run)
        return endAtCommandLine(line);

    QApplication app(argc, argv);
    configureApplication(app);
    auto* splash = new SplashWindow;
    splash->FileToOpen = line.file;
    splash->ColumnsToRead = line.columns;
    closeWindowsOnTerminationSignals();
    splash->show();
    return app.exec();
}
