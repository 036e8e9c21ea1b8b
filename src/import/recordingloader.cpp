#include "import/recordingloader.h"

#include "chart/chartview.h"
#include "chart/layouttable.h"
#include "chart/navigation.h"
#include "chart/ruleroverlay.h"
#include "import/loadmemory.h"
#include "import/recordingfollower.h"
#include "import/recordingscanner.h"
#include "model/chartstate.h"
#include "model/curveslots.h"
#include "model/openedrecording.h"
#include "platform/stagedrives.h"
#include "widgets/twips.h"

#include <QProgressBar>
#include <QTimer>
#include <QWidget>

RecordingLoader::RecordingLoader(ChartState& state, OpenedRecording& recording, ChartView& chart,
                                 Navigation& navigation, RulerOverlay& ruler, StageDrives& drives, QWidget& window,
                                 QWidget& loadingLabel)
    : QObject(&window), openDialog(&window), m_state(state), m_recording(recording), m_chart(chart),
      m_navigation(navigation), m_ruler(ruler), m_drives(drives), m_window(window), m_loadingLabel(loadingLabel)
{
    m_follower = new RecordingFollower(*this, state);
    m_scanner = new RecordingScanner(this);
    // Under the loading label, over the chart: an overlay, hidden while a picture is made.
    m_scanProgress = new QProgressBar(&window);
    m_scanProgress->setObjectName(QStringLiteral("wholeRecordingProgress"));
    m_scanProgress->setRange(0, 1000);
    m_scanProgress->setFormat(QStringLiteral("正在读取全部记录…… %p%"));
    m_scanProgress->setGeometry(TwipScale::of(window).rect(7920, 4680, 5760, 360));
    m_scanProgress->hide();
    connect(m_scanner, &RecordingScanner::progressed, m_scanProgress, &QProgressBar::setValue);
}

RecordingLoader::~RecordingLoader()
{
    m_scanner->cancel();
}

// What a rejected or failed load leaves: a window that shows no recording. The loading label
// hidden, the chart cleared, and no repaint pass to bring back the records of the file before
// (chartShown false, the repaint timer stopped) until a later load succeeds; a read of the
// file before that still runs in the background is stopped, so it cannot draw that file
// later. The store's entries are emptied, so that a pass from a range box finds nothing to
// draw; the counts keep their values. The time labels are blank and the caption is the
// window's own, without a file name: neither names a file the chart does not show. The
// controls of a loaded file stay disabled, "另存Excel" among them, so nothing is ever offered
// for saving. OpenedFile keeps the chosen file, which F5 tries again.
void RecordingLoader::clearRecording()
{
    m_loadingLabel.hide();
    m_chart.controls().repaintTimer->stop();
    stopWholeRecording();
    m_state.chartShown = false;
    for (RecordColumn* column : {&m_state.ColA, &m_state.ColC, &m_state.ColD, &m_state.ColE, &m_state.ColF})
        column->clear();
    m_chart.surface().clear();
    m_ruler.loadStarted(); // also where the open failed before the load began
    m_chart.blankTimeLabels(); // also where the open failed before the load began
    m_window.setWindowTitle(QString::fromUtf8(layout::find("MainWindow")->caption));
    m_window.update();
    m_state.actions.loadStarted();
    m_navigation.showActions();
}

void RecordingLoader::adoptLoadMemory(PreparedLoadMemory&& memory)
{
    m_workbook.adoptMemory(std::move(memory.reader));
    m_state.ColA.adoptTextMemory(std::move(memory.timeTexts));
    for (std::size_t i = 0; i < CurveSlots.size(); ++i)
        (m_state.*CurveSlots[i].column).adoptTextMemory(std::move(memory.curveTexts[i]));
}

void RecordingLoader::pickStageRoot(char firstSearched)
{
    m_state.StageRoot = ::pickStageRoot(m_drives, m_state.StageRoot, firstSearched);
}

void RecordingLoader::chooseCurveColumn(std::size_t slot, int column)
{
    const StoredRecords& stored = m_recording.stored();
    if (m_curveChoice.header != stored.headerNames())
        m_curveChoice = {stored.curveColumns(), {}, stored.headerNames()};
    m_curveChoice.columns[slot] = column;
    m_curveChoice.chosen[slot] = true;
    reloadRecording();
}

CurveColumns RecordingLoader::curveColumnsFor(const QStringList& header)
{
    // Names from the command line are taken by the first file read after them.
    if (!m_curveColumnNames.isEmpty()) {
        if (const auto named = choiceNamed(m_curveColumnNames, header))
            m_curveChoice = *named;
        else
            m_unknownColumnsNotice = unknownColumnsText(m_curveColumnNames);
        m_curveColumnNames.clear();
    }
    return m_curveChoice.columnsFor(header);
}
