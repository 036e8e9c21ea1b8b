#pragma once

#include <QPoint>
#include <QPointF>
#include <QRect>
#include <QRectF>
#include <algorithm>
#include <cstdint>
#include <limits>
#include <utility>
#include <vector>

// Inked pixels gathered per pixel column, as runs of rows. Each column keeps one open run;
// a run that touches or overlaps it joins it, any other closes it into the output as a
// rectangle one pixel wide. The output is the union of everything added, exactly.
class ColumnRuns {
public:
    // Starts over for the columns of area; closed runs go to out.
    void reset(const QRect& area, std::vector<QRect>& out);
    void add(int column, int top, int bottom)
    {
        const int i = column - m_left;
        int& openTop = m_top[std::size_t(i)];
        int& openBottom = m_bottom[std::size_t(i)];
        if (top <= openBottom + 1 && bottom >= openTop - 1) {
            openTop = std::min(openTop, top);
            openBottom = std::max(openBottom, bottom);
            return;
        }
        addApart(i, top, bottom);
    }
    // Adds rows that touch or overlap the column's open run, or open one where none is; rows
    // apart from it are left out.
    void addUnlessApart(int column, int top, int bottom)
    {
        const int i = column - m_left;
        int& openTop = m_top[std::size_t(i)];
        int& openBottom = m_bottom[std::size_t(i)];
        if (openTop > openBottom)
            addApart(i, top, bottom);
        else if (top <= openBottom + 1 && bottom >= openTop - 1) {
            openTop = std::min(openTop, top);
            openBottom = std::max(openBottom, bottom);
        }
    }
    // Whether the open runs of columns first .. last hold rows top .. bottom; columns outside
    // the area count as held, since nothing is inked there.
    bool holds(int first, int last, int top, int bottom) const
    {
        const int from = std::max(first - m_left, 0), to = std::min(last - m_left, int(m_top.size()) - 1);
        for (int i = from; i <= to; ++i)
            if (m_top[std::size_t(i)] > top || m_bottom[std::size_t(i)] < bottom)
                return false;
        return true;
    }
    // The rows of column's open run (top beyond bottom where none is open); a column outside
    // the area holds every row, as for holds.
    std::pair<int, int> openRows(int column) const
    {
        const int i = column - m_left;
        if (i < 0 || i >= int(m_top.size()))
            return {std::numeric_limits<int>::min(), std::numeric_limits<int>::max()};
        return {m_top[std::size_t(i)], m_bottom[std::size_t(i)]};
    }
    // Closes every open run.
    void closeAll();

private:
    // Rows that neither touch nor overlap the open run of column m_left + i (or no run is open).
    void addApart(int i, int top, int bottom);

    // The open run of each column; none while top > bottom. No run is open where top is far
    // beyond bottom, so that rows touching it must lie far apart.
    std::vector<int> m_top, m_bottom;
    std::vector<QRect>* m_out = nullptr;
    int m_left = 0;
    int m_firstOpen = 0, m_lastOpen = -1; // columns (from m_left) that may hold an open run
};

// The pixels whose centres lie within reach (pixels) of the extent of the line from a to b.
struct PixelBox {
    int firstColumn, lastColumn, firstRow, lastRow;
};
PixelBox pixelsWithin(QPointF a, QPointF b, double reach);

// Adds to runs the pixels that Qt's raster paint engine inks for a straight line from a to b
// (device pixels) drawn with a solid, square-capped pen penWidth pixels wide, without
// antialiasing and without a transformation. The arithmetic is the engine's own (corners
// snapped to 1/64 pixel, edges stepped from row to row in 16.16 fixed point), solved for each
// pixel column instead of each row, so a tall line costs a few columns rather than its rows.
// clip is the engine's clip rectangle; a line reaching beyond it is cut first, as the engine
// cuts it. Returns false, adding nothing, where the line has no length: the caller draws such a
// line with the painter.
bool addLinePixels(QPointF a, QPointF b, double penWidth, const QRect& clip, ColumnRuns& runs);
// The same without first asking whether runs hold the line's pixels already.
bool addLinePixelsAnew(QPointF a, QPointF b, double penWidth, const QRect& clip, ColumnRuns& runs);

