/*
 * Reads the texts of the picture command's options into values, giving nothing for any text it
 * refuses. The two pair options, records and size, split their text with twoParts at one separator
 * and read each side with digits; each reading then checks its own range.
 */
#include "export/pictureoptions.h"

#include <QFileInfo>
#include <QLocale>
#include <QStringList>
#include <cmath>
#include <limits>

namespace {

// "A:B" with one colon and text on both sides.
std::optional<std::pair<QString, QString>> twoParts(const QString& text, QChar separator)
{
    const QStringList parts = text.split(separator);
    // Exactly two parts: "1:5:9" splits into three and ":5" leaves the first empty, so both are
    // refused.
    if (parts.size() != 2 || parts[0].isEmpty() || parts[1].isEmpty())
        return std::nullopt;
    return std::pair{parts[0], parts[1]};
}

// A whole number written with digits alone.
std::optional<qint64> digits(const QString& text)
{
    // At most ten digits, so toLongLong never overflows qint64; callers check the narrower bounds
    // themselves.
    if (text.isEmpty() || text.size() > 10)
        return std::nullopt;
    for (const QChar c : text)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
    return text.toLongLong();
}

} // namespace

std::optional<PictureFormat> pictureFormatOfName(const QString& fileName)
{
    // The suffix after the last dot, so "run.tar.PNG" is a PNG and a name with no dot gives
    // nothing.
    const QString suffix = QFileInfo(fileName).suffix().toLower();
    if (suffix == QLatin1String("png"))
        return PictureFormat::Png;
    if (suffix == QLatin1String("bmp"))
        return PictureFormat::Bmp;
    if (suffix == QLatin1String("jpg") || suffix == QLatin1String("jpeg"))
        return PictureFormat::Jpeg;
    if (suffix == QLatin1String("svg"))
        return PictureFormat::Svg;
    if (suffix == QLatin1String("pdf"))
        return PictureFormat::Pdf;
    return std::nullopt;
}

std::optional<RangeTexts> readRange(const QString& text)
{
    const auto parts = twoParts(text, QLatin1Char(':'));
    if (!parts)
        return std::nullopt;
    for (const QString& value : {parts->first, parts->second}) {
        // The C locale reads "nan" and "inf" too: no range to draw a scale for.
        bool number = false;
        const double read = QLocale::c().toDouble(value, &number);
        // The length limit refuses "1000" or "-2.55" even though both are finite numbers.
        if (!number || !std::isfinite(read) || value.size() > 3)
            return std::nullopt;
    }
    return RangeTexts{parts->first, parts->second};
}

std::optional<RecordSpan> readRecordSpan(const QString& text)
{
    const auto parts = twoParts(text, QLatin1Char(':'));
    if (!parts)
        return std::nullopt;
    const auto first = digits(parts->first);
    const auto last = digits(parts->second);
    constexpr qint64 Most = std::numeric_limits<std::int32_t>::max();
    // "0:5" fails the first-at-least-1 rule, "5:3" fails the ordering, and "1:3000000000" passes
    // digits but exceeds the int32 bound.
    if (!first || !last || *first < 1 || *first > *last || *last > Most)
        return std::nullopt;
    return RecordSpan{std::int32_t(*first), std::int32_t(*last)};
}

std::optional<TickedCurves> readCurveNames(const QString& text)
{
    TickedCurves ticked{};
    const QStringList names = text.split(QLatin1Char(','));
    for (const QString& name : names) {
        bool known = false;
        for (std::size_t slot = 0; slot < CurveSlots.size(); ++slot) {
            if (name.compare(QLatin1String(CurveSlots[slot].name), Qt::CaseInsensitive) == 0) {
                ticked[slot] = known = true;
                break;
            }
        }
        // An empty name is unknown too, so "" and "HSV,,TPV" are refused; a repeated name just
        // ticks its slot again.
        if (!known)
            return std::nullopt;
    }
    return ticked;
}

std::optional<QSize> readPictureSize(const QString& text)
{
    // Lowering first lets "800X600" split at the same separator as "800x600".
    const auto parts = twoParts(text.toLower(), QLatin1Char('x'));
    if (!parts)
        return std::nullopt;
    const auto width = digits(parts->first);
    const auto height = digits(parts->second);
    if (!width || !height || *width < 1 || *height < 1 || *width > MaxPictureSide || *height > MaxPictureSide)
        return std::nullopt;
    return QSize(int(*width), int(*height));
}
