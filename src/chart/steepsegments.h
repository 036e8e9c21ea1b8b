#pragma once

#include "chart/linepixels.h"

#include <QPointF>
#include <QRect>
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <utility>
#include <vector>

// Inks segments steeper than 45 degrees from the corners of the pen's rectangle alone, which
// is what a dense curve is made of at the closest zooms and the overview levels: a record a
// few twips from the last, some pixels higher or lower.
//
// The engine fills the rectangle (square caps, half the pen to either side) with its corners
// snapped to 1/64 pixel and its sides stepped from row to row in 16.16 fixed point: it inks a
// pixel whose centre lies inside, give or take 1/32 pixel and the rounding of the steps; where
// the segment leaves the clip at the top or the bottom, it cuts it there first. For a
// steep rectangle, a pixel column whose centre lies between its two long sides by more than
// that is inked from below the higher of its top corners to above the lower of its bottom
// corners, whatever the engine's rounding: those pixels are added at once. The pixels that
// rounding might or might not ink (near a side, a cap, a corner) are only remembered, and
// checked once the whole curve is in: almost always the neighbouring segments inked them
// already. Where they did not, the segment is inked exactly.
//
// Most segments of a zigzag add nothing: each pixel column first claims the rows that the
// segments lying within it surely ink together (see claimGroup), then a segment whose reach
// the runs hold already is passed over.
class SteepSegments {
public:
    void begin(double penWidth, const QRect& clip, ColumnRuns& runs);
    // Takes the segment from a to b (device pixels), standing for segments first .. end - 1 of
    // the curve whose union it covers exactly (upright segments at the same x, joined), in the
    // curve's order. Returns false, taking nothing, where it is not steep or reaches within a
    // pen of a side of the clip.
    bool take(QPointF a, QPointF b, std::size_t first, std::size_t end)
    {
        Place place;
        if (!placeOf(a, b, m_limits, place))
            return false;
        m_group.extend(place, first, m_lastEnd, m_taken, [this] { claimGroup(); });
        store({a, b, std::uint32_t(first), std::uint32_t(end)});
        return true;
    }
    // Takes segments first .. end - 1 of a curve whose points map to device pixels in their
    // order (DevicePoints::ascending), as take does, joining the upright ones at each x: they
    // ink together the box from the lowest to the highest of their points. Hands each run of
    // segments it does not take to toMerger(runFirst, runEnd). Upright runs are found by
    // comparing twips, in memory already, rather than mapped pixels: an overview's runs of two
    // to four points keep that branch guessing. The open group stays out of the members
    // meanwhile, where the compiler would have to write it back after every segment stored.
    template <typename ToMerger>
    void takeAscending(const DevicePoints& device, std::size_t first, std::size_t end, ToMerger&& toMerger);
    // Inks the segments taken. Call once every segment of the curve is in.
    void ink();
    // Segments whose uncertain pixels the runs do not hold: the caller inks them exactly.
    // Call after ink, before the runs are closed.
    void uncertainSegments(std::vector<std::size_t>& out) const;

private:
    struct Segment {
        QPointF a, b;
        std::uint32_t first, end; // a curve holds some 80,000 points at most
    };
    // With a pen of 2 pixels, a segment no flatter than 1 in 4 surely inks the column left of
    // its own, in each row it surely inks, where the pen's left side lies left of that
    // column's centre by more than pixelsOf's small at its most. That side lies at most
    // 1 - 1.1 t inside the segment's right end, t = width / height (see sureRowsOf): so where
    // (column + leftBound - right) height > slopeShift width. Likewise the column to its
    // right where (left - column - rightBound) height > slopeShift width, by large.
    struct Limits {
        double leftmost = 0, rightmost = 0; // where a segment's ends must lie, pixels
        double leftBound = 0, rightBound = 1, slopeShift = 0;
    };
    // Where a steep segment lies: its rows, its pixel column, whether it claims that column
    // with the segments joined to it (see Group), and whether it surely inks the columns beside.
    struct Place {
        double top, bottom;
        int column;
        bool claims, inksLeft, inksRight;
    };
    // The place of the segment from a to b; false where it is not steep, or reaches within a
    // pen of a side of the clip: such a segment goes to the merger. Up to 1 in 2: flatter ones
    // leave too few pixels sure. The pen reaches less than 1.5 halves of it beyond the ends.
    // Above and below the clip the engine cuts the line, which leaves the pixels inside as
    // they are.
    static bool placeOf(QPointF a, QPointF b, const Limits& limits, Place& place)
    {
        const double width = std::abs(b.x() - a.x()), height = std::abs(b.y() - a.y());
        if (!(2 * width <= height) || height == 0)
            return false;
        const double left = std::min(a.x(), b.x()), right = std::max(a.x(), b.x());
        if (!(left > limits.leftmost && right < limits.rightmost))
            return false;
        const int column = int(left);
        place = {std::min(a.y(), b.y()),
                 std::max(a.y(), b.y()),
                 column,
                 int(right) == column && 4 * width <= height,
                 (column + limits.leftBound - right) * height > limits.slopeShift * width,
                 (left - column - limits.rightBound) * height > limits.slopeShift * width};
        return true;
    }
    // Pixels that the engine surely inks for a segment, and those it may ink.
    struct Pixels {
        int sureLeft, sureRight, sureTop, sureBottom;
        int mayLeft, mayRight, mayTop, mayBottom;
    };
    Pixels pixelsOf(const Segment& s) const;
    // The rows that a segment of a group surely inks in each column it surely inks (as
    // pixelsOf's sure rows, or fewer), without a square root: pen 2 pixels, slope to 1 in 4.
    std::pair<int, int> sureRowsOf(const Segment& s) const;
    // Claims the rows that the segments of the group surely ink together in its column.
    void claimGroup();
    // Stores a segment taken.
    void store(const Segment& segment)
    {
        if (m_taken == m_segments.size())
            m_segments.resize(std::max<std::size_t>(2 * m_taken, 1024));
        m_segments[m_taken++] = segment;
        m_lastEnd = segment.end;
    }
    // Whether the runs hold every pixel the segment could ink.
    bool held(const Segment& s) const;
    // What a segment within pixel column c must lie within, the pen's reach but for the slope's
    // share (base) included, to be held by the open runs: above top and below bottom, times dy
    // by more than dx. Indexed by the columns beside it that it reaches (1 the left, 2 the
    // right); infinite where the rows lie beyond the clip.
    struct Bounds {
        double top[4], bottom[4];
    };
    Bounds boundsAround(int column, double base) const;
    void add(const Segment& s);

