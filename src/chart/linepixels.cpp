#include "chart/linepixels.h"

#include <QLineF>
#include <QRectF>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace {
// The open run of a column where none is open: top beyond bottom by so much that no rows touch
// or overlap it.
constexpr int NoRunTop = std::numeric_limits<int>::max() / 2, NoRunBottom = std::numeric_limits<int>::min() / 2;
} // namespace

void ColumnRuns::reset(const QRect& area, std::vector<QRect>& out)
{
    m_out = &out;
    m_left = area.left();
    m_top.assign(std::size_t(std::max(area.width(), 0)), NoRunTop);
    m_bottom.assign(m_top.size(), NoRunBottom);
    m_firstOpen = int(m_top.size());
    m_lastOpen = -1;
}

void ColumnRuns::addApart(int i, int top, int bottom)
{
    int& openTop = m_top[std::size_t(i)];
    int& openBottom = m_bottom[std::size_t(i)];
    if (openTop > openBottom) {
        m_firstOpen = std::min(m_firstOpen, i);
        m_lastOpen = std::max(m_lastOpen, i);
    } else {
        m_out->emplace_back(m_left + i, openTop, 1, openBottom - openTop + 1);
    }
    openTop = top;
    openBottom = bottom;
}

void ColumnRuns::closeAll()
{
    for (int i = m_firstOpen; i <= m_lastOpen; ++i) {
        int& openTop = m_top[std::size_t(i)];
        int& openBottom = m_bottom[std::size_t(i)];
        if (openTop <= openBottom)
            m_out->emplace_back(m_left + i, openTop, 1, openBottom - openTop + 1);
        openTop = NoRunTop;
        openBottom = NoRunBottom;
    }
    m_firstOpen = int(m_top.size());
    m_lastOpen = -1;
}

