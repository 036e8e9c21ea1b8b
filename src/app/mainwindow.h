#pragma once

#include "chart/chartsurface.h"
#include "import/stagedrives.h"
#include "model/chartstate.h"
#include "model/curvecolumns.h"
#include "model/pass.h"
#include "model/storedrecords.h"
#include "platform/commondialog.h"
#include "platform/csvworkbook.h"

#include <QImage>
#include <QWidget>
#include <array>
#include <functional>
#include <memory>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QTimer;
class TextLabel;
class PictureBox;
struct RecordingRead;
struct ReadTail;
class RecordingFollower;
class RulerOverlay;
class RecordingScanner;
class WholeRecording;
class QProgressBar;
struct PreparedLoadMemory;
struct ChartPicture;

// The main window. It owns the state record and every control; its procedures take no
// arguments, return nothing, and work on the record and the controls directly. Their
// definitions live in the folder of their subsystem (app, import, chart, export); each
// group below names its file.
class MainWindow : public QWidget {
    Q_OBJECT

public:
    // drives: how the staging drives are seen; null means this machine's (the private
    // staging folder stands in for every drive root).
    explicit MainWindow(std::unique_ptr<StageDrives> drives = nullptr, QWidget* parent = nullptr);
    ~MainWindow() override;

    ChartState state;

    // Controls, by the names of the layout table (app/layouttable.cpp); created and bound in
    // app/mainwindow.cpp. The buttons stand in one row under the chart; from left to right:
    // openButton, saveCopyButton, leapBackButton, backButton, forwardButton, leapForwardButton, zoomInButton, zoomOutButton, savePictureButton.
    QPushButton* openButton; // "打开文件": open a recording; first button from the left
    QPushButton* forwardButton; // ">": one step forward; fifth from the left
    QPushButton* backButton; // "<": one step back; fourth from the left
    QPushButton* saveCopyButton; // "另存Excel": save a copy of the data file; second from the left
    QPushButton* zoomOutButton; // "缩小": zoom out (more records in view); eighth from the left
    QPushButton* zoomInButton; // "放大": zoom in (fewer records in view); seventh from the left
    QPushButton* leapForwardButton; // ">>": six steps forward; sixth from the left
    QPushButton* leapBackButton; // "<<": six steps back; third from the left
    QPushButton* savePictureButton; // "保存图片": save a picture of the chart; ninth, the last on the right
    // The curve switches, also the legend, right of the buttons; from left to right:
    // tsvSwitch, tpvSwitch, hsvSwitch, hpvSwitch.
    QCheckBox* hsvSwitch; // HSV curve, blue: third switch from the left
    QCheckBox* hpvSwitch; // HPV curve, black: fourth, the last on the right
    QCheckBox* tsvSwitch; // TSV curve, purple: first switch from the left
    QCheckBox* tpvSwitch; // TPV curve, red: second switch from the left
    // The switches in the order of the curve slots (chart/curveslots.h): HSV, HPV, TSV, TPV.
    std::array<QCheckBox*, 4> curveSwitches() const { return {hsvSwitch, hpvSwitch, tsvSwitch, tpvSwitch}; }
    TickedCurves tickedCurves() const; // the switches' states, in the same order (drawingpass.cpp)
    QLineEdit* rangeBottomBox; // range minimum in °C: the yellow box at the bottom left
    QLineEdit* rangeTopBox; // range maximum in °C: the yellow box at the top left
    // The scale labels left of the chart: the values of the grid lines from the range boxes,
    // top to bottom.
    std::array<TextLabel*, 12> scaleLabels; // top to bottom, beside the grid lines
    TextLabel* bottomUnitLabel; // "℃" beside the bottom range box
    std::array<TextLabel*, 5> timeLabels; // under the chart, from left to right
    TextLabel* loadingLabel; // "文件加载中......": shown over the chart while a file loads
    TextLabel* topUnitLabel; // "℃" beside the top range box
    // The band under the chart. It holds the time labels, the switches and openButton, saveCopyButton,
    // backButton and forwardButton; the other buttons lie on the window over it.
    PictureBox* buttonBand;
    PictureBox* pictureCanvas; // hidden: its image is the picture "保存图片" saves (windowPicture)
    PictureBox* rightStrip; // the narrow strip right of the chart
    QTimer* repaintTimer;       // the 50 ms repaint timer: a drawing pass after the window system repaints
    CommonDialog openDialog; // file dialog of "打开文件" (openButton)
    CommonDialog pictureDialog; // file dialog of "保存图片" (savePictureButton)
    CommonDialog copyDialog; // file dialog of "另存Excel" (saveCopyButton)

