#include "app/mainwindow.h"
#include "app/textlabel.h"
#include "export/chartpicture.h"

#include <QLineEdit>

// What the chart shows now, for a picture drawn without the screen: the last pass's curves,
// the labels as the window shows them, and a title with the file and the records in view.
ChartPicture MainWindow::chartPicture() const
{
    ChartPicture picture;
    const bool drawn = state.chartShown;
    if (drawn)
        picture.curves = m_surface.get();
    for (const TextLabel* label : scaleLabels)
        picture.scaleTexts << label->text();
    picture.rangeTop = rangeTopBox->text();
    picture.rangeBottom = rangeBottomBox->text();
    for (const TextLabel* label : timeLabels)
        picture.timeTexts << label->text();
    picture.legend = chartLegend(records(), tickedCurves());
    if (drawn)
        picture.title = chartTitle(state.OpenedFile, records(), state.ViewStart, viewScaleOf(state));
    return picture;
}
