#include "import/recordingloader.h"

#include "chart/chartview.h"
#include "chart/navigation.h"
#include "chart/ruleroverlay.h"
#include "import/readtail.h"
#include "import/recordingfollower.h"
#include "import/recordingscanner.h"
#include "model/chartstate.h"
#include "model/openedrecording.h"
#include "model/readrecording.h"
#include "model/recordingformat.h"
#include "model/rulergeometry.h"
#include "model/wholerecording.h"
#include "platform/errors.h"
#include "platform/filecopy.h"
#include "widgets/messagebox.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QProgressBar>
#include <QTimer>
#include <QWidget>

namespace {

// m_loadRunning while a read is on the stack: its message boxes run an event loop, and the
// follower's timer and the repaint pass must wait for the read however it ends.
struct LoadRunning {
    LoadRunning(bool& running, ChartView& chart) : running(running), chart(chart) { set(true); }
    ~LoadRunning() { set(false); }
    void set(bool value)
    {
        running = value;
        chart.setLoadRunning(value);
    }
    bool& running;
    ChartView& chart;
};

} // namespace

// The counts and header names of a read, and what it took of the opened file.
void RecordingLoader::adoptRead(const RecordingRead& read, const ReadTail& tail)
{
    read.setCounts(m_state);
    StoredRecords& stored = m_recording.stored();
    stored.setHeaderNames(read.headerNames);
    stored.setCurveColumns(read.columns, m_curveChoice.chosenFor(read.headerNames));
    emit headerRead();
    m_follower->loaded(m_state.OpenedFile, tail);
}

void RecordingLoader::loadRecords()
{
    // A repaint pass armed before the load would run inside the load's message boxes.
    m_chart.controls().repaintTimer->stop();
    const LoadRunning running(m_loadRunning, m_chart);
    stopWholeRecording();
    m_ruler.loadStarted(); // the ruler goes and mark A is cleared

    m_loadingLabel.show();
    m_state.actions.loadStarted();
    m_navigation.showActions();
    m_chart.surface().clear();
    m_chart.blankTimeLabels(); // with the chart: the read writes them anew
    m_state.ViewStart = 0;
    setViewScale(m_state, {360, 1});
    m_chart.computeLabelStride();
    if (!m_state.axisReady) {
        m_chart.drawAxisScale();
        m_state.axisReady = true;
    }
    // The read runs without returning to the event loop, which can take a while for a large
    // file or a slow drive: the loading label and the cleared chart are painted now, so the
    // user sees that the file is being read.
    m_window.repaint();

    // Throws FileError for a file that is missing or cannot be read; the open command
    // reports it. Nothing of the store has changed by then.
    //
    // updateTimeLabels writes all five labels from ColA with ViewStart and LabelStride, so
    // after the last stored time stamp it leaves the same texts as calling it after every
    // row would; one call instead of one per row keeps a 99,999-row load fast. It runs
    // before the empty end entry is written, as the last per-row call did. A label past the
    // last time stamp is blank: nothing of the file before is shown under this file's chart.
    //
    // A file that grew since it was first read is still being written: a last row without its
    // line end waits for it.
    const ReadTail tail = readTailOf(m_state.OpenedFile);
    const RecordingRead read = readRecording(
        m_workbook, m_state.workbookPath + QStringLiteral(".csv"), m_state, [this] { m_chart.updateTimeLabels(); },
        m_follower->isBeingWritten(m_state.OpenedFile, tail.size),
        [this](const QStringList& header) { return curveColumnsFor(header); });
    if (read.wrongHeader) {
        MessageBox::show(&m_window, WrongFormatText);
        clearRecording();
        return;
    }
    adoptRead(read, tail);

    m_loadingLabel.hide();
    m_chart.drawCurves();
    m_state.actions.loadShown();
    m_navigation.showActions();
    if (read.cut)
        readWholeRecording(read.encoding);

    if (!m_state.StageRoot.isEmpty()) {
        // The staging copy; it is missing when a save command left StageRoot set, which is
        // no failure. The file the user opened is never deleted (a link to it is).
        const QString copy = m_state.StageRoot + StagingFileName;
        if (QFileInfo(copy).isSymLink() || !isSameFile(copy, m_state.OpenedFile))
            QFile::remove(copy);
        m_state.StageRoot.clear();
    }

    for (const QString& notice : read.notices())
        MessageBox::show(&m_window, notice);
    if (!m_unknownColumnsNotice.isEmpty())
        MessageBox::show(&m_window, std::exchange(m_unknownColumnsNotice, {}));
}

// Whether the view shows the recording's last record: it then follows the end as it grows.
bool RecordingLoader::endInView() const
{
    const RecordSource& records = m_recording.records();
    return ruler::lastRecordInView(m_state.ViewStart, viewScaleOf(m_state).twipsPerRecord(), records.lastIndex())
        >= records.recordCount() - 1;
}

