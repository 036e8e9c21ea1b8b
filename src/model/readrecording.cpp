#include "model/readrecording.h"

#include "model/curveslots.h"
#include "model/recordingformat.h"

namespace {

// The most of the file the store's read takes, in bytes: the rows of a usual recording many
// times over. What lies beyond, a row of hundreds of megabytes too, the recording's index reads.
constexpr qint64 FirstReadBytes = qint64(64) << 20;

// A column holds at most this many records: the store's last entry is needed for the
// empty entry that ends the column.
constexpr int MaxRecords = RecordColumn::Size - 1;
// The rows a read takes: the header, a column's records and one more, which tells whether the
// file holds more records than a column.
constexpr int RowsRead = 1 + MaxRecords + 1;

// Writes one column of rows 2 .. 1 + records into the store, an empty cell as an empty entry,
// then the empty entry that ends the column. beforeEnd runs once, after the last record is
// stored and before the end entry is written; not at all for a column without records.
void readColumn(const CsvWorkbook& book, int column, std::int32_t records, RecordColumn& store,
                const std::function<void()>& beforeEnd = {})
{
    qsizetype bytes = 0; // UTF-8 bytes, at least as many as the UTF-16 units they become
    for (std::int32_t i = 0; i < records; ++i)
        bytes += book.cellUtf8(i + 2, column).size();
    store.beginLoad();
    store.reserve(bytes);
    for (std::int32_t i = 0; i < records; ++i) {
        const QByteArrayView text = book.cellUtf8(i + 2, column);
        store.appendUtf8(text.data(), text.size());
    }
    if (records > 0 && beforeEnd)
        beforeEnd();
    store.appendUtf8("", 0);
    store.endLoad();
}

// The records of the recording: the rows from row 2 down to the first fully blank row or the
// end of the file, as many as a column holds.
std::int32_t recordRows(const CsvWorkbook& book)
{
    std::int32_t records = 0;
    while (records < MaxRecords && records + 2 <= book.rowCount() && !book.isBlankRow(records + 2))
        ++records;
    return records;
}

// The line of the first fully blank row below the header when rows with text follow it, 0
// otherwise. Kept on purpose: such a row ends every column, and the records after it are not
// shown, the rule of the recording format that users know from every earlier version; the
// user is told which row ended them.
int lineOfBlankRowBeforeRecords(const CsvWorkbook& book)
{
    int blank = 0;
    for (int row = 2; row <= book.rowCount(); ++row) {
        if (!book.isBlankRow(row)) {
            if (blank)
                return book.lineOfBlankRow(blank);
        } else if (!blank) {
            blank = row;
        }
    }
    return 0;
}

} // namespace

QString blankRowNotice(int line)
{
    return QStringLiteral("第%1行为空行，之后的记录未显示。").arg(line);
}

QStringList RecordingRead::notices() const
{
    QStringList texts;
    if (blankLine > 0)
        texts << blankRowNotice(blankLine);
    return texts;
}

void RecordingRead::setCounts(ChartState& store) const
{
    store.CountA = timeCount;
    for (std::size_t i = 0; i < CurveSlots.size(); ++i)
        store.*CurveSlots[i].count = curveCounts[i];
}

RecordingRead readRecording(CsvWorkbook& book, const QString& path, ChartState& store,
                            const std::function<void()>& beforeTimeStampsEnd, bool finishedRowsOnly,
                            const std::function<CurveColumns(const QStringList& header)>& columnsFor)
{
    book.OpenFile(path, RowsRead, FirstReadBytes);
    struct Closer {
        CsvWorkbook& book;
        ~Closer() { book.Close(); }
    } closer{book};

    RecordingRead read;
    read.encoding = book.encoding();
    if (!isRecordingHeader(book.cellUtf8(1, 0))) {
        read.wrongHeader = true;
        return read;
    }
    read.headerNames.reserve(book.cellCount(1)); // a header may be a million cells wide
    for (int column = 0; column < book.cellCount(1); ++column)
        read.headerNames << book.cell(1, column);
    if (columnsFor)
        read.columns = columnsFor(read.headerNames);
    // An empty cell inside the recording is a gap in its column, as a cell that is no number
    // is: every column runs to the recording's last row.
    std::int32_t records = recordRows(book);
    // A read that stopped short ends inside a row it left out, not inside its last row.
    if (finishedRowsOnly && records > 0 && records + 1 == book.rowCount() && book.endsInsideRow()
        && !book.stoppedShort())
        --records;
    const bool moreRows = records + 2 <= book.rowCount() && !book.isBlankRow(records + 2);
    read.cut = (records == MaxRecords && moreRows) || (book.stoppedShort() && records + 1 == book.rowCount());
    readColumn(book, 0, records, store.ColA, beforeTimeStampsEnd);
    read.timeCount = records;
    for (std::size_t i = 0; i < CurveSlots.size(); ++i) {
        readColumn(book, read.columns[i], records, store.*CurveSlots[i].column);
        read.curveCounts[i] = records;
    }
    read.blankLine = lineOfBlankRowBeforeRecords(book);
    // A blank row ended the records and only blank rows follow it as far as the read went,
    // which was not the file's end: whether text comes later (and the user is told of the
    // blank row) is for the read of the rest to find out.
    const bool endedByBlankRow = records + 2 <= book.rowCount() && book.isBlankRow(records + 2);
    const bool readToEnd = book.rowCount() < RowsRead && !book.stoppedShort();
    if (endedByBlankRow && read.blankLine == 0 && !readToEnd)
        read.cut = true;
    return read;
}
