#include "model/viewsteps.h"

#include "platform/vbnumber.h"

#include <algorithm>

std::int16_t labelStrideFor(std::int16_t xStep)
{
    const double step = std::max<std::int16_t>(xStep, 1);
    // Kept as the original behaves: 19420 twips, not the curve area's 19440, and evaluated
    // in this order, as the time labels have always been placed by it.
    const double stride = 19420.0 / step / 54.0 * 12.0;
    return static_cast<std::int16_t>(roundHalfEven(stride));
}

std::int16_t zoomedOut(std::int16_t xStep)
{
    int step = xStep;
    if (step >= 60)
        step -= 30;
    if (step < 60)
        step -= 2;
    if (step < 2)
        step = 1;
    return static_cast<std::int16_t>(step);
}

std::int16_t zoomedIn(std::int16_t xStep)
{
    int step = xStep;
    if (step >= 31 && step <= 359)
        step += 30;
    if (step <= 30)
        step += 2;
    return static_cast<std::int16_t>(step);
}
