/*
 * Takes the texts around the chart from a RecordSource: the five time labels for a view start and
 * stride, and the index of the last record a scale reaches.
 */
#include "model/viewtexts.h"

#include "model/recordsource.h"
#include "model/showntext.h"

#include <algorithm>
#include <limits>

QStringList timeLabelTexts(const RecordSource& records, std::int32_t viewStart, std::int32_t labelStride)
{
    QStringList texts;
    for (int k = 0; k < 5; ++k) {
        const qint64 index = qint64(viewStart) + qint64(k) * labelStride;
        const auto record = std::int32_t(std::min<qint64>(index, std::numeric_limits<std::int32_t>::max()));
        texts << shownText(records.text(RecordSource::TimeColumn, record));
    }
    return texts;
}

std::int32_t lastRecordInView(const RecordSource& records, std::int32_t viewStart, ViewScale scale)
{
    const std::int64_t reach = std::int64_t(viewStart) + scale.recordsAfterFirst();
    // The upper bound is never below viewStart, so the clamp stays valid for an empty recording
    // and gives viewStart there.
    return std::int32_t(std::clamp<std::int64_t>(reach, viewStart, std::max(records.recordCount() - 1, viewStart)));
}
