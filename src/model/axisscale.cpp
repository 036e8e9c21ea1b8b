/*
 * Builds the vertical scale's twelve label texts from the range boxes' min and max.
 */
#include "model/axisscale.h"

#include "platform/vbnumber.h"

#include <algorithm>
#include <cmath>

std::int64_t scaleStepTenths(double min, double max)
{
    constexpr double limit = double(std::int64_t(1) << 50);
    // Dividing by 1.3 gives tenths of the thirteenth: min 0, max 130 gives 100, so the labels read
    // "120.0" down to "10.0".
    const double step = roundHalfEven((max - min) / 1.3);
    // NaN comes from a NaN bound or from infinite bounds of the same sign; the step is then 0.
    if (std::isnan(step))
        return 0;
    return std::int64_t(std::clamp(step, -limit, limit));
}

QString scaleLabelText(double value)
{
    // For example, -100 reads "-100.0" and is cut to "-100.".
    return formatOneDecimal(value).left(5);
}

QStringList scaleLabelTexts(double min, double max)
{
    const std::int64_t step = scaleStepTenths(min, max);
    QStringList texts;
    for (int k = 1; k <= 12; ++k)
        texts << scaleLabelText(max - double(step * k) / 10.0);
    return texts;
}
