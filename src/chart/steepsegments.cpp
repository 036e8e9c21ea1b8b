#include "chart/steepsegments.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// floor and ceil without the library call, for coordinates within reach of the clip.
int floorOf(double v)
{
    const int t = int(v);
    return t - int(v < double(t));
}
int ceilOf(double v)
{
    const int t = int(v);
    return t + int(v > double(t));
}

} // namespace

void SteepSegments::begin(double penWidth, const QRect& clip, ColumnRuns& runs)
{
    m_half = 0.5 * penWidth;
    m_runs = &runs;
    m_taken = 0;
    m_uncertain.clear();
    m_claimed.clear();
    m_group.own.count = 0;
    m_grow = 2 * m_half + 1;
    m_slantPerAcross = 1 / (64 * 0.89 * m_half);
    // A rectangle that keeps a pixel inside the clip from side to side reaches no column beyond
    // the runs' ones, and the engine cuts it at most at the top and the bottom.
    m_limits.leftmost = std::max(clip.left(), 0) + 1.0 + m_grow;
    m_limits.rightmost = clip.right() - m_grow;
    m_lastEnd = 0;
    m_clipTop = std::max(clip.top(), 0);
    m_clipBottom = clip.bottom();
    // Spilling into the columns beside a group's takes the pen of the curves (see Limits).
    const bool curvePen = m_half == 1;
    m_smallMost = 0.25 / (64 * 0.89) + (std::max(m_clipBottom - m_clipTop, 0) + 4) / 65536.0;
    m_limits.leftBound = curvePen ? 0.5 - m_smallMost : -1e9;
    m_limits.rightBound = curvePen ? 0.5 + 1.0 / 64 + m_smallMost : 1e9;
}

SteepSegments::Pixels SteepSegments::pixelsOf(const Segment& s) const
{
    const double dx = s.right - s.left, dy = s.bottom - s.top;
    // Half the pen along the line is (+-ax, +-hy), across it (+-hy, -+ax), whichever way the
    // line runs from its left end.
    const double scale = m_half / std::sqrt(dx * dx + dy * dy);
    const double ax = scale * dx, hy = scale * dy;
    // The corners: half the pen across from the caps' centres, ax left of the left end and
    // right of the right one. The upper two lie hy above the higher end, give or take ax; the
    // left side joins the two with x - hy, the right side those with x + hy.
    const double high = s.top, low = s.bottom;
    const double topHigh = high - hy - ax, topLow = high - hy + ax;
    const double bottomHigh = low + hy - ax, bottomLow = low + hy + ax;
    const double sideNear = s.left - ax, sideFar = s.right + ax;
    const double leftMost = sideNear - hy, leftInner = sideFar - hy;
    const double rightInner = sideNear + hy, rightMost = sideFar + hy;
    // Snapping moves every corner left and up, each by less than 1/64 pixel: a side or a cap
    // whose slope (across over along) is at most t = dx / dy moves towards the left or the top
    // by less than (1 + t) / 64, towards the right or the bottom by at most t / 64. Each row
    // stepped within the clip adds up to 1/65536 pixel either way; the line cut at the clip
    // keeps its sides.
    const double rows = std::min(bottomLow - topHigh, double(m_clipBottom - m_clipTop));
    // t = ax / hy, where hy > 0.89 half pens: no flatter than 1 in 2.
    const double stepped = (rows + 4) / 65536, slant = ax * m_slantPerAcross;
    const double small = slant + stepped, large = 1.0 / 64 + slant + stepped;
    // Pixels whose centre (c + 0.5, r + 0.5) lies surely inside, and those that may; rows
    // beyond the clip are none.
    const double topmost = m_clipTop - 0.5, bottommost = m_clipBottom + 0.5;
    return {floorOf(leftInner + small - 0.5) + 1,
            ceilOf(rightInner - large - 0.5) - 1,
            floorOf(std::clamp(topLow + small - 0.5, topmost, bottommost)) + 1,
            ceilOf(std::clamp(bottomHigh - large - 0.5, topmost, bottommost)) - 1,
            ceilOf(leftMost - large - 0.5),
            floorOf(rightMost + small - 0.5),
            ceilOf(std::clamp(topHigh - large - 0.5, topmost, bottommost)),
            floorOf(std::clamp(bottomLow + small - 0.5, topmost, bottommost))};
}

std::pair<int, int> SteepSegments::sureRowsBetween(double topKey, double bottomKey) const
{
    // As pixelsOf, with small and large at their most.
    const double topmost = m_clipTop - 0.5, bottommost = m_clipBottom + 0.5;
    return {floorOf(std::clamp(topKey + m_smallMost - 0.5, topmost, bottommost)) + 1,
            ceilOf(std::clamp(bottomKey - (m_smallMost + 1.0 / 64) - 0.5, topmost, bottommost)) - 1};
}

void SteepSegments::closeGroup(Group& group)
{
    // Segments that join points within one pixel column, and that are no flatter than 1 in 4,
    // each ink that column surely from about 2/3 pixel above their higher point to as far
    // below their lower one, with the pen of the curves: the sides lie half the pen less 1/4
    // pixel (and the margin) from the line, at most half a pixel from the centre. Other pens
    // claim nothing.
    if (group.own.count > 1 && m_half == 1) {
        if (const auto [top, bottom] = sureRowsBetween(group.own.top, group.own.bottom); top <= bottom) {
            m_runs->add(group.column, top, bottom);
            m_claimed.push_back({group.column, group.first, m_taken});
        }
        // The same beside the column (see Group). Rows apart from the open run there would
        // close it, and the segments there test against it.
        if (group.left.count > 1)
            if (const auto [top, bottom] = sureRowsBetween(group.left.top, group.left.bottom); top <= bottom)
                m_runs->addUnlessApart(group.column - 1, top, bottom);
        if (group.right.count > 1)
            if (const auto [top, bottom] = sureRowsBetween(group.right.top, group.right.bottom); top <= bottom)
                m_runs->addUnlessApart(group.column + 1, top, bottom);
    }
    group.own.count = 0;
}

