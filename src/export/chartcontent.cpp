#include "export/chartexports.h"

#include "chart/chartview.h"
#include "export/chartpicture.h"
#include "model/chartstate.h"
#include "model/openedrecording.h"
#include "widgets/textlabel.h"

#include <QLineEdit>

// What the chart shows now, for a picture drawn without the screen: the last pass's curves,
// the labels as the window shows them, and a title with the file and the records in view.
ChartPicture ChartExports::chartPicture() const
{
    ChartPicture picture;
    const bool drawn = m_state.chartShown;
    if (drawn)
        picture.curves = &m_chart.surface();
    for (const TextLabel* label : m_chart.controls().scaleLabels)
        picture.scaleTexts << label->text();
    picture.rangeTop = m_chart.controls().rangeTopBox->text();
    picture.rangeBottom = m_chart.controls().rangeBottomBox->text();
    for (const TextLabel* label : m_chart.controls().timeLabels)
        picture.timeTexts << label->text();
    picture.legend = chartLegend(m_recording.records(), m_chart.tickedCurves());
    if (drawn)
        picture.title = chartTitle(m_state.OpenedFile, m_recording.records(), m_state.ViewStart, viewScaleOf(m_state));
    return picture;
}