    struct Uncertain {
        std::size_t first, end;
        int firstColumn, lastColumn, firstRow, lastRow; // pixels that might be inked
    };
    double m_half = 1; // half the pen, pixels
    double m_grow = 3;  // how far beyond its ends a segment may ink, pixels
    double m_slantPerAcross = 1; // a bound of t / 64 (see pixelsOf) per pixel of ax
    Limits m_limits;
    std::size_t m_lastEnd = 0; // end of the last segment taken
    double m_smallMost = 0; // the most of pixelsOf's small for such a segment; large is 1/64 more
    int m_clipTop = 0, m_clipBottom = -1; // rows
    // Joined segments and where the highest and lowest of them lie.
    struct Chain {
        std::size_t count = 0;
        double high = std::numeric_limits<double>::infinity(), low = -std::numeric_limits<double>::infinity();
        std::size_t highest = 0, lowest = 0; // the segments there
        void extend(double top, double bottom, std::size_t index)
        {
            // Selected rather than branched on: which point is the highest is noise. Written
            // with masks, since the compiler makes a branch of a choice between two indices.
            highest ^= (index ^ highest) & (std::size_t(0) - std::size_t(top < high));
            lowest ^= (index ^ lowest) & (std::size_t(0) - std::size_t(bottom > low));
            high = std::min(top, high);
            low = std::max(bottom, low);
            ++count;
        }
    };
    // Segments within one pixel column that claim it (see claimGroup), ending with the last one.
    // Those of its first segments that surely ink the column to its left, in each row they
    // surely ink, surely ink there every row between those of the highest and the lowest of
    // them, as in the column itself; so do its last segments that surely ink the column to its
    // right, there.
    struct Group {
        int column = 0;
        Chain own, left, right;
        bool leftOpen = false; // its segments so far all surely ink the column to its left
        std::size_t first = 0; // the group's first segment
        // Adds segment index, first .. of the curve, to the group where it joins it; else calls
        // claim() for the group and opens the next with it.
        template <typename Claim>
        void extend(Place place, std::size_t curveFirst, std::size_t lastEnd, std::size_t index, Claim&& claim)
        {
            const auto [top, bottom, atColumn, claims, inksLeft, inksRight] = place;
            if (claims && own.count > 0 && atColumn == column && curveFirst == lastEnd) {
                own.extend(top, bottom, index);
                leftOpen = leftOpen && inksLeft;
                if (leftOpen)
                    left.extend(top, bottom, index);
                if (inksRight)
                    right.extend(top, bottom, index);
                else
                    right = {};
            } else {
                claim();
                if (claims) {
                    *this = {atColumn, {}, {}, {}, inksLeft, index};
                    own.extend(top, bottom, index);
                    if (inksLeft)
                        left.extend(top, bottom, index);
                    if (inksRight)
                        right.extend(top, bottom, index);
                }
            }
        }
    } m_group;
    // Groups that claimed their column: segments first .. end - 1 lie within it.
    struct Claimed {
        int column;
        std::size_t first, end;
    };
    std::vector<Claimed> m_claimed;
    ColumnRuns* m_runs = nullptr;
    std::vector<Segment> m_segments; // the first m_taken are this curve's; room after them
    std::size_t m_taken = 0;
    std::vector<Uncertain> m_uncertain;
};

