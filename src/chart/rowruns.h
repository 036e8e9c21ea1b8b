#pragma once

#include <QRect>
#include <utility>
#include <vector>

// Turns runs of rows one pixel column wide into runs of columns one row high that cover the
// same pixels. The raster engine fills a rectangle row by row, so a dense curve, whose
// neighbouring columns share most of their rows, costs far fewer fills as row runs.
class RowRuns {
public:
    // spans: one pixel wide, within area (device pixels), in any order, overlapping or not.
    // out receives the row runs, one row high, none overlapping another.
    void convert(const QRect& area, const std::vector<QRect>& spans, std::vector<QRect>& out);

private:
    using Rows = std::vector<std::pair<int, int>>; // first and last row, ascending, apart
    void columnRows(int column, const std::vector<QRect>& spans, Rows& rows) const;

    // Working storage, kept between calls so that a repaint allocates nothing.
    std::vector<int> m_columnStart;     // spans sorted by column: where each column's start
    std::vector<int> m_byColumn;        // span indices, by column
    std::vector<int> m_runStart;        // per row of the area: the column its open run starts at
    Rows m_previous, m_current;
};
