#pragma once

#include <QPointF>
#include <QRect>
#include <vector>

// Inked pixels gathered per pixel column, as runs of rows. Each column keeps one open run;
// a run that touches or overlaps it joins it, any other closes it into the output as a
// rectangle one pixel wide. The output is the union of everything added, exactly.
class ColumnRuns {
public:
    // Starts over for the columns of area; closed runs go to out.
    void reset(const QRect& area, std::vector<QRect>& out);
    void add(int column, int top, int bottom);
    // Whether the open runs of columns first .. last hold rows top .. bottom; columns outside
    // the area count as held, since nothing is inked there.
    bool holds(int first, int last, int top, int bottom) const;
    // Closes every open run.
    void closeAll();

private:
    std::vector<int> m_top, m_bottom; // open run of each column; empty while top > bottom
    std::vector<QRect>* m_out = nullptr;
    int m_left = 0;
    int m_firstOpen = 0, m_lastOpen = -1; // columns (from m_left) that may hold an open run
};

// Adds to runs the pixels that Qt's raster paint engine inks for a straight line from a to b
// (device pixels) drawn with a solid, square-capped pen penWidth pixels wide, without
// antialiasing and without a transformation. The arithmetic is the engine's own (corners
// snapped to 1/64 pixel, edges stepped from row to row in 16.16 fixed point), solved for each
// pixel column instead of each row, so a tall line costs a few columns rather than its rows.
// clip is the engine's clip rectangle. Returns false, adding nothing, where the engine would
// first cut the line to the clip or where the line has no length: the caller draws such a
// line with the painter.
bool addLinePixels(QPointF a, QPointF b, double penWidth, const QRect& clip, ColumnRuns& runs);
