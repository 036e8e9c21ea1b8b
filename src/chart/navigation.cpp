/*
 * Turns the navigation buttons, and the same moves from other input, into new view starts and
 * scales in the chart state, followed by new time labels and a drawing pass. Each move computes a
 * ViewMove or ViewScale from the current state, writes it back along with the actions it implies,
 * then redraws. The chart's passEnded signal brings the buttons in line with those actions after
 * every pass. zoomAround and the span commands reuse pan, panTo and the zoom methods, so each
 * input redraws in the same order as its button.
 */
#include "chart/navigation.h"

#include "chart/chartview.h"
#include "model/chartstate.h"
#include "model/openedrecording.h"
#include "model/rulergeometry.h"
#include "model/viewsteps.h"

#include <QPushButton>

// Parented to the chart, so it is deleted along with it.
Navigation::Navigation(ChartState& state, const OpenedRecording& recording, ChartView& chart,
                       const NavigationControls& controls)
    : QObject(&chart), m_state(state), m_recording(recording), m_chart(chart), m_controls(controls)
{
    // The buttons follow m_state.actions only when a pass ends, not at each change made during a
    // move.
    connect(&chart, &ChartView::passEnded, this, &Navigation::showActions);
    const auto act = [this](QPushButton* button, void (Navigation::*move)()) {
        connect(button, &QPushButton::clicked, this, move);
    };
    act(controls.forwardButton, &Navigation::stepForward);
    act(controls.backButton, &Navigation::stepBack);
    act(controls.leapForwardButton, &Navigation::leapForward);
    act(controls.leapBackButton, &Navigation::leapBack);
    act(controls.zoomOutButton, &Navigation::zoomOut);
    act(controls.zoomInButton, &Navigation::zoomIn);
}

void Navigation::showActions()
{
    const NavigationActions& actions = m_state.actions;
    m_controls.forwardButton->setEnabled(actions.forward);
    // The leaps share the flag of their single step, so a step and a leap in one direction are
    // always enabled together.
    m_controls.leapForwardButton->setEnabled(actions.forward);
    m_controls.backButton->setEnabled(actions.back);
    m_controls.leapBackButton->setEnabled(actions.back);
    m_controls.zoomInButton->setEnabled(actions.zoomIn);
    m_controls.zoomOutButton->setEnabled(actions.zoomOut);
    for (QWidget* control : m_controls.recordingControls)
        control->setEnabled(actions.recording);
}

// A pan: the view moves, the time labels follow, "<" and "<<" as the move says, then a pass.
// The forward commands recompute the label stride first, as they always have.
void Navigation::pan(const ViewMove& move, bool strideFirst)
{
    m_state.ViewStart = move.viewStart;
    if (strideFirst)
        m_chart.computeLabelStride();
    m_chart.updateTimeLabels();
    // A move that says nothing about going back leaves the back action as it was.
    if (move.back)
        m_state.actions.back = *move.back;
    m_chart.drawCurves();
}

void Navigation::stepForward()
{
    // The third argument is the number of steps: one here, six for the leap.
    pan(pannedForward(m_state.ViewStart, m_state.PageCount, 1, m_recording.records().lastIndex()), true);
}

void Navigation::leapForward()
{
    pan(pannedForward(m_state.ViewStart, m_state.PageCount, 6, m_recording.records().lastIndex()), true);
}

void Navigation::stepBack()
{
    pan(steppedBack(m_state.ViewStart, m_state.PageCount));
}

void Navigation::leapBack()
{
    pan(pannedBack(m_state.ViewStart, m_state.PageCount));
}

void Navigation::panTo(std::int32_t start)
{
    pan(pannedTo(start, m_state.ViewStart, m_state.PageCount, m_recording.records().lastIndex()));
}

// Zoom out: records closer together, more of them in view. ViewStart stays, so the record
// at the left edge stays where it is.
void Navigation::zoomOut()
{
    // Read before setViewScale changes XStep and RecordsPerTwip: it says whether the zoom starts
    // from the narrowest step or from an overview level.
    const bool overview = m_state.XStep == NarrowestXStep || m_state.RecordsPerTwip > 1;
    setViewScale(m_state, zoomedOut(viewScaleOf(m_state)));
    m_state.actions.zoomedOutTo(viewScaleOf(m_state), overview, m_recording.records().recordCount());
    m_chart.computeLabelStride();
    m_chart.updateTimeLabels();
    m_chart.drawCurves();
}

// Zoom in: records further apart, fewer of them in view; from the overview levels back to
// XStep 1 first.
void Navigation::zoomIn()
{
    setViewScale(m_state, zoomedIn(viewScaleOf(m_state)));
    m_state.actions.zoomedInTo(viewScaleOf(m_state));
    m_chart.computeLabelStride();
    m_chart.updateTimeLabels();
    m_chart.drawCurves();
}

void Navigation::zoomAround(double twipsX, bool in)
{
    // These are the same flags that enable the buttons, so a wheel turn past the last level does
    // nothing.
    if (!(in ? m_state.actions.zoomIn : m_state.actions.zoomOut))
        return;
    const std::int32_t last = m_recording.records().lastIndex();
    const ViewScale scale = viewScaleOf(m_state);
    // The anchor is found at the current scale; the view start is then chosen so that, at the next
    // scale, the anchor lands at the same twipsX.
    const std::int32_t anchor = ruler::nearestRecord(twipsX, m_state.ViewStart, scale.twipsPerRecord(), last);
    const ViewScale next = in ? zoomedIn(scale) : zoomedOut(scale);
    const ViewMove move = pannedTo(ruler::viewStartKeeping(anchor, twipsX, next.twipsPerRecord(), last),
                                   m_state.ViewStart, m_state.PageCount, last);
    m_state.ViewStart = move.viewStart;
    if (move.back)
        m_state.actions.back = *move.back;
    in ? zoomIn() : zoomOut(); // the zoom itself, with its labels and pass, as the button does it
}

void Navigation::showRecords(std::int32_t first, std::int32_t last)
{
    // The count is last - first + 1; for example, 0 .. 99 gives 100.
    const ViewScale scale = scaleHoldingAll(last - first + 1);
    const ViewMove move = pannedTo(first, m_state.ViewStart, m_state.PageCount, m_recording.records().lastIndex());
    m_state.ViewStart = move.viewStart;
    setViewScale(m_state, scale);
    m_chart.computeLabelStride();
    m_chart.updateTimeLabels();
    if (move.back)
        m_state.actions.back = *move.back;
    // Once the labels and the back action are set, the remaining actions follow from the new scale
    // and the recording's size.
    m_state.actions.spanShownAt(scale, m_recording.records().recordCount());
    m_chart.drawCurves();
}

void Navigation::showWholeRecording()
{
    // With no records, max keeps the span at 0 .. 0 rather than 0 .. -1.
    showRecords(0, std::max(m_recording.records().recordCount() - 1, 0));
}

void Navigation::showEnd()
{
    // panTo holds the start to the recording, as it does for a drag.
    panTo(endViewStart(m_recording.records().recordCount(), viewScaleOf(m_state)));
}
