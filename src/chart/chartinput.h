#pragma once

#include <QObject>
#include <QPoint>
#include <cstdint>

class ChartView;
class Navigation;
class OpenedRecording;
class QKeyEvent;
class QMouseEvent;
class QWheelEvent;
class RulerOverlay;
class QWidget;
struct ChartState;

// The mouse and the keyboard over the chart. Moving the pointer moves the ruler; a left
// click sets mark A, a right click or Escape clears it; dragging pans; dragging with Shift
// selects a time span (Escape cancels) that the chart then shows. The wheel and the
// keys move the view as the navigation buttons do, and only while their action may act:
//   wheel down or right ">", up or left "<"; Ctrl+wheel up "放大", down "缩小", around the
//   pointer; Left "<", Right ">", Page Up "<<", Page Down ">>", + "放大", - "缩小"
// (the keys only while neither range box has the focus). Home shows the whole recording, End
// its last records; F, or a double-click on the scale labels, fits the range to the curves.
class ChartInput : public QObject {
    Q_OBJECT

public:
    ChartInput(QWidget& window, const ChartState& state, const OpenedRecording& recording, ChartView& chart,
               Navigation& navigation, RulerOverlay& overlay);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Each returns whether it took the event.
    bool mousePress(const QMouseEvent& event);
    void mouseMove(const QMouseEvent& event);
    bool mouseRelease(const QMouseEvent& event);
    bool wheel(const QWheelEvent& event);
    bool key(const QWidget& receiver, const QKeyEvent& event);
    bool overChart(QPoint pos) const; // pixels of the window
    bool isScaleLabel(const QWidget& widget) const;
    bool recordingShown() const;
    void showSelection(QPoint pos);
    void endDrag();
    void pointerLeft();
    bool moveIf(bool acts, void (Navigation::*move)()); // returns that the event was taken

    QWidget& m_window; // the window the chart is painted on
    const ChartState& m_state;
    const OpenedRecording& m_recording;
    ChartView& m_chart;
    Navigation& m_navigation;
    RulerOverlay& m_overlay;
    struct Drag {
        bool pressed = false;  // the left button went down over the curve area
        bool moving = false;   // the pointer has left the press point: a drag, not a click
        bool selecting = false; // Shift was held at the press: the drag selects a span
        QPoint pressedAt;      // pixels of the window
        double anchor = 0;     // the record (with its fraction) under the pointer at the press
    } m_drag;
    QPoint m_wheelRest;        // eighths of a degree not yet making a whole wheel step
    bool m_crossCursor = false; // the pointer shows a cross over the curve area
};
