#include "app/mainwindow.h"
#include "app/textlabel.h"
#include "chart/ruleroverlay.h"
#include "import/readtail.h"
#include "import/recordingfollower.h"
#include "import/recordingscanner.h"
#include "import/reloadcommand.h"
#include "model/rulergeometry.h"
#include "model/readrecording.h"
#include "model/recordingformat.h"
#include "model/wholerecording.h"
#include "platform/errors.h"
#include "platform/filecopy.h"
#include "platform/messagebox.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>

namespace {

// m_loadRunning while a read is on the stack: its message boxes run an event loop, and the
// follower's timer and the repaint pass must wait for the read however it ends.
struct LoadRunning {
    explicit LoadRunning(bool& running) : running(running) { running = true; }
    ~LoadRunning() { running = false; }
    bool& running;
};

} // namespace

// The counts and header names of a read, and what it took of the opened file.
void MainWindow::adoptRead(const RecordingRead& read, const ReadTail& tail)
{
    read.setCounts(state);
    m_records.setHeaderNames(read.headerNames);
    m_records.setCurveColumns(read.columns, m_curveChoice.chosenFor(read.headerNames));
    showCurveNames();
    m_follower->loaded(state.OpenedFile, tail);
}

void MainWindow::loadRecords()
{
    // A repaint pass armed before the load would run inside the load's message boxes.
    repaintTimer->stop();
    const LoadRunning running(m_loadRunning);
    stopWholeRecording();
    ruler().loadStarted(); // the ruler goes and mark A is cleared

    loadingLabel->show();
    disableRecordingControls();
    surface().clear();
    blankTimeLabels(); // with the chart: the read writes them anew
    state.ViewStart = 0;
    setViewScale(state, {360, 1});
    computeLabelStride();
    if (!state.axisReady) {
        drawAxisScale();
        state.axisReady = true;
    }
    // The read runs without returning to the event loop, which can take a while for a large
    // file or a slow drive: the loading label and the cleared chart are painted now, so the
    // user sees that the file is being read.
    repaint();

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
    const ReadTail tail = readTailOf(state.OpenedFile);
    const RecordingRead read = readRecording(m_workbook, state.workbookPath + QStringLiteral(".csv"), state,
                                             [this] { updateTimeLabels(); },
                                             m_follower->isBeingWritten(state.OpenedFile, tail.size),
                                             curveColumnsChooser());
    if (read.wrongHeader) {
        MessageBox::show(this, WrongFormatText);
        clearRecording();
        return;
    }
    adoptRead(read, tail);

    loadingLabel->hide();
    drawCurves();
    enableLoadedControls();
    if (read.cut)
        readWholeRecording(read.encoding);

    if (!state.StageRoot.isEmpty()) {
        // The staging copy; it is missing when a save command left StageRoot set, which is
        // no failure. The file the user opened is never deleted (a link to it is).
        const QString copy = state.StageRoot + StagingFileName;
        if (QFileInfo(copy).isSymLink() || !isSameFile(copy, state.OpenedFile))
            QFile::remove(copy);
        state.StageRoot.clear();
    }

    for (const QString& notice : read.notices())
        MessageBox::show(this, notice);
    if (!m_unknownColumnsNotice.isEmpty())
        MessageBox::show(this, std::exchange(m_unknownColumnsNotice, {}));
}

// Whether the view shows the recording's last record: it then follows the end as it grows.
static bool endInView(MainWindow& form)
{
    return ruler::lastRecordInView(form.state.ViewStart, viewScaleOf(form.state).twipsPerRecord(),
                                   form.records().lastIndex()) >= form.records().recordCount() - 1;
}

// After a quiet read: the end followed, or the new records drawn where the view stands.
static void showGrownRecording(MainWindow& form, bool followEnd)
{
    if (followEnd) {
        form.showEnd();
    } else {
        form.updateTimeLabels();
        form.drawCurves();
    }
    form.ruler().refresh();
}

