#pragma once

#include "chart/linepixels.h"

#include <QPointF>
#include <QRect>
#include <cstddef>
#include <vector>

// Inks segments steeper than 45 degrees from the corners of the pen's rectangle alone, which
// is what a dense curve is made of at the closest zooms and the overview levels: a record a
// few twips from the last, some pixels higher or lower.
//
// The engine fills the rectangle (square caps, half the pen to either side) with its corners
// snapped to 1/64 pixel and its sides stepped from row to row in 16.16 fixed point: it inks a
// pixel whose centre lies inside, give or take 1/32 pixel and the rounding of the steps. For a
// steep rectangle, a pixel column whose centre lies between its two long sides by more than
// that is inked from below the higher of its top corners to above the lower of its bottom
// corners, whatever the engine's rounding: those pixels are added at once. The pixels that
// rounding might or might not ink (near a side, a cap, a corner) are only remembered, and
// checked once the whole curve is in: almost always the neighbouring segments inked them
// already. Where they did not, the segment is inked exactly.
//
// Most segments of a zigzag add nothing: first each pixel column claims the rows that the
// segments lying within it surely ink together (see claimColumns), then a segment whose reach
// the runs hold already is passed over.
class SteepSegments {
public:
    void begin(double penWidth, const QRect& clip, ColumnRuns& runs);
    // Takes the segment from a to b (device pixels), standing for segments first .. end - 1 of
    // the curve whose union it covers exactly (upright segments at the same x, joined), in the
    // curve's order. Returns false, taking nothing, where it is not steep or reaches within a
    // pen of the clip.
    bool take(QPointF a, QPointF b, std::size_t first, std::size_t end);
    // Inks the segments taken. Call once every segment of the curve is in.
    void ink();
    // Segments whose uncertain pixels the runs do not hold: the caller inks them exactly.
    // Call after ink, before the runs are closed.
    void uncertainSegments(std::vector<std::size_t>& out) const;

private:
    struct Segment {
        QPointF a, b;
        std::size_t first, end;
    };
    // Pixels that the engine surely inks for a segment, and those it may ink.
    struct Pixels {
        int sureLeft, sureRight, sureTop, sureBottom;
        int mayLeft, mayRight, mayTop, mayBottom;
    };
    Pixels pixelsOf(const Segment& s) const;
    void claimColumns();
    // Whether the runs hold every pixel the segment could ink.
    bool held(const Segment& s) const;
    void add(const Segment& s);

    struct Uncertain {
        std::size_t first, end;
        int firstColumn, lastColumn, firstRow, lastRow; // pixels that might be inked
    };
    double m_half = 1; // half the pen, pixels
    double m_left = 0, m_top = 0, m_right = 0, m_bottom = 0; // where a rectangle must lie
    ColumnRuns* m_runs = nullptr;
    std::vector<Segment> m_segments;
    std::vector<Uncertain> m_uncertain;
};
