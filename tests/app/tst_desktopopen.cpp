#include "app/commandline.h"
#include "app/mainwindow.h"
#include "app/splashwindow.h"
#include "chart/chartview.h"
#include "chart/navigation.h"
#include "import/recordingloader.h"
#include "recordingwriter.h"
#include "scripteduser.h"
#include "testsupport.h"
#include "widgets/textlabel.h"

#include <QDir>
#include <QFile>
#include <QMimeData>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTranslator>
#include <QUrl>
#include <QWindow>

namespace {

const QString WrongFormat = QStringLiteral("文件格式不正确！");
const QString ReadFailed = QStringLiteral("文件读取失败：");
const QString Caption = QStringLiteral("Lumaro      ");

void appendFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::Append));
    QCOMPARE(file.write(bytes), bytes.size());
}

// The rows of recordingText from row `from` on: what a controller appends to the file.
QByteArray rowsFrom(int from, int to)
{
    return recordingText(to).mid(recordingText(from).size());
}

// Files dragged over the window and dropped there, as the window system delivers them: the
// drag enters, then drops.
void drop(MainWindow& form, const QList<QUrl>& urls)
{
    QMimeData data;
    data.setUrls(urls);
    const QPoint at(400, 300);
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&form, &enter);
    QVERIFY(enter.isAccepted());
    QDropEvent event(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&form, &event);
    QVERIFY(event.isAccepted());
}

// Which buttons are enabled, openButton to savePictureButton.
QList<bool> buttonStates(const MainWindow& form)
{
    QList<bool> states;
    for (const QPushButton* button :
         {form.openButton, form.forwardButton, form.backButton, form.saveCopyButton, form.zoomOutButton,
          form.zoomInButton, form.leapForwardButton, form.leapBackButton, form.savePictureButton})
        states << button->isEnabled();
    return states;
}

void pressF5(MainWindow& form)
{
    QTest::keyClick(&form, Qt::Key_F5);
}

// The HSV curve of the last pass: one point per record from ViewStart, XStep twips apart.
const std::vector<QPoint>& hsvPoints(MainWindow& form)
{
    return form.chart().surface().curves().at(0).points;
}

} // namespace

class DesktopOpenTest : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;

    QString path(const char* name) const { return m_dir.filePath(QString::fromLatin1(name)); }

    // A shown window, active so that its keys reach it, with a recording opened (none for
    // an empty path) and no message on the way.
    static void open(const ScriptedUser& user, MainWindow& form, const QString& file)
    {
        form.show();
        form.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        if (!file.isEmpty())
            form.loader().openRecording(file);
        QVERIFY2(user.messages.isEmpty(), qPrintable(user.messages.join('\n')));
    }

