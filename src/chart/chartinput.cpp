#include "chart/chartinput.h"

#include "chart/chartview.h"
#include "chart/navigation.h"
#include "chart/ruleroverlay.h"
#include "model/chartstate.h"
#include "model/openedrecording.h"
#include "model/rulergeometry.h"
#include "widgets/textlabel.h"

#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QWheelEvent>
#include <algorithm>
#include <cstdlib>

namespace {

constexpr int WheelStep = 120; // eighths of a degree: one notch of a common wheel

// Takes the whole wheel steps out of rest (eighths of a degree), keeping the remainder for
// the next event, and calls step(true) for each step up (or left), step(false) for each down.
template <typename Step>
void wheelSteps(int& rest, Step step)
{
    const int steps = rest / WheelStep;
    rest -= steps * WheelStep;
    for (int i = 0; i < std::abs(steps); ++i)
        step(steps > 0);
}

} // namespace

// Owned by the ruler, so that it goes first when the window is taken down.
ChartInput::ChartInput(QWidget& window, const ChartState& state, const OpenedRecording& recording, ChartView& chart,
                       Navigation& navigation, RulerOverlay& overlay)
    : QObject(&overlay), m_window(window), m_state(state), m_recording(recording), m_chart(chart),
      m_navigation(navigation), m_overlay(overlay)
{
    // The window hears every move over its own surface; over a control the application's
    // filter still sees the move. Keys reach the focused control first, and a focused button
    // would take the arrows to move the focus; the application sees them before it.
    window.setMouseTracking(true);
    qApp->installEventFilter(this);
}

bool ChartInput::eventFilter(QObject* watched, QEvent* event)
{
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget || widget->window() != &m_window)
        return false;
    switch (event->type()) {
    case QEvent::KeyPress: return key(*widget, static_cast<QKeyEvent&>(*event));
    case QEvent::MouseMove:
        if (widget == &m_window)
            mouseMove(static_cast<QMouseEvent&>(*event));
        else if (!m_drag.pressed)
            pointerLeft(); // over a control
        return false;
    case QEvent::MouseButtonDblClick:
        if (isScaleLabel(*widget) && recordingShown()) {
            m_chart.fitRangeToView();
            return true;
        }
        [[fallthrough]];
    case QEvent::MouseButtonPress: return widget == &m_window && mousePress(static_cast<QMouseEvent&>(*event));
    case QEvent::MouseButtonRelease: return widget == &m_window && mouseRelease(static_cast<QMouseEvent&>(*event));
    case QEvent::Wheel: return widget == &m_window && wheel(static_cast<QWheelEvent&>(*event));
    case QEvent::Enter:
        if (widget != &m_window && !m_drag.pressed)
            pointerLeft(); // onto a control
        return false;
    case QEvent::Leave:
        if (widget == &m_window && !m_drag.pressed)
            pointerLeft(); // out of the window
        return false;
    case QEvent::WindowBlocked: // a message or dialog opened over the window
        if (widget == &m_window) {
            endDrag();
            pointerLeft();
        }
        return false;
    default: return false;
    }
}

// A recording is on show: not while one loads, nor after a failed load.
bool ChartInput::recordingShown() const
{
    return wholeAndEndAct(m_state.chartShown, m_state.actions);
}

bool ChartInput::isScaleLabel(const QWidget& widget) const
{
    const auto& labels = m_chart.controls().scaleLabels;
    return std::any_of(labels.begin(), labels.end(), [&](const TextLabel* label) { return label == &widget; });
}

void ChartInput::pointerLeft()
{
    m_overlay.pointerGone();
    if (m_crossCursor) {
        m_window.unsetCursor();
        m_crossCursor = false;
    }
}

// A control that ignores an event passes it on to the window: the chart is only where no
// control lies.
bool ChartInput::overChart(QPoint pos) const
{
    return m_overlay.area().contains(pos) && !m_window.childAt(pos);
}

bool ChartInput::mousePress(const QMouseEvent& event)
{
    const QPoint pos = event.position().toPoint();
    if (!overChart(pos))
        return false;
    // The chart's keys act again: a range box keeps them only while its caret is in it.
    m_window.setFocus(Qt::MouseFocusReason);
    if (event.button() == Qt::LeftButton && m_overlay.chartDrawn()) {
        const ChartState& state = m_state;
        m_drag = {true, false, bool(event.modifiers() & Qt::ShiftModifier), pos,
                  ruler::recordAt(m_overlay.twipsX(pos), state.ViewStart, viewScaleOf(state).twipsPerRecord())};
    }
    return true;
}

