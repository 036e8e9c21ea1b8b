/*
 * Turns the program's arguments into a CommandLine. Qt's own toolkit options are taken out first,
 * so that QCommandLineParser refuses every other unknown option before any window system is
 * needed. Help, version, --columns and then the picture options are checked in that order. The
 * first failing check returns at once as a Refuse, with its reason and a hint to --help. Otherwise
 * the result is a Picture request or the one file to open, with its path made absolute.
 */
#include "app/commandline.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFileInfo>

namespace {

// Qt's own options, as the documentation of QGuiApplication and QApplication lists them, with
// the X11 spellings -display, -geometry, -title, -icon and -name. The application object takes
// them out of argv itself; they are set aside here so that every other option is refused
// before the window system is needed. Either spelling, "-" or "--", is Qt's.
// clang-format off
const QStringList ToolkitOptionsWithValue = {
    QStringLiteral("platform"),    QStringLiteral("platformpluginpath"), QStringLiteral("platformtheme"),
    QStringLiteral("plugin"),      QStringLiteral("qmljsdebugger"),      QStringLiteral("qwindowgeometry"),
    QStringLiteral("qwindowicon"), QStringLiteral("qwindowtitle"),       QStringLiteral("session"),
    QStringLiteral("style"),       QStringLiteral("stylesheet"),         QStringLiteral("display"),
    QStringLiteral("geometry"),    QStringLiteral("title"),              QStringLiteral("icon"),
    QStringLiteral("name"),
// clang-format on
};
// These take no value and are dropped by themselves, under either prefix.
const QStringList ToolkitSwitches = {QStringLiteral("reverse"), QStringLiteral("widgetcount")};
// Options that also take their value in the same argument: -style=fusion.
const QStringList ToolkitOptionsWithJoinedValue = {QStringLiteral("style"), QStringLiteral("stylesheet"),
                                                   QStringLiteral("qmljsdebugger")};

// Keeps argv[0] and every argument the application object would not take itself. For example,
// "-style fusion a.csv" keeps only a.csv, because the value after a known option is dropped with
// it. "-style=fusion" is dropped only because style takes a joined value. "-platform=x" is kept,
// and the parser then refuses it as unknown.
QStringList withoutToolkitOptions(const QStringList& arguments)
{
    // Empty when the list is empty, so an empty argument list yields an empty list.
    QStringList kept = arguments.mid(0, 1);
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        if (argument == QLatin1String("--")) { // what follows is files, as the parser reads it
            kept << arguments.mid(i);
            break;
        }
        // Words without a dash, and a lone "-", pass through to the parser as positional
        // arguments.
        if (!argument.startsWith(QLatin1Char('-')) || argument == QLatin1String("-")) {
            kept << argument;
            continue;
        }
        // "--reverse" and "-reverse" both give the name "reverse".
        const QString name = argument.mid(argument.startsWith(QLatin1String("--")) ? 2 : 1);
        if (ToolkitSwitches.contains(name))
            continue;
        if (ToolkitOptionsWithValue.contains(name)) {
            // When the option is the last argument, i passes the end and the loop simply stops.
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
    // The parser sees only the cleaned list, so Qt's options never reach it as unknown options.
    const QStringList arguments = withoutToolkitOptions(allArguments);
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Draws the recordings of a process controller (.csv and .vexo files) as curves."));
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption version = parser.addVersionOption();
    parser.addPositionalArgument(QStringLiteral("file"),
                                 QStringLiteral("The recording to open once the window is up; with --picture, "
                                                "the recording to draw."),
                                 QStringLiteral("[file]"));
    const QCommandLineOption picture(
        QStringLiteral("picture"),
        QStringLiteral("Write the chart of the file to <out> and exit, without a window or a display. The suffix "
                       "of <out> gives the format: .png, .bmp, .jpg, .svg or .pdf. A file that cannot be read or "
                       "is no recording exits with status 1 and writes nothing; so does an <out> that stands and is "
                       "no regular file (a pipe, a device)."),
        QStringLiteral("out"));
    const QCommandLineOption range(QStringLiteral("range"),
                                   QStringLiteral("With --picture: the bottom and top of the vertical range in "
                                                  "degrees Celsius, as the range boxes hold them (at most three "
                                                  "characters each). Default -60:200."),
                                   QStringLiteral("low:high"));
    const QCommandLineOption records(QStringLiteral("records"),
                                     QStringLiteral("With --picture: the records to show, counted from 1 (the first "
                                                    "row under the header). Default: the whole recording."),
                                     QStringLiteral("first:last"));
    const QCommandLineOption curves(QStringLiteral("curves"),
                                    QStringLiteral("With --picture: the curves to draw, separated by commas, from "
                                                   "HSV, HPV, TSV and TPV. Default: all four."),
                                    QStringLiteral("names"));
    const QCommandLineOption size(QStringLiteral("size"),
                                  QStringLiteral("With --picture: the picture's size in pixels (at most %1 each); "
                                                 "the chart is scaled to fit. Default: the window's chart, 1369x727.")
                                      .arg(MaxPictureSide),
                                  QStringLiteral("widthxheight"));
    const QCommandLineOption columns(QStringLiteral("columns"),
                                     QStringLiteral("The columns that feed HSV, HPV, TSV and TPV, by header name or "
                                                    "column letter, separated by commas (such as F1_T,F1_pH,E,F). "
                                                    "Default: C,D,E,F."),
                                     QStringLiteral("names"));
    parser.addOptions({picture, range, records, curves, size, columns});

    // The program's name as given in argv[0] is used in the hint and the help text. It is "lumaro"
    // when there are no arguments at all.
    const QString program = arguments.isEmpty() ? QStringLiteral("lumaro") : arguments.first();
    const QString tryHelp = QStringLiteral("\nTry '%1 --help' for more information.\n").arg(program);
    CommandLine line;
    // An unknown option, or an option that lacks its value, fails here before any other check.
    if (!parser.parse(arguments)) {
        line.action = CommandLine::Action::Refuse;
        line.text = parser.errorText() + tryHelp;
        return line;
    }
    // help-all, which the parser's help option also brings, is answered like --help.
    if (parser.isSet(help) || parser.isSet(QStringLiteral("help-all"))) {
        line.action = CommandLine::Action::Help;
        // Without an application object the parser cannot know the program's name.
        line.text = parser.helpText().replace(QStringLiteral("<executable_name>"), program);
        return line;
    }
    if (parser.isSet(version)) {
        // nameApplication must already have set these, since they are read from the core
        // application's static name and version.
        line.action = CommandLine::Action::Version;
        line.text = QCoreApplication::applicationName() + QLatin1Char(' ') + QCoreApplication::applicationVersion()
            + QLatin1Char('\n');
        return line;
    }
    const QStringList files = parser.positionalArguments();
    // Checked with or without --picture. The value must split on commas into exactly four
    // non-empty names, so "C,D,E" and "C,,E,F" are both refused.
    if (parser.isSet(columns)) {
        line.columns = parser.value(columns).split(u',');
        if (line.columns.size() != 4 || line.columns.contains(QString()))
            return [&] {
                line.action = CommandLine::Action::Refuse;
                line.text = QStringLiteral("--columns takes four header names or column letters separated by commas, "
                                           "one for each of HSV, HPV, TSV and TPV: %1")
                                .arg(parser.value(columns))
                    + tryHelp;
                return line;
            }();
    }
    // Marks line as a Refuse with the reason and the hint, and hands back a copy of it.
    const auto refuse = [&](const QString& why) {
        line.action = CommandLine::Action::Refuse;
        line.text = why + tryHelp;
        return line;
    };
    // Without --picture, each picture-only option is refused. The message names the first one set,
    // in the order range, records, curves, size.
    if (!parser.isSet(picture)) {
        for (const QCommandLineOption* option : {&range, &records, &curves, &size})
            if (parser.isSet(*option))
                return refuse(QStringLiteral("--%1 is an option of --picture.").arg(option->names().first()));
    } else {
        PictureRequest& request = line.picture;
        request.out = parser.value(picture);
        // Exactly one positional file is needed. None gives "0 were given", and two give "2 were
        // given".
        if (files.size() != 1)
            return refuse(QStringLiteral("--picture draws one file; %1 were given.").arg(files.size()));
        // The format is decided by the suffix of <out> alone, before the file is ever read.
        const auto format = pictureFormatOfName(request.out);
        if (!format)
            return refuse(
                QStringLiteral("The picture's name must end in .png, .bmp, .jpg, .svg or .pdf: %1").arg(request.out));
        request.format = *format;
        // Each picture setting keeps its default when absent. One that is set but does not read
        // refuses the whole line, quoting the text it was given.
        if (parser.isSet(range)) {
            const auto texts = readRange(parser.value(range));
            if (!texts)
                return refuse(QStringLiteral("--range takes LOW:HIGH, two numbers of at most three characters, "
                                             "such as -60:200: %1")
                                  .arg(parser.value(range)));
            request.range = *texts;
        }
        if (parser.isSet(records)) {
            // The span is stored even when it fails to read; the check after it returns before
            // that value is used.
            request.records = readRecordSpan(parser.value(records));
            if (!request.records)
                return refuse(QStringLiteral("--records takes FIRST:LAST, record numbers from 1 with FIRST at most "
                                             "LAST, such as 1:1000: %1")
                                  .arg(parser.value(records)));
        }
        if (parser.isSet(curves)) {
            const auto ticked = readCurveNames(parser.value(curves));
            if (!ticked)
                return refuse(QStringLiteral("--curves takes names from HSV, HPV, TSV and TPV separated by commas: %1")
                                  .arg(parser.value(curves)));
            request.curves = *ticked;
        }
        if (parser.isSet(size)) {
            request.size = readPictureSize(parser.value(size));
            if (!request.size)
                return refuse(QStringLiteral("--size takes WIDTHxHEIGHT in pixels, each 1 to %1, such as 1920x1080: %2")
                                  .arg(MaxPictureSide)
                                  .arg(parser.value(size)));
        }
        line.action = CommandLine::Action::Picture;
        // A picture returns here, so the one-file limit below applies only to opening a file in
        // the window.
        line.file = QFileInfo(files.first()).absoluteFilePath();
        return line;
    }
    // Two or more files are refused. A lone file, or none, falls through.
    if (files.size() > 1) {
        line.action = CommandLine::Action::Refuse;
        line.text = QStringLiteral("Only one file can be opened at a time; %1 were given.").arg(files.size()) + tryHelp;
        return line;
    }
    // The caption shows the full path, as it shows a path chosen in the open dialog.
    if (!files.isEmpty())
        line.file = QFileInfo(files.first()).absoluteFilePath();
    // With no file, line keeps the action it was made with, and file stays empty.
    return line;
}
