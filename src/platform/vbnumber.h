#pragma once

#include <QStringView>
#include <cstdint>
#include <optional>

// Number conversions of the chart.

// The leading number of a range box text: blanks, tabs and line feeds are ignored wherever
// they stand; then an optional sign, digits, "." as the decimal point whatever the locale, and
// an optional exponent (E or D); &H and &O introduce a hexadecimal or octal whole number.
// Reading stops at the first character that cannot continue the number. A text that does not
// start with a number, or whose number does not fit a double, reads as 0.
double rangeValue(QStringView text);

// A record cell as a number: the whole text, surrounding spaces allowed, is a number with "."
// as the decimal point, or else a number in the user's locale. Anything else, including
// "nan", "inf" and numbers beyond the range of a double ("1e400"), is no number.
std::optional<double> cellValue(QStringView text);

// Rounds to the nearest integer, an exact half to the even one ("banker's rounding").
double roundHalfEven(double value);
