#pragma once

#include "app/chartstate.h"

#include <QRgb>
#include <array>
#include <cstdint>

// The four curves, in the order of the drawing pass (HSV, HPV, TSV, TPV): what each is
// called, how it is drawn, and which column of the file and of the record store feeds it.
// The pass, the loader and the ruler's value box all read this one table; the window's
// switches stand in the same order (Form1::curveSwitches).
struct CurveSlot {
    const char* name;
    QRgb colour;
    int penWidth;   // device pixels, whatever the twip scale
    int fileColumn; // the column of the file read into it, from 0 (A)
    RecordColumn ChartState::*column;
    std::int32_t ChartState::*count;
};

inline constexpr std::array<CurveSlot, 4> CurveSlots{{
    {"HSV", qRgb(0, 0, 255), 2, 2, &ChartState::ColC, &ChartState::CountC},
    {"HPV", qRgb(0, 0, 0), 2, 3, &ChartState::ColD, &ChartState::CountD},
    {"TSV", qRgb(255, 0, 255), 2, 4, &ChartState::ColE, &ChartState::CountE},
    {"TPV", qRgb(255, 0, 0), 2, 5, &ChartState::ColF, &ChartState::CountF},
}};
