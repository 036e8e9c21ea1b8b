#include "import/loadmemory.h"

#include "model/recordcolumn.h"
#include "platform/csvworkbook.h"

void prepareLoadMemory()
{
    CsvWorkbook::prepareMemory();
    // Time stamps such as "2022-7-7 2:12:16" in column A, short numbers in C to F, in UTF-16
    // code units per column for 99,999 records; the columns are made in this order.
    constexpr qsizetype TimeUnits = 100'000 * 20, ValueUnits = 100'000 * 6;
    RecordColumn::prepareMemory({TimeUnits, ValueUnits, ValueUnits, ValueUnits, ValueUnits});
}