// Adds the pixels of the segment from a to b from the corners of the engine's parallelogram,
// column by column, where every pixel centre lies clear of its sides by more than the engine's
// fixed point strays; returns false, adding nothing, where one does not, or where the segment
// reaches beyond the clip. Cheaper than addLinePixelsAnew for a segment a few pixels long.
bool addClearOfEdges(QPointF a, QPointF b, double penWidth, const QRect& clip, ColumnRuns& runs);

// The points of a curve in twips, read as device pixels: each coordinate times the pixels per
// twip, then scaled and moved as QTransform::map does for a scale or a translation. Reading
// them on the fly spares a buffer of every point in device pixels.
class DevicePoints {
public:
    DevicePoints() = default;
    DevicePoints(const QPoint* twips, double pixelsPerTwip, double scaleX, double scaleY, double dx, double dy)
        : m_twips(twips), m_k(pixelsPerTwip), m_scaleX(scaleX), m_scaleY(scaleY), m_dx(dx), m_dy(dy),
          m_twipsPerX(1 / (scaleX * pixelsPerTwip)), m_twipsPerY(1 / (scaleY * pixelsPerTwip))
    {
    }
    QPointF operator[](std::size_t i) const { return {x(m_twips[i].x()), y(m_twips[i].y())}; }
    double x(double twips) const { return m_scaleX * (twips * m_k) + m_dx; }
    double y(double twips) const { return m_scaleY * (twips * m_k) + m_dy; }
    const QPoint* twips() const { return m_twips; }
    // Whether device pixels grow with twips on both axes: then twips compare as their pixels
    // do, since whole twips lie far more than a rounding step apart in pixels.
    bool ascending() const { return m_k > 0 && m_scaleX > 0 && m_scaleY > 0; }
    // The first whole twip whose pixel is at least (or, strictly, beyond) bound.
    std::int64_t firstX(double bound, bool strictly = false) const;
    std::int64_t firstY(double bound, bool strictly = false) const;
    // Whether other maps x the same way.
    bool sameX(const DevicePoints& other) const;

private:
    const QPoint* m_twips = nullptr;
    double m_k = 0, m_scaleX = 1, m_scaleY = 1, m_dx = 0, m_dy = 0;
    double m_twipsPerX = 1, m_twipsPerY = 1; // for a first guess
};

// Whether a segment has both ends beyond the same side of reach, so that it inks nothing
// inside it.
inline bool wellOutside(QPointF a, QPointF b, const QRectF& reach)
{
    return (a.x() < reach.left() && b.x() < reach.left()) || (a.x() > reach.right() && b.x() > reach.right())
        || (a.y() < reach.top() && b.y() < reach.top()) || (a.y() > reach.bottom() && b.y() > reach.bottom());
}