namespace {

// The engine's fixed point: 16.16, 64 bits.
using Fixed = std::int64_t;
constexpr Fixed FixedOne = 65536;

Fixed toFixed(double v) // truncated, saturated
{
    const double t = v * double(FixedOne);
    if (t > double(std::numeric_limits<Fixed>::max()))
        return std::numeric_limits<Fixed>::max();
    if (t < double(std::numeric_limits<Fixed>::min()))
        return std::numeric_limits<Fixed>::min();
    return Fixed(t);
}

int pixelOf(Fixed v)
{
    return int(v >> 16);
}

// dx / dy, with a division by zero giving a slope far outside any pixel range.
double slopeOf(double dx, double dy)
{
    return dy == 0 ? (dx > 0 ? 1e20 : -1e20) : dx / dy;
}

// Two coordinates less than 1/64 pixel apart, truncated as the engine does.
bool sameSubpixel(double p1, double p2)
{
    return int((p2 - p1) * 64.0) == 0;
}

// std::floor without the library call, for the coordinates of a line within reach of the clip.
double floorOf(double v)
{
    const double t = double(std::int64_t(v));
    return t > v ? t - 1.0 : t;
}

// A corner on the grid of 1/64 pixel, rounded down.
QPointF snapped(QPointF p)
{
    return {floorOf(p.x() * 64) * (1 / 64.0), floorOf(p.y() * 64) * (1 / 64.0)};
}

Fixed floorDiv(Fixed a, Fixed b)
{
    const Fixed q = a / b;
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}
Fixed ceilDiv(Fixed a, Fixed b)
{
    const Fixed q = a / b;
    return (a % b != 0 && (a < 0) == (b < 0)) ? q + 1 : q;
}

// One side of the filled shape: its x (fixed point) at pixel row `row`, and the change per row.
struct Edge {
    Fixed at;
    Fixed step;
    int row;
    // The x at row y, wrapping on overflow as the engine's running sum does.
    Fixed atRow(int y) const
    {
        return Fixed(std::uint64_t(at) + std::uint64_t(step) * std::uint64_t(std::int64_t(y) - row));
    }
    bool tame() const // no overflow anywhere in the rows of the clip
    {
        constexpr Fixed limit = Fixed(1) << 40;
        return step > -limit && step < limit && at > -(limit << 20) && at < (limit << 20);
    }
};

// Rows first .. last of the shape between two edges: each row inks the columns from the left
// edge's pixel to the right edge's pixel, within the clip.
void fillRows(int first, int last, const Edge& left, const Edge& right, const QRect& clip, ColumnRuns& runs)
{
    const auto eachRow = [&] {
        for (int y = first; y <= last; ++y) {
            const int x1 = std::max(pixelOf(left.atRow(y)), clip.left());
            const int x2 = std::min(pixelOf(right.atRow(y)), clip.right());
            for (int x = x1; x <= x2; ++x)
                runs.add(x, y, y);
        }
    };
    if (last - first < 2 || !left.tame() || !right.tame()) {
        eachRow();
        return;
    }
    // Column by column: the rows where x1 <= c, that is left(y) < (c + 1) * one, and where
    // x2 >= c, that is right(y) >= c * one. Both edges are linear in y, so each condition holds
    // on a run of rows, and so does both.
    const int c1 = std::max(std::min(pixelOf(left.atRow(first)), pixelOf(left.atRow(last))), clip.left());
    const int c2 = std::min(std::max(pixelOf(right.atRow(first)), pixelOf(right.atRow(last))), clip.right());
    for (int c = c1; c <= c2; ++c) {
        Fixed top = first, bottom = last;
        const Fixed a = (Fixed(c) + 1) * FixedOne - 1 - left.at; // left.step * (y - left.row) <= a
        if (left.step > 0)
            bottom = std::min(bottom, left.row + floorDiv(a, left.step));
        else if (left.step < 0)
            top = std::max(top, left.row + ceilDiv(a, left.step));
        else if (a < 0)
            continue;
        const Fixed b = Fixed(c) * FixedOne - right.at; // right.step * (y - right.row) >= b
        if (right.step > 0)
            top = std::max(top, right.row + ceilDiv(b, right.step));
        else if (right.step < 0)
            bottom = std::min(bottom, right.row + floorDiv(b, right.step));
        else if (b > 0)
            continue;
        if (top <= bottom)
            runs.add(c, int(top), int(bottom));
    }
}

// The pixels whose centres lie in a box that the engine fills upright (edges in pixels).
void addBox(double left, double top, double right, double bottom, const QRect& clip, ColumnRuns& runs)
{
    left = std::clamp(left, double(clip.left()), double(clip.right() + 1));
    right = std::clamp(right, double(clip.left()), double(clip.right() + 1));
    top = std::clamp(top, double(clip.top()), double(clip.bottom() + 1));
    bottom = std::clamp(bottom, double(clip.top()), double(clip.bottom() + 1));
    if (sameSubpixel(left, right) || sameSubpixel(top, bottom))
        return;
    const int rowTop = int(top + 0.5f);
    const int rowBottom = bottom < 0.5f ? -1 : int(bottom - 0.5f);
    const int columnLeft = int(left + 0.5f);
    const int columnRight = right < 0.5f ? -1 : int(right - 0.5f);
    if (rowTop <= rowBottom)
        for (int c = columnLeft; c <= columnRight; ++c)
            runs.add(c, rowTop, rowBottom);
}

// Whether what the line could ink is inked already. The pen reaches (penWidth / 2) * (dx + dy)
// / length beyond the line's ends in x and in y (across the line and over its square caps);
// 1/16 pixel more covers the snapping of the corners and the rounding of the edge steps.
bool inkedAlready(QPointF a, QPointF b, double penWidth, const ColumnRuns& runs)
{
    const double dx = std::abs(b.x() - a.x()), dy = std::abs(b.y() - a.y());
    const PixelBox box = pixelsWithin(a, b, 0.5 * penWidth * (dx + dy) / std::sqrt(dx * dx + dy * dy) + 1.0 / 16);
    return runs.holds(box.firstColumn, box.lastColumn, box.firstRow, box.lastRow);
}

// QRectF::contains, written out: called for every segment.
bool within(double left, double top, double right, double bottom, QPointF p)
{
    return p.x() >= left && p.x() <= right && p.y() >= top && p.y() <= bottom;
}

// Cuts the ends of a line to lo .. hi along one axis (u), moving them along the other (v) as
// the line goes, in the engine's arithmetic; true where nothing of the line is left.
bool cutAlong(double& u1, double& v1, double& u2, double& v2, double lo, double hi)
{
    if (u1 < lo) {
        if (u2 <= lo)
            return true;
        v1 += (v2 - v1) / (u2 - u1) * (lo - u1);
        u1 = lo;
    } else if (u1 > hi) {
        if (u2 >= hi)
            return true;
        v1 += (v2 - v1) / (u2 - u1) * (hi - u1);
        u1 = hi;
    }
    if (u2 < lo) {
        v2 += (v2 - v1) / (u2 - u1) * (lo - u2);
        u2 = lo;
    } else if (u2 > hi) {
        v2 += (v2 - v1) / (u2 - u1) * (hi - u2);
        u2 = hi;
    }
    return false;
}

// Cuts the line from p1 to p2 to the box as the engine does, in x and then in y; true where
// nothing of it is left.
bool cutToReach(QPointF& p1, QPointF& p2, double xmin, double ymin, double xmax, double ymax)
{
    double &x1 = p1.rx(), &y1 = p1.ry(), &x2 = p2.rx(), &y2 = p2.ry();
    if (!std::isfinite(x1) || !std::isfinite(y1) || !std::isfinite(x2) || !std::isfinite(y2))
        return true;
    return cutAlong(x1, y1, x2, y2, xmin, xmax) || cutAlong(y1, x1, y2, x2, ymin, ymax);
}

} // namespace

