/*
 * Runs a drawing pass as a chain of calls: drawCurves sets up the pass and calls the first link,
 * each link draws one curve slot and calls the next, and the last takes the result, ends the pass
 * and asks for one repaint. m_pass exists only along this chain, and the surface gets each slot's
 * curves as soon as they are drawn.
 */
#include "app/mainwindow.h"

#include "model/pass.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

TickedCurves MainWindow::tickedCurves() const
{
    TickedCurves ticked;
    for (std::size_t slot = 0; slot < ticked.size(); ++slot)
        ticked[slot] = curveSwitches()[slot]->isChecked();
    return ticked;
}

void MainWindow::drawCurves()
{
    if (!state.axisReady) {
        drawAxisScale();
        state.axisReady = true;
    }
    // ViewStart is moved to the start its block aligns to for the view scale; the time labels are
    // rewritten only when it moves.
    if (const std::int32_t start = blockAlignedStart(state.ViewStart, viewScaleOf(state)); start != state.ViewStart) {
        state.ViewStart = start;
        updateTimeLabels();
    }
    m_surface->beginPass();
    m_pass = std::make_unique<DrawingPass>(
        records(), PassInputs{tickedCurves(), rangeBottomBox->text(), rangeTopBox->text(), forwardButton->isEnabled(), state.ViewStart,
                                viewScaleOf(state)},
        m_surface->takeBuffers());
    state.YUnit = m_pass->yUnit();
    // Zero until the last link sets it from the pass's result.
    state.PageCount = 0;
    drawHsvCurve();
}

void MainWindow::drawHsvCurve()
{
    m_pass->drawLink(0);
    m_surface->addCurves(m_pass->takeCurves(), true);
    drawHpvCurve();
}

void MainWindow::drawHpvCurve()
{
    m_pass->drawLink(1);
    m_surface->addCurves(m_pass->takeCurves(), true);
    drawTsvCurve();
}

void MainWindow::drawTsvCurve()
{
    m_pass->drawLink(2);
    m_surface->addCurves(m_pass->takeCurves(), true);
    drawTpvCurve();
}

// The last link ends the pass: its curves go to the surface, PageCount and the buttons to
// the window, and the window is repainted once.
void MainWindow::drawTpvCurve()
{
    m_pass->drawLastLink(3);
    PassResult result = m_pass->takeResult();
    // The pass is ended before its last curves are handed on; a navigation change with no value
    // leaves that button as it was.
    m_pass.reset();
    m_surface->addCurves(std::move(result.curves));
    state.PageCount = result.pageCount;
    const NavigationChanges& changes = result.navigation;
    if (changes.forward)
        setForwardEnabled(*changes.forward);
    if (changes.back)
        setBackEnabled(*changes.back);
    if (changes.zoomOut)
        zoomOutButton->setEnabled(*changes.zoomOut);
    state.chartShown = true;
    update(); // one repaint of the window, after the pass
}
