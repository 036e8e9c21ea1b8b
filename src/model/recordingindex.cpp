#include "model/recordingindex.h"

#include "model/cellbytes.h"
#include "model/curveslots.h"
#include "model/readrecording.h"
#include "platform/csvcellindex.h"
#include "platform/errors.h"
#include "platform/hugepages.h"

#include <QDir>
#include <QStringDecoder>
#include <algorithm>
#include <array>
#include <cmath>
#include <future>
#include <limits>
#include <optional>

namespace {

// Bytes read at once: a megabyte, whatever the file's size. Two pieces and their rows are held
// at a time (some 8 MB with rows of 30 bytes), beside the index, which a file of hundreds of
// megabytes makes tens of megabytes large. A block of rows longer than a piece is read with
// pieces twice as large, then four times, and so on.
constexpr qint64 PieceBytes = qint64(1) << 20;

// Bytes read from the file and the offset they were read from. Their memory is kept from piece
// to piece: fresh pages for every piece of a file of gigabytes would cost more than reading it.
struct ReadBuffer {
    QByteArray bytes;
    qint64 from = -1;
};

// Reads into `raw`. A piece read again from the same offset, larger (a block of rows longer
// than a piece), reads only the bytes it lacks.
void readRaw(QFile& file, qint64 from, qint64 length, ReadBuffer& raw)
{
    const qint64 kept = raw.from == from ? std::clamp<qint64>(length, 0, raw.bytes.size()) : 0;
    raw.bytes.resize(qsizetype(kept));
    raw.from = from;
    if (length <= kept)
        return;
    if (!file.seek(from + kept)) { // shortened below what is asked for meanwhile
        raw.bytes.resize(0);
        return;
    }
    if (length > PieceBytes)
        reserveInHugePages(raw.bytes, qsizetype(length));
    raw.bytes.resize(qsizetype(length));
    qint64 got = kept;
    while (got < length) {
        const qint64 n = file.read(raw.bytes.data() + got, length - got);
        if (n < 0)
            throw FileError(
                QStringLiteral("无法读取“%1”：%2").arg(QDir::toNativeSeparators(file.fileName()), file.errorString()));
        if (n == 0)
            break; // shortened meanwhile: what is there now is the file
        got += n;
    }
    raw.bytes.resize(qsizetype(got));
}

QByteArray readRaw(QFile& file, qint64 from, qint64 length)
{
    ReadBuffer raw;
    readRaw(file, from, length, raw);
    return std::move(raw.bytes);
}

QByteArray utf8OfUtf16(QByteArrayView raw, TextEncoding encoding)
{
    QStringDecoder decoder(encoding == TextEncoding::Utf16BE ? QStringDecoder::Utf16BE : QStringDecoder::Utf16LE,
                           QStringDecoder::Flag::Stateless);
    return QString(decoder(raw)).toUtf8();
}

// UTF-16 code units of UTF-8 text: one per character, two for those beyond U+FFFF.
qint64 utf16Units(const char* text, qsizetype size)
{
    qint64 units = 0;
    for (qsizetype i = 0; i < size; ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        units += (byte & 0xC0) != 0x80;
        units += (byte & 0xF8) == 0xF0;
    }
    return units;
}

// The text of a piece of the file and where its offsets lie in the file: a UTF-16 file's
// text is UTF-8 here, two file bytes to a code unit.
class Piece {
public:
    // buffer: memory for the bytes read, kept by the caller from piece to piece.
    Piece(QFile& file, qint64 from, qint64 length, TextEncoding encoding, bool& atEnd, ReadBuffer& buffer)
        : m_from(from), m_utf16(isUtf16(encoding))
    {
        readRaw(file, from, length, buffer);
        QByteArray& raw = buffer.bytes;
        atEnd = raw.size() < length || from + raw.size() >= file.size();
        if (!m_utf16) {
            m_text = raw;
            return;
        }
        if (raw.size() % 2 && !atEnd)
            raw.chop(1); // half a code unit: it comes with the next piece
        m_decoded = utf8OfUtf16(raw, encoding);
        m_text = m_decoded;
    }

    QByteArrayView text() const { return m_text; }

