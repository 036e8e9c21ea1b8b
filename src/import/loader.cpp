#include "app/form1.h"
#include "app/textlabel.h"
#include "model/curveslots.h"
#include "chart/ruleroverlay.h"
#include "import/recordingformat.h"
#include "platform/filecopy.h"
#include "platform/messagebox.h"

#include <QCheckBox>
#include <QFile>
#include <QPushButton>
#include <QTimer>
#include <functional>

namespace {

// A column holds at most this many records: the store's last entry is needed for the
// empty entry that ends the column.
constexpr int MaxRecords = RecordColumn::Size - 1;

struct ColumnRead {
    std::int32_t count = 0; // records stored, the index of the empty end entry
    bool cut = false;       // the file had more records than the store holds
};

// Reads one column from row 2 down to its first empty cell into the store, then writes
// the empty entry that ends it. beforeEnd runs once, after the last record is stored and
// before the end entry is written; not at all for a column without records.
ColumnRead readColumn(const CsvWorkbook& book, int column, RecordColumn& store,
                      const std::function<void()>& beforeEnd = {})
{
    ColumnRead read;
    qsizetype bytes = 0; // UTF-8 bytes, at least as many as the UTF-16 units they become
    for (; read.count < MaxRecords; ++read.count) {
        const qsizetype size = book.cellUtf8(read.count + 2, column).size();
        if (size == 0)
            break;
        bytes += size;
    }
    store.beginLoad();
    store.reserve(bytes);
    for (std::int32_t i = 0; i < read.count; ++i) {
        const QByteArrayView text = book.cellUtf8(i + 2, column);
        store.appendUtf8(text.data(), text.size());
    }
    read.cut = read.count == MaxRecords && !book.cellUtf8(read.count + 2, column).isEmpty();
    if (read.count > 0 && beforeEnd)
        beforeEnd();
    store.appendUtf8("", 0);
    store.endLoad();
    return read;
}

// The line of the first fully blank row below the header when rows with text follow it, 0
// otherwise. Kept as the original behaves: such a row ends every column, and the records
// after it are never shown; the user is told which row ended them.
int lineOfBlankRowBeforeRecords(const CsvWorkbook& book)
{
    int blank = 0;
    for (int row = 2; row <= book.rowCount(); ++row) {
        if (!book.isBlankRow(row)) {
            if (blank)
                return book.lineOfBlankRow(blank);
        } else if (!blank) {
            blank = row;
        }
    }
    return 0;
}

} // namespace

void Form1::LoadRecords()
{
    // A repaint pass armed before the load would run inside the load's message boxes.
    Timer2->stop();
    m_loadRunning = true;
    struct LoadEnd {
        bool& running;
        ~LoadEnd() { running = false; }
    } loadEnd{m_loadRunning};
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
    // reports it. Nothing of the store has changed by then. The header row and one record
    // more than a column holds are read, enough to know whether the file has more; the rest
    // of the file is never read.
    m_workbook.Open(state.DZ, 1 + MaxRecords + 1);
    struct Closer {
        CsvWorkbook& book;
        ~Closer() { book.Close(); }
    } closer{m_workbook};

    if (!isRecordingHeader(m_workbook.cellUtf8(1, 0))) {
        MessageBox::show(this, WrongFormatText);
        ClearRecording();
        return;
    }

    // UpdateTimeLabels writes all five labels from ColA with ViewStart and LabelStride, so
    // after the last stored time stamp it leaves the same texts as calling it after every
    // row would; one call instead of one per row keeps a 99,999-row load fast. It runs
    // before the empty end entry is written, as the last per-row call did. A label past the
    // last time stamp is blank: nothing of the file before is shown under this file's chart.
    const ColumnRead a = readColumn(m_workbook, 0, state.ColA, [this] { UpdateTimeLabels(); });
    state.CountA = a.count;
    bool cut = a.cut;
    for (const CurveSlot& curve : CurveSlots) {
        const ColumnRead read = readColumn(m_workbook, curve.fileColumn, state.*curve.column);
        state.*curve.count = read.count;
        cut = cut || read.cut;
    }
    const int blankLine = lineOfBlankRowBeforeRecords(m_workbook);
    m_workbook.Close();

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

    if (cut)
        MessageBox::show(this, QStringLiteral("记录超过99999条，只显示前99999条记录。"));
    if (blankLine > 0)
        MessageBox::show(this, QStringLiteral("第%1行为空行，之后的记录未显示。").arg(blankLine));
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
