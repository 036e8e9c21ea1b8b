#include "app/form1.h"

#include "model/curveplot.h"
#include "model/curveslots.h"
#include "platform/vbnumber.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>

namespace {

// Draws the curve of one slot, widens PageCount by its span, and returns its stop index
// (0 when the curve is unticked or its first cell is empty).
std::int32_t drawCurve(Form1& form, std::size_t slot)
{
    const CurveSlot& curve = CurveSlots[slot];
    ChartState& s = form.state;
    if (!form.curveSwitches()[slot]->isChecked())
        return 0;
    const double min = rangeValue(form.Text16->text());
    CurvePlot plot = plotCurve(s.*curve.column, s.*curve.count, s.ViewStart, s.XStep, min, s.YUnit,
                               form.surface().takeBuffer());
    if (plot.stopIndex != 0)
        s.PageCount = std::max(s.PageCount, std::int32_t(qint64(plot.stopIndex) - s.ViewStart - 1));
    form.surface().addCurve(QColor(curve.colour), curve.penWidth, std::move(plot.points), std::move(plot.breaks));
    return plot.stopIndex;
}

// Sets the navigation buttons from how far the first ticked curve of the pass reached:
// stop index s of its column.
void evaluateNavigation(Form1& form, std::size_t slot, std::int32_t s)
{
    ChartState& state = form.state;
    const std::int32_t count = state.*CurveSlots[slot].count;
    if (!form.curveSwitches()[slot]->isChecked() || state.NavReady != False)
        return;
    if (s == count)
        form.setForwardEnabled(false);
    if (s < count && !form.Command2->isEnabled())
        form.setForwardEnabled(true);
    if (state.ViewStart == 0 && s == count) {
        form.setBackEnabled(false);
        form.Command5->setEnabled(false);
    }
    if (s < count)
        form.Command5->setEnabled(true);
    state.NavReady = True;
}

// One link of the chain before the last: the curve, then the buttons.
void drawLink(Form1& form, std::size_t slot)
{
    evaluateNavigation(form, slot, drawCurve(form, slot));
}

} // namespace

void Form1::DrawCurves()
{
    if (state.AxisReady == False) {
        DrawAxisScale();
        state.AxisReady = True;
    }
    m_surface->clear();
    const double min = rangeValue(Text16->text());
    const double max = rangeValue(Text17->text());
    state.YUnit = (max - min) / curvearea::Bottom;
    state.PageCount = 0;
    DrawHsvCurve();
}

void Form1::DrawHsvCurve()
{
    drawLink(*this, 0);
    DrawHpvCurve();
}

void Form1::DrawHpvCurve()
{
    drawLink(*this, 1);
    DrawTsvCurve();
}

void Form1::DrawTsvCurve()
{
    drawLink(*this, 2);
    DrawTpvCurve();
}

// The last link ends the pass: PageCount from the widest span, before the buttons.
void Form1::DrawTpvCurve()
{
    const std::int32_t s = drawCurve(*this, 3);
    state.PageCount = pageCountOf(state.PageCount);
    evaluateNavigation(*this, 3, s);
    state.NavReady = False;
    state.DDFF = True;
    update(); // one repaint of the window, after the pass
}
