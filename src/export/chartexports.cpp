/*
 * Builds ChartExports, tying it and its two file dialogs to the window and holding references to
 * the state, recording and widgets that its exports read.
 */
#include "export/chartexports.h"

// The window is the QObject parent, so Qt deletes this object along with the window; each
// referenced object must outlive it.
ChartExports::ChartExports(ChartState& state, const OpenedRecording& recording, ChartView& chart, RulerOverlay& ruler,
                           StageDrives& drives, QWidget& window, QWidget& pictureCanvas, QList<QWidget*> overlays)
    : QObject(&window), pictureDialog(&window), copyDialog(&window), m_state(state), m_recording(recording),
      m_chart(chart), m_ruler(ruler), m_drives(drives), m_window(window), m_pictureCanvas(pictureCanvas),
      m_overlays(std::move(overlays))
{
}
