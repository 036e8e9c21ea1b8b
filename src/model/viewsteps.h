#pragma once

#include <cstdint>
#include <optional>

// Arithmetic of the view window: how far apart the time labels stand and how the zoom
// buttons step the record spacing. Spacing (XStep) is in twips between neighbouring
// records; strides are in records.
//
// Beyond a spacing of 1 twip the zoom goes on to overview levels that put 2, 4, 8, … records
// on each twip, until the whole recording fits. A view scale names either kind of level.
struct ViewScale {
    std::int16_t xStep = 0;   // twips between neighbouring records; 1 at the overview levels
    std::int32_t perTwip = 1; // records on a twip: 1, or 2, 4, 8, … at the overview levels

    // Twips from one record to the next, a fraction at the overview levels.
    double twipsPerRecord() const { return double(xStep) / perTwip; }
    // Records after the first one in view: the last in view is viewStart + this.
    std::int64_t recordsAfterFirst() const;

    bool operator==(const ViewScale&) const = default;
};

// Smallest spacing zoom out reaches; zoom out is switched off there.
inline constexpr std::int16_t NarrowestXStep = 1;
// From this spacing on zoom in is switched off.
inline constexpr std::int16_t WidestXStep = 360;

// Records between neighbouring time labels at a spacing: the five labels stand 54 record
// widths of 360 twips apart over the 19420-twip scale, so 19420 / xStep / 54 x 12, rounded
// to the nearest integer, a half to the even one. A spacing below 1 counts as 1.
std::int16_t labelStrideFor(std::int16_t xStep);
// The same at any level: at an overview level the stride at 1 twip times the records on a
// twip, worked out in the same order (19420 x perTwip / xStep / 54 x 12).
std::int32_t labelStrideFor(ViewScale scale);

// Spacing after one zoom out: 30 twips narrower from 60 up, then 2 twips narrower below 60,
// never below 1. Both steps apply in the same click (60 gives 28).
std::int16_t zoomedOut(std::int16_t xStep);

// Spacing after one zoom in: 30 twips wider from 31 to 359, then 2 twips wider up to 30.
// Both steps apply in the same click (30 gives 32, 29 gives 31).
std::int16_t zoomedIn(std::int16_t xStep);

// The level after one zoom out or in: the spacings above, and at 1 twip the overview levels,
// twice as many records on a twip each time (zoom out from 1 twip goes to 2 records on a
// twip; zoom in from 2 records on a twip goes back to 1 twip).
ViewScale zoomedOut(ViewScale scale);
ViewScale zoomedIn(ViewScale scale);

// Far out (a block of records or more on a twip) a view starts at a block's first record, and
// from a group of records on a twip at a group's, so that whole blocks or groups share each
// twip and their summaries draw them: less than a twip from the start asked for. Nearer in,
// the start as it is.
std::int32_t blockAlignedStart(std::int32_t viewStart, ViewScale scale);

// Whether a scale shows records first .. last (0 .. recordCount - 1) in one view.
bool holdsAll(ViewScale scale, std::int32_t recordCount);

// The widest scale of the zoom out sequence from 360 twips that shows every record of a
// recording in one view: what "Home" shows.
ViewScale scaleHoldingAll(std::int32_t recordCount);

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
std::int32_t endViewStart(std::int32_t recordCount, ViewScale scale);
