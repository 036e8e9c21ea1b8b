#pragma once

#include <QByteArrayView>
#include <QString>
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

namespace vbnumber_detail {
// The usual cell, such as "-12.5": at most 15 digits and no exponent. Its digits as an integer
// and the power of ten are both exact doubles, so one division gives the correctly rounded
// value. Inline, as a drawing pass converts some 80,000 of them.
template <typename Char>
inline bool plainDecimal(const Char* c, const Char* const end, double& result)
{
    static constexpr double powersOfTen[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                             1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    if (c == end)
        return false;
    const bool negative = *c == '-';
    if (negative || *c == '+')
        ++c;
    std::uint64_t digits = 0; // wraps harmlessly past 15 digits, which are refused
    int count = 0, fraction = 0;
    bool point = false;
    for (; c != end; ++c) {
        const unsigned digit = unsigned(*c) - unsigned('0');
        if (digit <= 9) {
            if (++count > 15)
                return false;
            digits = digits * 10 + digit;
            fraction += point;
        } else if (*c == '.' && !point) {
            point = true;
        } else {
            return false;
        }
    }
    if (count == 0)
        return false;
    const double value = double(digits) / powersOfTen[fraction];
    result = negative ? -value : value;
    return true;
}
inline bool plainDecimal(QStringView text, double& result)
{
    return plainDecimal(text.utf16(), text.utf16() + text.size(), result);
}
} // namespace vbnumber_detail

// A text of thousands of characters that is a decimal (an optional sign, digits and one point,
// the point and the first significant digit among its first thousand characters) cut to the
// characters that decide its double, for cellValue to read in the same time whatever its
// length; empty for any other text. The bytes of a cell are taken as ASCII: any other byte
// makes them no such decimal.
QString shortenedLongDecimal(QStringView text);
QString shortenedLongDecimal(QByteArrayView text);

// cellValue for the texts that are not plain decimals.
std::optional<double> cellValueInFull(QStringView text);

// A record cell as a number: the whole text, surrounding spaces allowed, is a number with "."
// as the decimal point, or else a number in the user's locale. Anything else, including
// "nan", "inf" and numbers beyond the range of a double ("1e400"), is no number.
inline std::optional<double> cellValue(QStringView text)
{
    if (text.isEmpty())
        return std::nullopt;
    if (double value; vbnumber_detail::plainDecimal(text, value))
        return value;
    return cellValueInFull(text);
}

// A number with the classic format pattern "0.0": the value's decimal form of 15 significant
// digits, rounded to one decimal place with halves away from zero; at least one digit before
// the point. A negative value that rounds to zero keeps its sign ("-0.0").
QString formatOneDecimal(double value);

// Rounds to the nearest integer, an exact half to the even one ("banker's rounding").
inline double roundHalfEven(double value)
{
    // Adding and taking away 1.5 * 2^52 leaves no fraction bits, and the addition rounds to
    // nearest, ties to even (the default rounding of IEEE doubles). Beyond 2^51 every double
    // is whole already; NaN stays NaN.
    constexpr double shifter = 6755399441055744.0;
    const double rounded = (value + shifter) - shifter; // not folded: IEEE addition is not associative
    return value < 2251799813685248.0 && value > -2251799813685248.0 ? rounded : value;
}
