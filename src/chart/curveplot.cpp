#include "chart/curveplot.h"

#include "app/recordcolumn.h"
#include "platform/vbnumber.h"

#include <algorithm>
#include <cmath>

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
    plot.points.resize(std::size_t(lastStored - viewStart + 1));
    QPoint* const first = plot.points.data();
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
