#pragma once

#include "model/chartstate.h"

#include <array>
#include <cstdint>

// The four curves, in the order of the drawing pass (HSV, HPV, TSV, TPV): what each is
// called, how it is drawn, and which column of the file and of the record store feeds it.
// The pass, the loader and the ruler's value box all read this one table; the window's
// switches stand in the same order (MainWindow::curveSwitches).
// A colour as 0xAARRGGBB, the layout QColor reads from an unsigned int (QRgb).
using Rgb = std::uint32_t;
inline constexpr Rgb opaqueRgb(int red, int green, int blue)
{
    return 0xff000000u | Rgb(red) << 16 | Rgb(green) << 8 | Rgb(blue);
}

struct CurveSlot {
    const char* name;
    Rgb colour;
    int penWidth;   // device pixels, whatever the twip scale
    int fileColumn; // the column of the file read into it, from 0 (A)
    RecordColumn ChartState::* column;
    std::int32_t ChartState::* count;
};

inline constexpr std::array<CurveSlot, 4> CurveSlots{{
    {"HSV", opaqueRgb(0, 0, 255), 2, 2, &ChartState::ColC, &ChartState::CountC},
    {"HPV", opaqueRgb(0, 0, 0), 2, 3, &ChartState::ColD, &ChartState::CountD},
    {"TSV", opaqueRgb(255, 0, 255), 2, 4, &ChartState::ColE, &ChartState::CountE},
    {"TPV", opaqueRgb(255, 0, 0), 2, 5, &ChartState::ColF, &ChartState::CountF},
}};

// Which curves are ticked, in the order of the slots.
using TickedCurves = std::array<bool, CurveSlots.size()>;
