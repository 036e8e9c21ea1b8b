#include "app/mainwindow.h"

#include "model/rulergeometry.h"
#include "model/viewsteps.h"

#include <QPushButton>

void MainWindow::setForwardEnabled(bool enabled)
{
    forwardButton->setEnabled(enabled);
    leapForwardButton->setEnabled(enabled);
}

void MainWindow::setBackEnabled(bool enabled)
{
    backButton->setEnabled(enabled);
    leapBackButton->setEnabled(enabled);
}

void MainWindow::computeLabelStride()
{
    state.LabelStride = labelStrideFor(viewScaleOf(state));
}

namespace {

// A pan: the view moves, the time labels follow, "<" and "<<" as the move says, then a pass.
// The forward commands recompute the label stride first, as they always have.
void pan(MainWindow& form, const ViewMove& move, bool strideFirst = false)
{
    form.state.ViewStart = move.viewStart;
    if (strideFirst)
        form.computeLabelStride();
    form.updateTimeLabels();
    if (move.back)
        form.setBackEnabled(*move.back);
    form.drawCurves();
}

} // namespace

void MainWindow::stepForward()
{
    pan(*this, pannedForward(state.ViewStart, state.PageCount, 1, records().lastIndex()), true);
}

void MainWindow::leapForward()
{
    pan(*this, pannedForward(state.ViewStart, state.PageCount, 6, records().lastIndex()), true);
}

void MainWindow::stepBack() { pan(*this, steppedBack(state.ViewStart, state.PageCount)); }

void MainWindow::leapBack() { pan(*this, pannedBack(state.ViewStart, state.PageCount)); }

void MainWindow::panTo(std::int32_t start)
{
    pan(*this, pannedTo(start, state.ViewStart, state.PageCount, records().lastIndex()));
}

// Zoom out: records closer together, more of them in view. ViewStart stays, so the record
// at the left edge stays where it is. From XStep 1 on it goes on to the overview levels, and
// is switched off at the one that holds the whole recording.
void MainWindow::zoomOut()
{
    const bool overview = state.XStep == NarrowestXStep || state.RecordsPerTwip > 1;
    setViewScale(state, zoomedOut(viewScaleOf(state)));
    if (overview ? holdsAll(viewScaleOf(state), records().recordCount()) : state.XStep == NarrowestXStep)
        zoomOutButton->setEnabled(false);
    computeLabelStride();
    updateTimeLabels();
    drawCurves();
    if (state.XStep < WidestXStep && !zoomInButton->isEnabled())
        zoomInButton->setEnabled(true);
}

// Zoom in: records further apart, fewer of them in view; from the overview levels back to
// XStep 1 first.
void MainWindow::zoomIn()
{
    setViewScale(state, zoomedIn(viewScaleOf(state)));
    if (state.XStep >= WidestXStep)
        zoomInButton->setEnabled(false);
    computeLabelStride();
    updateTimeLabels();
    drawCurves();
}

void MainWindow::zoomAround(double twipsX, bool in)
{
    QPushButton* button = in ? zoomInButton : zoomOutButton;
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

void MainWindow::showRecords(std::int32_t first, std::int32_t last)
{
    const ViewScale scale = scaleHoldingAll(last - first + 1);
    const ViewMove move = pannedTo(first, state.ViewStart, state.PageCount, records().lastIndex());
    state.ViewStart = move.viewStart;
    setViewScale(state, scale);
    computeLabelStride();
    updateTimeLabels();
    if (move.back)
        setBackEnabled(*move.back);
    // As the zoom buttons leave it at that level; the pass then sets zoom out from what it drew.
    zoomOutButton->setEnabled(scale.perTwip > 1 ? !holdsAll(scale, records().recordCount()) : scale.xStep > NarrowestXStep);
    zoomInButton->setEnabled(scale.xStep < WidestXStep);
    drawCurves();
}

void MainWindow::showWholeRecording()
{
    showRecords(0, std::max(records().recordCount() - 1, 0));
}

// "End": the last records at the level in use.
void MainWindow::showEnd()
{
    panTo(endViewStart(records().recordCount(), viewScaleOf(state)));
}