void MainWindow::readGrownRecording()
{
    // One read at a time: a read of the whole file or of its new rows that still runs ends
    // first (started again, it might never end while the file grows), and a later look reads
    // on from there.
    if (m_scanner->isRunning())
        return;
    if (m_whole) {
        // The records in the store stay as they are: only the rows after the index's settled
        // blocks are read, on the scan's thread.
        if (m_whole->index().ended)
            return; // a blank or overlong row ended the records: nothing after it is shown
        if (!namesFileRead(state.OpenedFile, m_whole->file())) {
            reloadRecording(*this); // replaced: read again as F5 reads it
            return;
        }
        std::unique_ptr<QFile> file;
        try {
            file = reopened(m_whole->file());
        } catch (const FileError&) {
            return; // F5 tells what went wrong
        }
        m_follower->loaded(state.OpenedFile, readTailOf(state.OpenedFile));
        m_scanner->start(
            std::move(file), m_whole->index().continuation(), true,
            [this](RecordingScanner::Result&& result) {
                const bool followEnd = endInView(*this);
                m_whole->append(std::move(result.index));
                showGrownRecording(*this, followEnd);
            },
            [](const QString&) {});
        return;
    }
    const LoadRunning running(m_loadRunning);
    const ReadTail tail = readTailOf(state.OpenedFile);
    const bool followEnd = endInView(*this);
    RecordingRead read;
    try {
        // The file itself, also a .vexo: it is only read, and it is what grows.
        read = readRecording(m_workbook, state.OpenedFile, state, {}, true, curveColumnsChooser());
    } catch (const FileError&) {
        return; // F5 tells what went wrong
    }
    if (read.wrongHeader)
        return;
    adoptRead(read, tail);
    showGrownRecording(*this, followEnd);
    if (!read.cut)
        return;
    readWholeRecording(read.encoding);
    if (followEnd && readingWholeRecording()) {
        // The end now lies past the store's records: the view goes there once they are read,
        // unless the user has moved it meanwhile.
        const std::int32_t viewStart = state.ViewStart;
        const ViewScale scale = viewScaleOf(state);
        afterWholeRecording([this, viewStart, scale] {
            if (state.ViewStart != viewStart || viewScaleOf(state) != scale)
                return;
            showEnd();
            ruler().refresh();
        });
    }
}

bool MainWindow::readingWholeRecording() const
{
    return m_scanner->isRunning();
}

void MainWindow::waitForWholeRecording()
{
    while (m_scanner->isRunning())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

void MainWindow::stopWholeRecording()
{
    m_scanner->cancel();
    m_afterWholeRecording = {};
    m_scanProgress->hide();
    m_whole.reset();
}

// The file has more records than the store holds: its index is read in the background, from
// the opened file itself (a .vexo too: the staging copy is gone by then), and the chart then
// reads every record through it. The view stays where it is; the notices of a row that ended
// the records come once the index is read.
void MainWindow::readWholeRecording(TextEncoding encoding)
{
    // The file the user opened, which the staging copy copied; the copy itself if none.
    auto file = std::make_unique<QFile>(state.OpenedFile.isEmpty() ? state.workbookPath + QStringLiteral(".csv") : state.OpenedFile);
    if (!file->open(QIODevice::ReadOnly))
        return; // the chart keeps the store's records; F5 tells what went wrong
    RecordingIndex from;
    from.encoding = encoding;
    from.columns = m_records.curveColumns();
    m_scanProgress->setValue(0);
    m_scanProgress->show();
    m_scanner->start(
        std::move(file), std::move(from), m_follower->isBeingWritten(state.OpenedFile, QFileInfo(state.OpenedFile).size()),
        [this](RecordingScanner::Result&& result) {
            m_scanProgress->hide();
            const QStringList notices = result.index.notices();
            m_whole = std::make_unique<WholeRecording>(m_records, state.CountA, std::move(result.index),
                                                       std::move(result.file));
            updateTimeLabels();
            drawCurves(); // ">", ">>" and zoom out for the records after the store's
            ruler().refresh();
            if (const auto then = std::exchange(m_afterWholeRecording, {}))
                then();
            for (const QString& notice : notices)
                MessageBox::show(this, notice);
        },
        [this](const QString& reason) {
            m_scanProgress->hide();
            m_afterWholeRecording = {}; // meant for these records alone
            MessageBox::show(this, ReadFailedText + reason);
        });
}

// Every control that acts on a loaded recording: the pan and zoom buttons, "另存Excel" and
// the curve switches.
void MainWindow::disableRecordingControls()
{
    for (QWidget* control : std::initializer_list<QWidget*>{forwardButton, backButton, saveCopyButton, zoomOutButton, zoomInButton, leapForwardButton,
                                                            leapBackButton, hsvSwitch, hpvSwitch, tsvSwitch, tpvSwitch})
        control->setEnabled(false);
}

// After the first drawing pass. Kept on purpose: ">" and ">>" are enabled even when the pass
// found no further records, as users have always found them after a load; "<", "<<" and zoom
// in stay as the pass left them.
void MainWindow::enableLoadedControls()
{
    for (QWidget* control : std::initializer_list<QWidget*>{forwardButton, saveCopyButton, zoomOutButton, leapForwardButton, hsvSwitch, hpvSwitch,
                                                            tsvSwitch, tpvSwitch})
        control->setEnabled(true);
}
