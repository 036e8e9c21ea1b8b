#include "app/mainwindow.h"
#include "chart/chartview.h"
#include "filedialoguser.h"
#include "filesizelimit.h"
#include "import/recordingloader.h"
#include "platform/stagedrives.h"
#include "platform/stagerootchoice.h"
#include "platform/stagingfolder.h"
#include "platform/windowsdrives.h"
#include "recordingwriter.h"
#include "scripteduser.h"
#include "testsupport.h"
#include "widgets/textlabel.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <cerrno>
#include <cstring>
#include <sys/stat.h>

namespace {

const QString WrongFormat = QStringLiteral("文件格式不正确！");
const QString ReadFailed = QStringLiteral("文件读取失败：");

// The drives of a Windows machine over a fake file system in which the roots of the listed
// drive letters hold a folder and every other root lists nothing; files can be made at the
// roots of the writable letters (case-sensitive: "c" is "c:\"). The private folder is a
// real one in `parent`. Nothing is ever written at a drive root: the files of these paths
// do not exist here, so a copy fails before it touches its target.
std::unique_ptr<StageDrives> windowsDrives(const QString& listed, const QString& writable, const QString& parent)
{
    QHash<QString, QStringList> roots;
    for (const QChar letter : listed)
        roots.insert(letter + QStringLiteral(":\\"), QStringList{QStringLiteral("logs")});
    return std::make_unique<WindowsDrives>([roots](const QString& root) { return roots.value(root); },
                                           [writable](const QString& root) {
                                               return root.size() == 3 && root.endsWith(QStringLiteral(":\\"))
                                                   && writable.contains(root[0]);
                                           },
                                           std::make_unique<StagingFolder>(parent));
}

// A machine whose staging folder is the given one (a path ending in "/").
class FolderDrives : public StageDrives {
public:
    explicit FolderDrives(QString root) : m_root(std::move(root)) {}
    QString rootOfFile(const QString&) const override { return m_root; }
    QString driveRoot(char) const override { return m_root; }
    bool listsAnEntry(const QString& root) const override { return root == m_root; }
    bool takesFiles(const QString& root) const override { return root == m_root; }
    QString privateRoot() const override { return m_root; }

private:
    QString m_root;
};

QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A machine whose private staging folder could not be made: no root at all.
// A machine on which not even the private folder could be made.
class NoDrives : public StageDrives {
public:
    QString rootOfFile(const QString&) const override { return {}; }
    QString driveRoot(char) const override { return {}; }
    bool listsAnEntry(const QString&) const override { return false; }
    bool takesFiles(const QString&) const override { return false; }
    QString privateRoot() const override { return {}; }
};

} // namespace

class OpenCommandTest : public QObject {
    Q_OBJECT

