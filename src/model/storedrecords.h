#pragma once

#include "model/chartstate.h"
#include "model/curvecolumns.h"
#include "model/recordsource.h"

#include <QStringList>
#include <vector>

// The state record's store as a record source: column A and the curves' columns C to F, of
// up to 99,999 records each (the store's last entry, index 99,999, ends a full column). Any
// other column reads as empty.
class StoredRecords final : public RecordSource {
public:
    explicit StoredRecords(const ChartState& state) : m_state(state) {}

    std::int32_t count(int column) const override;
    std::int32_t recordCount() const override;
    std::int32_t lastIndex() const override { return RecordColumn::Size - 1; }
    QStringView text(int column, std::int32_t record) const override;
    double number(int column, std::int32_t record) const override;
    const double* numbers(int column, std::int32_t first, std::int32_t count) const override;
    QString headerName(int column) const override { return m_headers.value(column); }
    QString curveName(std::size_t slot) const override;

    // The header row of the file the store was read from, from column A on, and the columns
    // read into the curves.
    void setHeaderNames(QStringList names) { m_headers = std::move(names); }
    const QStringList& headerNames() const { return m_headers; }
    void setCurveColumns(const CurveColumns& columns, const ChosenCurves& chosen)
    {
        m_columns = columns;
        m_chosen = chosen;
    }
    const CurveColumns& curveColumns() const { return m_columns; }

private:
    // The store's column for a file column and its count; none for a column not stored.
    struct Stored {
        const RecordColumn* column = nullptr;
        std::int32_t count = 0;
    };
    Stored stored(int column) const;

    const ChartState& m_state;
    QStringList m_headers;
    CurveColumns m_columns = DefaultCurveColumns;
    ChosenCurves m_chosen{};
    mutable std::vector<double> m_noNumbers; // the values of a column not stored
};
