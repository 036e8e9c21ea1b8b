/*
 * Keeps only the numbers of the columns a search finds. search swaps them in between a model
 * reset, and data builds a row's text from its column's letters and header name when the view asks
 * for it.
 */
#include "app/columnlistmodel.h"

#include "model/columnsearch.h"
#include "model/curvecolumns.h"

ColumnListModel::ColumnListModel(QStringList header, QObject* parent)
    : QAbstractListModel(parent), m_header(std::move(header)), m_found(columnsFound(m_header, {}))
{
}

void ColumnListModel::search(QStringView text)
{
    beginResetModel();
    m_found = columnsFound(m_header, text);
    endResetModel();
}

int ColumnListModel::rowCount(const QModelIndex& parent) const
{
    // A flat list: rows exist only under the invisible root, so any valid parent has none.
    return parent.isValid() ? 0 : int(m_found.size());
}

QVariant ColumnListModel::data(const QModelIndex& index, int role) const
{
    if (role != Qt::DisplayRole || !index.isValid() || index.row() >= m_found.size())
        return {};
    const int column = m_found[index.row()];
    return QString(columnLetters(column) + QStringLiteral("  ") + m_header[column]);
}
