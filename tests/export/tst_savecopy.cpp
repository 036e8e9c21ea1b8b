#include "app/form1.h"
#include "export/exportnames.h"
#include "platform/commondialog.h"
#include "platform/messagebox.h"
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
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile file(it.next());
        if (file.open(QIODevice::ReadOnly))
            files.insert(QDir(folder).relativeFilePath(file.fileName()), file.readAll());
    }
    return files;
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

const QString Cancel = QStringLiteral("<cancel>");

} // namespace

class SaveCopyTest : public QObject {
    Q_OBJECT
private slots:
    // Paths are relative to a fresh folder. answer: empty accepts the proposed name.
    // proposed: empty when no dialog should show. written: the file that must now hold the
    // opened file's bytes, empty when nothing may change.
    void savesCopy_data()
    {
        QTest::addColumn<QString>("opened");
        QTest::addColumn<QString>("dz");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("proposed");
        QTest::addColumn<QString>("written");
        QTest::addColumn<bool>("message");

        QTest::newRow("controller file, copied beside it")
            << "logs/run7.vexo" << "stage/TTT" << "" << "logs/run7" << "logs/run7.csv" << false;
        QTest::newRow("opened csv onto itself")
            << "logs/day.csv" << "logs/day" << "" << "logs/day" << "" << false;
        QTest::newRow("existing file picked")
            << "logs/run7.vexo" << "stage/TTT" << "logs/other.csv" << "logs/run7" << "" << false;
        QTest::newRow("typed name ending in .csv")
            << "logs/run7.vexo" << "stage/TTT" << "out/new.csv" << "logs/run7" << "out/new.csv.csv" << false;
        QTest::newRow(".vexo in a folder name")
            << "a.vexo.d/b.vexo" << "stage/TTT" << "" << "a" << "a.csv" << false;
        QTest::newRow("cancel")
            << "logs/run7.vexo" << "stage/TTT" << Cancel << "logs/run7" << "" << false;
        QTest::newRow("target folder missing")
            << "logs/run7.vexo" << "stage/TTT" << "missing/run7" << "logs/run7" << "" << true;
        // A refused open left its path behind while the chart still shows the earlier
        // recording: the refused file is not copied over that recording's name.
        QTest::newRow("refused file after a load")
            << "logs/notes.txt" << "logs/day" << "" << "" << "" << true;
    }
    void savesCopy()
    {
        QFETCH(QString, opened);
        QFETCH(QString, dz);
        QFETCH(QString, answer);
        QFETCH(QString, proposed);
        QFETCH(QString, written);
        QFETCH(bool, message);

        QTemporaryDir dir;
        const QString root = dir.path() + QLatin1Char('/');
        writeFile(root + "logs/run7.vexo", "VEXO  TIME,,HSV,HPV,TSV,TPV\r\n1,,2,3,4,5\r\n");
        writeFile(root + "logs/day.csv", "MCGS_Time,,HSV,HPV,TSV,TPV\r\n1,,2,3,4,5\r\n");
        writeFile(root + "logs/other.csv", "other");
        writeFile(root + "logs/notes.txt", "notes");
        writeFile(root + "a.vexo.d/b.vexo", "VEXO  TIME\r\n");
        QDir().mkpath(root + "out");
        const QMap<QString, QByteArray> before = snapshot(root);

        Form1 form;
        form.state.OpenedFile = root + opened;
        form.state.DZ = root + dz;
        QString shownName, shownFilter;
        bool cancelError = false;
        CommonDialog::setScript([&](const CommonDialog& dialog, CommonDialog::Mode mode) -> std::optional<QString> {
            if (mode != CommonDialog::Mode::Save)
                return std::nullopt;
            shownName = dialog.FileName;
            shownFilter = dialog.Filter;
            cancelError = dialog.CancelError;
            if (answer == Cancel)
                return std::nullopt;
            return answer.isEmpty() ? dialog.FileName : root + answer;
        });
        QStringList messages;
        MessageBox::setScript([&](const QString& text) { messages << text; });
        form.Command4_Click();
        CommonDialog::setScript({});
        MessageBox::setScript({});

        if (proposed.isEmpty()) {
            QVERIFY(shownName.isEmpty());
        } else {
            QCOMPARE(shownName, root + proposed);
            QCOMPARE(shownFilter, QStringLiteral(".csv"));
            QVERIFY(cancelError);
        }
        QCOMPARE(messages.size(), message ? 1 : 0);
        if (message)
            QVERIFY(messages.first().startsWith(QStringLiteral("保存失败：")));

        QMap<QString, QByteArray> expected = before;
        if (!written.isEmpty())
            expected.insert(written, before.value(opened));
        QCOMPARE(snapshot(root), expected);
    }

    void proposedCopyName_data()
    {
        QTest::addColumn<QString>("opened");
        QTest::addColumn<QString>("dz");
        QTest::addColumn<QString>("proposed");
        QTest::newRow("csv: the loader's path") << "/d/day.csv" << "/d/day" << "/d/day";
        QTest::newRow("first .vexo wins") << "/d/a.vexo/b.vexo" << "/s/TTT" << "/d/a";
        QTest::newRow("capitals are no marker") << "/d/A.VEXO" << "/d/old" << "/d/old";
    }
    void proposedCopyName()
    {
        QFETCH(QString, opened);
        QFETCH(QString, dz);
        QFETCH(QString, proposed);
        QCOMPARE(::proposedCopyName(opened, dz), proposed);
    }
};

LUMARO_TEST_MAIN(SaveCopyTest)
#include "tst_savecopy.moc"
