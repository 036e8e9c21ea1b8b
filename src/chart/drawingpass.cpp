#include "app/form1.h"

#include "chart/curveplot.h"
#include "platform/vbnumber.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>

namespace {

constexpr int CurvePenWidth = 2; // device pixels

// The four curves of a pass, in the order of the chain: the switch that shows it, the column
// and count it draws, its colour and the name on its switch.
struct CurveRow {
    QCheckBox* Form1::*box;
    RecordColumn ChartState::*column;
    std::int32_t ChartState::*count;
    QRgb colour;
    const char* name;
};
constexpr CurveRow CurveTable[] = {
    {&Form1::Check1, &ChartState::ColC, &ChartState::CountC, qRgb(0, 0, 255), "HSV"},
    {&Form1::Check2, &ChartState::ColD, &ChartState::CountD, qRgb(0, 0, 0), "HPV"},
    {&Form1::Check3, &ChartState::ColE, &ChartState::CountE, qRgb(255, 0, 255), "TSV"},
    {&Form1::Check4, &ChartState::ColF, &ChartState::CountF, qRgb(255, 0, 0), "TPV"},
};

// Draws one curve of the pass, widens PageCount by its span, and returns its stop index
// (0 when the curve is unticked or its first cell is empty).
std::int32_t drawCurve(Form1& form, const CurveRow& curve)
{
    ChartState& s = form.state;
    if (!(form.*curve.box)->isChecked())
        return 0;
    const double min = rangeValue(form.Text16->text());
    CurvePlot plot = plotCurve(s.*curve.column, s.*curve.count, s.ViewStart, s.XStep, min, s.YUnit,
                               form.surface().takeBuffer());
    if (plot.stopIndex != 0)
        s.PageCount = std::max(s.PageCount, std::int32_t(qint64(plot.stopIndex) - s.ViewStart - 1));
    form.surface().addCurve(QColor(curve.colour), CurvePenWidth, std::move(plot.points), std::move(plot.breaks));
    return plot.stopIndex;
}

// Sets the navigation buttons from how far the first ticked curve of the pass reached:
// stop index s of its column.
void evaluateNavigation(Form1& form, const CurveRow& curve, std::int32_t s)
{
    ChartState& state = form.state;
    const std::int32_t count = state.*curve.count;
    if (!(form.*curve.box)->isChecked() || state.NavReady != False)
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
void drawLink(Form1& form, const CurveRow& curve)
{
    evaluateNavigation(form, curve, drawCurve(form, curve));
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
    drawLink(*this, CurveTable[0]);
    DrawHpvCurve();
}

void Form1::DrawHpvCurve()
{
    drawLink(*this, CurveTable[1]);
    DrawTsvCurve();
}

void Form1::DrawTsvCurve()
{
    drawLink(*this, CurveTable[2]);
    DrawTpvCurve();
}

// The last link ends the pass: PageCount from the widest span, before the buttons.
void Form1::DrawTpvCurve()
{
    const CurveRow& curve = CurveTable[3];
    const std::int32_t s = drawCurve(*this, curve);
    state.PageCount = pageCountOf(state.PageCount);
    evaluateNavigation(*this, curve, s);
    state.NavReady = False;
    state.DDFF = True;
    update(); // one repaint of the window, after the pass
}
