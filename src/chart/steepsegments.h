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
        // Up to 1 in 2: flatter ones leave too few pixels sure, and go to the merger.
        const double width = std::abs(b.x() - a.x()), height = std::abs(b.y() - a.y());
        if (!(2 * width <= height) || height == 0)
            return false;
        // The pen reaches less than 1.5 halves of it beyond the ends; a segment near a side of
        // the clip goes to the merger. Above and below the clip the engine cuts the line, which
        // leaves the pixels inside as they are.
        const double left = std::min(a.x(), b.x()), right = std::max(a.x(), b.x());
        const double top = std::min(a.y(), b.y()), bottom = std::max(a.y(), b.y());
        if (!(left > m_leftmost && right < m_rightmost))
            return false;
        // Joined segments within one pixel column, no flatter than 1 in 4, claim it together,
        // and the columns beside it where they surely ink them (see Group).
        const int column = int(left);
        const bool claims = int(right) == column && 4 * width <= height;
        const bool inksLeft = (column + m_leftBound - right) * height > m_slopeShift * width;
        const bool inksRight = (left - column - m_rightBound) * height > m_slopeShift * width;
        group(claims, column, inksLeft, inksRight, top, bottom, first);
        m_segments.push_back({a, b, std::uint32_t(first), std::uint32_t(end)});
        m_lastEnd = end;
        return true;
    }
    // The same for an upright segment from (x, top) to (x, bottom), top above bottom, without
    // the arithmetic that its slope of 0 makes moot.
    bool takeUpright(double x, double top, double bottom, std::size_t first, std::size_t end)
    {
        if (!(x > m_leftmost && x < m_rightmost))
            return false;
        const int column = int(x);
        group(true, column, column + m_leftBound > x, x - column > m_rightBound, top, bottom, first);
        m_segments.push_back({QPointF(x, top), QPointF(x, bottom), std::uint32_t(first), std::uint32_t(end)});
        m_lastEnd = end;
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
    // The rows that a segment of a group surely inks in each column it surely inks (as
    // pixelsOf's sure rows, or fewer), without a square root: pen 2 pixels, slope to 1 in 4.
    std::pair<int, int> sureRowsOf(const Segment& s) const;
    // Claims the rows that the segments of the group surely ink together in its column.
    void claimGroup();
    // Adds the next segment taken, first .. of the curve, to the open group, or claims that
    // group and opens the next.
    void group(bool claims, int column, bool inksLeft, bool inksRight, double top, double bottom, std::size_t first)
    {
        const std::size_t index = m_segments.size();
        if (claims && m_group.own.count > 0 && column == m_group.column && first == m_lastEnd) {
            m_group.own.extend(top, bottom, index);
            m_group.leftOpen = m_group.leftOpen && inksLeft;
            if (m_group.leftOpen)
                m_group.left.extend(top, bottom, index);
            if (inksRight)
                m_group.right.extend(top, bottom, index);
            else
                m_group.right = {};
        } else {
            claimGroup();
            if (claims) {
                m_group = {column, {}, {}, {}, inksLeft, index};
                m_group.own.extend(top, bottom, index);
                if (inksLeft)
                    m_group.left.extend(top, bottom, index);
                if (inksRight)
                    m_group.right.extend(top, bottom, index);
            }
        }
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
    double m_leftmost = 0, m_rightmost = 0; // where its ends must lie, pixels
    std::size_t m_lastEnd = 0; // end of the last segment taken
    // With a pen of 2 pixels, a segment no flatter than 1 in 4 surely inks the column left of
    // its own, in each row it surely inks, where the pen's left side lies left of that
    // column's centre by more than pixelsOf's small at its most. That side lies at most
    // 1 - 1.1 t inside the segment's right end, t = width / height (see sureRowsOf): so where
    // (column + m_leftBound - right) height > m_slopeShift width. Likewise the column to its
    // right where (left - column - m_rightBound) height > m_slopeShift width, by large.
    double m_leftBound = 0, m_rightBound = 1, m_slopeShift = 0;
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
