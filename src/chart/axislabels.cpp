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

void Form1::UpdateTimeLabels()
{
    const QStringList texts = timeLabelTexts(records(), state.ViewStart, state.LabelStride);
    TextLabel* const labels[] = {Label14, Label16, Label18, Label20, Label22};
    for (int k = 0; k < 5; ++k)
        labels[k]->setCaption(texts[k]);
}

void Form1::blankTimeLabels()
{
    for (TextLabel* label : {Label14, Label16, Label18, Label20, Label22})
        label->setCaption(QString());
}
