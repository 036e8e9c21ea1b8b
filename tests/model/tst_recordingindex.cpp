#include "model/curveplot.h"
#include "model/readrecording.h"
#include "model/recordingindex.h"
#include "model/spanstatistics.h"
#include "model/storedrecords.h"
#include "model/wholerecording.h"

#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTest>
#include <cmath>

namespace {

// A recording whose HSV (column C) of record i is i, except where `cells` says otherwise;
// HPV is 2 * i, TSV and TPV are 1.
QByteArray recording(int records, const QHash<int, QByteArray>& hsv = {}, const QByteArray& lineEnd = "\r\n")
{
    QByteArray text = "MCGS_Time,ms,HSV,HPV,TSV,TPV" + lineEnd;
    for (int i = 0; i < records; ++i) {
        text += "t" + QByteArray::number(i) + ",0," + hsv.value(i, QByteArray::number(i)) + ','
            + QByteArray::number(2 * i) + ",1,1" + lineEnd;
    }
    return text;
}

struct File {
    explicit File(const QByteArray& bytes)
    {
        path = dir.filePath(QStringLiteral("r.csv"));
        write(bytes);
    }
    void write(const QByteArray& bytes) const
    {
        QFile out(path);
        QVERIFY(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QCOMPARE(out.write(bytes), bytes.size());
    }
    std::unique_ptr<QFile> open() const
    {
        auto file = std::make_unique<QFile>(path);
        if (!file->open(QIODevice::ReadOnly))
            QTest::qFail("cannot open", __FILE__, __LINE__);
        return file;
    }
    QTemporaryDir dir;
    QString path;
};

RecordingIndex scanned(const File& file, TextEncoding encoding = TextEncoding::Utf8, bool finishedRowsOnly = false)
{
    RecordingIndex index;
    index.encoding = encoding;
    ScanControl control;
    control.finishedRowsOnly = finishedRowsOnly;
    auto opened = file.open();
    scanRecording(*opened, index, control);
    return index;
}

constexpr int HSV = 0; // the curve slot of column C

} // namespace

class RecordingIndexTest : public QObject {
    Q_OBJECT

private slots:
    void scan_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("records");
        QTest::addColumn<QStringList>("notices");
        QTest::newRow("empty file") << QByteArray() << 0 << QStringList();
        QTest::newRow("header only") << recording(0) << 0 << QStringList();
        QTest::newRow("one block") << recording(64) << 64 << QStringList();
        QTest::newRow("three blocks, the last part full") << recording(130) << 130 << QStringList();
        QTest::newRow("LF line ends") << recording(130, {}, "\n") << 130 << QStringList();
        QTest::newRow("CR line ends") << recording(130, {}, "\r") << 130 << QStringList();
        QTest::newRow("no line end after the last row") << recording(130).chopped(2) << 130 << QStringList();
        QTest::newRow("byte-order mark") << "\xEF\xBB\xBF" + recording(70) << 70 << QStringList();
        QTest::newRow("a quoted line break") << recording(70).replace("t5,", "\"t\r\n5\",") << 70 << QStringList();
        // Kept on purpose: a blank row ends the records; rows after it are told of.
        QTest::newRow("blank row, rows after it")
            << recording(100).replace("t80,", ",,,,,\r\nt80,") << 80 << QStringList{blankRowNotice(82)};
        QTest::newRow("blank lines at the end") << recording(100) + "\r\n\r\n" << 100 << QStringList();
        // The rows after the header do not fill a block before a row longer than the first
        // piece read: the next, larger piece starts after the header.
        // Some 9 MB: read in several pieces, each summed while the next is read.
        QTest::newRow("several pieces") << recording(400000) << 400000 << QStringList();
        QTest::newRow("blank row in a later piece") << recording(400000).replace("t300000,", ",,,,,\r\nt300000,")
                                                    << 300000 << QStringList{blankRowNotice(300002)};
        QTest::newRow("a long row in the first block") << recording(10) + "t10,0," + QByteArray(6 << 20, '7')
                + ",1,1,1\r\n" << 11 << QStringList();
    }
    void scan()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, records);
        QFETCH(QStringList, notices);
        const File file(bytes);
        const RecordingIndex index = scanned(file);
        QCOMPARE(index.records, records);
        QCOMPARE(index.blocks(), (records + BlockRecords - 1) / BlockRecords);
        QCOMPARE(index.notices(), notices);
        for (const auto& column : index.summaries)
            QCOMPARE(column.size(), std::size_t(index.blocks()));
    }

    // Each block's first, last, lowest and highest value; a block with a cell that is no number
    // is read record by record.
    void summaries()
    {
        const File file(recording(130, {{70, "185.5"}, {71, "-3"}, {129, "x"}}));
        const RecordingIndex index = scanned(file);
        const auto& hsv = index.summaries[HSV];
        QCOMPARE(hsv[0].first, 0.0);
        QCOMPARE(hsv[0].low, 0.0);
        QCOMPARE(hsv[0].high, 63.0);
        QCOMPARE(hsv[0].last, 63.0);
        QVERIFY(hsv[0].gapFree);
        QCOMPARE(hsv[1].first, 64.0);
        QCOMPARE(hsv[1].low, -3.0);
        QCOMPARE(hsv[1].high, 185.5);
        QCOMPARE(hsv[1].last, 127.0);
        QVERIFY(hsv[1].gapFree);
        QCOMPARE(hsv[2].first, 128.0);
        QVERIFY(std::isnan(hsv[2].last));
        QVERIFY(!hsv[2].gapFree);
        QCOMPARE(index.summaries[1][1].high, 254.0); // HPV: 2 * 127
    }

    // Over several pieces the blocks come into the index in their order, each with its rows.
    void summariesOverPieces()
    {
        const File file(recording(400000));
        const RecordingIndex index = scanned(file);
        const auto& hsv = index.summaries[HSV];
        QCOMPARE(int(hsv.size()), 6250);
        for (std::size_t block = 0; block < hsv.size(); ++block) {
            QCOMPARE(hsv[block].first, 64.0 * double(block));
            QCOMPARE(hsv[block].last, 64.0 * double(block) + 63);
        }
        // Each block ends where the next one's first row starts.
        auto opened = file.open();
        for (const std::int32_t block : {0, 1700, 6249}) {
            const QByteArray text = readRecordText(*opened, index.blockStarts[std::size_t(block)],
                                                   index.blockStarts[std::size_t(block) + 1], TextEncoding::Utf8);
            QVERIFY(text.startsWith("t" + QByteArray::number(64 * block) + ","));
            QCOMPARE(text.count('\n'), 64);
        }
    }

    // Every encoding: the rows are found in the text, the offsets lie in the file's bytes.
    void encodings_data()
    {
        QTest::addColumn<QString>("encoding");
        QTest::addColumn<int>("textEncoding");
        QTest::newRow("UTF-8") << "UTF-8" << int(TextEncoding::Utf8);
        QTest::newRow("GB18030") << "GB18030" << int(TextEncoding::Gb18030);
        QTest::newRow("UTF-16LE") << "UTF-16LE" << int(TextEncoding::Utf16LE);
        QTest::newRow("UTF-16BE") << "UTF-16BE" << int(TextEncoding::Utf16BE);
    }
    void encodings()
    {
        QFETCH(QString, encoding);
        QFETCH(int, textEncoding);
        const auto fileEncoding = TextEncoding(textEncoding);
        const QString text = QString::fromLatin1(recording(200)).replace(u't', QStringLiteral("时间𝄞"));
        QStringEncoder encoder(qPrintable(encoding),
                               isUtf16(fileEncoding) ? QStringEncoder::Flag::WriteBom : QStringEncoder::Flag::Default);
        const File file(encoder.encode(text));
        RecordingIndex index = scanned(file, fileEncoding);
        QCOMPARE(index.records, 200);
        QCOMPARE(index.summaries[HSV][3].last, 199.0);

        // Records 150 .. 199 come from the file, through the index.
        ChartState state;
        CsvWorkbook book;
        readRecording(book, file.path, state).setCounts(state);
        StoredRecords store(state);
        const WholeRecording whole(store, 150, std::move(index), file.open());
        QCOMPARE(whole.text(RecordSource::TimeColumn, 149).toString(), QStringLiteral("时间𝄞149"));
        QCOMPARE(whole.text(RecordSource::TimeColumn, 150).toString(), QStringLiteral("时间𝄞150"));
        QCOMPARE(whole.text(RecordSource::TimeColumn, 199).toString(), QStringLiteral("时间𝄞199"));
        QCOMPARE(whole.number(3, 170), 340.0);
        const double* hsv = whole.numbers(2, 140, 60);
        for (int i = 0; i < 60; ++i)
            QCOMPARE(hsv[i], double(140 + i));
        QVERIFY(!whole.fileChanged());
    }

    // A file still being written: a scan of the grown file goes on from the last block that
    // is not settled and gives the index a scan of the whole file gives. A row that is
    // followed waits for its line end; one that the first read took half-written (or with
    // the CR of a CRLF alone) is read again once it is finished, also at a block's end.
    void growing_data()
    {
        QTest::addColumn<QByteArray>("lineEnd");
        QTest::addColumn<QByteArray>("cutAfter"); // the file first ends after these bytes of a row
        QTest::addColumn<bool>("followed");
        QTest::addColumn<int>("recordsFirst");
        QTest::newRow("inside a row, followed") << QByteArray("\r\n") << QByteArray("t100,0,1") << true << 100;
        QTest::newRow("inside a block's last row") << QByteArray("\r\n") << QByteArray("t127,0,1") << false << 128;
        QTest::newRow("inside a block's last row, followed")
            << QByteArray("\r\n") << QByteArray("t127,0,1") << true << 127;
        QTest::newRow("CR of a block's last row")
            << QByteArray("\r\n") << QByteArray("t127,0,127,254,1,1\r") << false << 128;
        QTest::newRow("CR of a block's last row, followed")
            << QByteArray("\r\n") << QByteArray("t127,0,127,254,1,1\r") << true << 128;
        QTest::newRow("CR line ends, a block's last row")
            << QByteArray("\r") << QByteArray("t127,0,127,254,1,1\r") << true << 128;
    }
    void growing()
    {
        QFETCH(QByteArray, lineEnd);
        QFETCH(QByteArray, cutAfter);
        QFETCH(bool, followed);
        QFETCH(int, recordsFirst);
        const QByteArray full = recording(300, {}, lineEnd);
        const qsizetype cut = full.indexOf(cutAfter) + cutAfter.size();
        const File file(full.first(cut));
        RecordingIndex index = scanned(file, TextEncoding::Utf8, followed);
        QCOMPARE(index.records, recordsFirst);

        file.write(full);
        RecordingIndex more = index.continuation();
        auto opened = file.open();
        ScanControl control;
        control.finishedRowsOnly = true;
        QVERIFY(scanRecording(*opened, more, control));
        index.append(std::move(more));
        const RecordingIndex fresh = scanned(file);
        QCOMPARE(index.records, 300);
        QCOMPARE(index.blockStarts, fresh.blockStarts);
        for (std::size_t slot = 0; slot < index.summaries.size(); ++slot) {
            QCOMPARE(index.summaries[slot].size(), fresh.summaries[slot].size());
            for (std::size_t block = 0; block < fresh.summaries[slot].size(); ++block) {
                QCOMPARE(index.summaries[slot][block].first, fresh.summaries[slot][block].first);
                QCOMPARE(index.summaries[slot][block].low, fresh.summaries[slot][block].low);
                QCOMPARE(index.summaries[slot][block].high, fresh.summaries[slot][block].high);
                QCOMPARE(index.summaries[slot][block].last, fresh.summaries[slot][block].last);
            }
        }
        QCOMPARE(index.summaries[HSV][1].last, 127.0);
        QCOMPARE(index.notices(), QStringList());
    }

    // Once a blank row has ended the records, a grown file adds none and takes none away.
    void endedStaysEnded()
    {
        const QByteArray full = recording(300).replace("t200,", ",,,,,\r\nt200,");
        const File file(full.first(full.indexOf("t250,")));
        RecordingIndex index = scanned(file, TextEncoding::Utf8, true);
        QCOMPARE(index.records, 200);
        file.write(full);
        RecordingIndex more = index.continuation();
        auto opened = file.open();
        QVERIFY(scanRecording(*opened, more));
        index.append(std::move(more));
        QCOMPARE(index.records, 200);
        QCOMPARE(index.blocks(), 4);
        QCOMPARE(index.notices(), QStringList{blankRowNotice(202)});
    }

    // A row longer than the longest a scan holds ends the records before it.
    void longRow()
    {
        QByteArray bytes = recording(100);
        bytes += "t100,0," + QByteArray(RecordingIndex::LongestRow + 10, '7') + ",1,1,1\r\n" + recording(3).mid(28);
        const File file(bytes);
        const RecordingIndex index = scanned(file);
        QCOMPARE(index.records, 100);
        QCOMPARE(index.notices(), QStringList{QStringLiteral("第102行过长，之后的记录未显示。")});
    }

    // A block of rows longer than a piece is read again in larger pieces from its start, each
    // adding to the bytes read before: its rows, the value of its long cell and where the next
    // block starts are those of the file.
    void blockLongerThanAPiece()
    {
        const File file(recording(200, {{130, "8." + QByteArray(5 << 20, '3')}}));
        const RecordingIndex index = scanned(file);
        QCOMPARE(index.records, 200);
        const BlockSummary& longBlock = index.summaries[HSV][2];
        QCOMPARE(longBlock.first, 128.0);
        QCOMPARE(longBlock.low, 25.0 / 3);
        QCOMPARE(longBlock.high, 191.0);
        QCOMPARE(longBlock.numbers, 64);
        auto opened = file.open();
        const QByteArray next = readRecordText(*opened, index.blockStarts[3], index.blockStarts[4], TextEncoding::Utf8);
        QVERIFY(next.startsWith("t192,0,192,"));
        QCOMPARE(next.count('\n'), 8);
    }

    void cancelled()
    {
        const File file(recording(1000));
        RecordingIndex index;
        std::atomic<bool> cancel{true};
        ScanControl control;
        control.cancel = &cancel;
        auto opened = file.open();
        QVERIFY(!scanRecording(*opened, index, control));
    }

    // Far out, whole blocks on a twip are drawn from their summaries: the same points as
    // drawing every record, gaps and spikes included.
    void overviewFromSummaries_data()
    {
        QTest::addColumn<int>("perTwip");
        QTest::addColumn<int>("viewStart");
        QTest::newRow("64 on a twip") << 64 << 0;
        QTest::newRow("128 on a twip, from a later block") << 128 << 640;
        QTest::newRow("1024 on a twip: groups") << 1024 << 0;
        QTest::newRow("2048 on a twip, from a later group") << 2048 << 1024;
        QTest::newRow("32 on a twip: record by record") << 32 << 5;
    }
    void overviewFromSummaries()
    {
        QFETCH(int, perTwip);
        QFETCH(int, viewStart);
        QHash<int, QByteArray> hsv;
        for (int i = 0; i < 5000; ++i)
            hsv[i] = QByteArray::number(std::sin(i / 50.0) * 80 + (i % 7), 'f', 2);
        hsv[1000] = "185.5";  // a spike
        hsv[2001] = "";       // gaps
        hsv[2002] = "x";
        hsv[3000] = "-55";
        const File file(recording(5000, hsv));
        ChartState state;
        CsvWorkbook book;
        readRecording(book, file.path, state).setCounts(state);
        StoredRecords store(state); // every record, read one by one
        const WholeRecording whole(store, 0, scanned(file), file.open());
        const ViewScale scale{1, perTwip};
        const CurvePlot expected = plotCurve(store, 2, viewStart, scale, -60, 260.0 / 9360);
        const CurvePlot actual = plotCurve(whole, 2, viewStart, scale, -60, 260.0 / 9360);
        QCOMPARE(actual.points, expected.points);
        QCOMPARE(actual.breaks, expected.breaks);
        QCOMPARE(actual.stopIndex, expected.stopIndex);
    }

    // A span's statistics from block summaries: the same as from every record.
    void statisticsFromSummaries()
    {
        const File file(recording(9000, {{100, "x"}, {2000, "-40.5"}, {5000, "9999"}, {8500, ""}}));
        ChartState state;
        CsvWorkbook book;
        readRecording(book, file.path, state).setCounts(state);
        StoredRecords store(state);
        const WholeRecording whole(store, 0, scanned(file), file.open());
        const TickedCurves all{true, true, true, true};
        // Records 10 .. 8999: blocks, then groups of 1024 records (1024 .. 8191), then blocks.
        const SpanStatistics fromBlocks = spanStatistics(whole, all, 8999, 10); // A after the ruler
        const SpanStatistics fromRecords = spanStatistics(store, all, 10, 8999);
        const CurveStatistics& hsv = fromBlocks.curves[HSV];
        QCOMPARE(hsv.low, -40.5);
        QCOMPARE(hsv.high, 9999.0);
        QCOMPARE(hsv.others, 2);
        QCOMPARE(hsv.numbers, 8988);
        for (std::size_t slot = 0; slot < 4; ++slot) {
            QCOMPARE(fromBlocks.curves[slot].numbers, fromRecords.curves[slot].numbers);
            QCOMPARE(fromBlocks.curves[slot].low, fromRecords.curves[slot].low);
            QCOMPARE(fromBlocks.curves[slot].high, fromRecords.curves[slot].high);
            QCOMPARE(fromBlocks.curves[slot].sum, fromRecords.curves[slot].sum);
        }
        // HPV - HSV is 2i - i = i except at the changed cells: at most 8999 at record 8999.
        QCOMPARE(fromBlocks.differences[0].record, 8999);
        QCOMPARE(fromBlocks.differences[0].value, 8999.0);
        QCOMPARE(spanStatistics(whole, all, 4096, 8191).differences[0].record, 8191); // four groups exactly
        QCOMPARE(spanStatistics(whole, all, 4096, 8191).curves[HSV].high, 9999.0); // record 5000
        QCOMPARE(spanStatistics(whole, all, 0, 8191).curves[HSV].others, 1);
        QCOMPARE(fromBlocks.differences[1].record, fromRecords.differences[1].record);
    }

    // A file shortened after its index was read: what is gone reads as no number, and says so.
    void shortenedFile()
    {
        const File file(recording(300));
        ChartState state;
        StoredRecords store(state);
        const WholeRecording whole(store, 0, scanned(file), file.open());
        file.write(recording(100));
        QVERIFY(std::isnan(whole.number(2, 250)));
        QVERIFY(whole.text(RecordSource::TimeColumn, 250).isEmpty());
        QVERIFY(whole.fileChanged());
    }
};

QTEST_GUILESS_MAIN(RecordingIndexTest)
#include "tst_recordingindex.moc"
