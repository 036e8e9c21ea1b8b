#include "app/form1.h"
#include "app/textlabel.h"
#include "chart/ruleroverlay.h"
#include "import/recordingfollower.h"
#include "model/rulergeometry.h"
#include "model/readrecording.h"
#include "model/recordingformat.h"
#include "platform/errors.h"
#include "platform/filecopy.h"
#include "platform/messagebox.h"

#include <QCheckBox>
#include <QFile>
#include <QFileInfo>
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

// The counts and header names of a read, and the size of the opened file it read.
void Form1::adoptRead(const RecordingRead& read, qint64 size)
{
    read.setCounts(state);
    m_records.setHeaderNames(read.headerNames);
    m_follower->loaded(state.OpenedFile, size);
}

void Form1::LoadRecords()
{
    // A repaint pass armed before the load would run inside the load's message boxes.
    Timer2->stop();
    const LoadRunning running(m_loadRunning);
    ruler().loadStarted(); // the ruler goes and mark A is cleared

    Label15->show();
    disableRecordingControls();
    surface().clear();
    state.ViewStart = 0;
    setViewScale(state, {360, 1});
    ComputeLabelStride();
    if (state.AxisReady == False) {
        DrawAxisScale();
        state.AxisReady = True;
    }
    // The read runs without returning to the event loop, which can take a while for a large
    // file or a slow drive: the loading label and the cleared chart are painted now, so the
    // user sees that the file is being read.
    repaint();

    // Throws FileError for a file that is missing or cannot be read; the open command
    // reports it. Nothing of the store has changed by then.
    //
    // UpdateTimeLabels writes all five labels from ColA with ViewStart and LabelStride, so
    // after the last stored time stamp it leaves the same texts as calling it after every
    // row would; one call instead of one per row keeps a 99,999-row load fast. It runs
    // before the empty end entry is written, as the last per-row call did. A label past the
    // last time stamp is blank: nothing of the file before is shown under this file's chart.
    //
    // A file that grew since it was first read is still being written: a last row without its
    // line end waits for it.
    const qint64 size = QFileInfo(state.OpenedFile).size();
    const RecordingRead read = readRecording(m_workbook, state.DZ + QStringLiteral(".csv"), state,
                                             [this] { UpdateTimeLabels(); }, m_follower->isBeingWritten(state.OpenedFile, size));
    if (read.wrongHeader) {
        MessageBox::show(this, WrongFormatText);
        ClearRecording();
        return;
    }
    adoptRead(read, size);

    Label15->hide();
    DrawCurves();
    enableLoadedControls();

    if (!state.StageRoot.isEmpty()) {
        // The staging copy; it is missing when a save command left StageRoot set, which is
        // no failure. The file the user opened is never deleted.
        const QString copy = state.StageRoot + StagingFileName;
        if (!isSameFile(copy, state.OpenedFile))
            QFile::remove(copy);
        state.StageRoot.clear();
    }

    for (const QString& notice : read.notices())
        MessageBox::show(this, notice);
}

void Form1::readGrownRecording()
{
    const LoadRunning running(m_loadRunning);
    const qint64 size = QFileInfo(state.OpenedFile).size();
    const bool endInView = ruler::lastRecordInView(state.ViewStart, viewScaleOf(state).twipsPerRecord(),
                                                   records().lastIndex()) >= records().recordCount() - 1;
    RecordingRead read;
    try {
        // The file itself, also a .vexo: it is only read, and it is what grows.
        read = readRecording(m_workbook, state.OpenedFile, state, {}, true);
    } catch (const FileError&) {
        return; // F5 tells what went wrong
    }
    if (read.wrongHeader)
        return;
    adoptRead(read, size);
    if (endInView) {
        showEnd();
    } else {
        UpdateTimeLabels();
        DrawCurves();
    }
    ruler().refresh();
}

// Every control that acts on a loaded recording: the pan and zoom buttons, "另存Excel" and
// the curve switches.
void Form1::disableRecordingControls()
{
    for (QWidget* control : std::initializer_list<QWidget*>{Command2, Command3, Command4, Command5, Command6, Command7,
                                                            Command8, Check1, Check2, Check3, Check4})
        control->setEnabled(false);
}

// After the first drawing pass. Kept as the original behaves: ">" and ">>" are enabled even
// when the pass found no further records; "<", "<<" and zoom in stay as the pass left them.
void Form1::enableLoadedControls()
{
    for (QWidget* control : std::initializer_list<QWidget*>{Command2, Command4, Command5, Command7, Check1, Check2,
                                                            Check3, Check4})
        control->setEnabled(true);
}
