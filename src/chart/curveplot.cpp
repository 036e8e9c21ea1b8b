#include "chart/curveplot.h"

#include "app/recordcolumn.h"
#include "platform/vbnumber.h"

#include <algorithm>
#include <cmath>
#include <optional>

CurvePlot plotCurve(const RecordColumn& column, std::int32_t count, std::int32_t viewStart,
                    std::int16_t xStep, double min, double yUnit)
{
    CurvePlot plot;
    if (column[viewStart].isEmpty())
        return plot;

    const bool drawable = yUnit != 0.0 && std::isfinite(yUnit);
    const double twipsPerUnit = drawable ? 1.0 / yUnit : 0.0;
    bool joined = false; // the previous record has a point
    auto addPoint = [&](std::int64_t x, qint64 index) {
        const std::optional<double> value = drawable ? cellValue(column[index]) : std::nullopt;
        if (!value) {
            joined = false;
            return;
        }
        if (!joined && !plot.points.empty())
            plot.breaks.push_back(int(plot.points.size()));
        plot.points.emplace_back(int(x), curveY(*value, min, twipsPerUnit));
        joined = true;
    };

    // At most one point per twip of width is drawn, whatever the zoom.
    plot.points.reserve(std::size_t(std::clamp<qint64>(qint64(count) - viewStart, 1, curvearea::Right - curvearea::Left + 2)));
    std::int64_t x = curvearea::Left;
    addPoint(x, viewStart);
    const qint64 last = qint64(count) - 1;
    for (qint64 i = qint64(viewStart) + 1; i <= last; ++i) {
        x += xStep;
        addPoint(x, i);
        if (x > curvearea::Right) {
            plot.stopIndex = std::int32_t(i);
            return plot;
        }
    }
    plot.stopIndex = qint64(viewStart) + 1 > last ? viewStart + 1 : count;
    return plot;
}

std::int32_t pageCountOf(std::int32_t widestSpan)
{
    const auto pages = std::int32_t(roundHalfEven(widestSpan / 9.0));
    return std::max(pages, 1);
}