    // The curves of the last drawing pass, kept in twips and painted above the grid
    // (chart/chartsurface.cpp).
    ChartSurface& surface() { return *m_surface; }
    // The recording as the chart reads it: the state record's store (model/storedrecords.h),
    // or, for a file of more records than the store holds, once its index has been read, the
    // whole recording (model/wholerecording.h).
    const RecordSource& records() const;
    StoredRecords& storedRecords() { return m_records; }
    StageDrives& drives() { return *m_drives; } // import/stagedrives.cpp
    // The ruler, mark A and the value box over the curve area (chart/ruleroverlay.cpp).
    RulerOverlay& ruler() { return *m_ruler; }

    // --- application shell: app/mainwindow.cpp (with the constructor, the controls and the events)
    void showFirstScale();       // the window's first scale labels, before it is shown

    // --- data import: import/opencommand.cpp, loader.cpp, clearrecording.cpp, pickstagedrive.cpp
    void openFromDialog();  // "打开文件": open a recording (opencommand.cpp)
    // Who hands a file to the open command's road. The open dialog's choice is a recording
    // by its name alone; a file from the command line, the desktop or a drop (and F5 after
    // it) also by its first cell, as the desktop that offered Lumaro for it knew it.
    enum class HandedBy { OpenDialog, Desktop };
    // The open command's road after its dialog, for any path: the command line, a drop
    // and a reload take it too (opencommand.cpp).
    void openRecording(const QString& path, HandedBy handedBy = HandedBy::Desktop);
    void loadRecords();     // loader.cpp
    // A quiet load of the opened file after it grew: no loading label, no notices, mark A
    // stays; a view that showed the last record moves with the end (loader.cpp).
    void readGrownRecording();
    bool loadRunning() const { return m_loadRunning; }
    // The records after the store's, read on a thread of their own with a progress bar over
    // the chart; a new load or F5 stops it (loader.cpp).
    bool readingWholeRecording() const;
    void waitForWholeRecording(); // for tests and the command line: until that read ends
    // Runs once the whole recording has been read and shown (F5 restores a view there).
    void afterWholeRecording(std::function<void()> then) { m_afterWholeRecording = std::move(then); }
    void clearRecording();  // the window after a rejected or failed load (clearrecording.cpp)
    void disableRecordingControls(); // while a file loads and after it failed (loader.cpp)
    void enableLoadedControls(); // the controls a completed load enables (loader.cpp)
    // Gives the memory prepared for the first load to the reader and the record store;
    // before the first load (loadmemory.cpp).
    void adoptLoadMemory(PreparedLoadMemory&& memory);
    // Where the staging copy and the temporary picture go (StageRoot): the first of the
    // drives from the named one on (D, E, F, G) whose root lists an entry and takes files;
    // else StageRoot as it was where it takes files; else the private folder
    // (pickstagedrive.cpp, by the rules of import/stagerootchoice.h).
    void pickStageDriveD();
    void pickStageDriveE();
    void pickStageDriveF();
    void pickStageDriveG();
    // The same without the search of the drives: StageRoot where it takes files, else the
    // private folder (firstSearched 0); or with the search from that drive on.
    void pickStageRoot(char firstSearched);

    // --- curve columns: app/curvecolumnmenu.cpp
    // A right-click on a curve switch: a menu of the file's columns by their header names.
    void showCurveColumnMenu(std::size_t slot, QPoint globalPos);
    // Feeds a curve from a column of the file (from 0, A); the file is read again as F5 reads
    // it. The choice holds across F5 and for files with the same header row.
    void chooseCurveColumn(std::size_t slot, int column);
    // --columns: four header names or column letters, taken by the next file read.
    void setCurveColumnNames(const QStringList& names);

