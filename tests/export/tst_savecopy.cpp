/*
 * Tests the command that saves a copy of the opened recording as a CSV file. Each row builds the
 * same temporary folder of recordings and opens one of them. It then scripts the user's answers to
 * the save dialog and to the replace question, and runs saveCopy. Afterwards it checks the dialog,
 * questions and messages shown, and compares the folder's bytes with a snapshot taken before, so
 * any unlisted write or deletion fails. Other tests check that a failed write under a
 * FileSizeLimit leaves no partial file, and check proposedCopyName on its own.
 */
#include "app/mainwindow.h"
#include "export/chartexports.h"
#include "export/exportnames.h"
#include "filesizelimit.h"
#include "scripteduser.h"
#include "testsupport.h"

#include <QDirIterator>
#include <QFile>
#include <QMap>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Every file under the folder with its bytes, by path relative to the folder.
QMap<QString, QByteArray> snapshot(const QString& folder)
{
    QMap<QString, QByteArray> files;
    // Hidden files are included and subfolders are walked, so nested files such as
    // logs/day.csv.d/rec.csv are part of every snapshot.
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile file(it.next());
        // A file that cannot be opened is left out of the map rather than failing the test.
        if (file.open(QIODevice::ReadOnly))
            files.insert(QDir(folder).relativeFilePath(file.fileName()), file.readAll());
    }
    return files;
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    // Parent folders are created first so nested paths such as a.vexo.d/b.vexo can be written; a
    // failed QVERIFY here returns only from this helper.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Sentinel answer that makes the scripted dialog return nullopt, i.e. the user cancels.
const QString Cancel = QStringLiteral("<cancel>");

} // namespace

