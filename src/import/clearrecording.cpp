#include "app/mainwindow.h"
#include "app/layouttable.h"
#include "app/textlabel.h"
#include "chart/ruleroverlay.h"

#include <QTimer>

// What a rejected or failed load leaves: a window that shows no recording. The loading label
// hidden, the chart cleared, and no repaint pass to bring back the records of the file before
// (chartShown false, repaintTimer stopped) until a later load succeeds; a read of the file before that
// still runs in the background is stopped, so it cannot draw that file later. The store's
// entries are emptied, so that a pass from a range box finds nothing to draw; the counts keep
// their values. The time labels are blank and the caption is the window's own, without a file
// name: neither names a file the chart does not show. The controls of a loaded file stay
// disabled, "另存Excel" among them, so nothing is ever offered for saving. OpenedFile keeps
// the chosen file, which F5 tries again.
void MainWindow::clearRecording()
{
    loadingLabel->hide();
    repaintTimer->stop();
    stopWholeRecording();
    state.chartShown = false;
    for (RecordColumn* column : {&state.ColA, &state.ColC, &state.ColD, &state.ColE, &state.ColF})
        column->clear();
    surface().clear();
    ruler().loadStarted(); // also where the open failed before the load began
    blankTimeLabels(); // also where the open failed before the load began
    setWindowTitle(QString::fromUtf8(layout::find("MainWindow")->caption));
    update();
    disableRecordingControls();
}
