#include "import/recordingloader.h"

#include "chart/chartview.h"
#include "chart/navigation.h"
#include "model/chartstate.h"
#include "model/openedrecording.h"
#include "model/recordingformat.h"
#include "platform/errors.h"
#include "platform/openfailure.h"
#include "widgets/messagebox.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QWidget>
#include <algorithm>

namespace {

// Why the file cannot be read, or nothing when it can. Checked before the load: the load
// clears the chart before it finds out.
QString unreadableReason(const QString& path)
{
    const QFileInfo info(path);
    const QString shown = QDir::toNativeSeparators(path);
    if (!info.exists())
        return openFailureText(path);
    if (!info.isFile())
        return QStringLiteral("“%1”不是普通文件").arg(shown);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("%1（%2）").arg(shown, file.errorString());
    return {};
}

} // namespace

void RecordingLoader::reloadRecording()
{
    // The file the chart and the caption show, or the one whose load failed; a refused name
    // in the open dialog leaves it as it was.
    const QString path = m_state.OpenedFile;
    if (path.isEmpty())
        return; // nothing opened yet
    if (const QString reason = unreadableReason(path); !reason.isEmpty()) {
        MessageBox::show(&m_window, ReadFailedText + reason);
        return;
    }

    ChartState& state = m_state;
    const bool chartShown = state.chartShown;
    const std::int32_t viewStart = state.ViewStart;
    const ViewScale scale = viewScaleOf(state);
    const NavigationActions actions = state.actions;

    // Only a completed load sets chartShown again (its drawing pass does); a rejected or failed
    // one leaves the chart cleared and no pass to bring the old records back.
    state.chartShown = false;
    openRecording(path);
    if (!chartShown || !state.chartShown)
        return;

    const auto restore = [this, viewStart, scale, actions] {
        ChartState& state = m_state;
        if (viewStart >= m_recording.records().recordCount()
            || (viewStart == state.ViewStart && scale == viewScaleOf(state)))
            return; // the view of a fresh load, already on the window
        state.ViewStart = viewStart;
        setViewScale(state, scale);
        m_chart.computeLabelStride();
        m_chart.updateTimeLabels();
        state.actions.back = actions.back;
        state.actions.zoomOut = actions.zoomOut;
        state.actions.zoomIn = actions.zoomIn;
        m_chart.drawCurves(); // sets ">" and ">>" for the new records
    };
    // A view beyond the records read first comes back once the rest has been read.
    if (viewStart >= m_recording.records().recordCount() && readingWholeRecording())
        afterWholeRecording(restore);
    else
        restore();
}
