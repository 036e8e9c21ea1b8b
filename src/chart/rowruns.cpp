/*
 * Turns spans one pixel wide into runs one pixel tall that cover the same pixels. convert buckets
 * the spans by column, merges each column's spans into sorted, disjoint row intervals with
 * columnRows, and sweeps the columns left to right, comparing each with the one before. A row that
 * appears opens a run at that column; a row that disappears closes it into out.
 */
#include "chart/rowruns.h"

#include <algorithm>

namespace {

// Calls each(row) for every row of a that no interval of b holds.
template <typename Each>
void eachRowOnlyIn(const std::vector<std::pair<int, int>>& a, const std::vector<std::pair<int, int>>& b, Each each)
{
    // Both lists are sorted and disjoint, so j only moves forward across all of a.
    std::size_t j = 0;
    for (const auto& [first, last] : a) {
        int row = first;
        while (row <= last) {
            while (j < b.size() && b[j].second < row)
                ++j;
            if (j < b.size() && b[j].first <= row) {
                row = b[j].second + 1;
                continue;
            }
            const int end = j < b.size() ? std::min(last, b[j].first - 1) : last;
            // With a = {(2, 8)} and b = {(4, 5)}, rows 2, 3, 6, 7 and 8 are passed to each.
            for (; row <= end; ++row)
                each(row);
        }
    }
}

} // namespace

void RowRuns::columnRows(int column, const std::vector<QRect>& spans, Rows& rows) const
{
    rows.clear();
    const int first = m_columnStart[std::size_t(column)], end = m_columnStart[std::size_t(column) + 1];
    for (int k = first; k < end; ++k) {
        const QRect& span = spans[std::size_t(m_byColumn[std::size_t(k)])];
        rows.emplace_back(span.top(), span.bottom());
    }
    if (rows.size() < 2)
        return;
    // Rarely more than three spans in a column.
    std::sort(rows.begin(), rows.end());
    std::size_t kept = 0;
    for (std::size_t i = 1; i < rows.size(); ++i) {
        // Touching intervals merge too, so (1, 3) and (4, 6) become (1, 6); this keeps the list
        // disjoint, as eachRowOnlyIn needs.
        if (rows[i].first <= rows[kept].second + 1)
            rows[kept].second = std::max(rows[kept].second, rows[i].second);
        else
            rows[++kept] = rows[i];
    }
    rows.resize(kept + 1);
}

void RowRuns::convert(const QRect& area, const std::vector<QRect>& spans, std::vector<QRect>& out)
{
    out.clear();
    const int width = std::max(area.width(), 0);
    // Spans sorted by column in linear time: a window holds far fewer columns than spans.
    m_columnStart.assign(std::size_t(width) + 1, 0);
    // A piece of a curve covers a few of the columns: the others need no visit.
    int firstColumn = width, lastColumn = -1;
    for (const QRect& span : spans) {
        const int column = span.left() - area.left();
        // Each span's left must lie within area. Counting at column + 1 lets the prefix sum below
        // turn the counts into each column's first index.
        ++m_columnStart[std::size_t(column) + 1];
        firstColumn = std::min(firstColumn, column);
        lastColumn = std::max(lastColumn, column);
    }
    for (int c = 0; c < width; ++c)
        m_columnStart[std::size_t(c) + 1] += m_columnStart[std::size_t(c)];
    m_byColumn.resize(spans.size());
    {
        std::vector<int>& next = m_runStart; // borrowed as the fill position of each column
        next.assign(m_columnStart.begin(), m_columnStart.end() - 1);
        for (std::size_t i = 0; i < spans.size(); ++i)
            m_byColumn[std::size_t(next[std::size_t(spans[i].left() - area.left())]++)] = int(i);
    }

    // From here on, this holds the start column of the open run in each row of area.
    m_runStart.assign(std::size_t(std::max(area.height(), 0)), 0);
    const int top = area.top(), left = area.left();
    const auto end = [&](int column) {
        return [&, column](int row) {
            const int start = m_runStart[std::size_t(row - top)];
            // A row inked in columns 3 .. 5 opens at c = 3 and closes at c = 6, giving a width of
            // 6 - 3 = 3.
            out.emplace_back(left + start, row, column - start, 1);
        };
    };
    const auto start = [&](int column) {
        return [&, column](int row) { m_runStart[std::size_t(row - top)] = column; };
    };
    m_previous.clear();
    // The extra column past lastColumn has no rows, so it closes every run still open.
    for (int c = firstColumn; c <= lastColumn + 1; ++c) {
        if (c <= lastColumn)
            columnRows(c, spans, m_current);
        else
            m_current.clear();
        if (m_current.empty() && m_previous.empty())
            continue;
        eachRowOnlyIn(m_previous, m_current, end(c));
        eachRowOnlyIn(m_current, m_previous, start(c));
        std::swap(m_previous, m_current);
    }
}