PixelBox pixelsWithin(QPointF a, QPointF b, double reach)
{
    // Pixel c's centre c + 0.5 lies within reach of low .. high.
    const auto first = [reach](double low) { return -int(floorOf(reach + 0.5 - low)); };
    const auto last = [reach](double high) { return int(floorOf(high + reach - 0.5)); };
    return {first(std::min(a.x(), b.x())), last(std::max(a.x(), b.x())), first(std::min(a.y(), b.y())),
            last(std::max(a.y(), b.y()))};
}

bool addLinePixels(QPointF a, QPointF b, double penWidth, const QRect& clip, ColumnRuns& runs)
{
    if (a == b || clip.isEmpty())
        return false;
    if (inkedAlready(a, b, penWidth, runs))
        return true;
    return addLinePixelsAnew(a, b, penWidth, clip, runs);
}

bool addLinePixelsAnew(QPointF a, QPointF b, double penWidth, const QRect& clip, ColumnRuns& runs)
{
    if (a == b || clip.isEmpty())
        return false;
    // The pen's width relative to the line's length, and the square caps: the line grows by
    // half the pen at each end.
    double width = penWidth / QLineF(a, b).length();
    if (!(width > 0.0))
        return false;
    QPointF pa = a, pb = b;
    {
        const QPointF delta = pb - pa;
        pa -= (0.5f * width) * delta;
        pb += (0.5f * width) * delta;
    }
    const QPointF offs = QPointF(std::abs(b.y() - a.y()), std::abs(b.x() - a.x())) * width * 0.5;
    // The engine's test, with its rectangle's edges computed as QRectF computes them.
    const QPointF reachTopLeft = clip.topLeft() - offs, reachBottomRight = clip.bottomRight() + QPoint(1, 1) + offs;
    const double reachRight = reachTopLeft.x() + (reachBottomRight.x() - reachTopLeft.x());
    const double reachBottom = reachTopLeft.y() + (reachBottomRight.y() - reachTopLeft.y());
    if (!within(reachTopLeft.x(), reachTopLeft.y(), reachRight, reachBottom, pa)
        || !within(reachTopLeft.x(), reachTopLeft.y(), reachRight, reachBottom, pb)) {
        // The engine cuts the line to that rectangle first: each end in turn, against the
        // sides in x and then in y, each cut following from the ends as they stand by then.
        if (cutToReach(pa, pb, reachTopLeft.x(), reachTopLeft.y(), reachRight, reachBottom))
            return true; // nothing left inside
    }
    {
        const QPointF d0 = a - b;
        const QPointF d = pa - pb;
        const double w = d.x() * d.x() + d.y() * d.y();
        if (w == 0)
            return true;
        width *= std::sqrt((d0.x() * d0.x() + d0.y() * d0.y()) / w);
    }

    if (sameSubpixel(pa.y(), pb.y())) {
        // A level line is filled as a box: turned on end, it takes the upright path below.
        const double x = (pa.x() + pb.x()) * 0.5f;
        const double dx = std::abs(pb.x() - pa.x()) * 0.5f;
        const double y = pa.y();
        const double dy = width * dx;
        pa = QPointF(x, y - dy);
        pb = QPointF(x, y + dy);
        width = 1 / width;
    }
    if (sameSubpixel(pa.x(), pb.x())) {
        if (pa.y() > pb.y())
            std::swap(pa, pb);
        const double halfWidth = 0.5f * width * (pb.y() - pa.y());
        addBox(pa.x() - halfWidth, pa.y(), pa.x() + halfWidth, pb.y(), clip, runs);
        return true;
    }

    // A slanted line: a parallelogram with corners snapped to 1/64 pixel, filled row by row
    // between its left and right sides. Its top corner, its left and right corners and its
    // bottom corner split the rows into at most four bands.
    if (pa.y() > pb.y())
        std::swap(pa, pb);
    QPointF delta = pb - pa;
    delta *= 0.5f * width;
    const QPointF perp(delta.y(), -delta.x());
    const bool rightwards = pa.x() < pb.x();
    const QPointF top = snapped(rightwards ? pa + perp : pa - perp);
    const QPointF left = snapped(rightwards ? pa - perp : pb - perp);
    const QPointF right = snapped(rightwards ? pb + perp : pa + perp);
    const QPointF bottom = snapped(rightwards ? pb - perp : pb + perp);

    const QPointF topLeft = left - top, topRight = right - top, bottomLeft = bottom - left,
                  bottomRight = bottom - right;
    const double topLeftSlope = slopeOf(topLeft.x(), topLeft.y());
    const double topRightSlope = slopeOf(topRight.x(), topRight.y());
    const double bottomLeftSlope = slopeOf(bottomLeft.x(), bottomLeft.y());
    const double bottomRightSlope = slopeOf(bottomRight.x(), bottomRight.y());

    const int rowTop = int(top.y() + 0.5f);
    const int rowLeft = left.y() < 0.5f ? -1 : int(left.y() - 0.5f);
    const int rowRight = right.y() < 0.5f ? -1 : int(right.y() - 0.5f);
    const int rowBottom = bottom.y() < 0.5f ? -1 : int(bottom.y() - 0.5f);

    // Each side starts at the centre of its first row, a left side half a pixel further right
    // and a right side half a pixel further left: a pixel is inked when its centre is inside.
    const Edge upperLeft{toFixed(top.x() + 0.5f + (rowTop + 0.5f - top.y()) * topLeftSlope), toFixed(topLeftSlope),
                         rowTop};
    const Edge upperRight{toFixed(top.x() - 0.5f + (rowTop + 0.5f - top.y()) * topRightSlope), toFixed(topRightSlope),
                          rowTop};
    const Edge lowerLeft{toFixed(left.x() + 0.5f + (rowLeft + 1.5f - left.y()) * bottomLeftSlope),
                         toFixed(bottomLeftSlope), rowLeft + 1};
    const Edge lowerRight{toFixed(right.x() - 0.5f + (rowRight + 1.5f - right.y()) * bottomRightSlope),
                          toFixed(bottomRightSlope), rowRight + 1};

    int y = rowTop;
    const auto band = [&](int last, const Edge& l, const Edge& r) {
        y = std::max(y, std::min(last + 1, clip.top()));
        last = std::min(last, clip.bottom());
        if (y <= last) {
            fillRows(y, last, l, r, clip, runs);
            y = last + 1;
        }
    };
    band(std::min(rowLeft, rowRight), upperLeft, upperRight);
    band(rowRight, lowerLeft, upperRight);
    band(rowLeft, upperLeft, lowerRight);
    band(rowBottom, lowerLeft, lowerRight);
    return true;
}

