#pragma once

#include "chart/chartsurface.h"
#include "model/curveslots.h"

#include <QObject>
#include <array>
#include <memory>

class DrawingPass;
class OpenedRecording;
class QCheckBox;
class QLineEdit;
class QPainter;
class QTimer;
class QWidget;
class TextLabel;
struct ChartState;

// The controls the chart writes and reads: its labels, the range boxes, the curve switches
// and the repaint timer, all on the window it is painted on.
struct ChartControls {
    QWidget* window = nullptr;
    std::array<TextLabel*, 12> scaleLabels{}; // top to bottom, beside the grid lines
    std::array<TextLabel*, 5> timeLabels{};   // under the chart, from left to right
    QLineEdit* rangeTopBox = nullptr;         // the range's maximum, °C
    QLineEdit* rangeBottomBox = nullptr;      // the range's minimum, °C
    std::array<QCheckBox*, 4> curveSwitches{}; // in the order of the curve slots: HSV, HPV, TSV, TPV
    QTimer* repaintTimer = nullptr;           // 50 ms: one pass after the window system repaints
};

// The chart on the window: the drawing pass and the surface it fills, the scale and time
// labels, and what makes a pass run (a curve switch, Enter in a range box, the window system's
// repaint). It reads the view from the state record and the records from the opened
// recording; it paints nothing outside the window's paint event.
class ChartView : public QObject {
    Q_OBJECT

public:
    ChartView(ChartState& state, const OpenedRecording& recording, const ChartControls& controls);
    ~ChartView() override;

    const ChartControls& controls() const { return m_controls; }
    // The curves of the last drawing pass, kept in twips and painted above the grid.
    ChartSurface& surface() { return m_surface; }
    const ChartSurface& surface() const { return m_surface; }
    // The switches' states, in the order of the curve slots.
    TickedCurves tickedCurves() const;

    // The drawing pass: gathers its inputs from the controls, runs it curve by curve
    // (model/pass.h) and applies its result: the curves' segments in twips to the surface,
    // PageCount and the navigation actions to the state record. It paints nothing; the window
    // is repainted once after it, and passEnded tells who shows the actions.
    void drawCurves();
    void computeLabelStride(); // LabelStride from the zoom
    void drawAxisScale();      // the scale labels from the range boxes
    void updateTimeLabels();   // the time labels from the view
    // The time labels empty, while a chart is cleared for a load and after a load failed:
    // they never show the times of a file the chart does not show.
    void blankTimeLabels();
    // Key F, or a double-click on the scale labels: the range boxes fit the ticked curves in
    // view (model/rangefit.h), then a pass runs as Enter runs it.
    void fitRangeToView();

    // What makes a pass run.
    void curveSwitchClicked();
    void rangeTextChanged();            // any edit of a range box
    void rangeKeyPressed(int keyAscii); // a key in a range box: Enter (13) runs a pass
    void repaintTick();                 // the repaint timer's tick: one pass, then it stops
    void windowExposed();               // the window system repainted the window
    // While a load runs, its message boxes let repaints through; a pass then would draw the
    // records the load is replacing.
    void setLoadRunning(bool running) { m_loadRunning = running; }
    bool loadRunning() const { return m_loadRunning; }

    // The layout's shapes and the curves, in the window's paint event.
    void paint(QPainter& painter);

signals:
    void passEnded();

private:
    void drawHsvCurve();
    void drawHpvCurve();
    void drawTsvCurve();
    void drawTpvCurve();

    ChartState& m_state;
    const OpenedRecording& m_recording;
    ChartControls m_controls;
    ChartSurface m_surface;
    std::unique_ptr<DrawingPass> m_pass; // from drawCurves on, until drawTpvCurve ends it
    bool m_loadRunning = false;
};
