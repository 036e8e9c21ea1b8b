#pragma once

#include "model/blocksummary.h"

#include <QString>
#include <QStringView>
#include <cstdint>

// What the chart reads of a recording: its columns by their place in the file (0 for A, the
// time stamps), each a run of records indexed from 0 (row 2 of the file). A column's records
// end at its first empty cell; every index past that reads as empty text and no number.
class RecordSource {
public:
    static constexpr int TimeColumn = 0;

    virtual ~RecordSource() = default;

    // Records in a column: the index of the empty entry that ends it.
    virtual std::int32_t count(int column) const = 0;
    // Records of the recording: the longest column's count.
    virtual std::int32_t recordCount() const = 0;
    // The last index that holds a record or the empty entry after one: the view never
    // starts beyond it, and the commands that move the view stop there.
    virtual std::int32_t lastIndex() const = 0;
    // A record's cell text as written in the file.
    virtual QStringView text(int column, std::int32_t record) const = 0;
    // A record's cell value (see cellValue); NaN where the text is no number, or for an index
    // outside 0 .. lastIndex().
    virtual double number(int column, std::int32_t record) const = 0;
    // The values of records first .. first + count - 1, which lie within 0 .. lastIndex(), as
    // one array: what a drawing pass reads.
    virtual const double* numbers(int column, std::int32_t first, std::int32_t count) const = 0;
    // The text of the column's header cell (row 1); empty where the file has none.
    virtual QString headerName(int column) const = 0;
    // What a curve is called where it is shown: its own name ("HSV"), or the header name of
    // the column chosen to feed it.
    virtual QString curveName(std::size_t slot) const;

    // The summaries of a curve column's blocks firstBlock .. firstBlock + count - 1 (records
    // from firstBlock * BlockRecords on), or null where the source keeps none: a pass then
    // reads every record.
    virtual const BlockSummary* blockSummaries(int column, std::int32_t firstBlock, std::int32_t count) const
    {
        (void)column, (void)firstBlock, (void)count;
        return nullptr;
    }

    // The largest differences of a pair of DifferencePairs in blocks firstBlock .. firstBlock +
    // count - 1, or null where the source keeps none.
    virtual const BlockDifference* blockDifferences(std::size_t pair, std::int32_t firstBlock, std::int32_t count) const
    {
        (void)pair, (void)firstBlock, (void)count;
        return nullptr;
    }

    // The same for groups of GroupBlocks blocks (records from firstGroup * GroupRecords on).
    virtual const BlockSummary* groupSummaries(int column, std::int32_t firstGroup, std::int32_t count) const
    {
        (void)column, (void)firstGroup, (void)count;
        return nullptr;
    }
    virtual const BlockDifference* groupDifferences(std::size_t pair, std::int32_t firstGroup, std::int32_t count) const
    {
        (void)pair, (void)firstGroup, (void)count;
        return nullptr;
    }

    // Whether a record lies inside a column, before the empty entry that ends it.
    bool holds(int column, std::int32_t record) const { return record >= 0 && record < count(column); }
};
