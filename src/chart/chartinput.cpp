#include "chart/chartinput.h"

#include "app/mainwindow.h"
#include "app/textlabel.h"
#include "chart/ruleroverlay.h"
#include "model/rulergeometry.h"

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

// One click on a navigation button, as the user's click would be; nothing while it is
// disabled.
void clickIfEnabled(QAbstractButton* button)
{
    if (button->isEnabled())
        button->click();
}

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
ChartInput::ChartInput(MainWindow& form, RulerOverlay& overlay) : QObject(&overlay), m_form(form), m_overlay(overlay)
{
    // The window hears every move over its own surface; over a control the application's
    // filter still sees the move. Keys reach the focused control first, and a focused button
    // would take the arrows to move the focus; the application sees them before it.
    form.setMouseTracking(true);
    qApp->installEventFilter(this);
}

bool ChartInput::eventFilter(QObject* watched, QEvent* event)
{
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget || widget->window() != &m_form)
        return false;
    switch (event->type()) {
    case QEvent::KeyPress:
        return key(*widget, static_cast<QKeyEvent&>(*event));
    case QEvent::MouseMove:
        if (widget == &m_form)
            mouseMove(static_cast<QMouseEvent&>(*event));
        else if (!m_drag.pressed)
            pointerLeft(); // over a control
        return false;
    case QEvent::MouseButtonDblClick:
        if (isScaleLabel(*widget) && recordingShown()) {
            m_form.fitRangeToView();
            return true;
        }
        [[fallthrough]];
    case QEvent::MouseButtonPress:
        return widget == &m_form && mousePress(static_cast<QMouseEvent&>(*event));
    case QEvent::MouseButtonRelease:
        return widget == &m_form && mouseRelease(static_cast<QMouseEvent&>(*event));
    case QEvent::Wheel:
        return widget == &m_form && wheel(static_cast<QWheelEvent&>(*event));
    case QEvent::Enter:
        if (widget != &m_form && !m_drag.pressed)
            pointerLeft(); // onto a control
        return false;
    case QEvent::Leave:
        if (widget == &m_form && !m_drag.pressed)
            pointerLeft(); // out of the window
        return false;
    case QEvent::WindowBlocked: // a message or dialog opened over the window
        if (widget == &m_form) {
            endDrag();
            pointerLeft();
        }
        return false;
    default:
        return false;
    }
}

// A recording is on show: not while one loads, nor after a failed load.
bool ChartInput::recordingShown() const
{
    return m_form.state.chartShown && m_form.hsvSwitch->isEnabled();
}

bool ChartInput::isScaleLabel(const QWidget& widget) const
{
    const auto& labels = m_form.scaleLabels;
    return std::find(labels.begin(), labels.end(), &widget) != labels.end();
}

void ChartInput::pointerLeft()
{
    m_overlay.pointerGone();
    if (m_crossCursor) {
        m_form.unsetCursor();
        m_crossCursor = false;
    }
}

// A control that ignores an event passes it on to the window: the chart is only where no
// control lies.
bool ChartInput::overChart(QPoint pos) const
{
    return m_overlay.area().contains(pos) && !m_form.childAt(pos);
}

bool ChartInput::mousePress(const QMouseEvent& event)
{
    const QPoint pos = event.position().toPoint();
    if (!overChart(pos))
        return false;
    if (event.button() == Qt::LeftButton && m_overlay.chartDrawn()) {
        const ChartState& state = m_form.state;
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
            m_form.setCursor(m_drag.selecting ? Qt::SizeHorCursor : Qt::ClosedHandCursor);
        }
        const ChartState& state = m_form.state;
        if (m_drag.moving && m_drag.selecting) {
            m_overlay.setSelection(m_drag.pressedAt.x(), pos.x());
        } else if (m_drag.moving) {
            const std::int32_t start = ruler::draggedViewStart(m_drag.anchor, m_overlay.twipsX(pos),
                                                               viewScaleOf(state).twipsPerRecord(),
                                                               m_form.records().lastIndex());
            if (start != state.ViewStart) {
                m_form.panTo(start);
                m_overlay.refresh();
            }
        }
    }
    if (!m_drag.pressed && !overChart(pos)) {
        pointerLeft();
        return;
    }
    m_overlay.pointerAt(pos);
    if (!m_crossCursor && !m_drag.moving) {
        m_form.setCursor(Qt::CrossCursor);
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
    const ChartState& state = m_form.state;
    const double xStep = viewScaleOf(state).twipsPerRecord();
    const std::int32_t last = m_form.records().lastIndex();
    const std::int32_t a = ruler::nearestRecord(m_overlay.twipsX(m_drag.pressedAt), state.ViewStart, xStep, last);
    const std::int32_t b = ruler::nearestRecord(m_overlay.twipsX(pos), state.ViewStart, xStep, last);
    m_form.showRecords(std::min(a, b), std::max(a, b));
    m_overlay.refresh();
}

void ChartInput::endDrag()
{
    m_overlay.clearSelection();
    if (m_drag.moving) {
        m_form.unsetCursor();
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
        wheelSteps(m_wheelRest.ry(), [&](bool up) { m_form.zoomAround(x, up); });
        return true;
    }
    m_wheelRest += event.angleDelta();
    const auto pan = [&](bool up) { clickIfEnabled(up ? m_form.backButton : m_form.forwardButton); };
    wheelSteps(m_wheelRest.ry(), pan);
    wheelSteps(m_wheelRest.rx(), pan);
    return true;
}

bool ChartInput::key(const QWidget& receiver, const QKeyEvent& event)
{
    if (event.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    // A key for a range box, or one that a focused range box passed on, is the box's.
    for (const QWidget* box : std::initializer_list<const QWidget*>{m_form.rangeBottomBox, m_form.rangeTopBox})
        if (&receiver == box || m_form.focusWidget() == box)
            return false;
    QAbstractButton* button = nullptr;
    switch (event.key()) {
    case Qt::Key_Left: button = m_form.backButton; break;
    case Qt::Key_Right: button = m_form.forwardButton; break;
    case Qt::Key_PageUp: button = m_form.leapBackButton; break;
    case Qt::Key_PageDown: button = m_form.leapForwardButton; break;
    case Qt::Key_Plus: button = m_form.zoomInButton; break;
    case Qt::Key_Minus: button = m_form.zoomOutButton; break;
    case Qt::Key_F:
        if (recordingShown())
            m_form.fitRangeToView();
        return true;
    case Qt::Key_Home:
    case Qt::Key_End:
        if (recordingShown())
            event.key() == Qt::Key_Home ? m_form.showWholeRecording() : m_form.showEnd();
        return true;
    case Qt::Key_Escape:
        if (m_drag.selecting) {
            endDrag(); // the selection goes; the button's release then does nothing
            return true;
        }
        m_overlay.clearMark();
        return false;
    default:
        return false;
    }
    clickIfEnabled(button);
    return true;
}
