/*
 * Pure arithmetic of the chart's view: the label stride from the record spacing, the zoom ladder
 * from 360 twips down to 1 twip and then on to 2, 4, 8, … records on a twip, and where each pan
 * command puts the view start. No state is kept; callers pass the current scale, start and
 * PageCount and apply the returned ViewMove, whose empty back leaves "<" and "<<" as they are.
 */
#include "model/viewsteps.h"

#include "model/blocksummary.h"
#include "model/curveplot.h"
#include "platform/vbnumber.h"

#include <algorithm>

std::int16_t labelStrideFor(std::int16_t xStep)
{
    const double step = std::max<std::int16_t>(xStep, 1);
    // Kept on purpose: 19420 twips, not the curve area's 19440, and evaluated in this order.
    // The time labels stand where users have always read them, and saved pictures in their
    // reports show them there.
    const double stride = 19420.0 / step / 54.0 * 12.0;
    // At 360 twips the stride is 19420 / 360 / 54 x 12 = 11.99, so 12; at 1 twip it is 4315.56, so
    // 4316.
    return static_cast<std::int16_t>(roundHalfEven(stride));
}

std::int64_t ViewScale::recordsAfterFirst() const
{
    const int areaWidth = curvearea::Right - curvearea::Left; // twips
    // Integer division drops a part record, so the record this reaches still lies inside the area.
    return std::int64_t(areaWidth) * std::max(perTwip, 1) / std::max<std::int16_t>(xStep, 1);
}

std::int32_t labelStrideFor(ViewScale scale)
{
    if (scale.perTwip <= 1)
        return labelStrideFor(scale.xStep);
    // 2 records on a twip at 1 twip: 38840 / 1 / 54 x 12 = 8631.1, so 8631.
    const double stride = 19420.0 * scale.perTwip / std::max<std::int16_t>(scale.xStep, 1) / 54.0 * 12.0;
    return std::int32_t(roundHalfEven(stride));
}

std::int16_t zoomedOut(std::int16_t xStep)
{
    int step = xStep;
    // 90 gives 60, since the second step applies only below 60; 61 gives 31 and then 29.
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

ViewScale zoomedOut(ViewScale scale)
{
    // {1,1} gives {1,2} and {1,4} gives {1,8}.
    if (scale.perTwip > 1 || scale.xStep <= NarrowestXStep)
        return {NarrowestXStep, std::max(scale.perTwip, 1) * 2};
    return {zoomedOut(scale.xStep), 1};
}

ViewScale zoomedIn(ViewScale scale)
{
    if (scale.perTwip > 1)
        return {scale.xStep, scale.perTwip / 2};
    return {zoomedIn(scale.xStep), 1};
}

bool holdsAll(ViewScale scale, std::int32_t recordCount)
{
    return recordCount - 1 <= scale.recordsAfterFirst();
}

ViewScale scaleHoldingAll(std::int32_t recordCount)
{
    ViewScale scale{WidestXStep, 1};
    while (!holdsAll(scale, recordCount))
        scale = zoomedOut(scale);
    return scale;
}

ViewMove pannedForward(std::int32_t viewStart, std::int32_t pageCount, int steps, std::int32_t lastIndex)
{
    ViewMove move;
    move.viewStart = std::int32_t(std::min<std::int64_t>(viewStart + std::int64_t(steps) * pageCount, lastIndex));
    if (move.viewStart > 0)
        move.back = true;
    return move;
}

// Kept on purpose: "<" moves only when a whole step fits before the view; "<<" is the way
// to the first record. Users page back by these rules, and "<" is disabled by them.
ViewMove steppedBack(std::int32_t viewStart, std::int32_t pageCount)
{
    ViewMove move{viewStart, std::nullopt};
    // With pageCount 10, 25 gives 15 and leaves the buttons alone, 15 gives 5 and switches them
    // off, and 7 stays 7 and switches them off.
    if (move.viewStart >= pageCount)
        move.viewStart -= pageCount;
    if (move.viewStart < pageCount)
        move.back = false;
    return move;
}

ViewMove pannedBack(std::int32_t viewStart, std::int32_t pageCount)
{
    ViewMove move;
    move.viewStart = std::int32_t(std::max<std::int64_t>(viewStart - 6 * std::int64_t(pageCount), 0));
    if (move.viewStart < pageCount)
        move.back = false;
    return move;
}

ViewMove pannedTo(std::int32_t start, std::int32_t viewStart, std::int32_t pageCount, std::int32_t lastIndex)
{
    ViewMove move;
    move.viewStart = std::clamp(start, 0, lastIndex);
    const bool onwards = move.viewStart > viewStart;
    if (onwards && move.viewStart > 0)
        move.back = true;
    else if (!onwards && move.viewStart < pageCount)
        move.back = false;
    return move;
}

std::int32_t endViewStart(std::int32_t recordCount, ViewScale scale)
{
    // 100 records with 40 records after the first give 59; 99 or more after the first give 0.
    return std::int32_t(std::max<std::int64_t>(recordCount - 1 - scale.recordsAfterFirst(), 0));
}

std::int32_t blockAlignedStart(std::int32_t viewStart, ViewScale scale)
{
    if (scale.perTwip < BlockRecords)
        return viewStart;
    const std::int32_t unit = scale.perTwip >= GroupRecords ? GroupRecords : BlockRecords;
    // Rounds down to a multiple of the unit, by fewer than unit records, which at this many
    // records on a twip is less than a twip.
    return viewStart - viewStart % unit;
}
