#pragma once

#include <QRect>
#include <span>
#include <vector>

// Runs one row high (device pixels), as RowRuns makes them: within one list none overlaps
// another. The curves are opaque and painted in order, so where a later curve's runs cover a
// pixel an earlier curve's run there is never seen; leaving it out spares the fill, which on
// a curve spanning the whole chart is most of a paint.

// Sorts runs by row, and within a row by column, in linear time. rows: the area's rows, from
// top on, that the runs lie in.
void sortRunsByRow(std::vector<QRect>& runs, int top, int rows, std::vector<int>& rowStarts, std::vector<QRect>& spare);
// out = the pixels of runs that covering does not hold, as runs; both sorted by row.
void uncoveredRuns(std::span<const QRect> runs, std::span<const QRect> covering, std::vector<QRect>& out);
// out = the pixels of a and b together, as runs with touching ones joined; both sorted by row.
void unitedRuns(std::span<const QRect> a, std::span<const QRect> b, std::vector<QRect>& out);
