#include "app/form1.h"

#include "model/rangefit.h"

#include <QLineEdit>
#include <QTimer>

// The window system repainted the window. The curves are redrawn a little later, by one
// pass at the tick of Timer2, however many repaints arrive before it. Not while a load
// runs: its message boxes let repaints through, and a pass then would draw the records the
// load is replacing (or, for a rejected file, bring back the chart it cleared).
void Form1::Form_Expose()
{
    if (state.DDFF && !m_loadRunning && !Timer2->isActive())
        Timer2->start();
}

// Stopping only after the pass also cancels the repaints that arrived during it.
void Form1::Timer2_Timer()
{
    DrawCurves();
    Timer2->stop();
}

void Form1::Check_Click()
{
    DrawCurves();
}

// An edited range takes effect at the next pass, which rewrites the scale labels first.
void Form1::Text_Change()
{
    state.AxisReady = False;
}

void Form1::Text_KeyPress(int keyAscii)
{
    if (keyAscii == 13)
        DrawCurves();
}

// The range boxes take the tightest texts that hold the ticked curves in view, and the pass
// runs as Enter would run it.
void Form1::fitRangeToView()
{
    const auto values = valuesInView(records(), tickedCurves(), state.ViewStart, viewScaleOf(state));
    if (!values)
        return;
    const std::optional<RangeTexts> texts = fittedRange(values->first, values->second);
    Text16->setText(texts->min);
    Text17->setText(texts->max);
    Text_KeyPress(13);
}
