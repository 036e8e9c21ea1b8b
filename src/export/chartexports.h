#pragma once

#include "widgets/commondialog.h"

#include <QImage>
#include <QObject>

class ChartView;
class OpenedRecording;
class RulerOverlay;
class StageDrives;
class QWidget;
struct ChartPicture;
struct ChartState;

// What leaves the window: "另存Excel" (a copy of the recording), "保存图片" (a picture of the
// window where the chart stands), Ctrl+C (the chart's picture on the clipboard) and Ctrl+P
// (the chart printed). Each tells a failure and stays silent on Cancel.
class ChartExports : public QObject {
    Q_OBJECT

public:
    // window: the window the chart is painted on; pictureCanvas: the hidden panel whose size
    // the saved picture takes; overlays: controls that stand over the chart for a while (the
    // progress of a read) and are no part of its picture.
    ChartExports(ChartState& state, const OpenedRecording& recording, ChartView& chart, RulerOverlay& ruler,
                 StageDrives& drives, QWidget& window, QWidget& pictureCanvas, QList<QWidget*> overlays);

    CommonDialog pictureDialog; // the file dialog of "保存图片"
    CommonDialog copyDialog;    // the file dialog of "另存Excel"

    void saveCopy();    // "另存Excel": a copy of the data file (savecopy.cpp)
    void savePicture(); // "保存图片": a picture of the chart (savepicture.cpp)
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
    // The last picture of the window that "保存图片" made.
    const QImage& windowPicture() const { return m_windowPicture; }

private:
    ChartState& m_state;
    const OpenedRecording& m_recording;
    ChartView& m_chart; // its surface is painted into the picture
    RulerOverlay& m_ruler;
    StageDrives& m_drives;
    QWidget& m_window;
    QWidget& m_pictureCanvas;
    QList<QWidget*> m_overlays;
    QImage m_windowPicture;
};