template <typename ToMerger>
void SteepSegments::takeAscending(const DevicePoints& device, std::size_t first, std::size_t end, ToMerger&& toMerger)
{
    const QPoint* const twips = device.twips();
    if (m_segments.size() < m_taken + (end - first))
        m_segments.resize(std::max(m_taken + (end - first), 2 * m_segments.size()));
    Segment* const segments = m_segments.data();
    Group group = m_group;
    std::size_t taken = m_taken, lastEnd = m_lastEnd;
    const auto claim = [&] {
        m_group = group;
        m_taken = taken;
        claimGroup();
        group = m_group;
    };
    const Limits limits = m_limits;
    std::size_t held = first; // segments from held on go to the merger
    QPointF last = device[first - 1]; // the point before segment i
    for (std::size_t i = first; i < end;) {
        std::size_t next = i + 1;
        const QPoint p = twips[i];
        QPointF a, b;
        if (p.x() == twips[i - 1].x() && p.y() != twips[i - 1].y()) {
            int low = std::min(p.y(), twips[i - 1].y()), high = std::max(p.y(), twips[i - 1].y());
            for (; next < end; ++next) {
                const QPoint c = twips[next];
                if (c.x() != p.x() || c.y() == twips[next - 1].y())
                    break;
                low = std::min(low, c.y());
                high = std::max(high, c.y());
            }
            const double x = device.x(p.x());
            a = QPointF(x, device.y(low));
            b = QPointF(x, device.y(high));
            last = QPointF(x, device.y(twips[next - 1].y()));
        } else {
            a = last;
            b = last = device[i];
        }
        Place place;
        if (!placeOf(a, b, limits, place)) {
            i = next;
            continue;
        }
        group.extend(place, i, lastEnd, taken, claim);
        segments[taken++] = {a, b, std::uint32_t(i), std::uint32_t(next)};
        lastEnd = next;
        if (held < i)
            toMerger(held, i);
        held = next;
        i = next;
    }
    m_group = group;
    m_taken = taken;
    m_lastEnd = lastEnd;
    if (held < end)
        toMerger(held, end);
}