    // Clicks the open command, the user choosing `path` in its dialog (Cancel for none). The
    // command shows one open dialog with CancelError set.
    static void open(ScriptedUser& user, MainWindow& form, std::optional<QString> path)
    {
        user.choose(std::move(path));
        const qsizetype shown = user.dialogs.size();
        form.loader().openFromDialog();
        QCOMPARE(user.dialogs.size(), shown + 1);
        QVERIFY(user.dialogs.last().mode == CommonDialog::Mode::Open);
        QVERIFY(user.dialogs.last().cancelError);
    }

private slots:
    // Where the staging copy and the temporary picture go, over a fake list of drive roots:
    // the first of the searched roots that lists an entry and takes files, else the root the
    // command had where it takes files, else the private folder. Roots are looked at one by
    // one, and only as far as the choice needs.
    void stageRootChoice_data()
    {
        QTest::addColumn<QString>("current");   // StageRoot before the choice
        QTest::addColumn<QString>("searched");  // drive letters searched first, in order
        QTest::addColumn<QString>("listed");    // letters whose roots list an entry
        QTest::addColumn<QString>("writable");  // letters whose roots take files
        QTest::addColumn<QString>("privateRoot");
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QString>("looked");    // letters whose roots were listed, in order
        const QString own = QStringLiteral("C:\\Users\\u\\AppData\\Local\\Temp\\lumaro-stage-a1\\");
        QTest::newRow("a usable D") << "C:\\" << "DEFG" << "CDEFG" << "CDEFG" << own << "D:\\" << "D";
        QTest::newRow("only F") << "C:\\" << "DEFG" << "CF" << "CF" << own << "F:\\" << "DEF";
        QTest::newRow("only G") << "C:\\" << "DEFG" << "CG" << "G" << own << "G:\\" << "DEFG";
        QTest::newRow("none: the private folder") << "" << "DEFG" << "" << "" << own << own << "DEFG";
        QTest::newRow("only C: (a laptop)") << "C:\\" << "DEFG" << "C" << "" << own << own << "DEFG";
        QTest::newRow("only C:, an administrator's") << "C:\\" << "DEFG" << "C" << "C" << own << "C:\\" << "DEFG";
        QTest::newRow("D read-only, E usable") << "C:\\" << "DEFG" << "CDE" << "E" << own << "E:\\" << "DE";
        QTest::newRow("every root read-only") << "C:\\" << "DEFG" << "CDEFG" << "" << own << own << "DEFG";
        QTest::newRow("a writable D that lists nothing") << "C:\\" << "DEFG" << "C" << "D" << own << own << "DEFG";
        QTest::newRow("C and H do not count") << "C:\\" << "DEFG" << "CH" << "H" << own << own << "DEFG";
        QTest::newRow("search from F") << "C:\\" << "FG" << "DF" << "DF" << own << "F:\\" << "F";
        QTest::newRow("the file's own F") << "F:\\" << "" << "DF" << "DF" << own << "F:\\" << "";
        QTest::newRow("the file's own F, write-protected") << "F:\\" << "" << "DF" << "D" << own << own << "";
        QTest::newRow("the file's own F, empty") << "F:\\" << "" << "D" << "DF" << own << "F:\\" << "";
        QTest::newRow("a save keeps the root an open left") << "F:\\" << "DEFG" << "" << "F" << own << "F:\\" << "DEFG";
        QTest::newRow("no private folder either") << "C:\\" << "DEFG" << "C" << "" << "" << "" << "DEFG";
    }
    void stageRootChoice()
    {
        QFETCH(QString, current);
        QFETCH(QString, searched);
        QFETCH(QString, listed);
        QFETCH(QString, writable);
        QFETCH(QString, privateRoot);
        QFETCH(QString, chosen);
        QFETCH(QString, looked);
        const auto letters = [](const QString& letterList) {
            QStringList roots;
            for (const QChar letter : letterList)
                roots << letter + QStringLiteral(":\\");
            return roots;
        };
        QStringList listings;
        const RootLooks looks{[&](const QString& root) {
                                  listings << root;
                                  return letters(listed).contains(root);
                              },
                              [&](const QString& root) { return letters(writable).contains(root); }};
        QCOMPARE(chooseStageRoot({current, letters(searched), privateRoot}, looks), chosen);
        QCOMPARE(listings, letters(looked));
    }