bool SteepSegments::held(const Segment& s) const
{
    // As inkedAlready: the pen reaches (pen / 2) (dx + dy) / length beyond the line's extent,
    // at most (pen / 2) (1 + dx / dy) for a steep line, and 1/16 pixel more for the snapping.
    const double dx = s.right - s.left, dy = s.bottom - s.top;
    const PixelBox box = pixelsWithin(QPointF(s.left, s.top), QPointF(s.right, s.bottom),
                                      m_half * (1 + dx / dy) + 1.0 / 16);
    const int top = std::max(box.firstRow, m_clipTop), bottom = std::min(box.lastRow, m_clipBottom);
    return top > bottom || m_runs->holds(box.firstColumn, box.lastColumn, top, bottom);
}

void SteepSegments::add(const Segment& s)
{
    const Pixels p = pixelsOf(s);
    if (p.sureLeft <= p.sureRight && p.sureTop <= p.sureBottom) {
        for (int c = p.sureLeft; c <= p.sureRight; ++c)
            m_runs->add(c, p.sureTop, p.sureBottom);
        if (p.mayLeft == p.sureLeft && p.mayRight == p.sureRight && p.mayTop == p.sureTop
            && p.mayBottom == p.sureBottom)
            return;
    }
    m_uncertain.push_back({s.first, s.end, p.mayLeft, p.mayRight, p.mayTop, p.mayBottom});
}

SteepSegments::Bounds SteepSegments::boundsAround(int column, double base) const
{
    // Rows: ceil(high - reach) >= top where high - reach > top - 1; floor(low + reach - 1)
    // <= bottom where low + reach < bottom + 2. Rows beyond the clip count as held.
    double tops[3], bottoms[3];
    for (int i = 0; i < 3; ++i) {
        const auto [top, bottom] = m_runs->openRows(column - 1 + i);
        tops[i] = top <= m_clipTop ? -std::numeric_limits<double>::infinity() : top - 1.0 + base;
        bottoms[i] = bottom >= m_clipBottom ? std::numeric_limits<double>::infinity() : bottom + 2.0 - base;
    }
    return {{tops[1], std::max(tops[1], tops[0]), std::max(tops[1], tops[2]), std::max({tops[0], tops[1], tops[2]})},
            {bottoms[1], std::min(bottoms[1], bottoms[0]), std::min(bottoms[1], bottoms[2]),
             std::min({bottoms[0], bottoms[1], bottoms[2]})}};
}

void SteepSegments::ink()
{
    closeGroup(m_group);
    const auto inkUnlessHeld = [this](std::size_t k) {
        if (!held(m_segments[k]))
            add(m_segments[k]);
    };
    // A segment of a group that claimed pixel column c lies within c .. c + 1 and is no flatter
    // than 1 in 4: with a pen of 2 pixels it reaches no column beyond c - 1 and c + 1. Where
    // the open runs of the columns it reaches hold the rows it could ink (held's test, written
    // with a product for held's division), it is held; the runs are read for the group, and
    // again after each segment it adds. (Only the curves' pen claims.)
    const double base = m_half + 1.0 / 16 + 0.5; // held's reach but for the slope's share
    std::size_t k = 0;
    for (const Claimed& group : m_claimed) {
        for (; k < group.first; ++k)
            inkUnlessHeld(k);
        const int column = group.column;
        // Column c - 1 lies out of reach where ceil(left - reach) >= c, that is left - reach
        // > c - 1; column c + 1 where floor(right + reach - 1) <= c, that is right + reach
        // < c + 2. held reaches base + dx / dy beyond the segment's extent: it holds where each
        // distance, times dy, exceeds dx.
        const double leftEdge = column - 1 + base, rightEdge = column + 2 - base;
        Bounds bounds = boundsAround(column, base);
        for (; k < group.end; ++k) {
            const Segment& s = m_segments[k];
            const double dx = s.right - s.left, dy = s.bottom - s.top;
            const double left = s.left, right = s.right, high = s.top, low = s.bottom;
            // Which columns beside its own it reaches picks the bounds, rather than a branch:
            // that changes with its place in the column, twip by twip.
            const int reach = int(!((left - leftEdge) * dy > dx)) | int(!((rightEdge - right) * dy > dx)) << 1;
            if ((high - bounds.top[reach]) * dy > dx && (bounds.bottom[reach] - low) * dy > dx)
                continue;
            // held would say the same: the rows are read anew once the segment is in.
            add(s);
            bounds = boundsAround(column, base);
        }
    }
    for (; k < m_taken; ++k)
        inkUnlessHeld(k);
}

void SteepSegments::uncertainSegments(std::vector<std::size_t>& out) const
{
    for (const Uncertain& u : m_uncertain)
        if (!m_runs->holds(u.firstColumn, u.lastColumn, u.firstRow, u.lastRow))
            for (std::size_t i = u.first; i < u.end; ++i)
                out.push_back(i);
}
