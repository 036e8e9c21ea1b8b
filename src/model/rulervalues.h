#pragma once

#include "model/curveslots.h"

#include <QString>
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

class RecordSource;

// The texts of the ruler's value box: a record's time stamp and cell texts as stored, and,
// while mark A is set, the differences from A to that record.

// One line of the value box, with the colour of the curve it belongs to (0xAARRGGBB); none
// for the window's text colour.
struct RulerLine {
    QString text;
    std::optional<std::uint32_t> colour;

    bool operator==(const RulerLine&) const = default;
};

// The lines for a record: its time stamp (column A, minutes and seconds with two digits),
// then each ticked curve's name and cell text, marked with the curve's colour; an empty cell,
// or a record past the end of a column, shows nothing for it. With mark A: the time from A to the record ("Δt +0:01:05"), or the records between them where a
// time stamp cannot be read ("Δ +12 条记录"), then each ticked curve's value difference where
// both cells are numbers ("ΔHSV +145"); then the statistics of the records from A to the
// record: each ticked curve's lowest, highest and mean value ("HSV 最小 20 最大 69 平均
// 44.5", with "，3 个非数值" where cells are no number), and the largest difference of HPV -
// HSV and of TPV - TSV with its time ("HPV−HSV 最大 +15（08:01:00）").
std::vector<RulerLine> valueBoxLines(const RecordSource& records, const TickedCurves& ticked, std::int32_t record,
                                     std::optional<std::int32_t> markA);

// The lines for the records first .. last that share one pixel column: their time span
// ("08:00:00 … 08:02:00"), then for each ticked curve its lowest and highest cell as written
// ("HSV 28.5 … 32.1", one text where they agree), marked with the curve's colour; a curve
// with no number among them shows nothing. With mark A, the lines from A follow as above, to
// the column's record farthest from A, and the statistics take every record of the column
// and those between it and A: one span with the time span above.
std::vector<RulerLine> columnBoxLines(const RecordSource& records, const TickedCurves& ticked, std::int32_t first,
                                      std::int32_t last, std::optional<std::int32_t> markA);

// The text of mark A's own label: "A" and the record's time stamp, where it has one.
QString markLabelText(const RecordSource& records, std::int32_t markA);

// The difference of two cell values with its sign: "+145", "-0.2", "0". Rounded to the
// digits that the larger value carries reliably, so that 70.3 - 70.1 gives "+0.2"; where the
// larger value has more than 15 digits before the point, with a power of ten and no digit a
// double does not hold ("+1.23456789012346e+28"). A difference beyond the largest double is
// "+过大" or "-过大" (too large).
QString valueDifferenceText(double from, double to);

// The value box's lines as tab-separated text, for a report: a curve's or a difference's name,
// a tab, the rest; a line of time stamps as it stands. One line each, ending in a line end.
QString valueBoxTabText(const std::vector<RulerLine>& lines);
