#pragma once

#include "chart/linepixels.h"

#include <QPointF>
#include <QRect>
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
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
        // Up to 1 in 2: flatter ones leave too few pixels sure, and go to the merger.
        const double width = std::abs(b.x() - a.x()), height = std::abs(b.y() - a.y());
        if (!(2 * width <= height) || height == 0)
            return false;
        // The pen reaches less than 1.5 halves of it beyond the ends; a segment near a side of
        // the clip goes to the merger. Above and below the clip the engine cuts the line, which
        // leaves the pixels inside as they are.
        const double left = std::min(a.x(), b.x()), right = std::max(a.x(), b.x());
        const double top = std::min(a.y(), b.y()), bottom = std::max(a.y(), b.y());
        if (!(left - m_grow > m_left && right + m_grow < m_right))
            return false;
        // Joined segments within one pixel column, no flatter than 1 in 4, claim it together.
        const int column = int(left);
        const bool claims = int(right) == column && 4 * width <= height;
        if (claims && m_group.count > 0 && column == m_group.column && first == m_segments.back().end) {
            // Selected rather than branched on: which point is the highest is noise.
            const std::size_t index = m_segments.size();
            const bool higher = top < m_group.high, lower = bottom > m_group.low;
            m_group.highest = higher ? index : m_group.highest;
            m_group.lowest = lower ? index : m_group.lowest;
            m_group.high = std::min(top, m_group.high);
            m_group.low = std::max(bottom, m_group.low);
            ++m_group.count;
        } else {
            claimGroup();
            if (claims)
                m_group = {column, 1, top, bottom, m_segments.size(), m_segments.size(), m_segments.size()};
        }
        m_segments.push_back({a, b, std::uint32_t(first), std::uint32_t(end)});
        return true;
    }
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
    // Pixels that the engine surely inks for a segment, and those it may ink.
    struct Pixels {
        int sureLeft, sureRight, sureTop, sureBottom;
        int mayLeft, mayRight, mayTop, mayBottom;
    };
    Pixels pixelsOf(const Segment& s) const;
    // Claims the rows that the segments of the group surely ink together in its column.
    void claimGroup();
    // Whether the runs hold every pixel the segment could ink.
    bool held(const Segment& s) const;
    void add(const Segment& s);

    struct Uncertain {
        std::size_t first, end;
        int firstColumn, lastColumn, firstRow, lastRow; // pixels that might be inked
    };
    double m_half = 1; // half the pen, pixels
    double m_grow = 3;  // how far beyond its ends a segment may ink, pixels
    double m_slantPerAcross = 1; // a bound of t / 64 (see pixelsOf) per pixel of ax
    double m_left = 0, m_right = 0; // where its ends must lie, pixels
    int m_clipTop = 0, m_clipBottom = -1; // rows
    // Segments within one pixel column that claim it (see claimGroup), ending with the last one.
    struct Group {
        int column = 0;
        std::size_t count = 0;
        double high = 0, low = 0;         // their highest and lowest point, pixels
        std::size_t highest = 0, lowest = 0; // the segments there
        std::size_t first = 0;               // the group's first segment
    } m_group;
    // Groups that claimed their column: segments first .. end - 1 lie within it.
    struct Claimed {
        int column;
        std::size_t first, end;
    };
    std::vector<Claimed> m_claimed;
    ColumnRuns* m_runs = nullptr;
    std::vector<Segment> m_segments;
    std::vector<Uncertain> m_uncertain;
};
