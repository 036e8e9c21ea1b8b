#pragma once

#include <QString>
#include <QStringView>
#include <cstdint>
#include <optional>

// Time stamps of column A read as wall-clock times, and the text of the time between two.

// A time stamp as a count of milliseconds on one scale (days since the start of the Julian
// calendar), so that two of them subtract to the time between them. Local wall-clock time:
// the recordings carry no time zone.
struct TimeStamp {
    std::int64_t msecs = 0;
    bool hasFraction = false; // the text gave parts of a second
};

// Reads the time stamps of real exports: a date as year-month-day with "-" or "/" and one
// or two digits for month and day, then blanks (or "T"), then hours:minutes with optional
// :seconds and an optional fraction of a second after "." or ",". Surrounding blanks are
// allowed. Examples: "2022-7-7 2:12:16", "2024/2/26 0:00", "2023-03-29 00:12:49.125".
// Anything else, or a date or time that does not exist, is no time stamp.
std::optional<TimeStamp> parseTimeStamp(QStringView text);

// The time from a to b with its sign, as hours:minutes:seconds with the hours unbounded,
// and milliseconds when asked: "+0:01:05", "-26:00:00", "+0:00:00.250"; no sign for none.
QString timeDifferenceText(std::int64_t msecs, bool withMilliseconds);

// A time stamp with the minutes and seconds of its first clock "h:m:s" written with two
// digits each, the rest as written: "2024-2-26 3:10:4" becomes "2024-2-26 3:10:04". A text
// without such a clock stays as it is.
QString withTwoDigitMinutesAndSeconds(QStringView stamp);
