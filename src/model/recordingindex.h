#pragma once

#include "model/blocksummary.h"
#include "model/curvecolumns.h"
#include "platform/textencoding.h"

#include <QByteArray>
#include <QFile>
#include <QStringList>
#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <vector>

class CsvCellIndex;

// Where the records of a recording lie in its file, in blocks of BlockRecords records, and what
// each block holds in each curve's column: enough to reach any record by reading one block,
// and to draw millions of records without reading them. 232 bytes a block (3.6 a record), some
// 36 MB for 10,000,000 records.
struct RecordingIndex {
    TextEncoding encoding = TextEncoding::Utf8;
    CurveColumns columns = DefaultCurveColumns; // the file's columns that feed the curves
    std::int32_t records = 0;
    // Byte offsets in the file: each block's first row, then the end of the last record's row.
    // Empty before the header row has been read.
    std::vector<qint64> blockStarts;
    // Per curve, in the order of CurveSlots, one summary per block.
    std::array<std::vector<BlockSummary>, 4> summaries;
    // Per pair of DifferencePairs, one per block.
    std::array<std::vector<BlockDifference>, 2> differences;
    // A fully blank row ended the records: nothing after it is read, however the file grows.
    bool ended = false;
    int blankLine = 0; // its line, from 1, when rows with text follow it; 0 otherwise
    // A row longer than LongestRow bytes ended the records there, at this line (from 1);
    // 0 when none did.
    int longRowLine = 0;
    static constexpr qint64 LongestRow = qint64(64) << 20;
    // The last record's row ends where the file ended when it was read, without its line end
    // or with a CR whose LF may follow: a program still writing the file may finish the row,
    // so a scan of the grown file reads that row's block again.
    bool lastRowOpen = false;

    // What the user is told once the index is read: which row ended the records.
    QStringList notices() const;

    std::int32_t blocks() const { return blockStarts.empty() ? 0 : std::int32_t(blockStarts.size() - 1); }
    // Records in a block: BlockRecords, except in the last.
    std::int32_t recordsIn(std::int32_t block) const;

    // The blocks that a file growing cannot change: the full ones, short of a block whose last
    // row is open.
    std::int32_t settledBlocks() const;
    // An index that goes on where this one stops, for a file that grew: it starts after the
    // settled blocks, at a block that may have more rows now or a row finished. An index
    // without rows starts from the file's start.
    RecordingIndex continuation() const;
    // Takes over the blocks of a continuation, in place of the blocks after the settled ones.
    // Once a row ended the records nothing is taken.
    void append(RecordingIndex&& more);
    // Room for this many blocks in all, made at once: vectors that double as they grow hold the
    // old and the new beside each other, and leave the old memory to the heap.
    void reserveBlocks(std::size_t blocks);
};

// How a scan runs: it stops soon after `cancel` is set, and tells how far it got.
struct ScanControl {
    const std::atomic<bool>* cancel = nullptr;
    std::function<void(qint64 bytesDone, qint64 bytesTotal)> progress;
    // The file is still being written: a last row without its line end is left for later.
    bool finishedRowsOnly = false;
};

// Reads the open file from where the index stops (its last offset, or the file's start, where
// the header row is passed over) to its end or a fully blank row, and adds the records found.
// The file is read in pieces of a megabyte, whatever its size; a row longer than
// LongestRow ends the records (a line that never ends would otherwise be held whole). Returns false when
// cancelled; the index then holds what was read. Throws FileError when the file cannot be read.
bool scanRecording(QFile& file, RecordingIndex& index, const ScanControl& control = {});

// The text of the rows from offset `from` to `to` of the file, as UTF-8 or the file's own
// 8-bit bytes (a UTF-16 file is decoded); the rows of a block, for instance. Fewer bytes than
// asked for when the file has been shortened meanwhile.
QByteArray readRecordText(QFile& file, qint64 from, qint64 to, TextEncoding encoding);
