#include "app/form1.h"

#include "model/recordcolumn.h"
#include "model/viewsteps.h"

#include <QPushButton>
#include <algorithm>

namespace {

// The last index of the record store. The forward commands stop there: beyond it the store
// holds nothing, and the time labels and the pass index records from ViewStart on.
constexpr std::int64_t LastRecordIndex = RecordColumn::Size - 1;

std::int32_t movedForward(std::int32_t viewStart, std::int64_t records)
{
    return static_cast<std::int32_t>(std::min(viewStart + records, LastRecordIndex));
}

} // namespace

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

// ">" and ">>": steps forward (a step is PageCount records, from the last pass).
static void panForward(Form1& form, std::int64_t steps)
{
    ChartState& state = form.state;
    state.ViewStart = movedForward(state.ViewStart, steps * state.PageCount);
    form.ComputeLabelStride();
    form.UpdateTimeLabels();
    if (state.ViewStart > 0)
        form.setBackEnabled(true);
    form.DrawCurves();
}

void Form1::Command2_Click() { panForward(*this, 1); }

void Form1::panTo(std::int32_t start)
{
    start = std::int32_t(std::clamp<std::int64_t>(start, 0, LastRecordIndex));
    const bool onwards = start > state.ViewStart;
    state.ViewStart = start;
    UpdateTimeLabels();
    if (onwards && state.ViewStart > 0)
        setBackEnabled(true);
    else if (!onwards && state.ViewStart < state.PageCount)
        setBackEnabled(false);
    DrawCurves();
}
void Form1::Command7_Click() { panForward(*this, 6); }

// "<": one step back. Kept as the original behaves: only when a whole step fits before the
// window; "<<" is the way to the first record.
void Form1::Command3_Click()
{
    if (state.ViewStart >= state.PageCount)
        state.ViewStart -= state.PageCount;
    UpdateTimeLabels();
    if (state.ViewStart < state.PageCount)
        setBackEnabled(false);
    DrawCurves();
}

// "<<": six steps back, stopping at the first record.
void Form1::Command8_Click()
{
    state.ViewStart = static_cast<std::int32_t>(std::max<std::int64_t>(state.ViewStart - 6 * std::int64_t(state.PageCount), 0));
    UpdateTimeLabels();
    if (state.ViewStart < state.PageCount)
        setBackEnabled(false);
    DrawCurves();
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
