#include "app/form1.h"

#include "model/rulergeometry.h"
#include "model/viewsteps.h"

#include <QPushButton>

void Form1::setForwardEnabled(bool enabled)
{
    Command2->setEnabled(enabled);
    Command7->setEnabled(enabled);
}

void Form1::setBackEnabled(bool enabled)
{
    Command3->setEnabled(enabled);
    Command8->setEnabled(enabled);
}

void Form1::ComputeLabelStride()
{
    state.LabelStride = labelStrideFor(viewScaleOf(state));
}

namespace {

// A pan: the view moves, the time labels follow, "<" and "<<" as the move says, then a pass.
// The forward commands recompute the label stride first, as they always have.
void pan(Form1& form, const ViewMove& move, bool strideFirst = false)
{
    form.state.ViewStart = move.viewStart;
    if (strideFirst)
        form.ComputeLabelStride();
    form.UpdateTimeLabels();
    if (move.back)
        form.setBackEnabled(*move.back);
    form.DrawCurves();
}

} // namespace

void Form1::Command2_Click()
{
    pan(*this, pannedForward(state.ViewStart, state.PageCount, 1, records().lastIndex()), true);
}

void Form1::Command7_Click()
{
    pan(*this, pannedForward(state.ViewStart, state.PageCount, 6, records().lastIndex()), true);
}

void Form1::Command3_Click() { pan(*this, steppedBack(state.ViewStart, state.PageCount)); }

void Form1::Command8_Click() { pan(*this, pannedBack(state.ViewStart, state.PageCount)); }

void Form1::panTo(std::int32_t start)
{
    pan(*this, pannedTo(start, state.ViewStart, state.PageCount, records().lastIndex()));
}

// Zoom out: records closer together, more of them in view. ViewStart stays, so the record
// at the left edge stays where it is. From XStep 1 on it goes on to the overview levels, and
// is switched off at the one that holds the whole recording.
void Form1::Command5_Click()
{
    const bool overview = state.XStep == NarrowestXStep || state.RecordsPerTwip > 1;
    setViewScale(state, zoomedOut(viewScaleOf(state)));
    if (overview ? holdsAll(viewScaleOf(state), records().recordCount()) : state.XStep == NarrowestXStep)
        Command5->setEnabled(false);
    ComputeLabelStride();
    UpdateTimeLabels();
    DrawCurves();
    if (state.XStep < WidestXStep && !Command6->isEnabled())
        Command6->setEnabled(true);
}

// Zoom in: records further apart, fewer of them in view; from the overview levels back to
// XStep 1 first.
void Form1::Command6_Click()
{
    setViewScale(state, zoomedIn(viewScaleOf(state)));
    if (state.XStep >= WidestXStep)
        Command6->setEnabled(false);
    ComputeLabelStride();
    UpdateTimeLabels();
    DrawCurves();
}

void Form1::zoomAround(double twipsX, bool in)
{
    QPushButton* button = in ? Command6 : Command5;
    if (!button->isEnabled())
        return;
    const std::int32_t last = records().lastIndex();
    const ViewScale scale = viewScaleOf(state);
    const std::int32_t anchor = ruler::nearestRecord(twipsX, state.ViewStart, scale.twipsPerRecord(), last);
    const ViewScale next = in ? zoomedIn(scale) : zoomedOut(scale);
    const ViewMove move = pannedTo(ruler::viewStartKeeping(anchor, twipsX, next.twipsPerRecord(), last), state.ViewStart,
                                   state.PageCount, last);
    state.ViewStart = move.viewStart;
    if (move.back)
        setBackEnabled(*move.back);
    button->click(); // the zoom itself, with its labels and pass, as the button does it
}

void Form1::showRecords(std::int32_t first, std::int32_t last)
{
    const ViewScale scale = scaleHoldingAll(last - first + 1);
    const ViewMove move = pannedTo(first, state.ViewStart, state.PageCount, records().lastIndex());
    state.ViewStart = move.viewStart;
    setViewScale(state, scale);
    ComputeLabelStride();
    UpdateTimeLabels();
    if (move.back)
        setBackEnabled(*move.back);
    // As the zoom buttons leave it at that level; the pass then sets zoom out from what it drew.
    Command5->setEnabled(scale.perTwip > 1 ? !holdsAll(scale, records().recordCount()) : scale.xStep > NarrowestXStep);
    Command6->setEnabled(scale.xStep < WidestXStep);
    DrawCurves();
}

void Form1::showWholeRecording()
{
    showRecords(0, std::max(records().recordCount() - 1, 0));
}

// "End": the last records at the level in use.
void Form1::showEnd()
{
    panTo(endViewStart(records().recordCount(), viewScaleOf(state)));
}
