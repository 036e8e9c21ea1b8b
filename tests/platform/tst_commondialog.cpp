/*
 * Tests CommonDialog two ways: through its static script hook, which answers in place of a shown
 * dialog, and through the real toolkit file dialog driven by FileDialogUser. It also tests how a
 * pipe-separated Filter turns into name filters, and MessageBox's own script hook. The tests check
 * that FileName takes the answer and Filter is left as set, and that Cancel either returns quietly
 * or throws CancelError when CancelError is set. QTest runs cleanup after each test function,
 * clearing both static scripts so one test's script cannot answer the next test's dialogs.
 */
#include "filedialoguser.h"
#include "platform/errors.h"
#include "recordingwriter.h"
#include "testsupport.h"
#include "widgets/commondialog.h"
#include "widgets/messagebox.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

class CommonDialogTest : public QObject {
    Q_OBJECT
private slots:
    void cleanup()
    {
        CommonDialog::setScript({});
        MessageBox::setScript({});
    }

    // The script sees the dialog as the command set it up; the answer becomes FileName and
    // Filter reads back exactly as it was set.
    void scriptAnswers_data()
    {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<int>("mode");
        QTest::newRow("picture") << "*.BMP|*.BMP" << int(CommonDialog::Mode::Save);
        QTest::newRow("data copy") << ".csv" << int(CommonDialog::Mode::Save);
        QTest::newRow("open, no filter") << "" << int(CommonDialog::Mode::Open);
    }
    void scriptAnswers()
    {
        QFETCH(QString, filter);
        QFETCH(int, mode);
        CommonDialog dialog;
        dialog.CancelError = true;
        dialog.FileName = QStringLiteral("proposed");
        dialog.Filter = filter;
        CommonDialog::setScript([&](const CommonDialog& seen, CommonDialog::Mode shownAs) -> std::optional<QString> {
            // QCOMPARE returns from the function it sits in, so it goes in an inner void lambda
            // while the script still returns its path.
            [&] {
                QCOMPARE(int(shownAs), mode);
                QCOMPARE(seen.FileName, QStringLiteral("proposed"));
                QCOMPARE(seen.Filter, filter);
            }();
            return QStringLiteral("/home/u/chosen");
        });
        if (mode == int(CommonDialog::Mode::Open))
            dialog.ShowOpen();
        else
            dialog.ShowSave();
        QCOMPARE(dialog.FileName, QStringLiteral("/home/u/chosen"));
        QCOMPARE(dialog.Filter, filter);
    }

    // The real dialog, driven as a user would: it returns the path exactly as typed (a name
    // that does not exist, nothing added, an existing file replaced without a question), and
    // it is the toolkit's own dialog whatever the desktop would offer. "%1" is a folder that
    // holds the file "old.csv".
    void realDialog_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QString>("proposed");
        QTest::addColumn<QString>("typed"); // null: the proposed name is accepted
        QTest::addColumn<QString>("chosen"); // relative to the folder the dialog shows
        const int open = int(CommonDialog::Mode::Open);
        const int save = int(CommonDialog::Mode::Save);
        QTest::newRow("open a missing name") << open << "" << "" << "abc" << "abc";
        QTest::newRow("open a missing path") << open << "" << "" << "%1/gone/none.csv" << "%1/gone/none.csv";
        QTest::newRow("open a file") << open << "" << "" << "%1/old.csv" << "%1/old.csv";
        QTest::newRow("picture: typed name") << save << "*.BMP|*.BMP" << "%1/20261213040506" << "shot" << "%1/shot";
        QTest::newRow("picture: proposed name")
            << save << "*.BMP|*.BMP" << "%1/20261213040506" << QString() << "%1/20261213040506";
        QTest::newRow("copy: proposed name") << save << ".csv" << "%1/run7" << QString() << "%1/run7";
        QTest::newRow("copy onto a file") << save << ".csv" << "%1/run7" << "old.csv" << "%1/old.csv";
        QTest::newRow("copy: proposed file exists") << save << ".csv" << "%1/old.csv" << QString() << "%1/old.csv";
    }
    void realDialog()
    {
        QFETCH(int, mode);
        QFETCH(QString, filter);
        QFETCH(QString, proposed);
        QFETCH(QString, typed);
        QFETCH(QString, chosen);
        QTemporaryDir dir;
        writeFile(dir.filePath(QStringLiteral("old.csv")), "MCGS_Time\r\n");
        const auto inDir = [&](const QString& text) {
            // The test is isNull, not isEmpty: an empty proposed name still goes through replace,
            // while a null typed value stays null.
            return text.isNull() ? text : QString(text).replace("%1", dir.path());
        };

        CommonDialog dialog;
        dialog.CancelError = true;
        dialog.FileName = inDir(proposed);
        dialog.Filter = filter;
        FileDialogUser user(inDir(typed));
        // A CancelError is caught so the checks below still run and report what the user saw,
        // instead of the test stopping on the exception.
        try {
            if (mode == int(CommonDialog::Mode::Open))
                dialog.ShowOpen();
            else
                dialog.ShowSave();
        } catch (const CancelError&) {
        }
        QVERIFY(user.sawDialog);
        QCOMPARE(user.otherWindows, QStringList());
        QVERIFY(!user.refused);
        // chosen is resolved against the folder the dialog showed; QDir::filePath keeps an already
        // absolute path unchanged.
        QCOMPARE(dialog.FileName, QDir(user.directory).filePath(inDir(chosen)));
        QCOMPARE(dialog.Filter, filter);
        QVERIFY(user.options.testFlag(QFileDialog::DontUseNativeDialog));
    }

    void cancel()
    {
        CommonDialog dialog;
        dialog.FileName = QStringLiteral("before");
        // A script that returns no value acts as Cancel.
        CommonDialog::setScript([](const CommonDialog&, CommonDialog::Mode) { return std::optional<QString>(); });
        dialog.ShowSave(); // without CancelError, Cancel just returns
        QCOMPARE(dialog.FileName, QStringLiteral("before"));
        dialog.CancelError = true;
        // With CancelError set, the same cancel throws, and FileName still keeps its old value.
        QVERIFY_THROWS_EXCEPTION(CancelError, dialog.ShowOpen());
        QCOMPARE(dialog.FileName, QStringLiteral("before"));
    }

    void nameFilters_data()
    {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("label and pattern") << "*.BMP|*.BMP" << QStringList{"*.BMP (*.BMP)"};
        // A label with no pattern gets the match-all pattern *.
        QTest::newRow("label without pattern") << ".csv" << QStringList{".csv (*)"};
        QTest::newRow("none") << "" << QStringList{};
        // Entries alternate label and pattern, and the semicolons inside a pattern become spaces.
        QTest::newRow("two entries, two patterns")
            << "Pictures|*.bmp;*.jpg|All|*.*" << QStringList{"Pictures (*.bmp *.jpg)", "All (*.*)"};
    }
    void nameFilters()
    {
        QFETCH(QString, filter);
        QFETCH(QStringList, expected);
        QCOMPARE(CommonDialog::nameFilters(filter), expected);
    }

    void messageBoxScript()
    {
        QStringList seen;
        MessageBox::setScript([&](const QString& text) { seen << text; });
        MessageBox::show(nullptr, QStringLiteral("文件格式不正确！"));
        QCOMPARE(seen, QStringList{QStringLiteral("文件格式不正确！")});
        // Title is a byte string, read as UTF-8 for the comparison.
        QCOMPARE(QString::fromUtf8(MessageBox::Title), QStringLiteral("提示!"));
    }
};

LUMARO_TEST_MAIN(CommonDialogTest)
#include "tst_commondialog.moc"
