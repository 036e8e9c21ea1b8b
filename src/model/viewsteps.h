#pragma once

#include <cstdint>
#include <optional>

// Arithmetic of the view window: how far apart the time labels stand and how the zoom
// buttons step the record spacing. Spacing (XStep) is in twips between neighbouring
// records; strides are in records.

// Smallest spacing zoom out reaches; zoom out is switched off there.
inline constexpr std::int16_t NarrowestXStep = 1;
// From this spacing on zoom in is switched off.
inline constexpr std::int16_t WidestXStep = 360;

// Records between neighbouring time labels at a spacing: the five labels stand 54 record
// widths of 360 twips apart over the 19420-twip scale, so 19420 / xStep / 54 x 12, rounded
// to the nearest integer, a half to the even one. A spacing below 1 counts as 1.
std::int16_t labelStrideFor(std::int16_t xStep);

// Spacing after one zoom out: 30 twips narrower from 60 up, then 2 twips narrower below 60,
// never below 1. Both steps apply in the same click (60 gives 28).
std::int16_t zoomedOut(std::int16_t xStep);

// Spacing after one zoom in: 30 twips wider from 31 to 359, then 2 twips wider up to 30.
// Both steps apply in the same click (30 gives 32, 29 gives 31).
std::int16_t zoomedIn(std::int16_t xStep);

// Where a pan command moves the view (ViewStart, in records), and how it switches "<" and "<<".
// A step is PageCount records, as the last drawing pass left it; the view never starts beyond
// lastIndex, the recording's last index.
struct ViewMove {
    std::int32_t viewStart = 0;
    std::optional<bool> back; // "<" and "<<" switched on or off; empty where they stay as they are

    bool operator==(const ViewMove&) const = default;
};

// ">" (one step) and ">>" (six): forward, stopping at lastIndex.
ViewMove pannedForward(std::int32_t viewStart, std::int32_t pageCount, int steps, std::int32_t lastIndex);
// "<": one step back.
ViewMove steppedBack(std::int32_t viewStart, std::int32_t pageCount);
// "<<": six steps back, stopping at the first record.
ViewMove pannedBack(std::int32_t viewStart, std::int32_t pageCount);
// A drag: the view starts at start, held to 0 .. lastIndex; "<" and "<<" as after ">" when
// the chart moved on, as after "<<" when it moved back.
ViewMove pannedTo(std::int32_t start, std::int32_t viewStart, std::int32_t pageCount, std::int32_t lastIndex);

// "End": the view that shows a recording's last record at the right edge of the curve area
// (x <= 20400 twips), at the spacing it has; from the first record when they all fit.
std::int32_t endViewStart(std::int32_t recordCount, std::int16_t xStep);
