#pragma once

#include <QAbstractListModel>
#include <QList>
#include <QStringList>

// The columns of a file's header row that a search finds, one row each, shown as the column's
// letters and its name. Rows are made as the view asks for them, so a header of a million
// columns costs a list of their numbers, not a million texts.
class ColumnListModel : public QAbstractListModel {
public:
    explicit ColumnListModel(QStringList header, QObject* parent = nullptr);

    // Lists the columns the search finds (model/columnsearch.h).
    void search(QStringView text);
    int columnAt(int row) const { return m_found.at(row); }
    int rowOf(int column) const { return int(m_found.indexOf(column)); } // -1 when not found

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

private:
    QStringList m_header;
    QList<int> m_found;
};
