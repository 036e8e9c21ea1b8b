#include "chart/chartview.h"

#include "chart/layoutpainter.h"
#include "model/axisscale.h"
#include "model/chartstate.h"
#include "model/openedrecording.h"
#include "model/pass.h"
#include "model/rangefit.h"
#include "model/viewtexts.h"
#include "platform/vbnumber.h"
#include "widgets/textlabel.h"
#include "widgets/twips.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPainter>
#include <QTimer>
#include <QWidget>

ChartView::ChartView(ChartState& state, const OpenedRecording& recording, const ChartControls& controls)
    : QObject(controls.window), m_state(state), m_recording(recording), m_controls(controls)
{
}

ChartView::~ChartView() = default;

TickedCurves ChartView::tickedCurves() const
{
    TickedCurves ticked;
    for (std::size_t slot = 0; slot < ticked.size(); ++slot)
        ticked[slot] = m_controls.curveSwitches[slot]->isChecked();
    return ticked;
}

void ChartView::drawCurves()
{
    if (!m_state.axisReady) {
        drawAxisScale();
        m_state.axisReady = true;
    }
    if (const std::int32_t start = blockAlignedStart(m_state.ViewStart, viewScaleOf(m_state));
        start != m_state.ViewStart) {
        m_state.ViewStart = start;
        updateTimeLabels();
    }
    m_surface.beginPass();
    m_pass = std::make_unique<DrawingPass>(m_recording.records(),
                                           PassInputs{tickedCurves(), m_controls.rangeBottomBox->text(),
                                                      m_controls.rangeTopBox->text(), m_state.actions.forward,
                                                      m_state.ViewStart, viewScaleOf(m_state)},
                                           m_surface.takeBuffers());
    m_state.YUnit = m_pass->yUnit();
    m_state.PageCount = 0;
    drawHsvCurve();
}

void ChartView::drawHsvCurve()
{
    m_pass->drawLink(0);
    m_surface.addCurves(m_pass->takeCurves(), true);
    drawHpvCurve();
}

void ChartView::drawHpvCurve()
{
    m_pass->drawLink(1);
    m_surface.addCurves(m_pass->takeCurves(), true);
    drawTsvCurve();
}

void ChartView::drawTsvCurve()
{
    m_pass->drawLink(2);
    m_surface.addCurves(m_pass->takeCurves(), true);
    drawTpvCurve();
}

// The last link ends the pass: its curves go to the surface, PageCount and the actions to the
// state record, and the window is repainted once.
void ChartView::drawTpvCurve()
{
    m_pass->drawLastLink(3);
    PassResult result = m_pass->takeResult();
    m_pass.reset();
    m_surface.addCurves(std::move(result.curves));
    m_state.PageCount = result.pageCount;
    m_state.actions.apply(result.navigation);
    m_state.chartShown = true;
    emit passEnded();
    m_controls.window->update(); // one repaint of the window, after the pass
}

void ChartView::computeLabelStride()
{
    m_state.LabelStride = labelStrideFor(viewScaleOf(m_state));
}

void ChartView::drawAxisScale()
{
    const QStringList texts = scaleLabelTexts(rangeValue(m_controls.rangeBottomBox->text()),
                                              rangeValue(m_controls.rangeTopBox->text()));
    for (std::size_t k = 0; k < m_controls.scaleLabels.size(); ++k)
        m_controls.scaleLabels[k]->setCaption(texts[qsizetype(k)]);
}

void ChartView::updateTimeLabels()
{
    const QStringList texts = timeLabelTexts(m_recording.records(), m_state.ViewStart, m_state.LabelStride);
    for (std::size_t k = 0; k < m_controls.timeLabels.size(); ++k)
        m_controls.timeLabels[k]->setCaption(texts.value(qsizetype(k)));
}

void ChartView::blankTimeLabels()
{
    for (TextLabel* label : m_controls.timeLabels)
        label->setCaption({});
}

// The range boxes take texts that show the ticked curves in view whole, with round scale
// labels where three characters allow (fittedRange), and the pass runs as Enter would run it.
void ChartView::fitRangeToView()
{
    const auto values = valuesInView(m_recording.records(), tickedCurves(), m_state.ViewStart, viewScaleOf(m_state));
    if (!values)
        return;
    const std::optional<RangeTexts> texts = fittedRange(values->first, values->second);
    m_controls.rangeBottomBox->setText(texts->min);
    m_controls.rangeTopBox->setText(texts->max);
    rangeKeyPressed(13);
}

void ChartView::curveSwitchClicked()
{
    drawCurves();
}

// An edited range takes effect at the next pass, which rewrites the scale labels first.
void ChartView::rangeTextChanged()
{
    m_state.axisReady = false;
}

void ChartView::rangeKeyPressed(int keyAscii)
{
    if (keyAscii == 13)
        drawCurves();
}

// Stopping only after the pass also cancels the repaints that arrived during it.
void ChartView::repaintTick()
{
    drawCurves();
    m_controls.repaintTimer->stop();
}

// The curves are redrawn a little later, by one pass at the repaint timer's tick, however
// many repaints arrive before it. Not while a load runs: its message boxes let repaints
// through, and a pass then would draw the records the load is replacing (or, for a rejected
// file, bring back the chart it cleared).
void ChartView::windowExposed()
{
    if (m_state.chartShown && !m_loadRunning && !m_controls.repaintTimer->isActive())
        m_controls.repaintTimer->start();
}

void ChartView::paint(QPainter& painter)
{
    const TwipScale scale = TwipScale::of(*m_controls.window);
    paintLayoutShapes(painter, "MainWindow", scale);
    m_surface.paint(painter, scale);
}
