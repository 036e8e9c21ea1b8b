#include "chart/chartinput.h"

#include "app/form1.h"
#include "chart/rulergeometry.h"
#include "chart/ruleroverlay.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QWheelEvent>

namespace {

constexpr int WheelStep = 120; // eighths of a degree: one notch of a common wheel

// One click on a navigation button, as the user's click would be; nothing while it is
// disabled.
void clickIfEnabled(QAbstractButton* button)
{
    if (button->isEnabled())
        button->click();
}

// Takes the whole wheel steps out of rest (eighths of a degree), keeping the remainder for
// the next event, and clicks up for each step up (or left) and down for each step down.
void wheelSteps(int& rest, QAbstractButton* up, QAbstractButton* down)
{
    const int steps = rest / WheelStep;
    rest -= steps * WheelStep;
    for (int i = 0; i < std::abs(steps); ++i)
        clickIfEnabled(steps > 0 ? up : down);
}

} // namespace

void panTo(Form1& form, std::int32_t start)
{
    ChartState& state = form.state;
    start = std::clamp<std::int32_t>(start, 0, RecordColumn::Size - 1);
    const bool onwards = start > state.ViewStart;
    state.ViewStart = start;
    form.UpdateTimeLabels();
    if (onwards && state.ViewStart > 0) {
        form.Command3->setEnabled(true);
        form.Command8->setEnabled(true);
    } else if (!onwards && state.ViewStart < state.PageCount) {
        form.Command3->setEnabled(false);
        form.Command8->setEnabled(false);
    }
    form.DrawCurves();
}

ChartInput::ChartInput(Form1& form, RulerOverlay& overlay) : QObject(&form), m_form(form), m_overlay(overlay)
{
    // Keys reach the focused control first, and a focused button would take the arrows to
    // move the focus; the application sees them before it.
    qApp->installEventFilter(this);
}

bool ChartInput::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
        if (auto* widget = qobject_cast<QWidget*>(watched); widget && widget->window() == &m_form)
            return key(static_cast<QKeyEvent&>(*event));
        return false;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        if (watched != &m_overlay)
            return false;
        mousePress(static_cast<QMouseEvent&>(*event));
        return true;
    case QEvent::MouseMove:
        if (watched != &m_overlay)
            return false;
        mouseMove(static_cast<QMouseEvent&>(*event));
        return true;
    case QEvent::MouseButtonRelease:
        if (watched != &m_overlay)
            return false;
        mouseRelease(static_cast<QMouseEvent&>(*event));
        return true;
    case QEvent::Wheel:
        if (watched != &m_overlay)
            return false;
        wheel(static_cast<QWheelEvent&>(*event));
        return true;
    case QEvent::Leave:
        if (watched == &m_overlay && !m_drag.pressed)
            m_overlay.pointerGone();
        return false;
    case QEvent::WindowBlocked: // a message or dialog opened over the window
        if (watched == &m_form) {
            endDrag();
            m_overlay.pointerGone();
        }
        return false;
    default:
        return false;
    }
}

void ChartInput::mousePress(const QMouseEvent& event)
{
    if (event.button() != Qt::LeftButton || !m_overlay.chartDrawn())
        return;
    const QPoint pos = event.position().toPoint();
    const ChartState& state = m_form.state;
    m_drag = {true, false, pos, ruler::recordAt(m_overlay.twipsX(pos), state.ViewStart, state.XStep)};
}

void ChartInput::mouseMove(const QMouseEvent& event)
{
    const QPoint pos = event.position().toPoint();
    if (m_drag.pressed && (event.buttons() & Qt::LeftButton) && m_overlay.chartDrawn()) {
        if (!m_drag.moving && (pos - m_drag.pressedAt).manhattanLength() >= QApplication::startDragDistance()) {
            m_drag.moving = true;
            m_overlay.setCursor(Qt::ClosedHandCursor);
        }
        const ChartState& state = m_form.state;
        if (m_drag.moving) {
            const std::int32_t start = ruler::draggedViewStart(m_drag.anchor, m_overlay.twipsX(pos), state.XStep);
            if (start != state.ViewStart) {
                panTo(m_form, start);
                m_overlay.refresh();
            }
        }
    }
    m_overlay.pointerAt(pos);
}

void ChartInput::mouseRelease(const QMouseEvent& event)
{
    if (event.button() == Qt::RightButton) {
        m_overlay.clearMark();
    } else if (event.button() == Qt::LeftButton) {
        if (m_drag.pressed && !m_drag.moving)
            m_overlay.setMarkAt(m_drag.pressedAt);
        endDrag();
        const QPoint pos = event.position().toPoint();
        if (!m_overlay.rect().contains(pos))
            m_overlay.pointerGone(); // the pointer left during the drag
    }
}

void ChartInput::endDrag()
{
    if (m_drag.moving)
        m_overlay.setCursor(Qt::CrossCursor);
    m_drag = {};
}

void ChartInput::wheel(const QWheelEvent& event)
{
    if (event.modifiers() & Qt::ControlModifier) {
        m_wheelRest.ry() += event.angleDelta().y();
        wheelSteps(m_wheelRest.ry(), m_form.Command6, m_form.Command5);
        return;
    }
    m_wheelRest += event.angleDelta();
    wheelSteps(m_wheelRest.ry(), m_form.Command3, m_form.Command2);
    wheelSteps(m_wheelRest.rx(), m_form.Command3, m_form.Command2);
}

bool ChartInput::key(const QKeyEvent& event)
{
    if (event.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    const QWidget* focus = m_form.focusWidget();
    if (focus == m_form.Text16 || focus == m_form.Text17)
        return false;
    QAbstractButton* button = nullptr;
    switch (event.key()) {
    case Qt::Key_Left: button = m_form.Command3; break;
    case Qt::Key_Right: button = m_form.Command2; break;
    case Qt::Key_PageUp: button = m_form.Command8; break;
    case Qt::Key_PageDown: button = m_form.Command7; break;
    case Qt::Key_Plus: button = m_form.Command6; break;
    case Qt::Key_Minus: button = m_form.Command5; break;
    case Qt::Key_Escape:
        m_overlay.clearMark();
        return false;
    default:
        return false;
    }
    clickIfEnabled(button);
    return true;
}
