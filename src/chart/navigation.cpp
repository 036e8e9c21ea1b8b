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
    state.LabelStride = labelStrideFor(state.XStep);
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
// at the left edge stays where it is.
void Form1::Command5_Click()
{
    state.XStep = zoomedOut(state.XStep);
    if (state.XStep == NarrowestXStep)
        Command5->setEnabled(false);
    ComputeLabelStride();
    UpdateTimeLabels();
    DrawCurves();
    if (state.XStep < WidestXStep && !Command6->isEnabled())
        Command6->setEnabled(true);
}

// Zoom in: records further apart, fewer of them in view.
void Form1::Command6_Click()
{
    state.XStep = zoomedIn(state.XStep);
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
    const std::int32_t anchor = ruler::nearestRecord(twipsX, state.ViewStart, state.XStep, last);
    const std::int16_t next = in ? zoomedIn(state.XStep) : zoomedOut(state.XStep);
    const ViewMove move = pannedTo(ruler::viewStartKeeping(anchor, twipsX, next, last), state.ViewStart, state.PageCount, last);
    state.ViewStart = move.viewStart;
    if (move.back)
        setBackEnabled(*move.back);
    button->click(); // the zoom itself, with its labels and pass, as the button does it
}
