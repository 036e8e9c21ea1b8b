// Feeds arbitrary text to the number readings of the range boxes and the record cells, and
// to the scale labels and the y mapping that follow from them.
#include "model/axisscale.h"
#include "model/curveplot.h"
#include "platform/vbnumber.h"

#include <QString>
#include <cmath>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    const qsizetype half = text.size() / 2;
    const double min = rangeValue(QStringView(text).left(half));
    const double max = rangeValue(QStringView(text).mid(half));
    if (!std::isfinite(min) || !std::isfinite(max))
        std::abort(); // a range box always reads as a finite number
    if (scaleLabelTexts(min, max).size() != 12)
        std::abort();
    if (const std::optional<double> value = cellValue(text)) {
        if (!std::isfinite(*value))
            std::abort();
        const double yUnit = (max - min) / 9360;
        if (yUnit != 0)
            (void)curveY(*value, min, yUnit);
    }
    return 0;
}