private slots:

    void commandLine_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("action");
        QTest::addColumn<int>("exitStatus");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("text");
        const auto run = int(CommandLine::Action::Run), help = int(CommandLine::Action::Help),
                   version = int(CommandLine::Action::Version), refuse = int(CommandLine::Action::Refuse);
        const QString here = QDir::currentPath();
        QTest::newRow("nothing") << QStringList{} << run << 0 << QString() << QString();
        QTest::newRow("a file, made absolute")
            << QStringList{"rec/a.vexo"} << run << 0 << here + "/rec/a.vexo" << QString();
        QTest::newRow("an absolute file") << QStringList{"/data/b.csv"} << run << 0 << "/data/b.csv" << QString();
        QTest::newRow("a file that looks like an option")
            << QStringList{"--", "-x.csv"} << run << 0 << here + "/-x.csv" << QString();
        QTest::newRow("--help") << QStringList{"--help"} << help << 0 << QString() << " [options] [file]\n";
        QTest::newRow("-h") << QStringList{"-h", "a.csv"} << help << 0 << QString() << "--version";
        QTest::newRow("--version") << QStringList{"--version"} << version << 0 << QString() << "Lumaro 1.0\n";
        QTest::newRow("two files") << QStringList{"a.csv", "b.csv"} << refuse << 2 << QString() << "Only one file";
        QTest::newRow("unknown option") << QStringList{"--reload", "a.csv"} << refuse << 2 << QString()
                                        << "Unknown option 'reload'";
        // Qt's own options are the application object's: they and their values are no files.
        QTest::newRow("Qt's options") << QStringList{"-platform", "offscreen", "-style=fusion", "-reverse", "a.csv",
                                                     "--display", ":1",        "-qwindowtitle", "T"}
                                      << run << 0 << here + "/a.csv" << QString();
        QTest::newRow("a Qt option's value is no file")
            << QStringList{"-platform", "offscreen", "a.csv", "b.csv"} << refuse << 2 << QString() << "2 were given";
        QTest::newRow("Qt's option in a spelling Qt does not take")
            << QStringList{"-platform=offscreen"} << refuse << 2 << QString() << "Unknown option";
        QTest::newRow("after --, a Qt option is a file")
            << QStringList{"--", "-reverse"} << run << 0 << here + "/-reverse" << QString();
    }
    // What each command line asks for; the program's exit status and its stderr are
    // checked on the real program by the end-to-end test.
    void commandLine()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, action);
        QFETCH(int, exitStatus);
        QFETCH(QString, file);
        QFETCH(QString, text);
        // The program reads its command line before the application object exists, so before
        // Qt's catalogues are loaded: the parser's texts are English in every language.
        const QList<QTranslator*> translators = qApp->findChildren<QTranslator*>();
        for (QTranslator* translator : translators)
            QCoreApplication::removeTranslator(translator);
        const CommandLine line = readCommandLine(QStringList{QStringLiteral("lumaro")} + arguments);
        for (QTranslator* translator : translators)
            QCoreApplication::installTranslator(translator);
        QCOMPARE(int(line.action), action);
        QCOMPARE(line.exitStatus(), exitStatus);
        QCOMPARE(line.file, file);
        QVERIFY2(line.text.contains(text), qPrintable(line.text));
        if (line.action == CommandLine::Action::Refuse)
            QVERIFY(line.text.contains(QLatin1String("lumaro --help")));
    }

    // Arguments that are refused end the real program before it needs a display: with no
    // window system at all it says why on stderr and ends with status 2.
    void refusedWithoutDisplay_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("message");
        QTest::newRow("an unknown option") << QStringList{"--bogus"} << "Unknown option 'bogus'";
        QTest::newRow("two files beside Qt's option")
            << QStringList{"-platform", "offscreen", "a.csv", "b.csv"} << "2 were given";
    }
    void refusedWithoutDisplay()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, message);
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
            environment.remove(QString::fromLatin1(name));
        QProcess program;
        program.setProcessEnvironment(environment);
        program.start(QStringLiteral(LUMARO_BINARY_DIR "/lumaro"), arguments);
        QVERIFY(program.waitForFinished(20000));
        const QString errors = QString::fromLocal8Bit(program.readAllStandardError());
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), 2);
        QVERIFY2(errors.contains(message) && errors.contains(QLatin1String("--help")), qPrintable(errors));
        QVERIFY(program.readAllStandardOutput().isEmpty());
    }

    // A file named on the command line opens once the splash has shown the main window:
    // also where its name is in capitals, or holds no file kind but its first cell says it is
    // a recording (the desktop hands such a file over, having known it by its content).
    void startUpOpensTheFile_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow(".csv") << "start.csv";
        QTest::newRow("capitals") << "START.CSV";
        QTest::newRow("known by its first cell") << "start";
    }
    void startUpOpensTheFile()
    {
        QFETCH(QString, name);
        const QString file = m_dir.filePath(name);
        writeFile(file, recordingText(40));
        ScriptedUser user;
        QPointer<SplashWindow> splash = new SplashWindow;
        splash->FileToOpen = file;
        splash->show();
        QTRY_VERIFY_WITH_TIMEOUT(splash.isNull(), 5000);
        MainWindow* form = nullptr;
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (auto* found = qobject_cast<MainWindow*>(widget))
                form = found;
        QVERIFY(form);
        QTRY_COMPARE(form->windowTitle(), Caption + file);
        QCOMPARE(form->state.CountA, 40);
        QVERIFY(form->state.chartShown);
        QVERIFY(user.messages.isEmpty());
        delete form;
    }

    // A drop opens one local recording whatever is loaded, known by its name in any case or
    // by its first cell; anything else opens nothing and gets the format message.
    void drops_data()
    {
        QTest::addColumn<QStringList>("names");   // local files, or a URL with "://"
        QTest::addColumn<bool>("opens");
        QTest::newRow("a .csv file") << QStringList{"dropped.csv"} << true;
        QTest::newRow("a .vexo file") << QStringList{"dropped.vexo"} << true;
        QTest::newRow("capitals") << QStringList{"DROPPED.CSV"} << true;
        QTest::newRow("a .VEXO file") << QStringList{"Dropped.Vexo"} << true;
        QTest::newRow("a recording without a file kind") << QStringList{"dropped"} << true;
        QTest::newRow("text without a file kind") << QStringList{"notes"} << false;
        QTest::newRow("two files") << QStringList{"dropped.csv", "dropped.vexo"} << false;
        QTest::newRow("a web address") << QStringList{"https://example.org/dropped.csv"} << false;
    }
    void drops()
    {
        QFETCH(QStringList, names);
        QFETCH(bool, opens);
        const QString before = path("before.csv");
        writeFile(before, recordingText(30));
        for (const char* name : {"dropped.csv", "DROPPED.CSV", "dropped"})
            writeFile(path(name), recordingText(70));
        for (const char* name : {"dropped.vexo", "Dropped.Vexo"})
            writeFile(path(name), recordingText(70, "VEXO  TIME,,HSV,HPV,TSV,TPV"));
        writeFile(path("notes"), "name,value\n\"a\",1\n");
        ScriptedUser user;
        MainWindow form;
        open(user, form, before);

        QList<QUrl> urls;
        for (const QString& name : names)
            urls << (name.contains(QLatin1String("://")) ? QUrl(name) : QUrl::fromLocalFile(m_dir.filePath(name)));
        drop(form, urls);
        if (opens) {
            const QString dropped = m_dir.filePath(names.first());
            QTRY_COMPARE(form.windowTitle(), Caption + dropped);
            QVERIFY2(user.messages.isEmpty(), qPrintable(user.messages.join('\n')));
            QCOMPARE(form.state.OpenedFile, dropped);
            QCOMPARE(form.state.CountC, 70);
            QCOMPARE(form.state.ColA[69], recordingTime(69));
            QVERIFY(form.state.StageRoot.isEmpty()); // a staged copy is gone after the load
            QCOMPARE(hsvPoints(form).size(), size_t(56)); // the first page: records 0 .. 55, the last past the edge
        } else {
            QTRY_COMPARE(user.messages, QStringList{WrongFormat});
            QCOMPARE(form.windowTitle(), Caption + before);
            QCOMPARE(form.state.OpenedFile, before);
            QCOMPARE(form.state.CountC, 30);
            QCOMPARE(hsvPoints(form).size(), size_t(30));
        }
    }

    // F5 reads the grown file through the open command's road, and the view stays: the
    // left edge and the zoom are as they were, and the new rows are drawn.
    void reloadKeepsTheView_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow(".csv") << "growing.csv";
        QTest::newRow(".vexo, staged again") << "growing.vexo";
        // The caption writes "[*]" doubled; F5 must read back the name that was chosen.
        QTest::newRow("[*] in the name") << "run[*]1.csv";
        QTest::newRow("capitals, staged again") << "GROWING.CSV";
        QTest::newRow("known by its first cell, staged again") << "growing";
    }
    void reloadKeepsTheView()
    {
        QFETCH(QString, name);
        const QString file = m_dir.filePath(name);
        writeFile(file, recordingText(60));
        ScriptedUser user;
        MainWindow form;
        open(user, form, file);
        for (int i = 0; i < 3; ++i)
            form.navigation().zoomOut(); // zoom out to 270 twips a record
        form.navigation().stepForward();     // ">"
        const std::int32_t viewStart = form.state.ViewStart;
        QVERIFY(viewStart > 0);
        QCOMPARE(form.state.XStep, std::int16_t(270));
        QCOMPARE(hsvPoints(form).size(), size_t(60 - viewStart));
        const QString labelText = form.timeLabels[0]->text();
        QCOMPARE(labelText, recordingTime(viewStart));

        appendFile(file, rowsFrom(60, 75));
        pressF5(form);
        QVERIFY2(user.messages.isEmpty(), qPrintable(user.messages.join('\n')));
        QCOMPARE(form.state.CountA, 75);
        QCOMPARE(form.state.CountF, 75);
        QCOMPARE(form.state.ViewStart, viewStart);
        QCOMPARE(form.state.XStep, std::int16_t(270));
        QCOMPARE(form.timeLabels[0]->text(), labelText);
        const std::vector<QPoint>& points = hsvPoints(form);
        QCOMPARE(points.size(), size_t(75 - viewStart));
        QCOMPARE(points[0].x(), 960);
        QCOMPARE(points[1].x(), 960 + 270);
        // The buttons of the kept view: back and zoom in as they were after the pan.
        QVERIFY(form.backButton->isEnabled());
        QVERIFY(form.leapBackButton->isEnabled());
        QVERIFY(form.zoomInButton->isEnabled());
        QCOMPARE(form.windowHandle()->title(), Caption + file); // the title as the window shows it
        QVERIFY(form.state.StageRoot.isEmpty());
    }

    // A file that no longer reaches the left edge of the view is shown as after any load.
    void reloadOfAShorterFileResetsTheView()
    {
        const QString file = path("restarted.csv");
        writeFile(file, recordingText(60));
        ScriptedUser user;
        MainWindow form;
        open(user, form, file);
        form.navigation().zoomOut();
        form.navigation().stepForward();
        const std::int32_t viewStart = form.state.ViewStart;
        QVERIFY(viewStart > 3);

        writeFile(file, recordingText(3)); // the controller started the file anew
        pressF5(form);
        QVERIFY(user.messages.isEmpty());
        QCOMPARE(form.state.CountA, 3);
        QCOMPARE(form.state.ViewStart, 0);
        QCOMPARE(form.state.XStep, std::int16_t(360));
        QCOMPARE(form.timeLabels[0]->text(), recordingTime(0));
        QCOMPARE(hsvPoints(form).size(), size_t(3));
        QVERIFY(!form.backButton->isEnabled());
        QVERIFY(!form.zoomInButton->isEnabled());
    }

    // A file that has gone is reported, and the window keeps everything it showed.
    void reloadOfAGoneFileLosesNothing()
    {
        const QString file = path("gone.csv");
        writeFile(file, recordingText(60));
        ScriptedUser user;
        MainWindow form;
        open(user, form, file);
        form.navigation().stepForward();
        const std::int32_t viewStart = form.state.ViewStart;
        const size_t points = hsvPoints(form).size();
        const QList<bool> buttons = buttonStates(form);

        QVERIFY(QFile::remove(file));
        pressF5(form);
        QCOMPARE(user.messages.size(), 1);
        QVERIFY2(user.messages[0].startsWith(ReadFailed) && user.messages[0].contains(QDir::toNativeSeparators(file)),
                 qPrintable(user.messages[0]));
        QCOMPARE(form.windowTitle(), Caption + file);
        QCOMPARE(form.state.CountA, 60);
        QCOMPARE(form.state.ColA[59], recordingTime(59));
        QCOMPARE(form.state.ViewStart, viewStart);
        QVERIFY(form.state.chartShown);
        QCOMPARE(hsvPoints(form).size(), points);
        QCOMPARE(buttonStates(form), buttons);
        QVERIFY(form.loadingLabel->isHidden());
    }

    // A recording known by its first cell that is no recording any more when F5 reads it
    // again: the window shows no recording, rather than the old curves under a file that no
    // longer holds them.
    void reloadOfAFileNoLongerARecording()
    {
        const QString file = path("turned");
        writeFile(file, recordingText(60));
        ScriptedUser user;
        MainWindow form;
        open(user, form, file);
        QCOMPARE(form.state.CountA, 60);

        writeFile(file, "notes of the shift\r\n");
        pressF5(form);
        QCOMPARE(user.messages, QStringList{WrongFormat});
        QVERIFY(!form.state.chartShown);
        QCOMPARE(form.windowTitle(), QStringLiteral("Lumaro"));
        QVERIFY(form.chart().surface().curves().empty());
        QVERIFY(form.timeLabels[0]->text().isEmpty());
        QVERIFY(!form.saveCopyButton->isEnabled()); // 另存Excel
    }

    // Before any file is opened F5 does nothing; after a name the open command refused, it
    // reads the file the caption still names.
    void reloadWithoutAnOpenedFile()
    {
        ScriptedUser user;
        MainWindow form;
        open(user, form, {});
        user.messages.clear();
        pressF5(form);
        QVERIFY(user.messages.isEmpty());
        QCOMPARE(form.windowTitle(), QStringLiteral("Lumaro"));
        QVERIFY(!form.state.chartShown);

        const QString file = path("shown.csv");
        writeFile(file, recordingText(20));
        form.loader().openRecording(file);
        form.loader().openRecording(path("notes.txt"));
        QCOMPARE(user.messages, QStringList{WrongFormat});
        user.messages.clear();
        appendFile(file, rowsFrom(20, 25));
        pressF5(form);
        QVERIFY(user.messages.isEmpty());
        QCOMPARE(form.state.OpenedFile, file);
        QCOMPARE(form.state.CountA, 25);
    }
};

LUMARO_TEST_MAIN(DesktopOpenTest)
#include "tst_desktopopen.moc"
