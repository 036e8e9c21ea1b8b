#pragma once

#include "model/navigationactions.h"
#include "model/recordcolumn.h"
#include "model/viewsteps.h"

#include <QString>
#include <cstdint>

// The main window's state record. Every field starts at zero, false or empty; no procedure
// assigns a start value. Twips are 1/1440 inch; indices count records from 0.
struct ChartState {
    QString workbookPath;                 // path of the workbook to load, without its extension
    bool chartShown = false;         // a complete drawing pass has put a chart on the window
    std::int32_t ViewStart = 0; // index of the first record shown (x = 960)
    std::int32_t CountA = 0, CountC = 0, CountD = 0, CountE = 0, CountF = 0;
    RecordColumn ColA, ColC, ColD, ColE, ColF; // the record store, row 2 at index 0
    QString OpenedFile;         // full path chosen in the open dialog
    QString StageRoot;          // root that receives the staging copy and the temporary picture
    double YUnit = 0.0;         // value units per twip of height
    std::int16_t XStep = 0;     // twips between neighbouring records: the zoom
    std::int32_t RecordsPerTwip = 0; // zoomed out beyond XStep 1: records on a twip (2, 4, 8, …)
    std::int32_t LabelStride = 0; // records between neighbouring time labels
    bool axisReady = false;     // the scale labels match the range boxes
    std::int32_t PageCount = 0; // pan step in records, from the last pass
    NavigationActions actions;  // which actions on the view may act: the buttons show it
};

// The view's level, from XStep and RecordsPerTwip.
inline ViewScale viewScaleOf(const ChartState& s)
{
    return {s.XStep, s.RecordsPerTwip > 1 ? s.RecordsPerTwip : 1};
}
inline void setViewScale(ChartState& s, ViewScale scale)
{
    s.XStep = scale.xStep;
    s.RecordsPerTwip = scale.perTwip > 1 ? scale.perTwip : 0;
}
