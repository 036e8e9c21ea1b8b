// A cell of megabytes (a broken export, a file that is no recording at heart) loads and shows
// as much of itself as a screen can: the labels get the start of the text, not all of it.
#include "app/mainwindow.h"
#include "import/recordingloader.h"
#include "recordingwriter.h"
#include "scripteduser.h"
#include "testsupport.h"
#include "widgets/textlabel.h"

#include <QTemporaryDir>
#include <QTest>

class LongCellTest : public QObject {
    Q_OBJECT
private slots:
    void timeLabelShowsTheStartOfALongTimeStamp_data()
    {
        QTest::addColumn<QString>("stamp");
        QTest::addColumn<QString>("shown");
        const QString start = QStringLiteral("2022-7-7 2:12:16");
        QTest::newRow("short") << start << start;
        QTest::newRow("as long as shown")
            << start + QString(1024 - start.size(), u'x') << start + QString(1024 - start.size(), u'x');
        QTest::newRow("4 MB") << start + QString(4 << 20, u'x') << start + QString(1024 - start.size(), u'x');
        // A character outside the basic plane across the cut is left out whole.
        const QString pair = QStringLiteral("\U0001F600");
        QTest::newRow("pair across the cut")
            << QString(1023, u'y') + pair + QStringLiteral("zz") << QString(1023, u'y');
    }
    void timeLabelShowsTheStartOfALongTimeStamp()
    {
        QFETCH(QString, stamp);
        QFETCH(QString, shown);
        QTemporaryDir dir;
        writeFile(dir.filePath(QStringLiteral("long.csv")),
                  "MCGS_Time,,HSV,HPV,TSV,TPV\r\n" + stamp.toUtf8()
                      + ",,20,30,40,50\r\n2022-7-7 2:12:17,,21,31,41,51\r\n");
        ScriptedUser user;
        MainWindow form;
        form.state.workbookPath = dir.filePath(QStringLiteral("long"));
        form.loader().loadRecords();
        QCOMPARE(user.messages, QStringList());
        QCOMPARE(form.state.CountA, 2);
        QCOMPARE(form.state.ColA[0].size(), stamp.size()); // the store keeps the whole text
        QCOMPARE(form.timeLabels[0]->text(), shown);
    }
};

LUMARO_TEST_MAIN(LongCellTest)
#include "tst_longcell.moc"
