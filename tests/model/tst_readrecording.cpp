/*
 * Drives readRecording on small CSV texts written to a temporary file, checking the record count
 * of each column, the notices, the header names and what stays in the ChartState store afterwards.
 * Every test writes its text through recording(), which reuses one file name, so each call
 * replaces the file the previous call wrote. Further tests cover the hook called before column A's
 * end entry, rows cut off without a line end, matching column names or letters against a header,
 * and the file columns a chooser callback sends to the curve store columns.
 */
#include "model/readrecording.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

// A CRLF-ended header that readRecording accepts; wrongHeaderLeavesTheStore shows that the same
// first cell in other letter case is refused.
const QByteArray Header = "MCGS_Time,MS,HSV,HPV,TSV,TPV\r\n";

// A header and `rows` rows whose time stamp is "t" and whose channels are 1 to 4.
QByteArray recordingText(int rows)
{
    // Each row has six cells, matching Header, so recordingText(3) gives four lines and three
    // records in every column.
    return Header + QByteArray("t,0,1,2,3,4\r\n").repeated(rows);
}

} // namespace

// The read on its own, with a record store and no window.
class ReadRecordingTest : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;

    QString recording(const QByteArray& text)
    {
        QFile file(m_dir.filePath(QStringLiteral("rec.csv")));
        // Truncate drops the bytes of a longer earlier text; a failed or short write would leave a
        // file other than the one the test expects, so the run stops.
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(text) != text.size())
            qFatal("cannot write %s", qPrintable(file.fileName()));
        return file.fileName();
    }

