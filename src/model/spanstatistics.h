#pragma once

#include "model/curveslots.h"

#include <array>
#include <cstdint>
#include <limits>

class RecordSource;

// What the records of a span hold in each curve: for the value box while mark A is set.

struct CurveStatistics {
    double low = std::numeric_limits<double>::quiet_NaN();
    double high = std::numeric_limits<double>::quiet_NaN();
    double sum = 0;
    std::int64_t numbers = 0; // records whose cell is a number
    std::int64_t others = 0;  // records of the curve whose cell is empty or no number

    double mean() const { return numbers ? sum / double(numbers) : std::numeric_limits<double>::quiet_NaN(); }
};

// The difference of a pair of curves (DifferencePairs) largest in size, with its sign, and its
// record; record -1 where no record has both numbers.
struct LargestDifference {
    double value = std::numeric_limits<double>::quiet_NaN();
    std::int32_t record = -1;
};

struct SpanStatistics {
    std::array<CurveStatistics, CurveSlots.size()> curves;
    std::array<LargestDifference, 2> differences;
};

// The statistics of records first .. last (in either order) of the ticked curves, and the
// differences of the pairs whose two curves are both ticked. Whole blocks are taken from the
// source's block summaries where it keeps them, so a span of millions of records costs some
// thousands of steps.
SpanStatistics spanStatistics(const RecordSource& records, const TickedCurves& ticked, std::int32_t first,
                              std::int32_t last);
