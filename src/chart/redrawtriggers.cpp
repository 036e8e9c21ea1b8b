#include "app/mainwindow.h"

#include "model/rangefit.h"

#include <QLineEdit>
#include <QTimer>

// The window system repainted the window. The curves are redrawn a little later, by one
// pass at the tick of repaintTimer, however many repaints arrive before it. Not while a load
// runs: its message boxes let repaints through, and a pass then would draw the records the
// load is replacing (or, for a rejected file, bring back the chart it cleared).
void MainWindow::windowExposed()
{
    if (state.chartShown && !m_loadRunning && !repaintTimer->isActive())
        repaintTimer->start();
}

// Stopping only after the pass also cancels the repaints that arrived during it.
void MainWindow::repaintTick()
{
    drawCurves();
    repaintTimer->stop();
}

void MainWindow::curveSwitchClicked()
{
    drawCurves();
}

// An edited range takes effect at the next pass, which rewrites the scale labels first.
void MainWindow::rangeTextChanged()
{
    state.axisReady = false;
}

void MainWindow::rangeKeyPressed(int keyAscii)
{
    if (keyAscii == 13)
        drawCurves();
}

// The range boxes take the tightest texts that hold the ticked curves in view, and the pass
// runs as Enter would run it.
void MainWindow::fitRangeToView()
{
    const auto values = valuesInView(records(), tickedCurves(), state.ViewStart, viewScaleOf(state));
    if (!values)
        return;
    const std::optional<RangeTexts> texts = fittedRange(values->first, values->second);
    rangeBottomBox->setText(texts->min);
    rangeTopBox->setText(texts->max);
    rangeKeyPressed(13);
}