void ChartInput::mouseMove(const QMouseEvent& event)
{
    const QPoint pos = event.position().toPoint();
    if (m_drag.pressed && (event.buttons() & Qt::LeftButton) && m_overlay.chartDrawn()) {
        if (!m_drag.moving && (pos - m_drag.pressedAt).manhattanLength() >= QApplication::startDragDistance()) {
            m_drag.moving = true;
            m_window.setCursor(m_drag.selecting ? Qt::SizeHorCursor : Qt::ClosedHandCursor);
        }
        const ChartState& state = m_state;
        if (m_drag.moving && m_drag.selecting) {
            m_overlay.setSelection(m_drag.pressedAt.x(), pos.x());
        } else if (m_drag.moving) {
            const std::int32_t start = ruler::draggedViewStart(m_drag.anchor, m_overlay.twipsX(pos),
                                                               viewScaleOf(state).twipsPerRecord(),
                                                               m_recording.records().lastIndex());
            if (start != state.ViewStart)
                m_navigation.panTo(start);
        }
    }
    if (!m_drag.pressed && !overChart(pos)) {
        pointerLeft();
        return;
    }
    m_overlay.pointerAt(pos);
    if (!m_crossCursor && !m_drag.moving) {
        m_window.setCursor(Qt::CrossCursor);
        m_crossCursor = true;
    }
}

bool ChartInput::mouseRelease(const QMouseEvent& event)
{
    const QPoint pos = event.position().toPoint();
    if (event.button() == Qt::LeftButton && m_drag.pressed) {
        if (!m_drag.moving)
            m_overlay.setMarkAt(m_drag.pressedAt);
        else if (m_drag.selecting)
            showSelection(pos);
        endDrag();
        if (!m_overlay.area().contains(pos))
            pointerLeft(); // the pointer left during the drag
        return true;
    }
    if (!overChart(pos))
        return false;
    if (event.button() == Qt::RightButton)
        m_overlay.clearMark();
    return true;
}

// The records between the press and pos, the nearest ones to either end, in one view.
void ChartInput::showSelection(QPoint pos)
{
    const ChartState& state = m_state;
    const double xStep = viewScaleOf(state).twipsPerRecord();
    const std::int32_t last = m_recording.records().lastIndex();
    const std::int32_t a = ruler::nearestRecord(m_overlay.twipsX(m_drag.pressedAt), state.ViewStart, xStep, last);
    const std::int32_t b = ruler::nearestRecord(m_overlay.twipsX(pos), state.ViewStart, xStep, last);
    m_navigation.showRecords(std::min(a, b), std::max(a, b));
}

void ChartInput::endDrag()
{
    m_overlay.clearSelection();
    if (m_drag.moving) {
        m_window.unsetCursor();
        m_crossCursor = false;
    }
    m_drag = {};
}

bool ChartInput::wheel(const QWheelEvent& event)
{
    if (!overChart(event.position().toPoint()))
        return false;
    if (event.modifiers() & Qt::ControlModifier) {
        m_wheelRest.ry() += event.angleDelta().y();
        const double x = m_overlay.twipsX(event.position().toPoint());
        wheelSteps(m_wheelRest.ry(), [&](bool up) { m_navigation.zoomAround(x, up); });
        return true;
    }
    m_wheelRest += event.angleDelta();
    const auto pan = [&](bool up) {
        up ? moveIf(m_state.actions.back, &Navigation::stepBack)
           : moveIf(m_state.actions.forward, &Navigation::stepForward);
    };
    wheelSteps(m_wheelRest.ry(), pan);
    wheelSteps(m_wheelRest.rx(), pan);
    return true;
}

bool ChartInput::key(const QWidget& receiver, const QKeyEvent& event)
{
    if (event.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    // A key for a range box, or one that a focused range box passed on, is the box's.
    for (const QWidget* box :
         std::initializer_list<const QWidget*>{m_chart.controls().rangeBottomBox, m_chart.controls().rangeTopBox})
        if (&receiver == box || m_window.focusWidget() == box)
            return false;
    const NavigationActions& actions = m_state.actions;
    switch (event.key()) {
    case Qt::Key_Left: return moveIf(actions.back, &Navigation::stepBack);
    case Qt::Key_Right: return moveIf(actions.forward, &Navigation::stepForward);
    case Qt::Key_PageUp: return moveIf(actions.back, &Navigation::leapBack);
    case Qt::Key_PageDown: return moveIf(actions.forward, &Navigation::leapForward);
    case Qt::Key_Plus: return moveIf(actions.zoomIn, &Navigation::zoomIn);
    case Qt::Key_Minus: return moveIf(actions.zoomOut, &Navigation::zoomOut);
    case Qt::Key_F:
        if (recordingShown())
            m_chart.fitRangeToView();
        return true;
    case Qt::Key_Home:
    case Qt::Key_End:
        if (recordingShown())
            event.key() == Qt::Key_Home ? m_navigation.showWholeRecording() : m_navigation.showEnd();
        return true;
    case Qt::Key_Escape:
        if (m_drag.selecting) {
            endDrag(); // the selection goes; the button's release then does nothing
            return true;
        }
        m_overlay.clearMark();
        return false;
    default: return false;
    }
}

// A move of a navigation button, as its click would make it; nothing while it cannot act.
bool ChartInput::moveIf(bool acts, void (Navigation::*move)())
{
    if (acts)
        (m_navigation.*move)();
    return true;
}
