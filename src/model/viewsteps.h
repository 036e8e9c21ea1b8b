#pragma once

#include <cstdint>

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