namespace {

// The first whole number t at which atOrBeyond(t) holds, for a test that holds from some t on,
// starting the search at an estimate within a few steps of it.
template <typename Test>
std::int64_t firstWhere(double estimate, Test atOrBeyond)
{
    constexpr double far = 1e12; // twips, far beyond any point: no search out there
    if (!(estimate > -far && estimate < far))
        return estimate > 0 ? std::int64_t(far) : -std::int64_t(far);
    std::int64_t t = std::int64_t(estimate);
    while (!atOrBeyond(double(t)))
        ++t;
    while (atOrBeyond(double(t - 1)))
        --t;
    return t;
}

} // namespace

std::int64_t DevicePoints::firstX(double bound, bool strictly) const
{
    return firstWhere((bound - m_dx) * m_twipsPerX, [&](double t) { return strictly ? x(t) > bound : x(t) >= bound; });
}

std::int64_t DevicePoints::firstY(double bound, bool strictly) const
{
    return firstWhere((bound - m_dy) * m_twipsPerY, [&](double t) { return strictly ? y(t) > bound : y(t) >= bound; });
}

bool DevicePoints::sameX(const DevicePoints& other) const
{
    return m_k == other.m_k && m_scaleX == other.m_scaleX && m_dx == other.m_dx;
}

void ZigzagMerger::begin(const DevicePoints& points, double penWidth, const QRect& clip, const QRectF& reach,
                         ColumnRuns& runs, std::vector<std::size_t>& toPainter)
{
    m_points = points;
    m_open = false;
    m_carried = None;
    m_penWidth = penWidth;
    m_clip = clip;
    m_reach = reach;
    m_runs = &runs;
    m_toPainter = &toPainter;
    if (points.ascending()) {
        m_reachFirst = points.firstY(reach.top());
        m_reachLimit = points.firstY(reach.bottom(), true);
        if (!points.sameX(m_startsFor) || reach.left() != m_startsReach.first || reach.right() != m_startsReach.second)
            findHalfColumnStarts();
    }
}

