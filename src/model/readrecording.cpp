#include "model/readrecording.h"

#include "model/curveslots.h"
#include "model/recordingformat.h"

namespace {

// A column holds at most this many records: the store's last entry is needed for the
// empty entry that ends the column.
constexpr int MaxRecords = RecordColumn::Size - 1;

struct ColumnRead {
    std::int32_t count = 0; // records stored, the index of the empty end entry
    bool cut = false;       // the file had more records than the store holds
};

// Reads one column from row 2 down to its first empty cell into the store, then writes
// the empty entry that ends it. beforeEnd runs once, after the last record is stored and
// before the end entry is written; not at all for a column without records.
ColumnRead readColumn(const CsvWorkbook& book, int column, RecordColumn& store,
                      const std::function<void()>& beforeEnd = {})
{
    ColumnRead read;
    qsizetype bytes = 0; // UTF-8 bytes, at least as many as the UTF-16 units they become
    for (; read.count < MaxRecords; ++read.count) {
        const qsizetype size = book.cellUtf8(read.count + 2, column).size();
        if (size == 0)
            break;
        bytes += size;
    }
    store.beginLoad();
    store.reserve(bytes);
    for (std::int32_t i = 0; i < read.count; ++i) {
        const QByteArrayView text = book.cellUtf8(i + 2, column);
        store.appendUtf8(text.data(), text.size());
    }
    read.cut = read.count == MaxRecords && !book.cellUtf8(read.count + 2, column).isEmpty();
    if (read.count > 0 && beforeEnd)
        beforeEnd();
    store.appendUtf8("", 0);
    store.endLoad();
    return read;
}

// The line of the first fully blank row below the header when rows with text follow it, 0
// otherwise. Kept as the original behaves: such a row ends every column, and the records
// after it are never shown; the user is told which row ended them.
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

QStringList RecordingRead::notices() const
{
    QStringList texts;
    if (cut)
        texts << QStringLiteral("记录超过99999条，只显示前99999条记录。");
    if (blankLine > 0)
        texts << QStringLiteral("第%1行为空行，之后的记录未显示。").arg(blankLine);
    return texts;
}

RecordingRead readRecording(CsvWorkbook& book, const QString& pathWithoutExtension, ChartState& store,
                            const std::function<void()>& beforeTimeStampsEnd)
{
    book.Open(pathWithoutExtension, 1 + MaxRecords + 1);
    struct Closer {
        CsvWorkbook& book;
        ~Closer() { book.Close(); }
    } closer{book};

    RecordingRead read;
    if (!isRecordingHeader(book.cellUtf8(1, 0))) {
        read.wrongHeader = true;
        return read;
    }
    const ColumnRead a = readColumn(book, 0, store.ColA, beforeTimeStampsEnd);
    read.timeCount = a.count;
    read.cut = a.cut;
    for (std::size_t i = 0; i < CurveSlots.size(); ++i) {
        const ColumnRead column = readColumn(book, CurveSlots[i].fileColumn, store.*CurveSlots[i].column);
        read.curveCounts[i] = column.count;
        read.cut = read.cut || column.cut;
    }
    read.blankLine = lineOfBlankRowBeforeRecords(book);
    return read;
}