    // The file offset of a text offset; offsets are asked for in increasing order.
    qint64 fileOffset(qsizetype at)
    {
        if (!m_utf16)
            return m_from + at;
        m_units += utf16Units(m_text.constData() + m_mapped, at - m_mapped);
        m_mapped = at;
        return m_from + 2 * m_units;
    }

private:
    qint64 m_from;
    bool m_utf16;
    QByteArrayView m_text; // the buffer's bytes, or m_decoded
    QByteArray m_decoded;
    qsizetype m_mapped = 0;
    qint64 m_units = 0;
};

qint64 byteOrderMarkSize(QFile& file, TextEncoding encoding)
{
    if (isUtf16(encoding))
        return 2;
    return readRaw(file, 0, 3) == "\xEF\xBB\xBF" ? 3 : 0;
}

// The first fully blank row of rows first .. first + count - 1, 0 when none is.
int firstBlank(const CsvCellIndex& rows, int first, int count)
{
    for (int row = first; row < first + count; ++row)
        if (rows.isBlankRow(row))
            return row;
    return 0;
}

// Whether the last row found, which ends at `end` of the text read up to the file's end, may
// still change while the file is written: it reaches the end without a line end, or with a
// CR whose LF may follow.
bool rowMayGrow(QByteArrayView text, qsizetype end)
{
    return end > 0 && end == text.size() && text[end - 1] != '\n';
}

// Adds a block of `count` rows (from row `first` of `rows`) ending at file offset `end`.
void addBlock(RecordingIndex& index, const CsvCellIndex& rows, QByteArrayView text, int first, int count,
              TextEncoding cells, qint64 end)
{
    // Each curve's values are kept for the differences of the pairs after them.
    std::array<std::array<double, BlockRecords>, 4> values;
    for (std::size_t slot = 0; slot < values.size(); ++slot) {
        const int column = index.columns[slot];
        auto& kept = values[slot];
        BlockSummary summary;
        double low = std::numeric_limits<double>::infinity(), high = -low;
        for (int i = 0; i < count; ++i) {
            const double value = cellNumber(rows.cell(text, first + i, column), cells);
            kept[std::size_t(i)] = value;
            if (value != value)
                continue;
            low = std::min(low, value);
            high = std::max(high, value);
            summary.sum += value;
            ++summary.numbers;
        }
        summary.first = kept[0];
        summary.last = kept[std::size_t(count - 1)];
        if (summary.numbers > 0) {
            summary.low = low;
            summary.high = high;
        }
        summary.gapFree = summary.numbers == count;
        index.summaries[slot].push_back(summary);
    }
    for (std::size_t pair = 0; pair < index.differences.size(); ++pair) {
        BlockDifference largest;
        const auto& minuend = values[std::size_t(DifferencePairs[pair][0])];
        const auto& subtrahend = values[std::size_t(DifferencePairs[pair][1])];
        for (int i = 0; i < count; ++i) {
            const double difference = minuend[std::size_t(i)] - subtrahend[std::size_t(i)];
            if (largerInSize(difference, largest.value))
                largest = {difference, i};
        }
        index.differences[pair].push_back(largest);
    }
    index.records += count;
    index.blockStarts.push_back(end);
}

// Whether the file holds any text after offset `from`: a cell that is not empty.
bool textFollows(QFile& file, qint64 from, TextEncoding encoding)
{
    ReadBuffer buffer;
    for (bool atEnd = false; !atEnd; from += PieceBytes) {
        const Piece piece(file, from, PieceBytes, encoding, atEnd, buffer);
        for (const char c : piece.text())
            if (c != ',' && c != '\r' && c != '\n' && c != '"')
                return true;
    }
    return false;
}

// The line of the file, from 1, that starts at offset `at`: LF, CRLF and CR each end one.
int lineAt(QFile& file, qint64 at, qint64 textStart, TextEncoding encoding)
{
    qint64 breaks = 0;
    bool afterCr = false;
    ReadBuffer buffer;
    for (qint64 from = textStart; from < at;) {
        bool atEnd = false;
        const qint64 length = std::min(PieceBytes, at - from);
        const Piece piece(file, from, length, encoding, atEnd, buffer);
        for (const char c : piece.text()) {
            breaks += c == '\r' || (c == '\n' && !afterCr);
            afterCr = c == '\r';
        }
        if (atEnd)
            break;
        from += length;
    }
    return int(std::min<qint64>(breaks + 1, std::numeric_limits<int>::max()));
}

} // namespace

std::int32_t RecordingIndex::recordsIn(std::int32_t block) const
{
    if (block < 0 || block >= blocks())
        return 0;
    return block + 1 < blocks() ? BlockRecords : records - block * BlockRecords;
}

