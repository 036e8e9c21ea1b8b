/*
 * Parses column A time stamps by hand into milliseconds on one scale of days, writes the signed
 * time between two stamps, and pads clock digits for display. parseTimeStamp reads left to right
 * with digitsAt and skip, which advance a shared position. The first mismatch fails the whole
 * parse.
 */
#include "model/timestamps.h"

#include <QDate>
#include <QRegularExpression>

namespace {

// Reads minDigits .. maxDigits decimal digits at text[pos], advancing pos.
std::optional<int> digitsAt(QStringView text, qsizetype& pos, int minDigits, int maxDigits)
{
    int value = 0, count = 0;
    // Reading stops after maxDigits, so in "20240-1-1" the year is 2024 and the 0 left over then
    // fails the separator check.
    while (pos < text.size() && count < maxDigits && text[pos] >= u'0' && text[pos] <= u'9') {
        value = value * 10 + (text[pos].unicode() - u'0');
        ++pos;
        ++count;
    }
    if (count < minDigits)
        return std::nullopt;
    return value;
}

bool skip(QStringView text, qsizetype& pos, char16_t c)
{
    if (pos < text.size() && text[pos] == c) {
        ++pos;
        return true;
    }
    return false;
}

bool isBlank(QChar c)
{
    return c == u' ' || c == u'\t';
}

constexpr std::int64_t MsecsPerDay = 86'400'000;

} // namespace

std::optional<TimeStamp> parseTimeStamp(QStringView text)
{
    text = text.trimmed();
    qsizetype pos = 0;

    const auto year = digitsAt(text, pos, 4, 4);
    if (!year || pos >= text.size() || (text[pos] != u'-' && text[pos] != u'/'))
        return std::nullopt;
    // The separator found after the year must recur between month and day, so "2024-2/26" is
    // rejected.
    const char16_t dateSeparator = text[pos++].unicode();
    const auto month = digitsAt(text, pos, 1, 2);
    if (!month || !skip(text, pos, dateSeparator))
        return std::nullopt;
    const auto day = digitsAt(text, pos, 1, 2);
    if (!day)
        return std::nullopt;

    const qsizetype dateEnd = pos;
    if (!skip(text, pos, u'T'))
        while (pos < text.size() && isBlank(text[pos]))
            ++pos;
    // Neither a T nor a blank followed the day, as in "2024-2-2612:00", where the day reads "26"
    // and the clock follows at once.
    if (pos == dateEnd)
        return std::nullopt;

    const auto hour = digitsAt(text, pos, 1, 2);
    if (!hour || !skip(text, pos, u':'))
        return std::nullopt;
    const auto minute = digitsAt(text, pos, 1, 2);
    if (!minute)
        return std::nullopt;
    int second = 0, msec = 0;
    bool hasFraction = false;
    if (skip(text, pos, u':')) {
        const auto s = digitsAt(text, pos, 1, 2);
        if (!s)
            return std::nullopt;
        second = *s;
        if (skip(text, pos, u'.') || skip(text, pos, u',')) {
            // Milliseconds from the first three digits; further digits are finer than that.
            const qsizetype start = pos;
            const auto fraction = digitsAt(text, pos, 1, 3);
            if (!fraction)
                return std::nullopt;
            msec = *fraction;
            // Short fractions are scaled up to milliseconds: ".2" gives 200 and ".25" gives 250.
            // Digits past the third are skipped without rounding, so ".1259" gives 125.
            for (qsizetype n = pos - start; n < 3; ++n)
                msec *= 10;
            while (pos < text.size() && text[pos] >= u'0' && text[pos] <= u'9')
                ++pos;
            hasFraction = true;
        }
    }
    if (pos != text.size())
        return std::nullopt;

    const QDate date(*year, *month, *day);
    // QDate rejects days that do not exist, such as 2023-2-29; hour 24 is rejected as well.
    if (!date.isValid() || *hour > 23 || *minute > 59 || second > 59)
        return std::nullopt;
    const std::int64_t time = ((std::int64_t(*hour) * 60 + *minute) * 60 + second) * 1000 + msec;
    // The day number times MsecsPerDay plus the time of day lets stamps on different dates
    // subtract directly: 23:59:00 and 00:01:00 of the next day differ by 120000.
    return TimeStamp{date.toJulianDay() * MsecsPerDay + time, hasFraction};
}

QString timeDifferenceText(std::int64_t msecs, bool withMilliseconds)
{
    const QString sign = msecs > 0 ? QStringLiteral("+") : msecs < 0 ? QStringLiteral("-") : QString();
    std::int64_t rest = msecs < 0 ? -msecs : msecs;
    const std::int64_t ms = rest % 1000;
    rest /= 1000;
    // For 93600000 ms this gives 93600 seconds, so 0 seconds, 0 minutes and 26 hours, written
    // "26:00:00".
    const std::int64_t seconds = rest % 60, minutes = rest / 60 % 60, hours = rest / 3600;
    QString text = sign
        + QStringLiteral("%1:%2:%3")
              .arg(hours)
              .arg(minutes, 2, 10, QLatin1Char('0'))
              .arg(seconds, 2, 10, QLatin1Char('0'));
    if (withMilliseconds)
        text += QStringLiteral(".%1").arg(ms, 3, 10, QLatin1Char('0'));
    return text;
}

QString withTwoDigitMinutesAndSeconds(QStringView stamp)
{
    // Not inside a longer run of digits and colons: "12:3:4:5" is no clock.
    static const QRegularExpression clock(QStringLiteral("(?<![\\d:])(\\d{1,2}):(\\d{1,2}):(\\d{1,2})(?![\\d:])"));
    const QRegularExpressionMatch match = clock.match(stamp);
    if (!match.hasMatch())
        return stamp.toString();
    const auto twoDigits = [](QStringView digits) {
        return digits.size() == 1 ? u'0' + digits.toString() : digits.toString();
    };
    // Only minutes and seconds are rebuilt. The text before the minutes, the hour included, and
    // the text after the seconds are copied as written.
    return stamp.first(match.capturedStart(2)).toString() + twoDigits(match.capturedView(2)) + u':'
        + twoDigits(match.capturedView(3)) + stamp.sliced(match.capturedEnd(3)).toString();
}