void ZigzagMerger::findHalfColumnStarts()
{
    // Every whole twip within reach from side to side, once for all curves painted in the same
    // place: a window's width in pixels holds some 15 twips a pixel.
    m_halfStarts.clear();
    m_startsFor = m_points;
    m_startsReach = {m_reach.left(), m_reach.right()};
    constexpr std::int64_t most = std::int64_t(1) << 20; // twips; beyond, no table
    const std::int64_t from = m_points.firstX(m_reach.left()), to = m_points.firstX(m_reach.right(), true);
    if (to - from > most || from < std::numeric_limits<int>::min() / 2 || to > std::numeric_limits<int>::max() / 2)
        return;
    m_firstStartHalf = halfColumnOf(m_points.x(double(from)));
    for (std::int64_t t = from; t <= to; ++t) {
        const double half = halfColumnOf(m_points.x(double(t)));
        while (m_firstStartHalf + double(m_halfStarts.size()) <= half)
            m_halfStarts.push_back(t);
    }
}

void ZigzagMerger::addRun(std::size_t first, std::size_t end)
{
    for (std::size_t i = first; i < end; ++i) {
        if (m_open && i == m_heldEnd && m_openInReach) {
            i = addWithinHalfColumn(i, end);
            if (i == end)
                return;
        }
        if (!wellOutside(m_points[i - 1], m_points[i], m_reach))
            addOther(i);
    }
}

std::size_t ZigzagMerger::addWithinHalfColumn(std::size_t first, std::size_t end)
{
    // The common case on a dense curve: the segment goes on from the last one and ends within
    // the open half column, so within reach from side to side; ending within reach from top to
    // bottom too, it is not well outside. Such points are gathered in whole twips, which
    // compare as their pixels do: their extent.
    const QPoint* const twips = m_points.twips();
    const std::int64_t halfFirst = m_halfFirst;
    const auto halfWidth = std::uint64_t(m_halfLimit - m_halfFirst);
    int top = std::numeric_limits<int>::max(), bottom = std::numeric_limits<int>::min();
    const auto gather = [&](std::size_t limit) {
        top = std::numeric_limits<int>::max();
        bottom = std::numeric_limits<int>::min();
        std::size_t i = first;
        for (; i < limit; ++i) {
            const QPoint b = twips[i];
            if (std::uint64_t(b.x() - halfFirst) >= halfWidth)
                break;
            top = std::min(top, b.y());
            bottom = std::max(bottom, b.y());
        }
        return i;
    };
    std::size_t i = gather(end);
    if (top < m_reachFirst || bottom >= m_reachLimit) {
        // Rare: some point lies beyond reach from top to bottom, and ends the gathering.
        std::size_t beyond = first;
        while (twips[beyond].y() >= m_reachFirst && twips[beyond].y() < m_reachLimit)
            ++beyond;
        i = gather(beyond);
    }
    if (i == first)
        return i;
    // Every point gathered ends a segment here, so the pen's cap reaches beyond it: extend(y,
    // true) for each, in one go.
    const double deviceTop = m_points.y(top), deviceBottom = m_points.y(bottom);
    m_topCapped = m_topCapped | (deviceTop <= m_top);
    m_bottomCapped = m_bottomCapped | (deviceBottom >= m_bottom);
    m_top = std::min(m_top, deviceTop);
    m_bottom = std::max(m_bottom, deviceBottom);
    m_heldEnd = i;
    return i;
}

void ZigzagMerger::finish()
{
    close();
}

void ZigzagMerger::open(double half, double x, double y, bool capped)
{
    m_topCapped = m_bottomCapped = capped;
    m_open = true;
    m_half = half;
    const double start = half - m_firstStartHalf; // in m_halfStarts
    m_openInReach = m_points.ascending() && half * 0.5 >= m_reach.left() && half * 0.5 + 0.5 <= m_reach.right()
        && start >= 0 && start + 1 < double(m_halfStarts.size());
    if (m_openInReach) {
        m_halfFirst = m_halfStarts[std::size_t(start)];
        m_halfLimit = m_halfStarts[std::size_t(start) + 1];
    }
    m_x = x;
    m_top = m_bottom = y;
}