QStringList RecordingIndex::notices() const
{
    QStringList texts;
    if (blankLine > 0)
        texts << blankRowNotice(blankLine);
    if (longRowLine > 0)
        texts << QStringLiteral("第%1行过长，之后的记录未显示。").arg(longRowLine);
    return texts;
}

std::int32_t RecordingIndex::settledBlocks() const
{
    return lastRowOpen && records > 0 ? (records - 1) / BlockRecords : records / BlockRecords;
}

RecordingIndex RecordingIndex::continuation() const
{
    RecordingIndex more;
    more.encoding = encoding;
    more.columns = columns;
    more.ended = ended;
    if (blockStarts.empty())
        return more;
    more.blockStarts.push_back(blockStarts[std::size_t(settledBlocks())]);
    return more;
}

void RecordingIndex::append(RecordingIndex&& more)
{
    if (blockStarts.empty()) {
        *this = std::move(more);
        return;
    }
    if (ended)
        return;
    const std::int32_t full = settledBlocks();
    blockStarts.resize(std::size_t(full));
    for (auto& column : summaries)
        column.resize(std::size_t(full));
    for (auto& pair : differences)
        pair.resize(std::size_t(full));
    records = full * BlockRecords + more.records;
    blockStarts.insert(blockStarts.end(), more.blockStarts.begin(), more.blockStarts.end());
    for (std::size_t slot = 0; slot < summaries.size(); ++slot)
        summaries[slot].insert(summaries[slot].end(), more.summaries[slot].begin(), more.summaries[slot].end());
    for (std::size_t pair = 0; pair < differences.size(); ++pair)
        differences[pair].insert(differences[pair].end(), more.differences[pair].begin(), more.differences[pair].end());
    ended = more.ended;
    lastRowOpen = more.lastRowOpen;
    blankLine = more.blankLine;
    longRowLine = more.longRowLine;
}

void RecordingIndex::reserveBlocks(std::size_t blocks)
{
    blockStarts.reserve(blocks + 1);
    for (auto& column : summaries)
        column.reserve(blocks);
    for (auto& pair : differences)
        pair.reserve(blocks);
}

namespace {

// A piece of the file and its rows, kept while its blocks are summed.
struct PieceRows {
    ReadBuffer buffer;
    CsvCellIndex rows;
    std::optional<Piece> piece;
    struct Block {
        int first, count;
        qint64 end;
    };
    std::vector<Block> blocks; // found in the piece, not yet summed

    void sum(RecordingIndex& index, TextEncoding cells)
    {
        for (const Block& block : blocks)
            addBlock(index, rows, piece->text(), block.first, block.count, cells, block.end);
        blocks.clear();
    }
};

} // namespace