class SaveCopyTest : public QObject {
    Q_OBJECT
private slots:
    // Paths are relative to a fresh folder. answer: empty accepts the proposed name.
    // proposed: empty when no dialog should show. replace: the user's answer to a question.
    // question: the one question asked, "%1" standing for the folder; empty for none.
    // written: the file that must now hold the opened file's bytes, empty when nothing may
    // change. message: the one message shown, "%1" standing for the folder; empty for none.
    void savesCopy_data()
    {
        QTest::addColumn<QString>("opened");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("proposed");
        QTest::addColumn<bool>("replace");
        QTest::addColumn<QString>("question");
        QTest::addColumn<QString>("written");
        QTest::addColumn<QString>("message");

        // The two-argument arg below fills %2 with the relative path and puts "%1" back for the
        // folder: exists.arg("%1", "logs/other.csv").arg(root) gives the message for root +
        // "logs/other.csv".
        const QString exists = QStringLiteral("文件“%1%2”已存在，未复制。");
        const QString replace = QStringLiteral("文件“%1%2”已存在，要替换吗？");
        QTest::newRow("controller file, copied beside it")
            << "logs/run7.vexo" << "" << "logs/run7" << false << "" << "logs/run7.csv" << "";
        // The proposed name plus .csv is the opened file itself, so nothing is asked and nothing
        // changes.
        QTest::newRow("opened csv onto itself") << "logs/day.csv" << "" << "logs/day" << false << "" << "" << "";
        // Kept on purpose: the name picked exists as it stands.
        QTest::newRow("existing file picked") << "logs/run7.vexo" << "logs/other.csv" << "logs/run7" << true << "" << ""
                                              << exists.arg("%1", "logs/other.csv");
        // A typed name that ends with the copy's suffix keeps it, in any case.
        QTest::newRow("typed name ending in .csv")
            << "logs/run7.vexo" << "out/new.csv" << "logs/run7" << false << "" << "out/new.csv" << "";
        QTest::newRow("typed name ending in .CSV")
            << "logs/run7.vexo" << "out/NEW.CSV" << "logs/run7" << false << "" << "out/NEW.CSV" << "";
        // A name that is only the suffix does not count as ending in it, so .csv is appended
        // again.
        QTest::newRow("typed name .csv alone")
            << "logs/run7.vexo" << "out/.csv" << "logs/run7" << false << "" << "out/.csv.csv" << "";
        QTest::newRow("typed name with .csv inside")
            << "logs/run7.vexo" << "out/new.csv.bak" << "logs/run7" << false << "" << "out/new.csv.bak.csv" << "";
        QTest::newRow("typed name onto an existing file, kept")
            << "logs/run7.vexo" << "logs/other" << "logs/run7" << false << replace.arg("%1", "logs/other.csv") << ""
            << "";
        QTest::newRow("typed name onto an existing file, replaced")
            << "logs/run7.vexo" << "logs/other" << "logs/run7" << true << replace.arg("%1", "logs/other.csv")
            << "logs/other.csv" << "";
        // The proposed name is cut at the first .vexo, even inside a folder name, so the copy
        // lands at a.csv in the root.
        QTest::newRow(".vexo in a folder name") << "a.vexo.d/b.vexo" << "" << "a" << false << "" << "a.csv" << "";
        QTest::newRow("cancel") << "logs/run7.vexo" << "<cancel>" << "logs/run7" << true << "" << "" << "";
        // The folder "missing" does not exist, so the write fails; only the message's prefix is
        // checked because the system's reason follows it.
        QTest::newRow("target folder missing")
            << "logs/run7.vexo" << "missing/run7" << "logs/run7" << true << "" << "" << "保存失败：";
        // The proposed name is cut at a marker inside a name and leads to another file.
        QTest::newRow(".csv inside the name")
            << "logs/day.csv.bak" << "" << "logs/day" << false << replace.arg("%1", "logs/day.csv") << "" << "";
        QTest::newRow("folder named .csv")
            << "logs/day.csv.d/rec.csv" << "" << "logs/day" << false << replace.arg("%1", "logs/day.csv") << ""
            << "";
        QTest::newRow("folder named .vexo")
            << "logs/day.vexo.d/rec.vexo" << "" << "logs/day" << false << replace.arg("%1", "logs/day.csv") << ""
            << "";
        // logs/day.csv already exists, so a question is asked; answering no leaves it untouched,
        // while the next row answers yes and overwrites it.
        QTest::newRow("controller file beside another recording")
            << "logs/day.vexo" << "" << "logs/day" << false << replace.arg("%1", "logs/day.csv") << "" << "";
        // The copy made of a controller file before, brought up to date after F5.
        QTest::newRow("controller file exported again")
            << "logs/day.vexo" << "" << "logs/day" << true << replace.arg("%1", "logs/day.csv") << "logs/day.csv"
            << "";
    }
    void savesCopy()
    {
        QFETCH(QString, opened);
        QFETCH(QString, answer);
        QFETCH(QString, proposed);
        QFETCH(bool, replace);
        QFETCH(QString, question);
        QFETCH(QString, written);
        QFETCH(QString, message);

        QTemporaryDir dir;
        const QString root = dir.path() + QLatin1Char('/');
        writeFile(root + "logs/run7.vexo", "VEXO  TIME,,HSV,HPV,TSV,TPV\r\n1,,2,3,4,5\r\n");
        writeFile(root + "logs/day.csv", "MCGS_Time,,HSV,HPV,TSV,TPV\r\n1,,2,3,4,5\r\n");
        writeFile(root + "logs/day.csv.bak", "MCGS_Time,,HSV,HPV,TSV,TPV\r\n9,,9,9,9,9\r\n");
        writeFile(root + "logs/day.csv.d/rec.csv", "MCGS_Time\r\n8\r\n");
        writeFile(root + "logs/day.vexo.d/rec.vexo", "VEXO  TIME\r\n7\r\n");
        writeFile(root + "logs/day.vexo", "VEXO  TIME\r\n6\r\n");
        writeFile(root + "logs/other.csv", "other");
        writeFile(root + "a.vexo.d/b.vexo", "VEXO  TIME\r\n");
        QDir().mkpath(root + "out");
        const QMap<QString, QByteArray> before = snapshot(root);

        ScriptedUser user;
        // Every question the command asks is answered with this row's replace value.
        user.answerQuestions(replace);
        MainWindow form;
        form.state.OpenedFile = root + opened;
        form.state.workbookPath = form.drives().driveRoot('D') + QStringLiteral("TTT"); // as after a staged load
        user.answerWith([&](const ScriptedUser::Dialog& dialog) -> std::optional<QString> {
            if (answer == Cancel)
                return std::nullopt;
            // An empty answer accepts the name the dialog proposed unchanged; any other answer is
            // a path under the fresh folder.
            return answer.isEmpty() ? dialog.fileName : root + answer;
        });
        form.exports().saveCopy();

        if (proposed.isEmpty()) {
            QCOMPARE(user.dialogs.size(), 0);
        } else {
            QCOMPARE(user.dialogs.size(), 1);
            const ScriptedUser::Dialog& shown = user.dialogs.first();
            // The one dialog must be a save dialog filtered to .csv that reports cancel as an
            // error.
            QVERIFY(shown.mode == CommonDialog::Mode::Save);
            QCOMPARE(shown.fileName, root + proposed);
            QCOMPARE(shown.filter, QStringLiteral(".csv"));
            QVERIFY(shown.cancelError);
        }
        // question.arg(root) fills in the folder, leaving an exact list of at most one question.
        QCOMPARE(user.questions, question.isEmpty() ? QStringList() : QStringList{question.arg(root)});
        if (message.isEmpty()) {
            QCOMPARE(user.messages, QStringList());
        } else {
            QCOMPARE(user.messages.size(), 1);
            // Only the start is compared because failure messages end with a system-specific
            // reason.
            QVERIFY2(user.messages.first().startsWith(message.arg(root)), qPrintable(user.messages.first()));
        }

        // Expected state is the old folder plus, for written, the opened file's bytes; e.g. the
        // first row adds logs/run7.csv holding logs/run7.vexo's bytes.
        QMap<QString, QByteArray> expected = before;
        if (!written.isEmpty())
            expected.insert(written, before.value(opened));
        QCOMPARE(snapshot(root), expected);
    }

