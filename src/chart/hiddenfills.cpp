#include "chart/hiddenfills.h"

#include <algorithm>
#include <cstdint>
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
        while (j < covering.size()
               && (covering[j].top() < row || (covering[j].top() == row && covering[j].right() < left)))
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
    // Which list's run comes next, and whether it joins the last one written, are noise on a
    // dense curve: both are selected rather than branched on. Each run is written after the
    // last, and counted only where it does not join it.
    const std::size_t na = a.size(), nb = b.size();
    if (na + nb == 0) {
        out.clear();
        return;
    }
    if (out.size() < na + nb)
        out.resize(na + nb);
    QRect* const o = out.data();
    // Row, then column, as one number.
    const auto key = [](const QRect& r) { return (std::int64_t(r.top()) << 32) + std::int64_t(r.left()); };
    std::size_t i = 0, j = 0, n = 1;
    o[0] = nb == 0 || (na > 0 && key(a[0]) < key(b[0])) ? a[i++] : b[j++];
    const auto append = [o, &n](const QRect& next) {
        QRect& last = o[n - 1];
        const bool joins = (last.top() == next.top()) & (next.left() <= last.right() + 1);
        last.setRight(joins ? std::max(last.right(), next.right()) : last.right());
        o[n] = next; // written over by the next run where it joined
        n += std::size_t(!joins);
    };
    while (i < na && j < nb) {
        const bool fromA = key(a[i]) < key(b[j]);
        const QRect& next = fromA ? a[i] : b[j];
        i += std::size_t(fromA);
        j += std::size_t(!fromA);
        append(next);
    }
    for (; i < na; ++i)
        append(a[i]);
    for (; j < nb; ++j)
        append(b[j]);
    out.resize(n);
}