bool scanRecording(QFile& file, RecordingIndex& index, const ScanControl& control)
{
    if (index.ended)
        return true;
    index.lastRowOpen = false;
    const TextEncoding cells = index.encoding == TextEncoding::Gb18030 ? TextEncoding::Gb18030 : TextEncoding::Utf8;
    const qint64 textStart = byteOrderMarkSize(file, index.encoding);
    bool header = index.blockStarts.empty();
    qint64 pos = header ? textStart : index.blockStarts.back();
    qint64 pieceBytes = PieceBytes;
    CsvCellIndex probe;
    // The blocks of one piece are summed on a second thread while the next piece is read and
    // split into rows: the two take about as long. One summing runs at a time, so the blocks
    // come into the index in their order, and its piece is not read into meanwhile.
    std::array<PieceRows, 2> pieces;
    std::size_t current = 0;
    bool reserved = false;
    std::future<void> summing; // after `pieces`: destroyed first, it waits for the summing
    // Before the index is touched here: the blocks found so far, summed.
    const auto sumFoundBlocks = [&] {
        if (summing.valid())
            summing.get();
        pieces[current].sum(index, cells);
    };
    for (;;) {
        if (control.cancel && control.cancel->load(std::memory_order_relaxed))
            return false;
        bool atEnd = false;
        const qint64 pieceStart = pos;
        PieceRows& work = pieces[current];
        CsvCellIndex& rows = work.rows;
        Piece& piece = work.piece.emplace(file, pos, pieceBytes, index.encoding, atEnd, work.buffer);
        const QByteArrayView text = piece.text();
        const char* const t = text.constData();
        const qsizetype size = text.size();
        qsizetype at = 0;
        rows.clear();
        if (header) {
            at = rows.index(t, 0, size, atEnd, 1);
            if (rows.rowCount() == 0 && !atEnd) {
                if (pieceBytes >= RecordingIndex::LongestRow) {
                    index.blockStarts.push_back(pos);
                    index.ended = true;
                    index.longRowLine = 1;
                    return true;
                }
                pieceBytes *= 2;
                continue;
            }
            header = false;
            index.blockStarts.push_back(piece.fileOffset(at));
        }
        bool progressed = false;
        // The rows of a block that the piece holds only in part: complete rows before a row
        // that goes on past the piece.
        int pendingFirst = 0, pendingRows = 0;
        qsizetype pendingEnd = at;
        for (;;) {
            const int before = rows.rowCount();
            const qsizetype next = rows.index(t, at, size, atEnd, before + BlockRecords);
            int count = rows.rowCount() - before;
            if (count == 0 || (count < BlockRecords && !atEnd)) {
                pendingFirst = before + 1;
                pendingRows = count;
                pendingEnd = next;
                break;
            }
            qsizetype end = next;
            if (atEnd && control.finishedRowsOnly && next == size && t[size - 1] != '\n' && t[size - 1] != '\r') {
                // The last row has no line end yet: it is left for the scan after the file grows.
                --count;
                probe.clear();
                end = probe.index(t, at, size, atEnd, count);
                if (count == 0) {
                    sumFoundBlocks();
                    return true;
                }
            }
            const int blank = firstBlank(rows, before + 1, count);
            if (blank) {
                // Kept on purpose: a fully blank row ends the records, as it ends the
                // first 99,999 (readrecording.cpp).
                probe.clear();
                const qsizetype blankAt = probe.index(t, at, size, atEnd, blank - before - 1);
                const qint64 blankOffset = piece.fileOffset(blankAt);
                if (blank > before + 1)
                    work.blocks.push_back({before + 1, blank - before - 1, blankOffset});
                sumFoundBlocks();
                index.ended = true;
                probe.clear();
                const qsizetype afterBlank = probe.index(t, blankAt, size, true, 1);
                if (textFollows(file, piece.fileOffset(afterBlank), index.encoding))
                    index.blankLine = lineAt(file, blankOffset, textStart, index.encoding);
                return true;
            }
            work.blocks.push_back({before + 1, count, piece.fileOffset(end)});
            if (count < BlockRecords) {
                sumFoundBlocks();
                index.lastRowOpen = rowMayGrow(text, end);
                return true; // the last block
            }
            at = next;
            progressed = true;
        }
        if (atEnd) {
            sumFoundBlocks();
            index.lastRowOpen = rowMayGrow(text, at);
            return true;
        }
        if (!progressed) {
            if (pieceBytes >= RecordingIndex::LongestRow) {
                // Rows of a block that take more than LongestRow: the records end before the
                // longest of them, which would otherwise be held whole.
                qsizetype stop = at;
                if (pendingRows > 0 && !firstBlank(rows, pendingFirst, pendingRows)) {
                    stop = pendingEnd;
                    work.blocks.push_back({pendingFirst, pendingRows, piece.fileOffset(stop)});
                }
                sumFoundBlocks();
                index.ended = true;
                index.longRowLine = lineAt(file, piece.fileOffset(stop), textStart, index.encoding);
                return true;
            }
            pieceBytes *= 2;
            pos = piece.fileOffset(at); // after the header row, when this piece held it
            continue;
        }
        pos = piece.fileOffset(at);
        pieceBytes = PieceBytes;
        if (summing.valid())
            summing.get();
        if (!reserved) {
            // The blocks to come, at the bytes a block takes in the first piece, and an eighth
            // more for rows that grow shorter.
            reserved = true;
            const qint64 blockBytes = std::max<qint64>(1, (pos - pieceStart) / qint64(work.blocks.size()));
            const qint64 toCome = (file.size() - pos) / blockBytes;
            index.reserveBlocks(std::size_t(index.blocks()) + work.blocks.size()
                                + std::size_t(toCome + toCome / 8 + 1));
        }
        summing = std::async(std::launch::async, [&work, &index, cells] { work.sum(index, cells); });
        current = 1 - current;
        if (control.progress)
            control.progress(pos, file.size());
    }
}

QByteArray readRecordText(QFile& file, qint64 from, qint64 to, TextEncoding encoding)
{
    QByteArray raw = readRaw(file, from, to - from);
    return isUtf16(encoding) ? utf8OfUtf16(raw, encoding) : raw;
}
