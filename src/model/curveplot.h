#pragma once

#include "model/viewsteps.h"
#include "platform/vbnumber.h"

#include <QPoint>
#include <algorithm>
#include <cstdint>
#include <vector>

class RecordSource;

// Geometry of the curve area in twips: x from 960 (ViewStart) to 20400, y from 0 (range
// maximum) down to 9360 (range minimum).
namespace curvearea {
inline constexpr int Left = 960;
inline constexpr int Right = 20400;
inline constexpr int Bottom = 9360;
} // namespace curvearea

// A y in twips rounded half to even, held to +-1e9 twips first: the line towards a value far
// outside the range leaves the window where it would anyway, and the result fits 32 bits.
// Written without jumps, so that a loop over many records runs several at once.
inline constexpr double heldBand = 1e9; // twips; about 1e5 window heights
inline std::int32_t heldTwips(double y)
{
    return std::int32_t(roundHalfEven(std::clamp(y, -heldBand, heldBand)));
}

// The y of a value in twips: 9360 - (value - min) / yUnit, rounded half to even. The division
// stays a division: multiplying by 1 / yUnit moves exact halves (range 10 .. 90, value 47.5
// gives 4972.5, which must round to 4972).
inline double unroundedCurveY(double value, double min, double yUnit)
{
    return curvearea::Bottom - (value - min) / yUnit;
}
inline std::int32_t curveY(double value, double min, double yUnit)
{
    const double y = unroundedCurveY(value, min, yUnit);
    return y != y ? curvearea::Bottom : heldTwips(y); // NaN: nothing sensible, keep it on the axis
}

// One curve of a drawing pass.
struct CurvePlot {
    std::vector<QPoint> points;  // twips, in record order
    std::vector<int> breaks;     // indices into points where a new line starts: no segment
                                 // joins points[b - 1] and points[b]
    std::int32_t stopIndex = 0;  // record at which the curve stopped; 0 when skipped
};

// Plots a column's records from viewStart on, scale.xStep twips apart, until the first record
// beyond the right edge (the segment to it included) or the end of the column.
// The curve is skipped (stop index 0) when viewStart lies past the column's records. A cell
// that is empty or no number leaves its point out, with no segment to or from it; with an empty range (yUnit 0)
// no point is drawn. The stop index is the same in every case. The points are written into
// buffer's memory, whatever it held.
//
// At an overview level (scale.perTwip records on a twip) the points of each twip column's run
// of joined records are reduced to the few that ink the same pixels (see plotOverview).
CurvePlot plotCurve(const RecordSource& records, int column, std::int32_t viewStart, ViewScale scale, double min,
                    double yUnit, std::vector<QPoint> buffer = {});

// The pan step from the widest span of record intervals drawn: span / 9 rounded half to
// even, at least 1.
std::int32_t pageCountOf(std::int32_t widestSpan);
