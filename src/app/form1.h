#pragma once

#include "app/chartstate.h"
#include "chart/chartsurface.h"
#include "import/stagedrives.h"
#include "platform/commondialog.h"
#include "platform/csvworkbook.h"

#include <QImage>
#include <QWidget>
#include <memory>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QTimer;
class TextLabel;
class PictureBox;
class RulerOverlay;

// The main window. It owns the state record and every control; its procedures take no
// arguments, return nothing, and work on the record and the controls directly. Their
// definitions live in the folder of their subsystem (app, import, chart, export).
class Form1 : public QWidget {
    Q_OBJECT

public:
    // drives: how the staging drives are seen; null means this machine's (the private
    // staging folder stands in for every drive root).
    explicit Form1(std::unique_ptr<StageDrives> drives = nullptr, QWidget* parent = nullptr);
    ~Form1() override;

    ChartState state;

    // Controls, by the names of the layout table.
    QPushButton *Command1, *Command2, *Command3, *Command4, *Command5, *Command6, *Command7, *Command8, *Command9;
    QCheckBox *Check1, *Check2, *Check3, *Check4;
    QLineEdit *Text16, *Text17;
    TextLabel *Label1, *Label2, *Label3, *Label4, *Label5, *Label6, *Label7, *Label8, *Label9, *Label10,
        *Label11, *Label12, *Label13, *Label14, *Label15, *Label16, *Label18, *Label20, *Label22, *Label23;
    PictureBox *Picture1, *Picture2, *Picture3;
    QTimer* Timer2;
    CommonDialog CommonDialog1, CommonDialog2, CommonDialog3;

    // The curves of the last drawing pass, kept in twips and painted above the grid.
    ChartSurface& surface() { return *m_surface; }
    StageDrives& drives() { return *m_drives; }
    // The ruler, mark A and the value box over the curve area.
    RulerOverlay& ruler() { return *m_ruler; }

    // --- application shell (app/)
    void Form_Load();

    // --- data import (import/)
    void Command1_Click();  // open a recording
    // The open command's road after its dialog, for any path: the command line, a drop
    // and a reload take it too.
    void openRecording(const QString& path);
    void LoadRecords();
    void ClearRecording();  // the window after a rejected or failed load
    void enableLoadedControls(); // the controls a completed load enables
    void PickStageDriveD();
    void PickStageDriveE();
    void PickStageDriveF();
    void PickStageDriveG();

    // --- chart (chart/)
    void ComputeLabelStride();
    void DrawAxisScale();
    void UpdateTimeLabels();
    void DrawCurves();
    void DrawHsvCurve();
    void DrawHpvCurve();
    void DrawTsvCurve();
    void DrawTpvCurve();
    void Command2_Click();  // ">"
    void Command3_Click();  // "<"
    void Command5_Click();  // zoom out
    void Command6_Click();  // zoom in
    void Command7_Click();  // ">>"
    void Command8_Click();  // "<<"
    void setForwardEnabled(bool enabled); // ">" and ">>" (Command2, Command7) together
    void setBackEnabled(bool enabled);    // "<" and "<<" (Command3, Command8) together
    void Check_Click();     // any curve switch
    void Text_Change();     // any edit of Text16 or Text17
    void Text_KeyPress(int keyAscii);
    void Timer2_Timer();
    void Form_Expose();     // the window system repaints the window

    // --- export (export/)
    void Command4_Click();  // save a copy of the data file
    void Command9_Click();  // save a picture of the chart
    QImage Picture2Image;   // Picture2's persistent image: the last screen capture

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    void wireEvents();

    std::unique_ptr<ChartSurface> m_surface;
    std::unique_ptr<StageDrives> m_drives;
    RulerOverlay* m_ruler = nullptr;
    CsvWorkbook m_workbook; // LoadRecords' reader, kept so its buffers serve every load
    bool m_exposeWatched = false;
    bool m_loadRunning = false; // LoadRecords is on the stack (its message boxes run an event loop)
};