    // --- chart: chart/navigation.cpp, axislabels.cpp, drawingpass.cpp, redrawtriggers.cpp
    void computeLabelStride(); // LabelStride from the zoom (navigation.cpp)
    void drawAxisScale();      // the scale labels (axislabels.cpp)
    void updateTimeLabels();   // the time labels (axislabels.cpp)
    // The time labels empty, while a chart is cleared for a load and after a load failed:
    // they never show the times of a file the chart does not show (axislabels.cpp).
    void blankTimeLabels();
    // The drawing pass (drawingpass.cpp). These gather the pass's inputs from the controls,
    // run it link by link (model/pass.h) and apply its result: the curves' segments in twips
    // (handed to the ChartSurface), PageCount and the navigation buttons. They paint nothing;
    // painting happens in paintEvent (app/mainwindow.cpp), through ChartSurface::paint.
    void drawCurves();
    void drawHsvCurve();
    void drawHpvCurve();
    void drawTsvCurve();
    void drawTpvCurve();
    // navigation.cpp
    void stepForward();  // ">"
    void stepBack();  // "<"
    void zoomOut();  // "缩小": zoom out, beyond XStep 1 to the overview levels
    void zoomIn();  // "放大": zoom in
    void leapForward();  // ">>"
    void leapBack();  // "<<"
    // A drag's pan: ViewStart moves to start (held to the recording), the time labels are
    // refreshed, "<" and "<<" are set as after ">" (the chart moved on) or "<<" (it moved
    // back), and a drawing pass runs.
    void panTo(std::int32_t start);
    // Ctrl+wheel: zoom in or out as the button would, with the record under twipsX (the
    // pointer, twips) kept under it instead of the left edge; nothing while the button is
    // disabled.
    void zoomAround(double twipsX, bool in);
    // Records first .. last in one view, from first on, at the widest level that holds them:
    // a Shift+drag's span, and "Home" with the whole recording.
    void showRecords(std::int32_t first, std::int32_t last);
    void showWholeRecording(); // "Home"
    void showEnd();            // "End": the last records at the level in use
    void setForwardEnabled(bool enabled); // ">" and ">>" (forwardButton, leapForwardButton) together
    void setBackEnabled(bool enabled);    // "<" and "<<" (backButton, leapBackButton) together
    // redrawtriggers.cpp
    void curveSwitchClicked();     // any curve switch
    void rangeTextChanged();     // any edit of rangeBottomBox or rangeTopBox
    void rangeKeyPressed(int keyAscii); // a key in a range box: Enter (13) runs a pass
    void repaintTick();    // repaintTimer's tick: one pass, then the timer stops
    // Key F, or a double-click on the scale labels: the range boxes fit the ticked curves in
    // view (model/rangefit.h), then a pass runs as Enter runs it.
    void fitRangeToView();
    void windowExposed();     // the window system repaints the window

    // --- export: export/savecopy.cpp, savepicture.cpp, chartcontent.cpp, printchart.cpp
    void saveCopy();  // "另存Excel": save a copy of the data file (savecopy.cpp)
    void savePicture();  // "保存图片": save a picture of the chart (savepicture.cpp)
    // The window's top-left region, where the chart stands, drawn into image without the
    // ruler (savepicture.cpp).
    void drawChartPicture(QImage& image);
    // What a picture of the chart drawn without the screen shows (export/chartpicture.h):
    // the last pass's curves, the labels, the legend of the ticked curves and a title
    // (chartcontent.cpp).
    ChartPicture chartPicture() const;
    // Ctrl+C: that picture at the window's size on the clipboard, as PNG (savepicture.cpp).
    void copyChartPicture();
    // Ctrl+P: Qt's print dialog with a preview, landscape; a message where this build cannot
    // print (printchart.cpp).
    void printChart();
    QImage windowPicture;   // pictureCanvas's persistent image: the last picture of the window

protected:
    // These and the private helpers below: app/mainwindow.cpp.
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    void adoptRead(const RecordingRead& read, const ReadTail& tail); // loader.cpp
    void wireCurveColumnMenus();                                     // curvecolumnmenu.cpp
    CurveColumns curveColumnsFor(const QStringList& header);
    // curveColumnsFor as a read takes it.
    std::function<CurveColumns(const QStringList&)> curveColumnsChooser()
    {
        return [this](const QStringList& header) { return curveColumnsFor(header); };
    }
    void showCurveNames();
    void readWholeRecording(TextEncoding encoding);         // loader.cpp
    void stopWholeRecording();
    void wireEvents();

    std::unique_ptr<ChartSurface> m_surface;
    StoredRecords m_records{state};
    std::unique_ptr<WholeRecording> m_whole;
    RecordingScanner* m_scanner = nullptr;
    QProgressBar* m_scanProgress = nullptr;
    std::function<void()> m_afterWholeRecording;
    CurveChoice m_curveChoice;              // the columns chosen for the curves
    QStringList m_curveColumnNames;         // --columns, for the next file read
    QString m_unknownColumnsNotice;         // told when --columns named no column of that file
    std::array<QString, 4> m_switchCaptions; // the switches' own captions
    std::unique_ptr<DrawingPass> m_pass; // the pass from drawCurves on, until drawTpvCurve ends it
    std::unique_ptr<StageDrives> m_drives;
    RulerOverlay* m_ruler = nullptr;
    RecordingFollower* m_follower = nullptr; // import/recordingfollower.cpp
    CsvWorkbook m_workbook; // loadRecords' reader, kept so its buffers serve every load
    bool m_exposeWatched = false;
    bool m_loadRunning = false; // loadRecords is on the stack (its message boxes run an event loop)
};
