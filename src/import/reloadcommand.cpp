#include "import/reloadcommand.h"

#include "app/mainwindow.h"
#include "model/recordingformat.h"
#include "platform/errors.h"
#include "platform/messagebox.h"
#include "platform/openfailure.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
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

void reloadRecording(MainWindow& form)
{
    // The file the chart and the caption show, or the one whose load failed; a refused name
    // in the open dialog leaves it as it was.
    const QString path = form.state.OpenedFile;
    if (path.isEmpty())
        return; // nothing opened yet
    if (const QString reason = unreadableReason(path); !reason.isEmpty()) {
        MessageBox::show(&form, ReadFailedText + reason);
        return;
    }

    ChartState& state = form.state;
    const bool chartShown = state.chartShown;
    const std::int32_t viewStart = state.ViewStart;
    const ViewScale scale = viewScaleOf(state);
    const bool back = form.backButton->isEnabled(), fastBack = form.leapBackButton->isEnabled();
    const bool zoomOut = form.zoomOutButton->isEnabled(), zoomIn = form.zoomInButton->isEnabled();

    // Only a completed load sets chartShown again (its drawing pass does); a rejected or failed
    // one leaves the chart cleared and no pass to bring the old records back.
    state.chartShown = false;
    form.openRecording(path);
    if (!chartShown || !state.chartShown)
        return;

    const auto restore = [&form, viewStart, scale, back, fastBack, zoomOut, zoomIn] {
        ChartState& state = form.state;
        if (viewStart >= form.records().recordCount() || (viewStart == state.ViewStart && scale == viewScaleOf(state)))
            return; // the view of a fresh load, already on the window
        state.ViewStart = viewStart;
        setViewScale(state, scale);
        form.computeLabelStride();
        form.updateTimeLabels();
        form.backButton->setEnabled(back);
        form.leapBackButton->setEnabled(fastBack);
        form.zoomOutButton->setEnabled(zoomOut);
        form.zoomInButton->setEnabled(zoomIn);
        form.drawCurves(); // sets ">" and ">>" for the new records
    };
    // A view beyond the records read first comes back once the rest has been read.
    if (viewStart >= form.records().recordCount() && form.readingWholeRecording())
        form.afterWholeRecording(restore);
    else
        restore();
}
