#include "app/form1.h"
#include "app/textlabel.h"
#include "export/chartpicture.h"

#include <QLineEdit>

// What the chart shows now, for a picture drawn without the screen: the last pass's curves,
// the labels as the window shows them, and a title with the file and the records in view.
ChartPicture Form1::chartPicture() const
{
    ChartPicture picture;
    const bool drawn = state.DDFF != False;
    if (drawn)
        picture.curves = m_surface.get();
    for (const TextLabel* label : {Label1, Label2, Label3, Label4, Label5, Label6, Label7, Label8, Label9, Label10,
                                   Label11, Label12})
        picture.scaleTexts << label->text();
    picture.rangeTop = Text17->text();
    picture.rangeBottom = Text16->text();
    for (const TextLabel* label : {Label14, Label16, Label18, Label20, Label22})
        picture.timeTexts << label->text();
    picture.legend = chartLegend(records(), tickedCurves());
    if (drawn)
        picture.title = chartTitle(state.OpenedFile, records(), state.ViewStart, viewScaleOf(state));
    return picture;
}