void ZigzagMerger::addOther(std::size_t index)
{
    const QPointF a = m_points[index - 1];
    const QPointF b = m_points[index];
    // A segment that follows the last one added starts where it ended.
    const bool continues = m_open && index == m_heldEnd;
    const double from = continues ? m_half : halfColumnOf(a.x()), to = halfColumnOf(b.x());
    if (!continues) {
        close();
        open(from, a.x(), a.y(), true);
        m_heldFirst = m_heldEnd = index;
    }
    if (from == to) {
        extend(b.y(), true);
        m_heldEnd = index + 1;
        return;
    }
    if (std::abs(from - to) > 1) {
        close();
        exact(index);
        return;
    }
    // Into the next half column: the part up to the border belongs to this one, the rest to
    // the next, where the segment is inked once that closes.
    const double border = std::max(from, to) * 0.5;
    const double y = a.y() + (b.y() - a.y()) * ((border - a.x()) / (b.x() - a.x()));
    extend(y, false);
    close();
    open(to, b.x(), y, false);
    extend(b.y(), true);
    m_heldFirst = m_heldEnd = index + 1;
    m_carried = index;
}

bool ZigzagMerger::close()
{
    if (!m_open)
        return false;
    // Near the clip the engine cuts lines first: there nothing is claimed ahead of the
    // segments. The extent of the half column, grown by the pen to either side and beyond its
    // ends, must stay inside the clip with a pen's width to spare.
    const double reach = 0.5 * m_penWidth;
    const double left = m_x - reach, right = m_x + reach;
    const double top = m_top - (m_topCapped ? reach : 0.0), bottom = m_bottom + (m_bottomCapped ? reach : 0.0);
    const bool claimed = m_heldEnd - m_heldFirst > 1 && left - reach > m_clip.left()
        && right + reach < m_clip.right() + 1 && top - reach > m_clip.top() && bottom + reach < m_clip.bottom() + 1;
    if (claimed) {
        claimCore();
        // The segments at the highest and at the lowest point go first: their ink reaches past
        // the claimed rows, and the other segments then mostly lie within what is inked.
        // Segment k of the held ones joins m_held[k] and m_held[k + 1].
        const std::size_t count = m_heldEnd - m_heldFirst;
        std::size_t top = 0, bottom = 0;
        for (std::size_t j = 1; j <= count; ++j) {
            top = m_held[j].y() < m_held[top].y() ? j : top;
            bottom = m_held[j].y() > m_held[bottom].y() ? j : bottom;
        }
        const std::size_t firsts[4] = {top - 1, top, bottom - 1, bottom}; // wraps below 0: left out
        for (std::size_t f = 0; f < 4; ++f)
            if (firsts[f] < count && std::find(firsts, firsts + f, firsts[f]) == firsts + f)
                addHeld(firsts[f]);
        for (std::size_t k = 0; k < count; ++k)
            if (std::find(firsts, firsts + 4, k) == firsts + 4)
                addHeld(k);
    } else {
        for (std::size_t i = m_heldFirst; i < m_heldEnd; ++i)
            exact(i);
    }
    if (m_carried != None) {
        // It reaches into the last half column, whose claims do not hold: it goes on its own,
        // from its corners where it lies well inside the clip.
        const QPointF a = m_points[m_carried - 1], b = m_points[m_carried];
        const double grow = m_penWidth + 2; // pixels
        const bool inside = std::min(a.x(), b.x()) - grow > m_clip.left()
            && std::max(a.x(), b.x()) + grow < m_clip.right() + 1 && std::min(a.y(), b.y()) - grow > m_clip.top()
            && std::max(a.y(), b.y()) + grow < m_clip.bottom() + 1;
        if (!((claimed && inkedAlready(a, b)) || (inside && addClearOfEdges(a, b, m_penWidth, m_clip, *m_runs))))
            exact(m_carried);
    }
    m_carried = None;
    m_open = false;
    return claimed;
}

