#pragma once

#include "model/chartstate.h"
#include "model/openedrecording.h"
#include "platform/stagedrives.h"

#include <QWidget>
#include <array>
#include <memory>

class ChartExports;
class ChartView;
class CurveSwitches;
class Navigation;
class PictureBox;
class QCheckBox;
class QLineEdit;
class QPushButton;
class QTimer;
class RecordingLoader;
class RulerOverlay;
class TextLabel;

// The main window: it builds its controls from the layout table (chart/layouttable.cpp) and
// composes the parts that do the work, handing each what it needs:
//   chart()      the chart, its labels and the drawing pass        chart/chartview.h
//   navigation() the pan and zoom buttons and their moves           chart/navigation.h
//   ruler()      the ruler, mark A and the value box                chart/ruleroverlay.h
//   loader()     opening, reading, following and F5                 import/recordingloader.h
//   exports()    the copy, the pictures and print                   export/chartexports.h
//   the curve switches' column menus                                 app/curveswitches.h
// The keys and the mouse over the chart are chart/chartinput.h; drops and F5 app/desktopopen.h.
class MainWindow : public QWidget {
    Q_OBJECT

public:
    // drives: how the staging drives are seen; null means this machine's (the private
    // staging folder stands in for every drive root).
    explicit MainWindow(std::unique_ptr<StageDrives> drives = nullptr, QWidget* parent = nullptr);
    ~MainWindow() override;

    ChartState state; // the view, the record store and what may act

    // The controls, by their object names in the layout table. The buttons stand in one row
    // under the chart; from left to right: open, save copy, leap back, back, forward, leap
    // forward, zoom in, zoom out, save picture.
    QPushButton* openButton;        // "打开文件"
    QPushButton* saveCopyButton;    // "另存Excel": a copy of the data file
    QPushButton* leapBackButton;    // "<<": six steps back
    QPushButton* backButton;        // "<"
    QPushButton* forwardButton;     // ">"
    QPushButton* leapForwardButton; // ">>": six steps forward
    QPushButton* zoomInButton;      // "放大": fewer records in view
    QPushButton* zoomOutButton;     // "缩小": more records in view
    QPushButton* savePictureButton; // "保存图片"
    // The curve switches, also the legend, right of the buttons; from left to right TSV
    // (purple), TPV (red), HSV (blue), HPV (black).
    QCheckBox* hsvSwitch;
    QCheckBox* hpvSwitch;
    QCheckBox* tsvSwitch;
    QCheckBox* tpvSwitch;
    // The switches in the order of the curve slots (model/curveslots.h): HSV, HPV, TSV, TPV.
    std::array<QCheckBox*, 4> curveSwitches() const { return {hsvSwitch, hpvSwitch, tsvSwitch, tpvSwitch}; }
    QLineEdit* rangeBottomBox; // range minimum in °C: the yellow box at the bottom left
    QLineEdit* rangeTopBox;    // range maximum in °C: the yellow box at the top left
    std::array<TextLabel*, 12> scaleLabels; // left of the chart, top to bottom
    std::array<TextLabel*, 5> timeLabels;   // under the chart, from left to right
    TextLabel* bottomUnitLabel; // "℃" beside the bottom range box
    TextLabel* topUnitLabel;    // "℃" beside the top range box
    TextLabel* loadingLabel;    // "文件加载中......": shown over the chart while a file loads
    // The band under the chart. It holds the time labels, the switches and the open, save
    // copy, back and forward buttons; the other buttons lie on the window over it.
    PictureBox* buttonBand;
    PictureBox* pictureCanvas; // hidden: the size of the picture "保存图片" saves
    PictureBox* rightStrip;    // the narrow strip right of the chart
    QTimer* repaintTimer;      // 50 ms: a drawing pass after the window system repaints

    ChartView& chart() { return *m_chart; }
    Navigation& navigation() { return *m_navigation; }
    RulerOverlay& ruler() { return *m_ruler; }
    RecordingLoader& loader() { return *m_loader; }
    ChartExports& exports() { return *m_exports; }
    CurveSwitches& curveColumns() { return *m_curveSwitches; }
    StageDrives& drives() { return *m_drives; }
    const RecordSource& records() const { return m_recording.records(); }
    OpenedRecording& recording() { return m_recording; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    void composeParts();

    std::unique_ptr<StageDrives> m_drives;
    OpenedRecording m_recording{state};
    ChartView* m_chart = nullptr;
    Navigation* m_navigation = nullptr;
    RulerOverlay* m_ruler = nullptr;
    RecordingLoader* m_loader = nullptr;
    ChartExports* m_exports = nullptr;
    CurveSwitches* m_curveSwitches = nullptr;
    bool m_exposeWatched = false;
};
