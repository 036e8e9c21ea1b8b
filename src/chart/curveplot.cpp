#include "chart/curveplot.h"

#include "app/recordcolumn.h"
#include "platform/vbnumber.h"

#include <algorithm>
#include <cmath>

namespace {

// The common case: every record visited has a point. Written without jumps, so that the
// records go through the division several at once. Returns false where some cell is no number
// (or its y none), and the points must be written again, with the breaks.
bool plotEvery(const double* values, std::size_t count, std::int16_t xStep, double min, double yUnit, QPoint* out)
{
    bool gap = false;
    // x = 960 + i * xStep, taken modulo 2^32 as the running 64-bit x is when it becomes an int.
    const auto step = std::uint32_t(std::int32_t(xStep));
    for (std::size_t i = 0; i < count; ++i) {
        const double y = unroundedCurveY(values[i], min, yUnit);
        gap = gap | (y != y);
        out[i] = QPoint(int(std::uint32_t(curvearea::Left) + std::uint32_t(i) * step), heldTwips(y));
    }
    return !gap;
}

} // namespace

CurvePlot plotCurve(const RecordColumn& column, std::int32_t count, std::int32_t viewStart,
                    std::int16_t xStep, double min, double yUnit)
{
    CurvePlot plot;
    if (column[viewStart].isEmpty())
        return plot; // also any viewStart outside the store

    // Records viewStart .. stop are visited: up to the first one whose x lies beyond the right
    // edge, or the last record of the column.
    const qint64 last = qint64(count) - 1;
    qint64 stop = std::max<qint64>(viewStart, last);
    bool beyondEdge = false;
    if (xStep > 0) {
        const qint64 firstBeyond = qint64(viewStart) + (curvearea::Right - curvearea::Left) / xStep + 1;
        if (firstBeyond <= last) {
            stop = firstBeyond;
            beyondEdge = true;
        }
    }
    plot.stopIndex = beyondEdge ? std::int32_t(stop) : qint64(viewStart) + 1 > last ? viewStart + 1 : count;

    if (yUnit == 0.0 || !std::isfinite(yUnit))
        return plot;
    // One slot per record visited, written through a pointer, as this loop runs once for
    // every record on show.
    const qint64 lastStored = std::min<qint64>(stop, RecordColumn::Size - 1); // later ones read as no number
    const auto visited = std::size_t(lastStored - viewStart + 1);
    plot.points.resize(visited);
    QPoint* const first = plot.points.data();
    if (plotEvery(column.numbers(viewStart, qsizetype(visited)), visited, xStep, min, yUnit, first))
        return plot;
    QPoint* out = first;
    bool joined = false; // the previous record has a point
    std::int64_t x = curvearea::Left;
    for (qint64 i = viewStart; i <= lastStored; ++i, x += xStep) {
        const double value = column.number(i);
        if (value != value) { // no number
            joined = false;
            continue;
        }
        if (!joined && out != first)
            plot.breaks.push_back(int(out - first));
        *out++ = QPoint(int(x), curveY(value, min, yUnit));
        joined = true;
    }
    plot.points.resize(std::size_t(out - first));
    return plot;
}

std::int32_t pageCountOf(std::int32_t widestSpan)
{
    const auto pages = std::int32_t(roundHalfEven(widestSpan / 9.0));
    return std::max(pages, 1);
}
