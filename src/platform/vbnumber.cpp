#include "platform/vbnumber.h"

#include "platform/hugepages.h"

#include <QLocale>
#include <QString>
#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <memory>
#include <string>

namespace {

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// &H / &O numbers: up to 16 bits they read as a signed 16-bit integer, up to 32 bits as a
// signed 32-bit integer (so "&HFFFF" is -1); more digits than that read as 0.
double prefixedWholeNumber(const std::string& digits, int base)
{
    std::uint64_t value = 0;
    for (char c : digits) {
        int digit;
        if (isDigit(c))
            digit = c - '0';
        else if (base == 16 && c >= 'a' && c <= 'f')
            digit = c - 'a' + 10;
        else if (base == 16 && c >= 'A' && c <= 'F')
            digit = c - 'A' + 10;
        else
            break;
        if (digit >= base)
            break;
        value = value * base + digit;
        if (value > 0xFFFFFFFFu)
            return 0.0;
    }
    if (value <= 0xFFFFu)
        return std::int16_t(std::uint16_t(value));
    return std::int32_t(std::uint32_t(value));
}

} // namespace

double rangeValue(QStringView text)
{
    // Only ASCII can form a number; the first other character ends it.
    std::string s;
    s.reserve(text.size());
    for (QChar ch : text) {
        const char16_t c = ch.unicode();
        if (c == u' ' || c == u'\t' || c == u'\n')
            continue;
        if (c >= 0x80)
            break;
        s.push_back(char(c));
    }

    if (s.size() >= 2 && s[0] == '&') {
        if (s[1] == 'H' || s[1] == 'h')
            return prefixedWholeNumber(s.substr(2), 16);
        if (s[1] == 'O' || s[1] == 'o')
            return prefixedWholeNumber(s.substr(2), 8);
        return 0.0;
    }

    // Longest prefix of the form [sign] digits [. digits] [exponent].
    std::size_t i = 0;
    const bool negative = i < s.size() && s[i] == '-';
    if (i < s.size() && (s[i] == '-' || s[i] == '+'))
        ++i;
    const std::size_t mantissa = i;
    std::size_t digits = 0;
    while (i < s.size() && isDigit(s[i]))
        ++i, ++digits;
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (i < s.size() && isDigit(s[i]))
            ++i, ++digits;
    }
    if (digits == 0)
        return 0.0;
    std::size_t end = i;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E' || s[i] == 'd' || s[i] == 'D')) {
        s[i] = 'e';
        std::size_t j = i + 1;
        if (j < s.size() && (s[j] == '-' || s[j] == '+'))
            ++j;
        if (j < s.size() && isDigit(s[j])) {
            while (j < s.size() && isDigit(s[j]))
                ++j;
            end = j;
        }
    }

    double value = 0.0;
    const auto [ptr, ec] = std::from_chars(s.data() + mantissa, s.data() + end, value);
    // A number too small for a double reads as 0, one too large as no number, so 0 as well.
    if (ec != std::errc() || !std::isfinite(value))
        return 0.0;
    return negative ? -value : value;
}

namespace {

// A double's correctly rounded value depends on at most 768 significant digits and on whether
// any digit after them is not 0, which a last digit 1 stands for: a decimal whose point and
// first significant digit lie in its first LongDecimalKept / 2 characters is read from its
// first LongDecimalKept.
constexpr qsizetype LongDecimalKept = 2048;

// The largest of c - '0' over the characters, in the characters' own unsigned type: at most 9
// when every one is a digit. Without a branch, so that the compiler reads many characters at a
// time: a cell may hold megabytes of digits.
template <typename Unit>
Unit largestDigitValue(const Unit* begin, const Unit* end)
{
    Unit largest = 0;
    for (; begin != end; ++begin)
        largest = std::max(largest, Unit(*begin - Unit('0')));
    return largest;
}

// The same, and whether any character is not '0', in one pass.
template <typename Unit>
Unit largestDigitValue(const Unit* begin, const Unit* end, bool& anyNotZero)
{
    Unit largest = 0, differing = 0;
    for (; begin != end; ++begin) {
        largest = std::max(largest, Unit(*begin - Unit('0')));
        differing |= Unit(*begin ^ Unit('0'));
    }
    anyNotZero = differing != 0;
    return largest;
}

template <typename Unit>
QString shortenedDecimal(const Unit* text, qsizetype size)
{
    if (size <= LongDecimalKept)
        return {};
    const qsizetype digits = text[0] == '-' || text[0] == '+';
    const Unit* const head = text + LongDecimalKept / 2;
    const Unit* const point = std::find(text + digits, head, Unit('.'));
    const Unit* const significant = std::find_if(text + digits, head,
                                                 [](Unit c) { return c >= Unit('1') && c <= Unit('9'); });
    bool sticky = false; // a digit after those kept is not 0
    if (point == head || significant == head || largestDigitValue(text + digits, point) > 9
        || largestDigitValue(point + 1, text + LongDecimalKept) > 9
        || largestDigitValue(text + LongDecimalKept, text + size, sticky) > 9)
        return {};
    QString kept(LongDecimalKept + sticky, Qt::Uninitialized);
    std::copy(text, text + LongDecimalKept, reinterpret_cast<char16_t*>(kept.data())); // ASCII: a unit a character
    if (sticky)
        kept[LongDecimalKept] = u'1';
    return kept;
}

} // namespace

