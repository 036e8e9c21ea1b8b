#include "model/storedrecords.h"

#include "model/curveslots.h"

#include <limits>

const RecordColumn* StoredRecords::stored(int column) const
{
    if (column == TimeColumn)
        return &m_state.ColA;
    for (const CurveSlot& curve : CurveSlots)
        if (curve.fileColumn == column)
            return &(m_state.*curve.column);
    return nullptr;
}

const std::int32_t* StoredRecords::storedCount(int column) const
{
    if (column == TimeColumn)
        return &m_state.CountA;
    for (const CurveSlot& curve : CurveSlots)
        if (curve.fileColumn == column)
            return &(m_state.*curve.count);
    return nullptr;
}

std::int32_t StoredRecords::count(int column) const
{
    const std::int32_t* count = storedCount(column);
    return count ? *count : 0;
}

QStringView StoredRecords::text(int column, std::int32_t record) const
{
    const RecordColumn* store = stored(column);
    return store ? (*store)[record] : QStringView();
}

double StoredRecords::number(int column, std::int32_t record) const
{
    const RecordColumn* store = stored(column);
    return store ? store->number(record) : std::numeric_limits<double>::quiet_NaN();
}

const double* StoredRecords::numbers(int column, std::int32_t first, std::int32_t count) const
{
    if (const RecordColumn* store = stored(column))
        return store->numbers(first, count);
    m_noNumbers.assign(std::size_t(count), std::numeric_limits<double>::quiet_NaN());
    return m_noNumbers.data();
}
