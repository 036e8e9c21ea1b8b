#pragma once

#include "model/viewsteps.h"

#include <QStringList>
#include <cstdint>

class RecordSource;

// The texts the window writes around the chart for a view, from the record source.

// The five time labels: the time stamps LabelStride records apart from the view's first
// record, each cut as a label shows it (shownText). An index past the recording reads as
// empty text.
QStringList timeLabelTexts(const RecordSource& records, std::int32_t viewStart, std::int32_t labelStride);

// The last record in view (an index): as far as the scale reaches, within the recording.
std::int32_t lastRecordInView(const RecordSource& records, std::int32_t viewStart, ViewScale scale);
