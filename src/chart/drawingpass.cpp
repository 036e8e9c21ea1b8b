#include "app/form1.h"

#include "model/pass.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

TickedCurves Form1::tickedCurves() const
{
    TickedCurves ticked;
    for (std::size_t slot = 0; slot < ticked.size(); ++slot)
        ticked[slot] = curveSwitches()[slot]->isChecked();
    return ticked;
}

void Form1::DrawCurves()
{
    if (state.AxisReady == False) {
        DrawAxisScale();
        state.AxisReady = True;
    }
    if (const std::int32_t start = blockAlignedStart(state.ViewStart, viewScaleOf(state)); start != state.ViewStart) {
        state.ViewStart = start;
        UpdateTimeLabels();
    }
    m_surface->beginPass();
    m_pass = std::make_unique<DrawingPass>(
        records(), PassInputs{tickedCurves(), Text16->text(), Text17->text(), Command2->isEnabled(), state.ViewStart,
                                viewScaleOf(state)},
        m_surface->takeBuffers());
    state.YUnit = m_pass->yUnit();
    state.PageCount = 0;
    DrawHsvCurve();
}

void Form1::DrawHsvCurve()
{
    m_pass->drawLink(0);
    m_surface->addCurves(m_pass->takeCurves(), true);
    DrawHpvCurve();
}

void Form1::DrawHpvCurve()
{
    m_pass->drawLink(1);
    m_surface->addCurves(m_pass->takeCurves(), true);
    DrawTsvCurve();
}

void Form1::DrawTsvCurve()
{
    m_pass->drawLink(2);
    m_surface->addCurves(m_pass->takeCurves(), true);
    DrawTpvCurve();
}

// The last link ends the pass: its curves go to the surface, PageCount and the buttons to
// the window, and the window is repainted once.
void Form1::DrawTpvCurve()
{
    m_pass->drawLastLink(3);
    PassResult result = m_pass->takeResult();
    m_pass.reset();
    m_surface->addCurves(std::move(result.curves));
    state.PageCount = result.pageCount;
    const NavigationChanges& changes = result.navigation;
    if (changes.forward)
        setForwardEnabled(*changes.forward);
    if (changes.back)
        setBackEnabled(*changes.back);
    if (changes.zoomOut)
        Command5->setEnabled(*changes.zoomOut);
    state.NavReady = False;
    state.DDFF = True;
    update(); // one repaint of the window, after the pass
}
