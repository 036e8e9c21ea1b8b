/*
 * Gathers each ticked curve's lowest, highest, sum and counts, and each curve pair's largest
 * signed difference, over a span of records. spanStatistics cuts the span to each column's stored
 * count and hands it to walk. walk uses the source's group summaries first, then its block
 * summaries, and otherwise reads raw numbers up to the end of a block. One walk serves both kinds
 * of result through three callbacks: one fetches summaries, one merges a summary and one scans raw
 * values. Merging a summary must therefore give the same totals as scanning the records it covers.
 */
#include "model/spanstatistics.h"

#include "model/recordsource.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

void addValues(CurveStatistics& statistics, const double* values, std::int32_t count)
{
    for (std::int32_t i = 0; i < count; ++i) {
        const double value = values[i];
        // value != value holds only for NaN, so such a cell counts among others and leaves low,
        // high and sum untouched.
        if (value != value) {
            ++statistics.others;
            continue;
        }
        // The first number seen sets both low and high, replacing their NaN start values.
        if (statistics.numbers == 0 || value < statistics.low)
            statistics.low = value;
        if (statistics.numbers == 0 || value > statistics.high)
            statistics.high = value;
        statistics.sum += value;
        ++statistics.numbers;
    }
}

// A summary of `records` records (a block or a group).
void addSummary(CurveStatistics& statistics, const BlockSummary& block, std::int32_t records)
{
    // The summary's records that are not numbers become others, so numbers + others still counts
    // every record walked.
    statistics.others += records - block.numbers;
    if (block.numbers == 0)
        return;
    if (statistics.numbers == 0 || block.low < statistics.low)
        statistics.low = block.low;
    if (statistics.numbers == 0 || block.high > statistics.high)
        statistics.high = block.high;
    statistics.sum += block.sum;
    statistics.numbers += block.numbers;
}

void take(LargestDifference& largest, double difference, std::int32_t record)
{
    if (largerInSize(difference, largest.value))
        largest = {difference, record};
}

// The records first .. last of one curve, or of one pair: a group's or a block's summary at a
// time where whole groups or blocks lie in the span and the source keeps summaries of them
// (summaries(groups, first, count)), record by record elsewhere. An offset of a difference
// counts from the first record of its group or block.
template <typename Summaries, typename AddSummary, typename AddRecords>
void walk(std::int32_t first, std::int32_t last, Summaries summaries, AddSummary addSummary, AddRecords addRecords)
{
    for (std::int32_t record = first; record <= last;) {
        bool taken = false;
        for (const bool groups : {true, false}) {
            const std::int32_t size = groups ? GroupRecords : BlockRecords;
            // A unit is used only where record sits on its boundary and the whole unit ends by
            // last; otherwise the next, smaller size is tried.
            if (record % size != 0 || record + size - 1 > last)
                continue;
            // Blocks up to the next group at most, which goes as a whole.
            const std::int32_t count = groups
                ? (last + 1 - record) / size
                : std::min((last + 1 - record) / size, (GroupRecords - record % GroupRecords) / BlockRecords);
            // A null answer means the source keeps no such summaries here, so the loop tries
            // blocks next and then raw records.
            if (const auto* summary = summaries(groups, record / size, count)) {
                for (std::int32_t u = 0; u < count; ++u)
                    addSummary(summary[u], record + u * size, size);
                record += count * size;
                taken = true;
                break;
            }
        }
        if (taken)
            continue;
        // Raw records run only to the end of the current block, so the next pass starts on a block
        // boundary and can try summaries again. For example, a span starting 3 records before a
        // block's end reads those 3 here first.
        const std::int32_t end = std::min(last, (record / BlockRecords + 1) * BlockRecords - 1);
        addRecords(record, end - record + 1);
        record = end + 1;
    }
}

} // namespace

SpanStatistics spanStatistics(const RecordSource& records, const TickedCurves& ticked, std::int32_t first,
                              std::int32_t last)
{
    SpanStatistics statistics;
    if (first > last)
        std::swap(first, last);
    // A negative first is raised to 0, and last is cut per column below, so a span past every
    // column's end leaves every statistic at its start value.
    first = std::max(first, 0);
    for (std::size_t slot = 0; slot < CurveSlots.size(); ++slot) {
        const int column = CurveSlots[slot].fileColumn;
        const std::int32_t end = std::min(last, records.count(column) - 1);
        if (!ticked[slot] || end < first)
            continue;
        CurveStatistics& curve = statistics.curves[slot];
        walk(
            first, end,
            [&](bool groups, std::int32_t unit, std::int32_t count) {
                return groups ? records.groupSummaries(column, unit, count)
                              : records.blockSummaries(column, unit, count);
            },
            [&](const BlockSummary& block, std::int32_t, std::int32_t size) { addSummary(curve, block, size); },
            [&](std::int32_t from, std::int32_t count) {
                addValues(curve, records.numbers(column, from, count), count);
            });
    }
    for (std::size_t pair = 0; pair < statistics.differences.size(); ++pair) {
        const auto minuend = std::size_t(DifferencePairs[pair][0]), subtrahend = std::size_t(DifferencePairs[pair][1]);
        const int a = CurveSlots[minuend].fileColumn, b = CurveSlots[subtrahend].fileColumn;
        // A difference needs both cells, so the span ends where the shorter of the two columns
        // ends.
        const std::int32_t end = std::min({last, records.count(a) - 1, records.count(b) - 1});
        if (!ticked[minuend] || !ticked[subtrahend] || end < first)
            continue;
        LargestDifference& largest = statistics.differences[pair];
        walk(
            first, end,
            [&](bool groups, std::int32_t unit, std::int32_t count) {
                return groups ? records.groupDifferences(pair, unit, count)
                              : records.blockDifferences(pair, unit, count);
            },
            [&](const BlockDifference& block, std::int32_t blockFirst, std::int32_t) {
                // Only a non-negative offset names a record, counted from the block's first; other
                // blocks add nothing.
                if (block.offset >= 0)
                    take(largest, block.value, blockFirst + block.offset);
            },
            [&](std::int32_t from, std::int32_t count) {
                // Two arrays from one source: the first is copied before the second is asked for.
                const double* fromA = records.numbers(a, from, count);
                std::vector<double> values(fromA, fromA + count);
                const double* fromB = records.numbers(b, from, count);
                for (std::int32_t i = 0; i < count; ++i)
                    take(largest, values[std::size_t(i)] - fromB[i], from + i);
            });
    }
    return statistics;
}