QString shortenedLongDecimal(QStringView text)
{
    return shortenedDecimal(text.utf16(), text.size());
}

QString shortenedLongDecimal(QByteArrayView text)
{
    return shortenedDecimal(reinterpret_cast<const unsigned char*>(text.data()), text.size());
}

std::optional<double> cellValueInFull(QStringView text)
{
    QStringView trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    const QString shortened = shortenedLongDecimal(trimmed);
    if (!shortened.isEmpty())
        trimmed = shortened;

    // An ASCII text with "." as the decimal point, such as "1.5e2"; a long one (a cell may
    // hold megabytes of digits) in a buffer of its own, read in time linear in its length.
    std::array<char, 64> shortBuffer;
    std::unique_ptr<char[]> longBuffer;
    if (trimmed.size() > qsizetype(shortBuffer.size())) {
        longBuffer.reset(new char[std::size_t(trimmed.size())]);
        adviseHugePages(longBuffer.get(), std::size_t(trimmed.size()));
    }
    char* const buffer = longBuffer ? longBuffer.get() : shortBuffer.data();
    {
        qsizetype n = 0;
        bool ascii = true;
        for (QChar ch : trimmed) {
            if (ch.unicode() >= 0x80) {
                ascii = false;
                break;
            }
            buffer[n++] = char(ch.unicode());
        }
        if (ascii) {
            const char* begin = buffer;
            const char* end = begin + n;
            // A leading "+" is allowed, but not a second sign after it.
            if (*begin == '+' && n > 1 && begin[1] != '-' && begin[1] != '+')
                ++begin;
            double value = 0.0;
            const auto [ptr, ec] = std::from_chars(begin, end, value, std::chars_format::general);
            if (ptr == end) {
                if (ec == std::errc())
                    return std::isfinite(value) ? std::optional(value) : std::nullopt; // nan, inf
                if (ec == std::errc::result_out_of_range) {
                    // Beyond a double is no number; too small for one is 0: a negative
                    // exponent, or without one, no digit but 0 before the point.
                    const char* e = std::find_if(begin, end, [](char c) { return c == 'e' || c == 'E'; });
                    const char* digits = begin + (*begin == '-');
                    const bool underflow = e < end
                        ? e + 1 < end && e[1] == '-'
                        : std::all_of(digits, std::find(digits, end, '.'), [](char c) { return c == '0'; });
                    return underflow ? std::optional(0.0) : std::nullopt;
                }
            }
        }
    }

    bool ok = false;
    const double value = QLocale().toDouble(trimmed, &ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

QString formatOneDecimal(double value)
{
    if (!std::isfinite(value))
        return QString::number(value, 'f', 1);
    // "d.dddddddddddddde+xx": the 15 significant digits, from Qt's locale-free conversion.
    const QString scientific = QString::number(std::abs(value), 'e', 14);
    const qsizetype e = scientific.indexOf(u'e');
    QString digits = scientific.left(e);
    digits.remove(u'.');
    const int exponent = scientific.mid(e + 1).toInt();
    // The value in tenths is digits * 10^(exponent - 13): whole when that power is not
    // negative, else rounded at the first digit dropped.
    const int dropped = 13 - exponent;
    if (dropped <= 0) {
        digits += QString(-dropped, u'0');
    } else {
        if (digits.size() <= dropped)
            digits = QString(dropped + 1 - digits.size(), u'0') + digits; // keeps one digit to round
        const bool up = digits[digits.size() - dropped] >= u'5';
        digits.chop(dropped);
        for (qsizetype i = digits.size() - 1; up; --i) { // add one tenth, carrying
            if (i < 0) {
                digits.prepend(u'1');
                break;
            }
            const bool carry = digits[i] == u'9';
            digits[i] = carry ? u'0' : QChar(digits[i].unicode() + 1);
            if (!carry)
                break;
        }
    }
    while (digits.size() > 2 && digits.front() == u'0')
        digits.remove(0, 1);
    if (digits.size() < 2)
        digits.prepend(u'0');
    const QString text = digits.left(digits.size() - 1) + u'.' + digits.back();
    return value < 0 ? u'-' + text : text;
}
