#include "model/columnsearch.h"

#include <numeric>
#include <optional>

namespace {

// The column that a search names by its letters (A is 0), if it is letters alone. Six
// letters reach past 300 million columns, more than any row of a readable file holds.
std::optional<int> columnOfLetters(QStringView search)
{
    if (search.isEmpty() || search.size() > 6)
        return std::nullopt;
    int column = 0;
    for (const QChar c : search) {
        const char16_t u = c.unicode();
        const char16_t upper = u >= u'a' && u <= u'z' ? char16_t(u - u'a' + u'A') : u;
        if (upper < u'A' || upper > u'Z')
            return std::nullopt;
        column = column * 26 + (upper - u'A' + 1);
    }
    return column - 1;
}

} // namespace

QList<int> columnsFound(const QStringList& header, QStringView search)
{
    const QStringView wanted = search.trimmed();
    QList<int> found;
    if (wanted.isEmpty()) {
        found.resize(header.size());
        std::iota(found.begin(), found.end(), 0);
        return found;
    }
    const std::optional<int> lettered = columnOfLetters(wanted);
    for (qsizetype column = 0; column < header.size(); ++column)
        if (column == lettered || header[column].contains(wanted, Qt::CaseInsensitive))
            found << int(column);
    return found;
}
