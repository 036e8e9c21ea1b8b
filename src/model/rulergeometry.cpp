/*
 * Converts between records and x positions in the curve area (twips) for the ruler and for moves
 * of the view, and places the ruler's value box beside the pointer. Each conversion takes the view
 * start and xStep, the twips per record, and those returning a record are held to the view or 0 ..
 * lastIndex.
 */
#include "model/rulergeometry.h"

#include "model/curveplot.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr int AreaWidth = curvearea::Right - curvearea::Left; // twips
} // namespace

namespace ruler {

std::int64_t recordX(std::int32_t record, std::int32_t viewStart, std::int16_t xStep)
{
    return curvearea::Left + (std::int64_t(record) - viewStart) * xStep;
}

std::int32_t lastRecordInView(std::int32_t viewStart, std::int16_t xStep, std::int32_t lastIndex)
{
    // Integer division counts whole steps that fit: an area 19440 wide with xStep 100 gives
    // records viewStart .. viewStart + 194, unless lastIndex is lower.
    return std::int32_t(std::min<std::int64_t>(std::int64_t(viewStart) + AreaWidth / xStep, lastIndex));
}

bool isInView(std::int32_t record, std::int32_t viewStart, std::int16_t xStep, std::int32_t lastIndex)
{
    return record >= viewStart && record <= lastRecordInView(viewStart, xStep, lastIndex);
}

double recordAt(double x, std::int32_t viewStart, std::int16_t xStep)
{
    return viewStart + (x - curvearea::Left) / xStep;
}

std::int32_t nearestRecord(double x, std::int32_t viewStart, std::int16_t xStep, std::int32_t lastIndex)
{
    // Clamping keeps an x outside the area on its first or last record; floor of offset + 0.5
    // rounds a halfway x to the later record.
    const double offset = std::clamp((x - curvearea::Left) / xStep, 0.0, double(AreaWidth / xStep));
    const std::int64_t record = viewStart + std::int64_t(std::floor(offset + 0.5));
    // When lastIndex lies before viewStart, the answer stays at viewStart.
    return std::int32_t(std::min<std::int64_t>(record, std::max(viewStart, lastIndex)));
}

std::int32_t draggedViewStart(double anchor, double x, std::int16_t xStep, std::int32_t lastIndex)
{
    // Subtracting the records between the area's left edge and the pointer keeps the anchor under
    // the pointer.
    const double start = std::floor(anchor - (x - curvearea::Left) / xStep + 0.5);
    return std::int32_t(std::clamp(start, 0.0, double(lastIndex)));
}

std::int32_t viewStartKeeping(std::int32_t record, double x, std::int16_t xStep, std::int32_t lastIndex)
{
    // The record then stands at start + (x - 960) / xStep - record records from x, which must
    // lie in [-0.5, 0.5).
    const double start = std::ceil(record - (x - curvearea::Left) / xStep - 0.5);
    return std::int32_t(std::clamp(start, 0.0, double(lastIndex)));
}

QPoint boxBeside(QPoint pointer, QSize box, const QRect& bounds, int gap)
{
    int x = pointer.x() + gap;
    // QRect's right() is inclusive, hence the + 1.
    if (x + box.width() > bounds.right() + 1)
        x = pointer.x() - gap - box.width();
    int y = pointer.y() + gap;
    if (y + box.height() > bounds.bottom() + 1)
        y = pointer.y() - gap - box.height();
    return {std::max(x, bounds.left()), std::max(y, bounds.top())};
}

} // namespace ruler