void ZigzagMerger::claimCore()
{
    // The held segments join their points into one line within the half column. Each segment's
    // shape, the pen's square swept along it with square caps, holds the disc of half the pen's
    // width around each of its points; the engine moves the corners by less than 1/64 pixel.
    // So where consecutive points all lie closer than half the pen, less 1/32 pixel, to a pixel
    // column's centre, so does the line between them, and a point of it stands at every y from
    // their highest to their lowest: the column is inked at every row whose centre lies in
    // between. Claimed first, these rows spare the segments inside them any work; the segments
    // near the turning rows still go exactly.
    m_held.clear();
    double xMin = std::numeric_limits<double>::max(), xMax = -xMin;
    for (std::size_t i = m_heldFirst - 1; i < m_heldEnd; ++i) {
        const QPointF p = m_points[i];
        m_held.push_back(p);
        xMin = std::min(xMin, p.x());
        xMax = std::max(xMax, p.x());
    }
    const double within = 0.5 * m_penWidth - 1.0 / 32;
    const int firstColumn = std::max(int(floorOf(xMin - within - 0.5)), m_clip.left());
    const int lastColumn = std::min(int(floorOf(xMax + within - 0.5)) + 1, m_clip.right());
    m_claimLeft = firstColumn;
    for (Claim& claim : m_claims)
        claim = Claim();
    for (int c = firstColumn; c <= lastColumn; ++c) {
        const double centre = c + 0.5;
        // Each run of consecutive points near the centre claims the rows between its extremes.
        int runs = 0;
        Claim claim;
        double yMin = 0, yMax = 0;
        bool inRun = false;
        const auto endRun = [&] {
            if (!inRun)
                return;
            inRun = false;
            // Rows whose centre r + 0.5 lies in yMin .. yMax.
            const int firstRow = -int(floorOf(0.5 - yMin));
            const int lastRow = int(floorOf(yMax - 0.5));
            if (firstRow > lastRow)
                return;
            m_runs->add(c, firstRow, lastRow);
            claim = {firstRow, lastRow};
            ++runs;
        };
        for (const QPointF& p : m_held) {
            if (std::abs(p.x() - centre) < within) {
                yMin = inRun ? std::min(yMin, p.y()) : p.y();
                yMax = inRun ? std::max(yMax, p.y()) : p.y();
                inRun = true;
            } else {
                endRun();
            }
        }
        endRun();
        // Where a column holds several runs (the line turns back in x), none is remembered.
        if (runs == 1 && c - firstColumn < ClaimColumns)
            m_claims[c - firstColumn] = claim;
    }
}

void ZigzagMerger::addHeld(std::size_t k)
{
    const QPointF a = m_held[k], b = m_held[k + 1];
    if (a.x() == b.x()) {
        // Upright, as the records of one twip at the overview levels join: the engine fills a
        // box, whose few columns cost less than asking whether they are inked.
        if (!addLinePixelsAnew(a, b, m_penWidth, m_clip, *m_runs))
            m_toPainter->push_back(m_heldFirst + k);
    } else if (!inkedAlready(a, b) && !addClearOfEdges(a, b, m_penWidth, m_clip, *m_runs)) {
        exact(m_heldFirst + k);
    }
}

bool ZigzagMerger::inkedAlready(QPointF a, QPointF b) const
{
    if (a == b)
        return false; // the painter draws it
    // As inkedAlready of addLinePixels: the pen reaches (penWidth / 2) * (dx + dy) / length
    // beyond the line's extent, plus 1/16 pixel for the engine's snapping. (dx + dy) / length
    // is at most 1 + min / max of dx and dy, which spares the root.
    const double dx = std::abs(b.x() - a.x()), dy = std::abs(b.y() - a.y());
    const PixelBox box = pixelsWithin(a, b, 0.5 * m_penWidth * (1 + std::min(dx, dy) / std::max(dx, dy)) + 1.0 / 16);
    // The claimed rows first, then the runs: they hold the claims and what the segments inked
    // since, unless a column's run was closed by a run apart from it.
    if (box.firstColumn >= m_claimLeft && box.lastColumn - m_claimLeft < ClaimColumns) {
        bool claimed = true;
        for (int c = box.firstColumn; c <= box.lastColumn && claimed; ++c) {
            const Claim& claim = m_claims[c - m_claimLeft];
            claimed = claim.first <= box.firstRow && claim.last >= box.lastRow;
        }
        if (claimed)
            return true;
    }
    return m_runs->holds(box.firstColumn, box.lastColumn, box.firstRow, box.lastRow);
}

