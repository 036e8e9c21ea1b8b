#include "app/form1.h"

#include "app/textlabel.h"
#include "model/axisscale.h"
#include "model/viewtexts.h"
#include "platform/vbnumber.h"

#include <QLineEdit>

void Form1::DrawAxisScale()
{
    const QStringList texts = scaleLabelTexts(rangeValue(Text16->text()), rangeValue(Text17->text()));
    TextLabel* const labels[] = {Label1, Label2, Label3, Label4, Label5, Label6,
                                 Label7, Label8, Label9, Label10, Label11, Label12};
    for (int k = 0; k < 12; ++k)
        labels[k]->setCaption(texts[k]);
}

namespace {

// The five time labels from the left; a text missing from `texts` leaves its label blank.
void setTimeLabels(Form1& form, const QStringList& texts)
{
    TextLabel* const labels[] = {form.Label14, form.Label16, form.Label18, form.Label20, form.Label22};
    for (int k = 0; k < 5; ++k)
        labels[k]->setCaption(texts.value(k));
}

} // namespace

void Form1::UpdateTimeLabels()
{
    setTimeLabels(*this, timeLabelTexts(records(), state.ViewStart, state.LabelStride));
}

void Form1::blankTimeLabels()
{
    setTimeLabels(*this, {});
}
