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
        if (value != value) {
            ++statistics.others;
            continue;
        }
        if (statistics.numbers == 0 || value < statistics.low)
            statistics.low = value;
        if (statistics.numbers == 0 || value > statistics.high)
            statistics.high = value;
        statistics.sum += value;
        ++statistics.numbers;
    }
}

void addSummary(CurveStatistics& statistics, const BlockSummary& block)
{
    statistics.others += BlockRecords - block.numbers;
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
    if (difference == difference && !(std::abs(difference) <= std::abs(largest.value)))
        largest = {difference, record};
}

// The records first .. last of one curve, or of one pair, a block's summary at a time where
// whole blocks lie in the span and the source keeps summaries, record by record elsewhere.
template <typename Summaries, typename AddSummary, typename AddRecords>
void walk(std::int32_t first, std::int32_t last, Summaries summaries, AddSummary addSummary, AddRecords addRecords)
{
    for (std::int32_t record = first; record <= last;) {
        if (record % BlockRecords == 0 && record + BlockRecords - 1 <= last) {
            const std::int32_t blocks = (last + 1 - record) / BlockRecords;
            if (const auto* block = summaries(record / BlockRecords, blocks)) {
                for (std::int32_t b = 0; b < blocks; ++b)
                    addSummary(block[b], record + b * BlockRecords);
                record += blocks * BlockRecords;
                continue;
            }
        }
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
    first = std::max(first, 0);
    for (std::size_t slot = 0; slot < CurveSlots.size(); ++slot) {
        const int column = CurveSlots[slot].fileColumn;
        const std::int32_t end = std::min(last, records.count(column) - 1);
        if (!ticked[slot] || end < first)
            continue;
        CurveStatistics& curve = statistics.curves[slot];
        walk(
            first, end, [&](std::int32_t block, std::int32_t count) { return records.blockSummaries(column, block, count); },
            [&](const BlockSummary& block, std::int32_t) { addSummary(curve, block); },
            [&](std::int32_t from, std::int32_t count) { addValues(curve, records.numbers(column, from, count), count); });
    }
    for (std::size_t pair = 0; pair < statistics.differences.size(); ++pair) {
        const auto minuend = std::size_t(DifferencePairs[pair][0]), subtrahend = std::size_t(DifferencePairs[pair][1]);
        const int a = CurveSlots[minuend].fileColumn, b = CurveSlots[subtrahend].fileColumn;
        const std::int32_t end = std::min({last, records.count(a) - 1, records.count(b) - 1});
        if (!ticked[minuend] || !ticked[subtrahend] || end < first)
            continue;
        LargestDifference& largest = statistics.differences[pair];
        walk(
            first, end, [&](std::int32_t block, std::int32_t count) { return records.blockDifferences(pair, block, count); },
            [&](const BlockDifference& block, std::int32_t blockFirst) {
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