bool addClearOfEdges(QPointF a, QPointF b, double penWidth, const QRect& clip, ColumnRuns& runs)
{
    // The corners of the engine's parallelogram, snapped to 1/64 pixel, worked out as
    // addLinePixels does. A pixel is inked where its centre lies inside; the engine finds the
    // sides' x at each row's centre in 16.16 fixed point, off by some 1/65536 pixel a row. A
    // pixel centre clear of every side by margin is inside or outside for the engine as it is
    // for the parallelogram, and the rows of a pixel column whose centres lie inside form one
    // interval: such a column needs no row by row work.
    constexpr double margin = 1.0 / 256; // pixels across x; the rows stepped stay below 200
    // The engine's arithmetic, written out: the line grown by half the pen at each end, and
    // half the pen across it. Its rounding differs from the engine's by a few units in the last
    // place, far less than the hair from the grid and from 1/64 pixel tested below.
    const double dx = b.x() - a.x(), dy = b.y() - a.y();
    const double length = std::sqrt(dx * dx + dy * dy);
    if (!(length > 0.0))
        return false;
    const double half = 0.5 * penWidth / length; // per unit of dx and dy
    QPointF pa(a.x() - half * dx, a.y() - half * dy), pb(b.x() + half * dx, b.y() + half * dy);
    // Level and upright lines (ends less than 1/64 pixel apart) the engine fills as a box;
    // tall ones step too many rows.
    const double spanX = std::abs(pb.x() - pa.x()) * 64, spanY = std::abs(pb.y() - pa.y()) * 64;
    if (!(spanX > 1.001 && spanY > 1.001 && spanY < 150 * 64))
        return false;
    // Half the pen across the line from pa to pb, pa the upper end.
    QPointF perp(half * dy, -half * dx);
    if (pa.y() > pb.y()) {
        std::swap(pa, pb);
        perp = -perp;
    }
    const bool rightwards = pa.x() < pb.x();
    const QPointF corners[4] = {rightwards ? pa + perp : pa - perp, rightwards ? pa - perp : pb - perp,
                                rightwards ? pb + perp : pa + perp, rightwards ? pb - perp : pb + perp};
    QPointF snap[4]; // top, left, right, bottom
    for (int i = 0; i < 4; ++i) {
        // A coordinate a hair from the grid might snap otherwise in the engine's arithmetic.
        const double x = corners[i].x() * 64, y = corners[i].y() * 64;
        const double fx = floorOf(x), fy = floorOf(y);
        if (x - fx < 1e-6 || fx + 1 - x < 1e-6 || y - fy < 1e-6 || fy + 1 - y < 1e-6)
            return false;
        snap[i] = QPointF(fx * (1 / 64.0), fy * (1 / 64.0));
    }
    const QPointF &top = snap[0], &left = snap[1], &right = snap[2], &bottom = snap[3];
    // Inside the clip the engine does not cut the line, and every pixel lies in the runs' area.
    if (!(left.x() > clip.left() && right.x() < clip.right() + 1 && top.y() > clip.top()
          && bottom.y() < clip.bottom() + 1))
        return false;
    // Each side as y = y0 + slope * (x - x0), and the rows its margin across x spans.
    struct Side {
        double x0, y0, slope, slack;
        double at(double x) const { return y0 + slope * (x - x0); }
    };
    const auto sideOf = [](QPointF p, QPointF q, Side& side) {
        if (q.x() == p.x())
            return false;
        side.x0 = p.x();
        side.y0 = p.y();
        side.slope = (q.y() - p.y()) / (q.x() - p.x());
        side.slack = margin * (1 + std::abs(side.slope));
        return true;
    };
    Side topLeft, topRight, leftBottom, rightBottom;
    if (!sideOf(top, left, topLeft) || !sideOf(top, right, topRight) || !sideOf(left, bottom, leftBottom)
        || !sideOf(right, bottom, rightBottom))
        return false;
    // Columns whose centre lies between the left and the right corner.
    const int firstColumn = -int(floorOf(0.5 - left.x()));
    const int lastColumn = int(floorOf(right.x() - 0.5));
    constexpr int most = 8;
    if (lastColumn - firstColumn >= most)
        return false;
    int firsts[most], lasts[most];
    for (int c = firstColumn; c <= lastColumn; ++c) {
        const double x = c + 0.5;
        const double upper1 = topLeft.at(x), upper2 = topRight.at(x);
        const double lower1 = leftBottom.at(x), lower2 = rightBottom.at(x);
        // Rows whose centre r + 0.5 lies in low .. high: surely, and possibly.
        const double sureLow = std::max(upper1 + topLeft.slack, upper2 + topRight.slack);
        const double sureHigh = std::min(lower1 - leftBottom.slack, lower2 - rightBottom.slack);
        const double low = std::max(upper1 - topLeft.slack, upper2 - topRight.slack);
        const double high = std::min(lower1 + leftBottom.slack, lower2 + rightBottom.slack);
        const int first = -int(floorOf(0.5 - low)), last = int(floorOf(high - 0.5));
        firsts[c - firstColumn] = first;
        lasts[c - firstColumn] = last;
        if (first > last)
            continue;
        if (-int(floorOf(0.5 - sureLow)) != first || int(floorOf(sureHigh - 0.5)) != last)
            return false;
    }
    for (int c = firstColumn; c <= lastColumn; ++c)
        if (firsts[c - firstColumn] <= lasts[c - firstColumn])
            runs.add(c, firsts[c - firstColumn], lasts[c - firstColumn]);
    return true;
}

void ZigzagMerger::exact(std::size_t index)
{
    if (!addLinePixels(m_points[index - 1], m_points[index], m_penWidth, m_clip, *m_runs))
        m_toPainter->push_back(index);
}
