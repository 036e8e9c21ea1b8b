#include "app/form1.h"

#include "model/showntext.h"
#include "app/textlabel.h"
#include "model/axisscale.h"
#include "platform/vbnumber.h"

#include <QLineEdit>
#include <algorithm>
#include <limits>

void Form1::DrawAxisScale()
{
    const QStringList texts = scaleLabelTexts(rangeValue(Text16->text()), rangeValue(Text17->text()));
    TextLabel* const labels[] = {Label1, Label2, Label3, Label4, Label5, Label6,
                                 Label7, Label8, Label9, Label10, Label11, Label12};
    for (int k = 0; k < 12; ++k)
        labels[k]->setCaption(texts[k]);
}

void Form1::UpdateTimeLabels()
{
    // Five labels, LabelStride records apart from ViewStart; an index past the recording
    // reads as empty text. A time stamp longer than any screen shows is cut (shownText).
    TextLabel* const labels[] = {Label14, Label16, Label18, Label20, Label22};
    for (int k = 0; k < 5; ++k) {
        const qint64 index = qint64(state.ViewStart) + qint64(k) * state.LabelStride;
        const auto record = std::int32_t(std::min<qint64>(index, std::numeric_limits<std::int32_t>::max()));
        labels[k]->setCaption(shownText(records().text(RecordSource::TimeColumn, record)));
    }
}
