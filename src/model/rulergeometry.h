#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>
#include <cstdint>

// Where the ruler stands: records and their x in the curve area (twips, x from 960 for
// ViewStart to 20400), and where its value box goes beside the pointer (pixels). xStep is the
// twips from one record to the next (ViewScale::twipsPerRecord), a fraction at the overview
// levels.
namespace ruler {

// The twips of a record's x: 960 + (record - viewStart) x xStep.
double recordX(std::int32_t record, std::int32_t viewStart, double xStep);

// lastIndex is the highest record the answer may name: for the ruler and mark A the
// recording's last record (they stand on nothing the file lacks), for a move of the view
// RecordSource::lastIndex.

// The last record whose x lies inside the curve area (x <= 20400), within the recording.
std::int32_t lastRecordInView(std::int32_t viewStart, double xStep, std::int32_t lastIndex);

// Whether a record's x lies inside the curve area.
bool isInView(std::int32_t record, std::int32_t viewStart, double xStep, std::int32_t lastIndex);

// The record nearest to x (twips), among those inside the curve area; an x halfway between
// two records takes the later one. xStep must be at least 1.
std::int32_t nearestRecord(double x, std::int32_t viewStart, double xStep, std::int32_t lastIndex);

// The record that a drag leaves at ViewStart: anchor is the record (with its fraction) that
// was under the pointer when the button went down, x the pointer's x now (twips). The chart
// follows the pointer, so the anchor stays under it. Held to 0 .. lastIndex.
std::int32_t draggedViewStart(double anchor, double x, double xStep, std::int32_t lastIndex);

// The records whose x falls in a pixel column of the window: those whose x in pixels
// (x x pixelsPerTwip) rounds to the column, within the view and 0 .. lastIndex. Empty (last
// before first) where none does.
struct RecordRange {
    std::int32_t first = 0, last = -1;
};
RecordRange recordsInColumn(int column, double pixelsPerTwip, std::int32_t viewStart, double xStep,
                            std::int32_t lastIndex);

// The view start at a spacing that puts a record nearest to x (twips), as nearestRecord
// finds it (a halfway x takes the later record). Held to 0 .. lastIndex.
std::int32_t viewStartKeeping(std::int32_t record, double x, double xStep, std::int32_t lastIndex);

// The fractional record under x (twips): viewStart + (x - 960) / xStep.
double recordAt(double x, std::int32_t viewStart, double xStep);

// The top-left corner of a box of the given size beside the pointer: right of and below it
// by gap, flipped to the left or above where it would leave bounds, and never beyond the
// left or top of bounds.
QPoint boxBeside(QPoint pointer, QSize box, const QRect& bounds, int gap);

} // namespace ruler
