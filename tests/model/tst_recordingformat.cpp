#include "model/recordingformat.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

// How a file is known as a recording: by the markers in its name, in any case of their ASCII
// letters, or by its first cell.
class RecordingFormatTest : public QObject {
    Q_OBJECT
private slots:
    void markerPosition_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("csvAt");
        QTest::addColumn<int>("vexoAt");
        QTest::newRow("lower case") << "/d/run.csv" << 7 << 0;
        QTest::newRow("capitals, as a FAT stick names them") << "/D/RUN.CSV" << 7 << 0;
        QTest::newRow("mixed case") << "/d/Run.Vexo" << 0 << 7;
        QTest::newRow("the first of several") << "/d/A.CSV.d/b.csv" << 5 << 0;
        QTest::newRow("in a folder") << "/d/x.VEXO/a.Csv" << 12 << 5;
        QTest::newRow("neither") << "/d/run.txt" << 0 << 0;
        QTest::newRow("a marker cut short") << "/d/run.cs" << 0 << 0;
        QTest::newRow("long s is no s") << QStringLiteral("/d/run.c\u017Fv") << 0 << 0;
        QTest::newRow("dotless i") << QStringLiteral("/d/run.v\u0131xo") << 0 << 0;
        QTest::newRow("full-width letters") << QStringLiteral("/d/run.\uFF43\uFF53\uFF56") << 0 << 0;
    }
    void markerPosition()
    {
        QFETCH(QString, path);
        QFETCH(int, csvAt);
        QFETCH(int, vexoAt);
        QCOMPARE(::markerPosition(path, u".csv"), csvAt);
        QCOMPARE(::markerPosition(path, u".vexo"), vexoAt);
    }

    // The first cell decides, as the reader reads it: a byte-order mark, quotes and UTF-16
    // are no obstacle; a header in other letters, a missing file or a folder is no recording.
    void startsAsRecording_data()
    {
        QTest::addColumn<QByteArray>("content"); // "<folder>" for a folder, "<none>" for no file
        QTest::addColumn<bool>("recording");
        QTest::newRow("controller header") << QByteArray("VEXO  TIME,,HSV\r\n1,2,3\r\n") << true;
        QTest::newRow("panel header") << QByteArray("MCGS_Time,ms,HSV\n") << true;
        QTest::newRow("header alone, no line end") << QByteArray("MCGS_Time") << true;
        QTest::newRow("byte-order mark") << QByteArray("\xEF\xBB\xBFMCGS_Time,a\n") << true;
        QTest::newRow("quoted cell") << QByteArray("\"VEXO  TIME\",a\n") << true;
        QTest::newRow("UTF-16") << QByteArray("\xFF\xFEM\0C\0G\0S\0_\0T\0i\0m\0e\0,\0a\0\n\0", 26) << true;
        QTest::newRow("one space") << QByteArray("VEXO TIME,a\n") << false;
        QTest::newRow("other case") << QByteArray("mcgs_time,a\n") << false;
        QTest::newRow("header in a later row") << QByteArray("x\nMCGS_Time\n") << false;
        QTest::newRow("empty") << QByteArray("") << false;
        QTest::newRow("binary") << QByteArray("\x7F"
                                              "ELF\x02\x01\x01\0\0\0",
                                              10)
                                << false;
        QTest::newRow("a folder") << QByteArray("<folder>") << false;
        QTest::newRow("no file") << QByteArray("<none>") << false;
    }
    void startsAsRecording()
    {
        QFETCH(QByteArray, content);
        QFETCH(bool, recording);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("run"));
        if (content == "<folder>") {
            QVERIFY(QDir().mkdir(path));
        } else if (content != "<none>") {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(content);
        }
        QCOMPARE(::startsAsRecording(path), recording);
    }
};

QTEST_GUILESS_MAIN(RecordingFormatTest)
#include "tst_recordingformat.moc"
