#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>

// Texts of the vertical scale. The curve area is 13 bands of 720 twips high; label k
// (1 .. 12) stands on the grid line 720 * k twips below the top edge, which stands for max.

// The value distance between neighbouring grid lines in tenths of a value unit,
// (max - min) / 13 rounded half to even. Kept within +-2^50 so that step * 12 stays exact.
std::int64_t scaleStepTenths(double min, double max);

// A value with the classic pattern "0.0" (formatOneDecimal), cut to its first five
// characters. Kept on purpose: "-100.0" shows as "-100.", as the scale of every saved picture
// in users' reports reads.
QString scaleLabelText(double value);

// The twelve label texts from the top (label 1) down: max - step * k / 10.
QStringList scaleLabelTexts(double min, double max);
