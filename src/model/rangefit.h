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

// The texts that show low .. high whole: every value lies at least 45 twips (3 pixels at the
// designed size) inside the curve area, below the top edge that stands for max and above the
// bottom edge that stands for min. Where three characters allow, the twelve scale labels are
// round: the label step (max - min) / 13 is 1, 2 or 5 x 10^n (at least 0.1, as the labels
// show one decimal) and max a multiple of it; of those, the smallest step that fits, placed
// so that the middle of the range comes nearest the middle of the values (the lower one where
// two are as near). Where no round range fits, the narrowest texts that keep the margin, the
// most central of equally narrow ones. Values below -99 or above 999, which no three
// characters hold, are clipped to those, and a side at -99 or 999 keeps what margin is left.
// The range is never empty. Nothing for NaN.
std::optional<RangeTexts> fittedRange(double low, double high);

// The lowest and highest value of the ticked curves over the records in view; nothing where
// no ticked curve has a number there.
std::optional<std::pair<double, double>> valuesInView(const RecordSource& records, const TickedCurves& ticked,
                                                      std::int32_t viewStart, ViewScale scale);
