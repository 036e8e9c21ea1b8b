#pragma once

#include "model/curveslots.h"

#include <QSize>
#include <QString>
#include <cstdint>
#include <optional>

// The values of the options of "lumaro --picture OUT FILE", read from their texts. Each
// reading gives nothing for a text it refuses.

// The kinds of picture file, told by the name's suffix in any case.
enum class PictureFormat { Png, Bmp, Jpeg, Svg, Pdf };
std::optional<PictureFormat> pictureFormatOfName(const QString& fileName);

// --range LOW:HIGH: the range boxes' texts, each a finite number of at most three
// characters, as the boxes hold them ("-60", "200", "2.5").
struct RangeTexts {
    QString low = QStringLiteral("-60");
    QString high = QStringLiteral("200");
    bool operator==(const RangeTexts&) const = default;
};
std::optional<RangeTexts> readRange(const QString& text);

// --records FIRST:LAST: record numbers counted from 1 (the first row under the header),
// FIRST at most LAST.
struct RecordSpan {
    std::int32_t first = 1;
    std::int32_t last = 1;
    bool operator==(const RecordSpan&) const = default;
};
std::optional<RecordSpan> readRecordSpan(const QString& text);

// --curves NAMES: curve names (HSV, HPV, TSV, TPV, any case) separated by commas, at least
// one; the curves ticked, in the order of the slots.
std::optional<TickedCurves> readCurveNames(const QString& text);

// --size WIDTHxHEIGHT: pixels, each 1 to MaxPictureSide.
inline constexpr int MaxPictureSide = 8000;
std::optional<QSize> readPictureSize(const QString& text);
