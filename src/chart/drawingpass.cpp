#include "app/form1.h"

#include "chart/curveplot.h"
#include "platform/vbnumber.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>

namespace {

constexpr int CurvePenWidth = 2; // device pixels

// Draws one curve of the pass, widens PageCount by its span, and returns its stop index
// (0 when the curve is unticked or its first cell is empty).
std::int32_t drawCurve(Form1& form, const QCheckBox* box, const RecordColumn& column,
                       std::int32_t count, const QColor& colour)
{
    ChartState& s = form.state;
    if (!box->isChecked())
        return 0;
    const double min = rangeValue(form.Text16->text());
    CurvePlot plot = plotCurve(column, count, s.ViewStart, s.XStep, min, s.YUnit);
    if (plot.stopIndex != 0)
        s.PageCount = std::max(s.PageCount, std::int32_t(qint64(plot.stopIndex) - s.ViewStart - 1));
    form.surface().addCurve(colour, CurvePenWidth, std::move(plot.points), std::move(plot.breaks));
    return plot.stopIndex;
}

// Sets the navigation buttons from how far the first ticked curve of the pass reached:
// stop index s of a column of count records.
void evaluateNavigation(Form1& form, const QCheckBox* box, std::int32_t s, std::int32_t count)
{
    ChartState& state = form.state;
    if (!box->isChecked() || state.NavReady != False)
        return;
    if (s == count) {
        form.Command2->setEnabled(false);
        form.Command7->setEnabled(false);
    }
    if (s < count && !form.Command2->isEnabled()) {
        form.Command2->setEnabled(true);
        form.Command7->setEnabled(true);
    }
    if (state.ViewStart == 0 && s == count) {
        form.Command3->setEnabled(false);
        form.Command8->setEnabled(false);
        form.Command5->setEnabled(false);
    }
    if (s < count)
        form.Command5->setEnabled(true);
    state.NavReady = True;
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
    const std::int32_t s = drawCurve(*this, Check1, state.ColC, state.CountC, QColor(0, 0, 255));
    evaluateNavigation(*this, Check1, s, state.CountC);
    DrawHpvCurve();
}

void Form1::DrawHpvCurve()
{
    const std::int32_t s = drawCurve(*this, Check2, state.ColD, state.CountD, QColor(0, 0, 0));
    evaluateNavigation(*this, Check2, s, state.CountD);
    DrawTsvCurve();
}

void Form1::DrawTsvCurve()
{
    const std::int32_t s = drawCurve(*this, Check3, state.ColE, state.CountE, QColor(255, 0, 255));
    evaluateNavigation(*this, Check3, s, state.CountE);
    DrawTpvCurve();
}

void Form1::DrawTpvCurve()
{
    const std::int32_t s = drawCurve(*this, Check4, state.ColF, state.CountF, QColor(255, 0, 0));
    state.PageCount = pageCountOf(state.PageCount);
    evaluateNavigation(*this, Check4, s, state.CountF);
    state.NavReady = False;
    state.DDFF = True;
    update(); // one repaint of the window, after the pass
}
