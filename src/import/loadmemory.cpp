#include "import/loadmemory.h"

#include "model/curveslots.h"
#include "model/recordcolumn.h"

PreparedLoadMemory prepareLoadMemory()
{
    // Time stamps such as "2022-7-7 2:12:16" in column A, short numbers in C to F, in UTF-16
    // code units per column for 99,999 records.
    constexpr qsizetype TimeUnits = 100'000 * 20, ValueUnits = 100'000 * 6;
    PreparedLoadMemory memory;
    memory.reader = CsvWorkbook::prepareMemory();
    memory.timeTexts = RecordColumn::prepareTextMemory(TimeUnits);
    for (std::vector<char16_t>& texts : memory.curveTexts)
        texts = RecordColumn::prepareTextMemory(ValueUnits);
    return memory;
}