// After a quiet read: the end followed, or the new records drawn where the view stands.
void RecordingLoader::showGrownRecording(bool followEnd)
{
    if (followEnd) {
        m_navigation.showEnd();
    } else {
        m_chart.updateTimeLabels();
        m_chart.drawCurves();
    }
}

void RecordingLoader::readGrownRecording()
{
    // One read at a time: a read of the whole file or of its new rows that still runs ends
    // first (started again, it might never end while the file grows), and a later look reads
    // on from there.
    if (m_scanner->isRunning())
        return;
    if (WholeRecording* whole = m_recording.whole()) {
        // The records in the store stay as they are: only the rows after the index's settled
        // blocks are read, on the scan's thread.
        if (whole->index().ended)
            return; // a blank or overlong row ended the records: nothing after it is shown
        if (!namesFileRead(m_state.OpenedFile, whole->file())) {
            reloadRecording(); // replaced: read again as F5 reads it
            return;
        }
        std::unique_ptr<QFile> file;
        try {
            file = reopened(whole->file());
        } catch (const FileError&) {
            return; // F5 tells what went wrong
        }
        m_follower->loaded(m_state.OpenedFile, readTailOf(m_state.OpenedFile));
        m_scanner->start(
            std::move(file), whole->index().continuation(), true,
            [this, whole](RecordingScanner::Result&& result) {
                const bool followEnd = endInView();
                whole->append(std::move(result.index));
                showGrownRecording(followEnd);
            },
            [](const QString&) {});
        return;
    }
    const LoadRunning running(m_loadRunning, m_chart);
    const ReadTail tail = readTailOf(m_state.OpenedFile);
    const bool followEnd = endInView();
    RecordingRead read;
    try {
        // The file itself, also a .vexo: it is only read, and it is what grows.
        read = readRecording(m_workbook, m_state.OpenedFile, m_state, {}, true,
                             [this](const QStringList& header) { return curveColumnsFor(header); });
    } catch (const FileError&) {
        return; // F5 tells what went wrong
    }
    if (read.wrongHeader)
        return;
    adoptRead(read, tail);
    showGrownRecording(followEnd);
    if (!read.cut)
        return;
    readWholeRecording(read.encoding);
    if (followEnd && readingWholeRecording()) {
        // The end now lies past the store's records: the view goes there once they are read,
        // unless the user has moved it meanwhile.
        const std::int32_t viewStart = m_state.ViewStart;
        const ViewScale scale = viewScaleOf(m_state);
        afterWholeRecording([this, viewStart, scale] {
            if (m_state.ViewStart != viewStart || viewScaleOf(m_state) != scale)
                return;
            m_navigation.showEnd();
        });
    }
}

bool RecordingLoader::readingWholeRecording() const
{
    return m_scanner->isRunning();
}

void RecordingLoader::waitForWholeRecording()
{
    while (m_scanner->isRunning())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

void RecordingLoader::stopWholeRecording()
{
    m_scanner->cancel();
    m_afterWholeRecording = {};
    m_scanProgress->hide();
    m_recording.setWhole(nullptr);
}

// The file has more records than the store holds: its index is read in the background, from
// the opened file itself (a .vexo too: the staging copy is gone by then), and the chart then
// reads every record through it. The view stays where it is; the notices of a row that ended
// the records come once the index is read.
void RecordingLoader::readWholeRecording(TextEncoding encoding)
{
    // The file the user opened, which the staging copy copied; the copy itself if none.
    auto file = std::make_unique<QFile>(m_state.OpenedFile.isEmpty() ? m_state.workbookPath + QStringLiteral(".csv")
                                                                     : m_state.OpenedFile);
    if (!file->open(QIODevice::ReadOnly))
        return; // the chart keeps the store's records; F5 tells what went wrong
    RecordingIndex from;
    from.encoding = encoding;
    from.columns = m_recording.stored().curveColumns();
    m_scanProgress->setValue(0);
    m_scanProgress->show();
    m_scanner->start(
        std::move(file), std::move(from),
        m_follower->isBeingWritten(m_state.OpenedFile, QFileInfo(m_state.OpenedFile).size()),
        [this](RecordingScanner::Result&& result) {
            m_scanProgress->hide();
            const QStringList notices = result.index.notices();
            m_recording.setWhole(std::make_unique<WholeRecording>(m_recording.stored(), m_state.CountA,
                                                                  std::move(result.index), std::move(result.file)));
            m_chart.updateTimeLabels();
            m_chart.drawCurves(); // ">", ">>" and zoom out for the records after the store's
            if (const auto then = std::exchange(m_afterWholeRecording, {}))
                then();
            for (const QString& notice : notices)
                MessageBox::show(&m_window, notice);
        },
        [this](const QString& reason) {
            m_scanProgress->hide();
            m_afterWholeRecording = {}; // meant for these records alone
            MessageBox::show(&m_window, ReadFailedText + reason);
        });
}