private slots:
    void read_data()
    {
        QTest::addColumn<QByteArray>("text");
        // In the order timeCount, then curveCounts[0] to curveCounts[3].
        QTest::addColumn<QList<int>>("counts"); // A, C, D, E, F
        QTest::addColumn<QStringList>("notices");
        const QByteArray row = "t,0,1,2,3,4\r\n";
        // The row with the empty cell still takes a record, so each column counts 1 + 1 + 1 = 3.
        QTest::newRow("an empty cell is a gap")
            << recordingText(1) + "t,0,1,,3\r\n" + row << QList<int>(5, 3) << QStringList();
        QTest::newRow("a short row is a gap")
            << recordingText(1) + "t,0,1\r\n" + row << QList<int>(5, 3) << QStringList();
        QTest::newRow("blank row before records") << recordingText(1) + "\r\n" + row << QList<int>(5, 1)
                                                  << QStringList{QStringLiteral("第3行为空行，之后的记录未显示。")};
        // The rest is read through the recording's index, without a word.
        QTest::newRow("more records than a column holds")
            << recordingText(100'000) << QList<int>(5, 99'999) << QStringList();
        QTest::newRow("header only") << recordingText(0) << QList<int>(5, 0) << QStringList();
    }
    void read()
    {
        QFETCH(QByteArray, text);
        QFETCH(QList<int>, counts);
        QFETCH(QStringList, notices);
        CsvWorkbook book;
        ChartState store;
        const RecordingRead read = readRecording(book, recording(text), store);
        QVERIFY(!read.wrongHeader);
        QCOMPARE((QList<int>{read.timeCount, read.curveCounts[0], read.curveCounts[1], read.curveCounts[2],
                             read.curveCounts[3]}),
                 counts);
        QCOMPARE(read.notices(), notices);
        // For a count of zero this reads index -1, which must come back empty.
        QCOMPARE(store.ColA[counts[0] - 1].isEmpty(), counts[0] == 0); // the last record
        // The entry after the last record must be the empty end entry; in the 100000-row case that
        // is index 99999, which is why the count stops one short of the rows.
        QVERIFY(store.ColA[counts[0]].isEmpty());                       // the end entry
        // The workbook holds no rows once the read returns.
        QCOMPARE(book.rowCount(), 0); // closed again
        // headerNames are the cells of the first line read as Latin-1 and split at commas.
        QCOMPARE(read.headerNames, QString::fromLatin1(text.left(text.indexOf('\r'))).split(u','));
    }

    // A file that is no recording leaves the store with the records of the file before.
    void wrongHeaderLeavesTheStore()
    {
        CsvWorkbook book;
        ChartState store;
        readRecording(book, recording(Header + "10:00,0,20.5\r\n10:01,0,21.5\r\n"), store);
        // The same file name, so this replaces the first file; with the header refused, the store
        // keeps 10:01 and 20.5 from the read before.
        const RecordingRead read = readRecording(book, recording("MCGS_TIME,MS,HSV\r\nx,0,1\r\n"), store);
        QVERIFY(read.wrongHeader);
        QVERIFY(read.notices().isEmpty());
        QCOMPARE(store.ColA[1], u"10:01");
        QCOMPARE(store.ColC[0], u"20.5");
    }

    // The hook sees every time stamp stored and column A's end entry not yet written; a file
    // without time stamps never calls it.
    void hookBeforeTheTimeStampsEnd_data()
    {
        QTest::addColumn<int>("rows");
        QTest::addColumn<QList<int>>("writtenAtCalls");
        QTest::newRow("three records") << 3 << QList<int>{3};
        QTest::newRow("no records") << 0 << QList<int>{};
    }
    void hookBeforeTheTimeStampsEnd()
    {
        QFETCH(int, rows);
        QFETCH(QList<int>, writtenAtCalls);
        CsvWorkbook book;
        ChartState store;
        QList<int> written;
        // The hook logs ColA.written() each time it is called; three rows give a single call that
        // sees 3, and no rows give no call.
        readRecording(book, recording(recordingText(rows)), store, [&] { written << store.ColA.written(); });
        QCOMPARE(written, writtenAtCalls);
    }

    // A file still being written may end inside a row: that row is left out until its line
    // end arrives. A file read as it stands keeps a last row without a line end.
    void rowWithoutItsLineEnd_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<bool>("finishedRowsOnly");
        QTest::addColumn<int>("records");
        const QByteArray two = recordingText(2);
        QTest::newRow("half a row, growing") << two + "t,0,1" << true << 2;
        QTest::newRow("half a row, as it stands") << two + "t,0,1" << false << 3;
        QTest::newRow("finished rows, growing") << two << true << 2;
        QTest::newRow("a quote still open, growing") << two + "t,0,\"1" << true << 2;
        QTest::newRow("header only, growing") << QByteArray("MCGS_Time,MS") << true << 0;
    }
    void rowWithoutItsLineEnd()
    {
        QFETCH(QByteArray, text);
        QFETCH(bool, finishedRowsOnly);
        QFETCH(int, records);
        CsvWorkbook book;
        ChartState store;
        // The fifth argument, finishedRowsOnly, counts a row only once its line end is in the
        // file; with false, the half row t,0,1 is kept as a third record.
        const RecordingRead read = readRecording(book, recording(text), store, {}, finishedRowsOnly);
        QCOMPARE(read.timeCount, records);
        QCOMPARE(read.curveCounts[3], records);
    }

    void columnsNamed_data()
    {
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QList<int>>("columns"); // empty: refused
        QTest::newRow("header names") << QStringList{"F1_T", "F1_pH", "F1_DO", "F1_ZS"} << QList<int>{3, 4, 5, 6};
        QTest::newRow("letters, either case") << QStringList{"b", "C", "AA", "g"} << QList<int>{1, 2, 26, 6};
        // ms matches a header name and so gives column 1 rather than being read as letters; A
        // matches no name and gives column 0 as a letter; names match in any case.
        QTest::newRow("a name before letters") << QStringList{"ms", "A", "f1_t", "F1_T"} << QList<int>{1, 0, 3, 3};
        // One unknown name refuses the whole set, and so does a set of only three names.
        QTest::newRow("a name of no column") << QStringList{"F1_T", "pressure", "E", "F"} << QList<int>{};
        QTest::newRow("three") << QStringList{"C", "D", "E"} << QList<int>{};
    }
    void columnsNamed()
    {
        QFETCH(QStringList, names);
        QFETCH(QList<int>, columns);
        const QStringList header{"MCGS_Time", "ms", "F1Time", "F1_T", "F1_pH", "F1_DO", "F1_ZS"};
        const auto named = ::columnsNamed(names, header);
        // A refusal compares as an empty list.
        QCOMPARE(named ? QList<int>(named->begin(), named->end()) : QList<int>{}, columns);
        // columnLetters counts from 0: 25 is Z, 26 is AA, and 702 (26 + 676) is AAA.
        QCOMPARE(columnLetters(0), QStringLiteral("A"));
        QCOMPARE(columnLetters(25), QStringLiteral("Z"));
        QCOMPARE(columnLetters(26), QStringLiteral("AA"));
        QCOMPARE(columnLetters(702), QStringLiteral("AAA"));
    }

    // The columns chosen feed the curves' store columns; the header row says which hold.
    void chosenColumns()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("r.csv"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("MCGS_Time,ms,a,b,c,d,T,pH\r\nt0,0,1,2,3,4,28.5,7.1\r\nt1,0,1,2,3,4,29,7.2\r\n");
        file.close();
        ChartState state;
        CsvWorkbook book;
        QStringList seen;
        const RecordingRead read = readRecording(book, path, state, {}, false, [&](const QStringList& header) {
            seen = header;
            // The chooser gets the header row and returns the file columns for ColC, ColD, ColE
            // and ColF, in that order.
            return CurveColumns{6, 7, 1, 2};
        });
        QCOMPARE(seen, (QStringList{"MCGS_Time", "ms", "a", "b", "c", "d", "T", "pH"}));
        QCOMPARE(read.columns, (CurveColumns{6, 7, 1, 2}));
        // ColC takes column 6 (T), so record 1 reads 29; ColE takes column 1 (ms) and ColF column
        // 2 (a).
        QCOMPARE(state.ColC[1], u"29");
        QCOMPARE(state.ColD[0], u"7.1");
        QCOMPARE(state.ColE[0], u"0");
        QCOMPARE(state.ColF[1], u"1");

        const CurveChoice choice{{6, 7, 4, 5}, {true, true, false, false}, seen};
        QCOMPARE(choice.columnsFor(seen), (CurveColumns{6, 7, 4, 5}));
        // A header other than the one saved with the choice makes columnsFor fall back to
        // DefaultCurveColumns and chosenFor tick no curves.
        QCOMPARE(choice.columnsFor(QStringList{"MCGS_Time", "ms", "a"}), DefaultCurveColumns);
        QCOMPARE(choice.chosenFor(seen), (ChosenCurves{true, true, false, false}));
        QCOMPARE(choice.chosenFor(QStringList{"MCGS_Time", "ms", "a"}), ChosenCurves{});
    }
};

QTEST_GUILESS_MAIN(ReadRecordingTest)
#include "tst_readrecording.moc"
