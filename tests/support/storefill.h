#pragma once

#include "model/recordcolumn.h"

#include <QStringList>
#include <cstdint>

// Writes texts into a column of the record store as a load does, the empty end entry
// included, and sets the column's count.
inline void fillColumn(RecordColumn& column, std::int32_t& count, const QStringList& texts)
{
    column.beginLoad();
    for (const QString& text : texts)
        column.append(text);
    column.append(QString());
    column.endLoad();
    count = std::int32_t(texts.size());
}