    // The real listing: folders count, hidden entries do not, a missing root lists nothing.
    // The real probe: a folder takes a file, a missing root none.
    void rootListing()
    {
        QTemporaryDir dir;
        const QString root = dir.path() + QLatin1Char('/');
        QVERIFY(WindowsDrives::listFolder(root).isEmpty());
        writeFile(dir.filePath(QStringLiteral(".hidden")), "x");
        QVERIFY(WindowsDrives::listFolder(root).isEmpty());
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("logs")));
        QCOMPARE(WindowsDrives::listFolder(root), QStringList{QStringLiteral("logs")});
        QVERIFY(WindowsDrives::listFolder(dir.filePath(QStringLiteral("missing/"))).isEmpty());

        // The probe for files makes one and leaves nothing behind; a missing root takes none.
        QVERIFY(WindowsDrives::makesAFile(root));
        QCOMPARE(QDir(root).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral(".hidden")});
        QVERIFY(!WindowsDrives::makesAFile(dir.filePath(QStringLiteral("missing/"))));
    }

    // Paths of a Windows machine. None of the files exists here, so every path that gets as
    // far as a copy or a load ends with the failure message. "private" is the private folder.
    void windowsPaths_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("listed");
        QTest::addColumn<QString>("writable");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("stageRoot");
        QTest::addColumn<QString>("dz");
        QTest::newRow(".csv") << "D:\\logs\\day.csv" << "D" << "D" << ReadFailed << "" << "D:\\logs\\day";
        // Capitals are a recording's name too; a capital ".CSV" is read through a staging copy.
        QTest::newRow("capital extension") << "D:\\logs\\DAY.CSV" << "D" << "D" << ReadFailed << "D:\\" << "";
        QTest::newRow("capital VEXO") << "D:\\logs\\a.VEXO" << "D" << "D" << ReadFailed << "D:\\" << "";
        QTest::newRow(".vexo on F") << "F:\\rec\\a.vexo" << "D" << "DF" << ReadFailed << "F:\\" << "";
        QTest::newRow(".vexo on a write-protected F")
            << "F:\\rec\\a.vexo" << "DF" << "D" << ReadFailed << "private" << "";
        QTest::newRow(".vexo on C, D listed") << "C:\\rec\\a.vexo" << "DE" << "DE" << ReadFailed << "D:\\" << "";
        QTest::newRow(".vexo on C, E listed") << "C:\\rec\\a.vexo" << "E" << "E" << ReadFailed << "E:\\" << "";
        QTest::newRow(".vexo on C, only C (a laptop)")
            << "C:\\rec\\a.vexo" << "C" << "" << ReadFailed << "private" << "";
        QTest::newRow("lower-case c") << "c:\\rec\\a.vexo" << "D" << "Dc" << ReadFailed << "c:\\" << "";
        QTest::newRow("folder named .csv") << "D:\\a.csv.old\\b.vexo" << "D" << "D" << ReadFailed << "D:\\" << "";
        QTest::newRow(".csv inside the name") << "D:\\logs\\day.csv.bak" << "D" << "D" << ReadFailed << "D:\\" << "";
        QTest::newRow(".csv inside a name on C")
            << "C:\\old.csv.d\\day.csv" << "E" << "E" << ReadFailed << "E:\\" << "";
    }
    void windowsPaths()
    {
        QFETCH(QString, path);
        QFETCH(QString, listed);
        QFETCH(QString, writable);
        QFETCH(QString, message);
        QFETCH(QString, stageRoot);
        QFETCH(QString, dz);
        QTemporaryDir temporary;
        ScriptedUser user;
        MainWindow form(windowsDrives(listed, writable, temporary.path()));
        QVERIFY(!form.drives().privateRoot().isEmpty());
        if (stageRoot == QLatin1String("private"))
            stageRoot = form.drives().privateRoot();
        const QString caption = form.windowTitle();
        open(user, form, path);
        QCOMPARE(user.messages.size(), 1);
        QVERIFY2(user.messages[0].startsWith(message), qPrintable(user.messages[0]));
        QCOMPARE(form.state.OpenedFile, message == WrongFormat ? QString() : path); // a refused name changes nothing
        QCOMPARE(form.state.StageRoot, stageRoot);
        QCOMPARE(form.state.workbookPath, dz);
        QCOMPARE(form.windowTitle(), caption); // a refused name changes nothing; a failed load names no file
        QVERIFY(form.loadingLabel->isHidden());
        QVERIFY(!QFile::exists(stageRoot + QStringLiteral("TTT.csv")));
    }

    // A controller file on a drive that takes no file (a write-protected stick, a read-only
    // share) is staged in the private folder and opens; the copy is gone after the load.
    void writeProtectedDriveStagesPrivately()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("a.vexo"));
        writeFile(path, recordingText(4, "VEXO  TIME"));
        ScriptedUser user;
        MainWindow form(windowsDrives(QString(), QString(), dir.path()));
        const QString own = form.drives().privateRoot();
        QVERIFY(own.startsWith(dir.path()));
        open(user, form, path);
        QVERIFY2(user.messages.isEmpty(), qPrintable(user.messages.join('\n')));
        QCOMPARE(form.state.CountA, 4);
        QCOMPARE(form.state.StageRoot, QString()); // the load ended with the copy's removal
        QCOMPARE(QDir(own).entryList({QStringLiteral("TTT*")}, QDir::Files | QDir::Hidden), QStringList{});
    }

    // Names typed into the real open dialog: one without a file kind is refused by its
    // name; a ".csv" path that does not exist cannot be read, and F5 would try it again,
    // while the caption names no file.
    void typedNames_data()
    {
        QTest::addColumn<QString>("typed"); // "%1" is an empty folder
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("opened"); // taken as the opened file
        QTest::newRow("no file kind") << "abc" << WrongFormat << false;
        QTest::newRow("missing .csv path") << "%1/somewhere/none.csv" << ReadFailed << true;
    }
    void typedNames()
    {
        QFETCH(QString, typed);
        QFETCH(QString, message);
        QFETCH(bool, opened);
        QTemporaryDir dir;
        ScriptedUser user;
        user.showRealDialogs();
        MainWindow form;
        const QString caption = form.windowTitle();
        typed.replace(QStringLiteral("%1"), dir.path());
        FileDialogUser atDialog(typed);
        form.loader().openFromDialog();
        QVERIFY(atDialog.sawDialog);
        QCOMPARE(atDialog.otherWindows, QStringList());
        QCOMPARE(user.messages.size(), 1);
        QVERIFY2(user.messages[0].startsWith(message), qPrintable(user.messages[0]));
        const QString chosen = QDir(atDialog.directory).filePath(typed);
        QCOMPARE(form.state.OpenedFile, opened ? chosen : QString());
        QCOMPARE(form.windowTitle(), caption);
    }

    // The caption shows the whole path on the window, also where it holds "[*]", which a
    // window title otherwise takes for its modified marker.
    void captionShowsThePath_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("[*] in the name") << "run[*]1.csv";
        QTest::newRow("[*][*] in the name") << "a[*][*]b.csv";
        QTest::newRow("[*] at both ends") << "[*]x[*].csv";
        QTest::newRow("controller file") << "r[*]1.vexo";
    }
    void captionShowsThePath()
    {
        QFETCH(QString, name);
        QTemporaryDir dir;
        const QString path = dir.filePath(name);
        writeFile(path, recordingText(3));
        ScriptedUser user;
        MainWindow form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        open(user, form, path);
        QVERIFY2(user.messages.isEmpty(), qPrintable(user.messages.join('\n')));
        QCOMPARE(form.state.CountA, 3);
        QCOMPARE(form.windowHandle()->title(), QStringLiteral("Lumaro      ") + path);
    }

    void cancelIsSilent()
    {
        ScriptedUser user;
        MainWindow form;
        form.state.OpenedFile = QStringLiteral("/earlier.csv");
        open(user, form, std::nullopt);
        QVERIFY(user.messages.isEmpty());
        QCOMPARE(form.state.OpenedFile, QStringLiteral("/earlier.csv"));
        QVERIFY(form.state.workbookPath.isEmpty());
    }

    // This machine's staging folder: a ".csv" file is read where it lies, a ".vexo" file
    // through a staging copy that is gone after the load; the user's file stays as it was.
    // A marker inside a name would point the loader at another file (the decoy, whose name
    // the chosen path starts with), so that file is read through a staging copy as well.
    void opensRecordings_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("rows");
        QTest::addColumn<bool>("inPlace");
        QTest::addColumn<QString>("decoy");
        QTest::newRow(".csv") << "day.csv" << 7 << true << "";
        QTest::newRow(".vexo") << "day.vexo" << 7 << false << "";
        QTest::newRow("header-only .vexo") << "empty.vexo" << 0 << false << "";
        QTest::newRow(".csv inside the name") << "run.csv.bak" << 7 << false << "run.csv";
        QTest::newRow("folder named .csv") << "old.csv.d/rec.csv" << 7 << false << "old.csv";
        QTest::newRow(".vexo in a folder named .csv") << "a.csv.old/b.vexo" << 4 << false << "a.csv";
        QTest::newRow(".csv in a folder named .vexo") << "x.vexo.d/rec.csv" << 7 << true << "";
        // Exports from a panel's FAT stick: read in place, "DAY" with ".csv" added would be the decoy.
        QTest::newRow("capital .CSV") << "DAY.CSV" << 7 << false << "DAY.csv";
        QTest::newRow("mixed .Csv") << "Day.Csv" << 7 << false << "Day.csv";
        QTest::newRow("capital .VEXO") << "DAY.VEXO" << 7 << false << "";
    }
    void opensRecordings()
    {
        QFETCH(QString, name);
        QFETCH(int, rows);
        QFETCH(bool, inPlace);
        QFETCH(QString, decoy);
        QTemporaryDir dir;
        const QString path = dir.filePath(name);
        QDir().mkpath(QFileInfo(path).absolutePath());
        const QByteArray text = recordingText(rows, "VEXO  TIME,,HSV,HPV,TSV,TPV");
        writeFile(path, text);
        const QByteArray decoyText = recordingText(3);
        if (!decoy.isEmpty())
            writeFile(dir.filePath(decoy), decoyText);
        ScriptedUser user;
        MainWindow form;
        const QString stage = form.drives().rootOfFile(path);
        // An older copy: a staged load replaces it and then deletes it; a ".csv" load with
        // StageRoot empty leaves it alone.
        writeFile(stage + QStringLiteral("TTT.csv"), "MCGS_Time\r\nolder,copy\r\n");
        open(user, form, path);
        QVERIFY2(user.messages.isEmpty(), qPrintable(user.messages.join('\n')));
        QCOMPARE(form.windowTitle(), QStringLiteral("Lumaro      ") + path);
        QCOMPARE(form.state.CountA, rows);
        QCOMPARE(form.state.CountF, rows);
        QCOMPARE(form.state.ColA[0], rows ? recordingTime(0) : QString());
        QCOMPARE(form.state.workbookPath, inPlace ? path.chopped(4) : stage + QStringLiteral("TTT"));
        QVERIFY(form.state.StageRoot.isEmpty());
        QCOMPARE(QFile::exists(stage + QStringLiteral("TTT.csv")), inPlace);
        QVERIFY(!QFile::exists(QStringLiteral("TTT.csv")));
        QCOMPARE(readFile(path), text);
        if (!decoy.isEmpty())
            QCOMPARE(readFile(dir.filePath(decoy)), decoyText);
        QVERIFY(form.forwardButton->isEnabled());
    }

    // Without a staging root a controller file is refused: the copy would land in the
    // current folder and be loaded from there.
    void noStagingRoot()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("a.vexo"));
        writeFile(path, recordingText(4, "VEXO  TIME"));
        const QString previous = QDir::currentPath();
        QVERIFY(QDir::setCurrent(dir.path()));

        ScriptedUser user;
        MainWindow form(std::make_unique<NoDrives>());
        open(user, form, path);
        QDir::setCurrent(previous);
        QCOMPARE(user.messages.size(), 1);
        QVERIFY2(user.messages[0].startsWith(ReadFailed), qPrintable(user.messages[0]));
        QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("TTT.csv"))));
        QCOMPARE(form.state.CountA, 0);
    }

    // A failed open names the system's reason: a name longer than the system allows is not
    // "not found", and a staging folder that could not be made says why (here: its parent,
    // the temporary location, is a file).
    void failureSaysWhy_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("error");
        QTest::newRow("name too long") << QString(300, u'x') + QStringLiteral(".csv") << ENAMETOOLONG;
        QTest::newRow("no staging folder") << QStringLiteral("a.vexo") << ENOTDIR;
    }
    void failureSaysWhy()
    {
        QFETCH(QString, name);
        QFETCH(int, error);
        QTemporaryDir dir;
        const QString path = dir.filePath(name);
        if (error == ENOTDIR)
            writeFile(path, recordingText(4, "VEXO  TIME"));
        const QString notAFolder = dir.filePath(QStringLiteral("tmp-is-a-file"));
        writeFile(notAFolder, "x");
        const QByteArray tmp = qgetenv("TMPDIR");
        if (error == ENOTDIR)
            qputenv("TMPDIR", QFile::encodeName(notAFolder));
        ScriptedUser user;
        MainWindow form; // this machine's staging folder, made in TMPDIR
        if (tmp.isNull())
            qunsetenv("TMPDIR");
        else
            qputenv("TMPDIR", tmp);
        open(user, form, path);
        QCOMPARE(user.messages.size(), 1);
        QVERIFY2(user.messages[0].startsWith(ReadFailed), qPrintable(user.messages[0]));
        QVERIFY2(user.messages[0].contains(QString::fromLocal8Bit(std::strerror(error))), qPrintable(user.messages[0]));
    }

    // An open that fails after a good one, at whichever step, or a file refused by its first
    // cell: the window shows no recording. The chart stays cleared, also when the window is
    // uncovered while the message stands; the time labels are blank and the caption names no
    // file, so nothing on the window is of a file the chart does not show; "另存Excel" is off,
    // so it cannot copy one. A file before that was still being read in the background is
    // read no further and never drawn. A later load works as ever.
    void failedOpenAfterGoodOne_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("goodRows");
        QTest::addColumn<QString>("message"); // how the message starts
        QTest::newRow("pipe") << "p.csv" << 30 << ReadFailed;
        QTest::newRow("pipe with a controller name") << "p.vexo" << 30 << ReadFailed;
        QTest::newRow("gone after the dialog") << "gone.csv" << 30 << ReadFailed;
        QTest::newRow("staging copy cannot be made") << "b.vexo" << 30 << ReadFailed;
        QTest::newRow("refused by its first cell") << "bad.csv" << 30 << WrongFormat;
        QTest::newRow("staging fails while the file before is still read") << "b.vexo" << 100100 << ReadFailed;
    }
    void failedOpenAfterGoodOne()
    {
        QFETCH(QString, name);
        QFETCH(int, goodRows);
        QFETCH(QString, message);
        QTemporaryDir dir;
        const QString stage = dir.filePath(QStringLiteral("stage/"));
        QVERIFY(QDir().mkpath(stage));
        const QString good = dir.filePath(QStringLiteral("a.vexo"));
        writeFile(good, recordingText(goodRows, "VEXO  TIME"));
        writeFile(dir.filePath(QStringLiteral("b.vexo")), recordingText(20, "VEXO  TIME"));
        writeFile(dir.filePath(QStringLiteral("bad.csv")), "TIME,HSV\r\n1,2\r\n");
        for (const char* pipe : {"p.csv", "p.vexo"})
            QCOMPARE(::mkfifo(QFile::encodeName(dir.filePath(QLatin1String(pipe))).constData(), 0600), 0);

        ScriptedUser user;
        MainWindow form(std::make_unique<FolderDrives>(stage));
        open(user, form, good);
        QVERIFY(user.messages.isEmpty());
        QVERIFY(form.state.chartShown);
        QVERIFY(!form.chart().surface().isEmpty());
        QCOMPARE(form.timeLabels[0]->text(), recordingTime(0));
        QCOMPARE(form.loader().readingWholeRecording(), goodRows > 99999);

        if (name == QLatin1String("b.vexo"))
            QVERIFY(QDir(stage).removeRecursively()); // the copy's folder is gone
        const QString path = dir.filePath(name);
        user.whileMessageStands([&] {
            form.chart().windowExposed();
            QTest::qWait(200); // four ticks of repaintTimer
        });
        open(user, form, path);
        QCOMPARE(user.messages.size(), 1);
        QVERIFY2(user.messages[0].startsWith(message), qPrintable(user.messages[0]));
        QVERIFY(!form.loader().readingWholeRecording());
        form.loader().waitForWholeRecording();
        QTest::qWait(100); // for a pass that must not come: nothing is armed to wait for
        QCOMPARE(form.windowTitle(), QStringLiteral("Lumaro"));
        for (const TextLabel* label :
             {form.timeLabels[0], form.timeLabels[1], form.timeLabels[2], form.timeLabels[3], form.timeLabels[4]})
            QVERIFY2(label->text().isEmpty(), qPrintable(label->text()));
        QVERIFY(!form.state.chartShown);
        QVERIFY(!form.repaintTimer->isActive());
        QVERIFY(form.chart().surface().isEmpty());
        QVERIFY(form.state.ColC[0].isEmpty());
        for (QWidget* control : std::initializer_list<QWidget*>{
                 form.forwardButton, form.backButton, form.saveCopyButton, form.zoomOutButton, form.zoomInButton,
                 form.leapForwardButton, form.leapBackButton, form.hsvSwitch, form.hpvSwitch, form.tsvSwitch,
                 form.tpvSwitch})
            QVERIFY2(!control->isEnabled(), qPrintable(control->objectName()));
        QVERIFY(form.loadingLabel->isHidden());
        QVERIFY(form.openButton->isEnabled());

        user.messages.clear();
        QVERIFY(QDir().mkpath(stage));
        open(user, form, good);
        QVERIFY2(user.messages.isEmpty(), qPrintable(user.messages.value(0)));
        QCOMPARE(form.state.CountA, std::min(goodRows, 99999));
        QVERIFY(form.state.chartShown);
        QCOMPARE(form.windowTitle(), QStringLiteral("Lumaro      ") + good);
        QCOMPARE(form.timeLabels[0]->text(), recordingTime(0));
        QVERIFY(form.saveCopyButton->isEnabled());
    }

    // A name refused after a load leaves everything as it was: the chart, the caption and
    // "另存Excel", which saves the recording on the chart. The open dialog knows a recording
    // by its name alone, also where the first cell would say it is one.
    void refusedNameAfterALoad_data()
    {
        QTest::addColumn<QString>("refused");
        QTest::addColumn<QByteArray>("content");
        QTest::newRow("text") << "notes.txt" << QByteArray("notes");
        QTest::newRow("a recording without a file kind") << "run" << recordingText(5);
    }
    void refusedNameAfterALoad()
    {
        QFETCH(QString, refused);
        QFETCH(QByteArray, content);
        QTemporaryDir dir;
        const QString day = dir.filePath(QStringLiteral("day.csv"));
        const QByteArray text = recordingText(12);
        writeFile(day, text);
        writeFile(dir.filePath(refused), content);
        ScriptedUser user;
        MainWindow form;
        open(user, form, day);
        const QString caption = form.windowTitle();
        open(user, form, dir.filePath(refused));
        QCOMPARE(user.messages, QStringList{WrongFormat});
        QCOMPARE(form.state.OpenedFile, day);
        QCOMPARE(form.windowTitle(), caption);
        QCOMPARE(form.state.CountA, 12);
        QVERIFY(!form.chart().surface().isEmpty());
        QVERIFY(form.saveCopyButton->isEnabled());

        user.messages.clear();
        user.choose(dir.filePath(QStringLiteral("copy")));
        click(form, QStringLiteral("另存Excel"));
        QVERIFY2(user.messages.isEmpty(), qPrintable(user.messages.join('\n')));
        QCOMPARE(user.dialogs.last().fileName, dir.filePath(QStringLiteral("day")));
        QCOMPARE(readFile(dir.filePath(QStringLiteral("copy.csv"))), text);
    }

    // The staging copy of a controller file is a link to it: it takes no disk space, so a
    // full disk opens it as any other, and the link goes after the load.
    void stagingOnFullDisk()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("big.vexo"));
        writeFile(path, recordingText(5000, "VEXO  TIME"));
        ScriptedUser user;
        MainWindow form;
        {
            const FileSizeLimit full(64 * 1024);
            open(user, form, path);
        }
        QVERIFY2(user.messages.isEmpty(), qPrintable(user.messages.join('\n')));
        QCOMPARE(form.state.CountF, 5000);
        QVERIFY(QDir(form.drives().driveRoot('D'))
                    .entryList(QDir::Files | QDir::System)
                    .filter(QStringLiteral("TTT"))
                    .isEmpty());
        QCOMPARE(readFile(path), recordingText(5000, "VEXO  TIME"));
    }
};

LUMARO_TEST_MAIN(OpenCommandTest)
#include "tst_opencommand.moc"
