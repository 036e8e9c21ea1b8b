#pragma once

#include "model/recordcolumn.h"

#include <QString>
#include <cstdint>

// 16-bit flags hold 0 for false and -1 (all bits set) for true.
using Flag = std::int16_t;
inline constexpr Flag False = 0;
inline constexpr Flag True = -1;

// The main window's state record. Every field starts at zero, false or empty; no procedure
// assigns a start value. Twips are 1/1440 inch; indices count records from 0.
struct ChartState {
    QString DZ;                 // path of the workbook to load, without its extension
    Flag DDFF = False;          // a complete drawing pass has put a chart on the window
    std::int32_t ViewStart = 0; // index of the first record shown (x = 960)
    std::int32_t CountA = 0, CountC = 0, CountD = 0, CountE = 0, CountF = 0;
    RecordColumn ColA, ColC, ColD, ColE, ColF; // the record store, row 2 at index 0
    QString OpenedFile;         // full path chosen in the open dialog
    QString StageRoot;          // root that receives the staging copy and the temporary picture
    double YUnit = 0.0;         // value units per twip of height
    std::int16_t XStep = 0;     // twips between neighbouring records: the zoom
    std::int16_t LabelStride = 0; // records between neighbouring time labels
    Flag NavReady = False;      // an earlier curve of this pass has set the navigation buttons
    Flag AxisReady = False;     // the scale labels match the range boxes
    std::int32_t PageCount = 0; // pan step in records, from the last pass
};