// Feeds the segments of a polyline to addLinePixels, gathered by half a pixel column. Every
// segment is inked exactly as the engine inks it. Where a half column holds several segments,
// the rows that its line is sure to ink in the pixel columns nearest to it are claimed first
// (see claimCore), so that the many segments of a zigzag that stay inside them need no work,
// and those near its turning rows are mostly inked column by column from their corners (see
// addClearOfEdges); only the few with a pixel centre next to a side go row by row.
// Within a pen's reach of the clip nothing is claimed: the engine cuts lines there first.
// Segment i joins points[i - 1] and points[i];
// those the painter must draw (see addLinePixels) are gathered by index, and those well
// outside reach are left out.
class ZigzagMerger {
public:
    // points: the polyline, kept by the caller until finish. reach: the clip grown by a margin
    // beyond which a segment inks nothing.
    void begin(const DevicePoints& points, double penWidth, const QRect& clip, const QRectF& reach, ColumnRuns& runs,
               std::vector<std::size_t>& toPainter);
    // Segments first .. end - 1, each joined to the last; runs come in ascending order, and a
    // gap between them breaks the line there.
    void addRun(std::size_t first, std::size_t end);
    // Inks what is still held back; call before the runs are closed.
    void finish();

private:
    static constexpr std::size_t None = std::size_t(-1);
    // floor(2 x) for an x in pixels, without the library call: the coordinates reaching here lie
    // within a few pen widths of the clip.
    static double halfColumnOf(double x)
    {
        const double t = double(std::int64_t(2 * x));
        return t > 2 * x ? t - 1.0 : t;
    }
    // Segments from first on that stay within the open half column and within reach from top
    // to bottom; returns the first that does not.
    std::size_t addWithinHalfColumn(std::size_t first, std::size_t end);
    void findHalfColumnStarts();
    void addOther(std::size_t index);
    // capped: a segment ends at y (not the border of the half column), so the pen's square
    // cap reaches beyond it.
    void open(double half, double x, double y, bool capped);
    // The held line reaches y; capped as for open.
    void extend(double y, bool capped)
    {
        m_topCapped = y < m_top ? capped : m_topCapped | (capped & (y == m_top));
        m_bottomCapped = y > m_bottom ? capped : m_bottomCapped | (capped & (y == m_bottom));
        m_top = std::min(m_top, y);
        m_bottom = std::max(m_bottom, y);
    }
    bool close(); // whether rows were claimed ahead of the segments
    void claimCore();
    // Whether the rows claimed by claimCore, or the runs inked so far, hold everything the
    // segment from a to b could ink (the reach of inkedAlready in addLinePixels), so that it
    // needs no work of its own.
    bool inkedAlready(QPointF a, QPointF b) const;
    // Inks held segment k, from m_held[k] to m_held[k + 1].
    void addHeld(std::size_t k);
    void exact(std::size_t index);

    DevicePoints m_points;
    // Segments m_heldFirst .. m_heldEnd - 1 lie within the open half column; the segment that
    // entered it from the last one is m_carried (None when it began there).
    std::size_t m_heldFirst = 0, m_heldEnd = 0;
    std::size_t m_carried = None;
    bool m_open = false;
    bool m_openInReach = false;       // the open half column lies within reach from side to side
    // With ascending points: the twips of the open half column (first .. limit - 1) and of
    // reach from top to bottom.
    std::int64_t m_halfFirst = 0, m_halfLimit = 0, m_reachFirst = 0, m_reachLimit = 0;
    // The first twip of each half column within reach from side to side, from the half column
    // m_firstStartHalf on; kept while the curves are painted in the same place.
    std::vector<std::int64_t> m_halfStarts;
    double m_firstStartHalf = 0;
    DevicePoints m_startsFor;                  // the mapping and reach they were found for
    std::pair<double, double> m_startsReach;
    double m_half = 0;                // the open half column: floor(2 x)
    double m_x = 0;                   // a point's x within it
    double m_top = 0, m_bottom = 0;   // its extent, pixels
    bool m_topCapped = false, m_bottomCapped = false;
    double m_penWidth = 0;
    QRect m_clip;
    QRectF m_reach;
    ColumnRuns* m_runs = nullptr;
    std::vector<std::size_t>* m_toPainter = nullptr;
    // The points of the open half column in device pixels, from the one before m_heldFirst on.
    std::vector<QPointF> m_held;
    // The rows claimed in each pixel column from m_claimLeft on, one interval a column (empty
    // while first > last): what inkedAlready tests first.
    struct Claim {
        int first = 1, last = 0;
    };
    static constexpr int ClaimColumns = 6;
    Claim m_claims[ClaimColumns];
    int m_claimLeft = 0;
};