    // A copy that fills the disk names the system's reason and leaves no part of a file.
    void fullDisk()
    {
        QTemporaryDir dir;
        const QString opened = dir.filePath(QStringLiteral("big.vexo"));
        writeFile(opened, QByteArray(256 * 1024, 'x'));
        ScriptedUser user;
        MainWindow form;
        form.state.OpenedFile = opened;
        user.answerWith([](const ScriptedUser::Dialog& dialog) { return std::optional(dialog.fileName); });
        {
            // The limit lives only in this block, so it no longer applies when the results are
            // read below.
            const FileSizeLimit full(64 * 1024);
            form.exports().saveCopy();
        }
        QCOMPARE(user.messages.size(), 1);
        QVERIFY2(user.messages.first().startsWith(QStringLiteral("保存失败：")), qPrintable(user.messages.first()));
        QVERIFY2(user.messages.first().contains(FileSizeLimit::reason()), qPrintable(user.messages.first()));
        // Only the original is left: the failed copy must leave no partial file behind.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("big.vexo")});
    }

    void proposedCopyName_data()
    {
        QTest::addColumn<QString>("opened");
        QTest::addColumn<QString>("proposed");
        QTest::newRow("csv: the loader's path") << "/d/day.csv" << "/d/day";
        // The cut happens at the first .vexo in the whole path, folders included.
        QTest::newRow("first .vexo wins") << "/d/a.vexo/b.vexo" << "/d/a";
        // .vexo is looked for before .csv, so a .csv folder name is kept when the file name
        // carries .vexo.
        QTest::newRow(".vexo before .csv") << "/d/a.csv.d/b.vexo" << "/d/a.csv.d/b";
        QTest::newRow("csv read through a copy: never the staging folder") << "/d/a.csv.bak" << "/d/a";
        QTest::newRow("capitals") << "/d/RUN.CSV" << "/d/RUN";
        QTest::newRow("capital VEXO") << "/d/Run.VEXO" << "/d/Run";
        // A path with neither marker is proposed unchanged.
        QTest::newRow("known by its first cell") << "/d/run" << "/d/run";
    }
    void proposedCopyName()
    {
        QFETCH(QString, opened);
        QFETCH(QString, proposed);
        // The global qualifier calls the free function rather than this slot of the same name.
        QCOMPARE(::proposedCopyName(opened), proposed);
    }
};

LUMARO_TEST_MAIN(SaveCopyTest)
#include "tst_savecopy.moc"
