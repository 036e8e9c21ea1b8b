#pragma once

#include <cstdint>
#include <limits>

// Records are grouped in blocks of this many, from record 0 on, so that a view of millions of
// records reads one summary per block instead of every record.
inline constexpr std::int32_t BlockRecords = 64;

// What drawing one block's records of a column needs, when every one of them is a number: the
// first and last value and the lowest and highest.
struct BlockSummary {
    double first = std::numeric_limits<double>::quiet_NaN();
    double low = std::numeric_limits<double>::quiet_NaN();
    double high = std::numeric_limits<double>::quiet_NaN();
    double last = std::numeric_limits<double>::quiet_NaN();
    // Every record of the block is a number, so its segments join them all; otherwise the
    // block's records are to be read one by one.
    bool gapFree = false;
};
