#include "chart/hiddenfills.h"

#include <algorithm>
#include <utility>

void sortRunsByRow(std::vector<QRect>& runs, int top, int rows, std::vector<int>& rowStarts, std::vector<QRect>& spare)
{
    // A counting sort by row keeps the order within a row, which RowRuns makes ascending: it
    // writes a row's runs as they end, from left to right.
    rowStarts.assign(std::size_t(rows) + 1, 0);
    for (const QRect& run : runs)
        ++rowStarts[std::size_t(run.top() - top) + 1];
    for (int r = 0; r < rows; ++r)
        rowStarts[std::size_t(r) + 1] += rowStarts[std::size_t(r)];
    spare.resize(runs.size());
    for (const QRect& run : runs)
        spare[std::size_t(rowStarts[std::size_t(run.top() - top)]++)] = run;
    std::swap(runs, spare);
}

namespace {

// Orders runs by row, then by column.
bool before(const QRect& a, const QRect& b) { return a.top() != b.top() ? a.top() < b.top() : a.left() < b.left(); }

} // namespace

void uncoveredRuns(std::span<const QRect> runs, std::span<const QRect> covering, std::vector<QRect>& out)
{
    out.clear();
    std::size_t j = 0;
    for (const QRect& run : runs) {
        const int row = run.top();
        int left = run.left();
        const int right = run.right();
        // Covering runs of earlier rows, or ending left of this run, cover nothing of it nor of
        // the runs after it in its row.
        while (j < covering.size() && (covering[j].top() < row || (covering[j].top() == row && covering[j].right() < left)))
            ++j;
        for (std::size_t k = j; k < covering.size() && covering[k].top() == row && covering[k].left() <= right; ++k) {
            if (covering[k].left() > left)
                out.emplace_back(left, row, covering[k].left() - left, 1);
            left = std::max(left, covering[k].right() + 1);
        }
        if (left <= right)
            out.emplace_back(left, row, right - left + 1, 1);
    }
}

void unitedRuns(std::span<const QRect> a, std::span<const QRect> b, std::vector<QRect>& out)
{
    out.clear();
    std::size_t i = 0, j = 0;
    while (i < a.size() || j < b.size()) {
        const QRect& next = j == b.size() || (i < a.size() && before(a[i], b[j])) ? a[i++] : b[j++];
        if (!out.empty() && out.back().top() == next.top() && next.left() <= out.back().right() + 1)
            out.back().setRight(std::max(out.back().right(), next.right()));
        else
            out.push_back(next);
    }
}
