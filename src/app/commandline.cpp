#include "app/commandline.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFileInfo>

namespace {

// Qt's own options, as the documentation of QGuiApplication and QApplication lists them, with
// the X11 spellings -display, -geometry, -title, -icon and -name. The application object takes
// them out of argv itself; they are set aside here so that every other option is refused
// before the window system is needed. Either spelling, "-" or "--", is Qt's.
const QStringList ToolkitOptionsWithValue = {
    QStringLiteral("platform"),    QStringLiteral("platformpluginpath"), QStringLiteral("platformtheme"),
    QStringLiteral("plugin"),      QStringLiteral("qmljsdebugger"),      QStringLiteral("qwindowgeometry"),
    QStringLiteral("qwindowicon"), QStringLiteral("qwindowtitle"),       QStringLiteral("session"),
    QStringLiteral("style"),       QStringLiteral("stylesheet"),         QStringLiteral("display"),
    QStringLiteral("geometry"),    QStringLiteral("title"),              QStringLiteral("icon"),
    QStringLiteral("name"),
};
const QStringList ToolkitSwitches = {QStringLiteral("reverse"), QStringLiteral("widgetcount")};
// Options that also take their value in the same argument: -style=fusion.
const QStringList ToolkitOptionsWithJoinedValue = {QStringLiteral("style"), QStringLiteral("stylesheet"),
                                                   QStringLiteral("qmljsdebugger")};

QStringList withoutToolkitOptions(const QStringList& arguments)
{
    QStringList kept = arguments.mid(0, 1);
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        if (argument == QLatin1String("--")) { // what follows is files, as the parser reads it
            kept << arguments.mid(i);
            break;
        }
        if (!argument.startsWith(QLatin1Char('-')) || argument == QLatin1String("-")) {
            kept << argument;
            continue;
        }
        const QString name = argument.mid(argument.startsWith(QLatin1String("--")) ? 2 : 1);
        if (ToolkitSwitches.contains(name))
            continue;
        if (ToolkitOptionsWithValue.contains(name)) {
            ++i; // its value, which is not a file
            continue;
        }
        const qsizetype equals = name.indexOf(QLatin1Char('='));
        if (equals > 0 && ToolkitOptionsWithJoinedValue.contains(name.left(equals)))
            continue;
        kept << argument;
    }
    return kept;
}

} // namespace

CommandLine readCommandLine(const QStringList& allArguments)
{
    const QStringList arguments = withoutToolkitOptions(allArguments);
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Draws the recordings of a process controller (.csv and .vexo files) as curves."));
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption version = parser.addVersionOption();
    parser.addPositionalArgument(QStringLiteral("file"),
                                 QStringLiteral("The recording to open once the window is up."),
                                 QStringLiteral("[file]"));

    const QString program = arguments.isEmpty() ? QStringLiteral("lumaro") : arguments.first();
    const QString tryHelp = QStringLiteral("\nTry '%1 --help' for more information.\n").arg(program);
    CommandLine line;
    if (!parser.parse(arguments)) {
        line.action = CommandLine::Action::Refuse;
        line.text = parser.errorText() + tryHelp;
        return line;
    }
    if (parser.isSet(help) || parser.isSet(QStringLiteral("help-all"))) {
        line.action = CommandLine::Action::Help;
        // Without an application object the parser cannot know the program's name.
        line.text = parser.helpText().replace(QStringLiteral("<executable_name>"), program);
        return line;
    }
    if (parser.isSet(version)) {
        line.action = CommandLine::Action::Version;
        line.text = QCoreApplication::applicationName() + QLatin1Char(' ') + QCoreApplication::applicationVersion()
            + QLatin1Char('\n');
        return line;
    }
    const QStringList files = parser.positionalArguments();
    if (files.size() > 1) {
        line.action = CommandLine::Action::Refuse;
        line.text = QStringLiteral("Only one file can be opened at a time; %1 were given.").arg(files.size()) + tryHelp;
        return line;
    }
    // The caption shows the full path, as it shows a path chosen in the open dialog.
    if (!files.isEmpty())
        line.file = QFileInfo(files.first()).absoluteFilePath();
    return line;
}
