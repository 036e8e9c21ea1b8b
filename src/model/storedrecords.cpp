/*
 * Serves the chart state's stored columns through the RecordSource interface. stored maps a file
 * column to column A or to a curve slot's column and count through member pointers, and every
 * reader goes through it. A column not stored therefore reads as count 0, empty text and NaN.
 */
#include "model/storedrecords.h"

#include "model/curveslots.h"

#include <algorithm>
#include <limits>

StoredRecords::Stored StoredRecords::stored(int column) const
{
    if (column == TimeColumn)
        return {&m_state.ColA, m_state.CountA};
    for (const CurveSlot& curve : CurveSlots)
        if (curve.fileColumn == column)
            return {&(m_state.*curve.column), m_state.*curve.count};
    return {};
}

std::int32_t StoredRecords::count(int column) const
{
    return stored(column).count;
}

std::int32_t StoredRecords::recordCount() const
{
    const ChartState& s = m_state;
    return std::max({s.CountA, s.CountC, s.CountD, s.CountE, s.CountF});
}

QStringView StoredRecords::text(int column, std::int32_t record) const
{
    const RecordColumn* store = stored(column).column;
    return store ? (*store)[record] : QStringView();
}

double StoredRecords::number(int column, std::int32_t record) const
{
    const RecordColumn* store = stored(column).column;
    return store ? store->number(record) : std::numeric_limits<double>::quiet_NaN();
}

const double* StoredRecords::numbers(int column, std::int32_t first, std::int32_t count) const
{
    if (const RecordColumn* store = stored(column).column)
        return store->numbers(first, count);
    // Columns not stored get their NaNs from one reused buffer, so the returned pointer holds only
    // until the next such call.
    m_noNumbers.assign(std::size_t(count), std::numeric_limits<double>::quiet_NaN());
    return m_noNumbers.data();
}

QString RecordSource::curveName(std::size_t slot) const
{
    return QString::fromLatin1(CurveSlots[slot].name);
}

QString StoredRecords::curveName(std::size_t slot) const
{
    const int column = m_columns[slot];
    if (!m_chosen[slot])
        return RecordSource::curveName(slot);
    // QStringList::value gives an empty string past the header row, so such a column, like one
    // with a blank header, is named by its letters.
    const QString name = m_headers.value(column);
    return name.isEmpty() ? columnLetters(column) : name;
}
