#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

// Records are grouped in blocks of this many, from record 0 on, so that a view of millions of
// records reads one summary per block instead of every record.
inline constexpr std::int32_t BlockRecords = 64;
// Blocks are grouped in turn, 16 to a group, so that a span of millions of records sums some
// thousands of groups, and a view of millions of records at 1024 or more a twip reads one
// summary per twip.
inline constexpr std::int32_t GroupBlocks = 16;
inline constexpr std::int32_t GroupRecords = GroupBlocks * BlockRecords;

// What drawing one block's records of a column needs, when every one of them is a number: the
// first and last value and the lowest and highest.
struct BlockSummary {
    double first = std::numeric_limits<double>::quiet_NaN();
    double low = std::numeric_limits<double>::quiet_NaN();
    double high = std::numeric_limits<double>::quiet_NaN();
    double last = std::numeric_limits<double>::quiet_NaN();
    // The sum of the values and how many records are numbers; low and high are those of the
    // numbers, NaN where there are none.
    double sum = 0;
    std::int32_t numbers = 0;
    // Every record of the block is a number, so its segments join them all; otherwise the
    // block's records are to be read one by one to draw them. After `numbers`, where it fits
    // beside it: 48 bytes a summary instead of 56, and an index holds four for every block.
    bool gapFree = false;
};
static_assert(sizeof(BlockSummary) <= 48);

// The pairs of curves whose difference a span's statistics give: HPV - HSV and TPV - TSV, as
// slots of the curve table (minuend, subtrahend).
inline constexpr std::int32_t DifferencePairs[2][2] = {{1, 0}, {3, 2}};

// The difference of a pair in a block that is largest in size, with its sign, and the record
// where it stands, as an offset in the block; NaN and -1 where no record has both numbers.
struct BlockDifference {
    double value = std::numeric_limits<double>::quiet_NaN();
    std::int32_t offset = -1;
};

// Whether a difference (NaN where a record lacks a number) is larger in size than the largest
// so far (NaN while there is none); of two equal in size the first found stays.
inline bool largerInSize(double difference, double largest)
{
    return difference == difference && !(std::abs(difference) <= std::abs(largest));
}
