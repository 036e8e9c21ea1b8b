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
// segments lying within it surely ink together (see closeGroup), then a segment whose reach
// the runs hold already is passed over.
class SteepSegments {
public:
    void begin(double penWidth, const QRect& clip, ColumnRuns& runs);
    // Takes the steep ones of segments first .. end - 1 of a curve whose points map to device
    // pixels in their order (DevicePoints::ascending), in the curve's order, joining the
    // upright ones at each x: they ink together the box from the lowest to the highest of
    // their points. Hands each run of segments it does not take, those not steep or reaching
    // within a pen of a side of the clip, to toMerger(runFirst, runEnd). Upright runs are found by
    // comparing twips, in memory already, rather than mapped pixels: an overview's runs of two
    // to four points keep that branch guessing. An upright segment's place needs no
    // arithmetic of slopes. The open group stays out of the members meanwhile, where the
    // compiler would have to write it back after every segment stored.
    template <typename ToMerger>
    void takeAscending(const DevicePoints& device, std::size_t first, std::size_t end, ToMerger&& toMerger);
    // Inks the segments taken. Call once every segment of the curve is in.
    void ink();
    // Segments whose uncertain pixels the runs do not hold: the caller inks them exactly.
    // Call after ink, before the runs are closed.
    void uncertainSegments(std::vector<std::size_t>& out) const;

private:
    // A segment taken, by the box of its ends: all that its pixels' bounds depend on, pixels.
    struct Segment {
        double left, right, top, bottom;
        std::uint32_t first, end; // a curve holds some 80,000 points at most
    };
    // With a pen of 2 pixels, a segment no flatter than 1 in 4 surely inks the column left of
    // its own, in each row it surely inks, where the pen's left side lies left of that
    // column's centre by more than pixelsOf's small at its most. That side lies at most
    // 1 - 1.1 t inside the segment's right end, t = width / height (see SlopeShift): so where
    // (column + leftBound - right) height > SlopeShift width. Likewise the column to its
    // right where (left - column - rightBound) height > SlopeShift width, by large.
    struct Limits {
        double leftmost = 0, rightmost = 0; // where a segment's ends must lie, pixels
        double leftBound = 0, rightBound = 1;
    };
    // Where a steep segment lies: its pixel column, whether it claims that column with the
    // segments joined to it (see Group), and whether it surely inks the columns beside.
    struct Place {
        int column;
        bool claims, inksLeft, inksRight;
    };
    // The place of segment s; false where it is not steep, or reaches within a
    // pen of a side of the clip: such a segment goes to the merger. Up to 1 in 2: flatter ones
    // leave too few pixels sure. The pen reaches less than 1.5 halves of it beyond the ends.
    // Above and below the clip the engine cuts the line, which leaves the pixels inside as
    // they are.
    static bool placeOf(const Segment& s, const Limits& limits, Place& place)
    {
        const double width = s.right - s.left, height = s.bottom - s.top;
        if (!(2 * width <= height) || height == 0)
            return false;
        if (!(s.left > limits.leftmost && s.right < limits.rightmost))
            return false;
        const int column = int(s.left);
        place = {column, int(s.right) == column && 4 * width <= height,
                 (column + limits.leftBound - s.right) * height > SlopeShift * width,
                 (s.left - column - limits.rightBound) * height > SlopeShift * width};
        return true;
    }
    // Pixels that the engine surely inks for a segment, and those it may ink.
    struct Pixels {
        int sureLeft, sureRight, sureTop, sureBottom;
        int mayLeft, mayRight, mayTop, mayBottom;
    };
    Pixels pixelsOf(const Segment& s) const;
    // With a pen of 2 pixels, a segment no flatter than 1 in 4 surely inks, in each column it
    // surely inks, the rows whose centres lie between its top corners' inset below its higher
    // point and its bottom corners' above its lower one (as pixelsOf's sure rows, or fewer).
    // The corners lie hy - ax = (1 - t) / sqrt(1 + t^2) beyond the ends, t = width / height: a
    // convex function of t, so at least its chord 1 - 1.0897 t up to t = 1/4, taken as
    // 1 - SlopeShift t. An upright segment's lie a whole half pen beyond.
    static constexpr double SlopeShift = 1.1, SlantedInset = 1 - SlopeShift / 4;
    // The rows surely inked from topKey (the highest point less its inset) to bottomKey (the
    // lowest plus its inset).
    std::pair<int, int> sureRowsBetween(double topKey, double bottomKey) const;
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
    // What joined segments surely ink together, as sureRowsBetween's keys: each surely inks
    // the rows around its ends (more than a pixel's height), so joined, they ink every row from
    // the least of their top keys to the greatest of their bottom keys.
    struct Extent {
        double top = std::numeric_limits<double>::infinity(), bottom = -std::numeric_limits<double>::infinity();
        std::size_t count = 0;
        void add(double topKey, double bottomKey)
        {
            top = std::min(top, topKey);
            bottom = std::max(bottom, bottomKey);
            ++count;
        }
    };
    // Segments within one pixel column that claim it (see closeGroup), ending with the last one.
    // Those of its first segments that surely ink the column to its left, in each row they
    // surely ink, surely ink there every row between those of the highest and the lowest of
    // them, as in the column itself; so do its last segments that surely ink the column to its
    // right, there.
    struct Group {
        int column = 0;
        Extent own, left, right;
        bool leftOpen = false; // its segments so far all surely ink the column to its left
        std::size_t first = 0; // the group's first segment
        // Adds segment index, which claims its pixel column, to the group where it lies in the
        // group's column and follows its last segment; else calls close() for the group and
        // opens the next with it.
        template <typename Close>
        void extend(int atColumn, double topKey, double bottomKey, bool inksLeft, bool inksRight, bool follows,
                    std::size_t index, Close&& close)
        {
            if (!(own.count > 0 && atColumn == column && follows)) {
                close();
                *this = {atColumn, {}, {}, {}, inksLeft, index};
            }
            own.add(topKey, bottomKey);
            leftOpen = leftOpen && inksLeft;
            if (leftOpen)
                left.add(topKey, bottomKey);
            if (inksRight)
                right.add(topKey, bottomKey);
            else
                right = {};
        }
    } m_group;
    // Claims the rows that the segments of the group, the last of them stored, surely ink
    // together in its column and beside it, and closes it.
    void closeGroup(Group& group);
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
void SteepSegments::takeAscending(const DevicePoints& points, std::size_t first, std::size_t end, ToMerger&& toMerger)
{
    const DevicePoints device = points; // a copy, which the segments stored cannot overwrite
    const QPoint* const twips = device.twips();
    if (m_segments.size() < m_taken + (end - first))
        m_segments.resize(std::max(m_taken + (end - first), 2 * m_segments.size()));
    Segment* const segments = m_segments.data();
    Group group = m_group;
    std::size_t taken = m_taken, lastEnd = m_lastEnd;
    const auto close = [&] {
        m_taken = taken;
        closeGroup(group);
    };
    const Limits limits = m_limits;
    std::size_t held = first; // segments from held on go to the merger
    QPointF last = device[first - 1]; // the point before segment i
    for (std::size_t i = first; i < end;) {
        std::size_t next = i + 1;
        const QPoint p = twips[i];
        if (p.x() == twips[i - 1].x() && p.y() != twips[i - 1].y()) {
            int top = std::min(p.y(), twips[i - 1].y()), bottom = std::max(p.y(), twips[i - 1].y());
            for (; next < end; ++next) {
                const QPoint c = twips[next];
                if (c.x() != p.x() || c.y() == twips[next - 1].y())
                    break;
                top = std::min(top, c.y());
                bottom = std::max(bottom, c.y());
            }
            const double x = device.x(p.x());
            last = QPointF(x, device.y(twips[next - 1].y()));
            // As placeOf: steep, claiming its column, and beside it as the pen's sides lie.
            if (!(x > limits.leftmost && x < limits.rightmost)) {
                i = next;
                continue;
            }
            const Segment upright{x, x, device.y(top), device.y(bottom), std::uint32_t(i), std::uint32_t(next)};
            const int column = int(x);
            group.extend(column, upright.top - 1, upright.bottom + 1,
                         x<column + limits.leftBound, x> column + limits.rightBound, i == lastEnd, taken, close);
            segments[taken++] = upright;
        } else {
            const QPointF a = last;
            last = device[i];
            const Segment slanted{std::min(a.x(), last.x()), std::max(a.x(), last.x()), std::min(a.y(), last.y()),
                                  std::max(a.y(), last.y()), std::uint32_t(i),          std::uint32_t(next)};
            Place place;
            if (!placeOf(slanted, limits, place)) {
                i = next;
                continue;
            }
            if (place.claims) {
                group.extend(place.column, slanted.top - SlantedInset, slanted.bottom + SlantedInset, place.inksLeft,
                             place.inksRight, i == lastEnd, taken, close);
            } else {
                close();
            }
            segments[taken++] = slanted;
        }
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
