#include "app/form1.h"
#include "app/textlabel.h"
#include "export/chartpicture.h"
#include "model/curveslots.h"
#include "model/showntext.h"
#include "model/viewsteps.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QLineEdit>
#include <algorithm>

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
    const TickedCurves ticked = tickedCurves();
    for (std::size_t slot = 0; slot < CurveSlots.size(); ++slot)
        if (ticked[slot])
            picture.legend.push_back({records().curveName(slot), QColor::fromRgb(CurveSlots[slot].colour)});
    if (drawn) {
        // The last record in view (records): as far as the scale reaches, within the recording.
        const RecordSource& source = records();
        const std::int64_t reach = std::int64_t(state.ViewStart) + viewScaleOf(state).recordsAfterFirst();
        const auto last = std::int32_t(std::clamp<std::int64_t>(reach, state.ViewStart,
                                                                std::max(source.recordCount() - 1, state.ViewStart)));
        picture.title = chartTitle(QFileInfo(state.OpenedFile).fileName(),
                                   shownText(source.text(RecordSource::TimeColumn, state.ViewStart)),
                                   shownText(source.text(RecordSource::TimeColumn, last)));
    }
    return picture;
}
