#pragma once

#include "model/curveslots.h"
#include "model/viewsteps.h"

#include <QString>
#include <cstdint>
#include <optional>

class RecordSource;

// Fitting the vertical range to the data: the texts for the two range boxes, which hold at
// most three characters ("-60", "200", "6.2", ".25", "-.5").

struct RangeTexts {
    QString min, max;

    bool operator==(const RangeTexts&) const = default;
};

// The tightest texts of at most three characters that hold low .. high: the largest number
// such a text can say at or below low, the smallest at or above high. Values below -99 or
// above 999, which no three characters hold, are clipped to those. Where both come out the
// same (a flat curve, a single record) each steps out to its neighbour, so that the range is
// not empty and the line stands inside it. Nothing for NaN.
std::optional<RangeTexts> fittedRange(double low, double high);

// The lowest and highest value of the ticked curves over the records in view; nothing where
// no ticked curve has a number there.
std::optional<std::pair<double, double>> valuesInView(const RecordSource& records, const TickedCurves& ticked,
                                                      std::int32_t viewStart, ViewScale scale);
