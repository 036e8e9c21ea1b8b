#include "import/reloadcommand.h"

#include "app/form1.h"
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

void reloadRecording(Form1& form)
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
    const bool chartShown = state.DDFF == True;
    const std::int32_t viewStart = state.ViewStart;
    const ViewScale scale = viewScaleOf(state);
    const bool back = form.Command3->isEnabled(), fastBack = form.Command8->isEnabled();
    const bool zoomOut = form.Command5->isEnabled(), zoomIn = form.Command6->isEnabled();

    // Only a completed load sets DDFF again (its drawing pass does); a rejected or failed
    // one leaves the chart cleared and no pass to bring the old records back.
    state.DDFF = False;
    form.openRecording(path);
    if (!chartShown || state.DDFF == False)
        return;

    const auto restore = [&form, viewStart, scale, back, fastBack, zoomOut, zoomIn] {
        ChartState& state = form.state;
        if (viewStart >= form.records().recordCount() || (viewStart == state.ViewStart && scale == viewScaleOf(state)))
            return; // the view of a fresh load, already on the window
        state.ViewStart = viewStart;
        setViewScale(state, scale);
        form.ComputeLabelStride();
        form.UpdateTimeLabels();
        form.Command3->setEnabled(back);
        form.Command8->setEnabled(fastBack);
        form.Command5->setEnabled(zoomOut);
        form.Command6->setEnabled(zoomIn);
        form.DrawCurves(); // sets ">" and ">>" for the new records
    };
    // A view beyond the records read first comes back once the rest has been read.
    if (viewStart >= form.records().recordCount() && form.readingWholeRecording())
        form.afterWholeRecording(restore);
    else
        restore();
}
