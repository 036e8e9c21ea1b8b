#include "app/form1.h"
#include "app/textlabel.h"
#include "chart/ruleroverlay.h"

#include <QTimer>

// What a rejected or failed load leaves: the loading label hidden, the chart cleared, and
// no repaint pass to bring back the records of the file before (DDFF false, Timer2
// stopped) until a later load succeeds. The store's entries are emptied, so that a pass
// from a range box finds nothing to draw; the counts keep their values. The controls of a
// loaded file stay disabled, "另存Excel" among them, so nothing but the chosen file is ever
// offered for saving.
void Form1::ClearRecording()
{
    Label15->hide();
    Timer2->stop();
    state.DDFF = False;
    for (RecordColumn* column : {&state.ColA, &state.ColC, &state.ColD, &state.ColE, &state.ColF})
        column->clear();
    surface().clear();
    ruler().loadStarted(); // also where the open failed before the load began
    update();
    disableRecordingControls();
}
