#pragma once

#include "platform/csvworkbook.h"

#include <QtGlobal>
#include <array>
#include <vector>

// The memory that the first load of a usual recording (99,999 rows) takes, touched ahead:
// the recording loader it is handed to gives it to its reader and its record store, whose first
// load then finds its buffers in place. Fresh memory costs more than the reading itself, so
// the splash window prepares it while it stands, where it goes unseen.
struct PreparedLoadMemory {
    CsvWorkbook::PreparedMemory reader;
    std::vector<char16_t> timeTexts;                  // for column A
    std::array<std::vector<char16_t>, 4> curveTexts; // for the curves' columns, in the order of CurveSlots
};

PreparedLoadMemory prepareLoadMemory();
