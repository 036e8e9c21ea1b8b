/*
 * Turns four column names into file column indices and builds a command-line curve choice from
 * them, with every curve marked chosen. Each name is tried first as an exactly written header
 * cell, then as a header cell ignoring case, then as spreadsheet letters. columnLetters runs the
 * same letter numbering the other way. The two texts are the messages shown when the names fail.
 */
#include "model/curvecolumns.h"

QString columnLetters(int column)
{
    QString letters;
    // Letters are numbered from 1 (A) to 26 (Z), with no zero digit, hence the n - 1 at each step:
    // column 27 gives n 28, then 'B', then n 1 and 'A', so "AB".
    for (int n = column + 1; n > 0; n = (n - 1) / 26)
        letters.prepend(QChar(u'A' + (n - 1) % 26));
    return letters;
}

namespace {

std::optional<int> columnNamed(const QString& name, const QStringList& header)
{
    // An exact cell wins even over an earlier cell that matches only when case is ignored.
    if (const auto exact = header.indexOf(name); exact >= 0)
        return int(exact);
    for (qsizetype i = 0; i < header.size(); ++i)
        if (header[i].compare(name, Qt::CaseInsensitive) == 0)
            return int(i);
    // Letters: a column of the file, or beyond its header (it reads as empty).
    const QString upper = name.toUpper();
    // At most three letters, so the highest column is ZZZ. Letters are not checked against the
    // header's length.
    if (upper.isEmpty() || upper.size() > 3)
        return std::nullopt;
    int column = 0;
    for (const QChar c : upper) {
        if (c < u'A' || c > u'Z')
            return std::nullopt;
        // For "AB": 1, then 1 * 26 + 2 = 28, and 27 is returned.
        column = column * 26 + (c.unicode() - u'A' + 1);
    }
    return column - 1;
}

} // namespace

std::optional<CurveColumns> columnsNamed(const QStringList& names, const QStringList& header)
{
    if (names.size() != 4)
        return std::nullopt;
    CurveColumns columns{};
    for (std::size_t i = 0; i < columns.size(); ++i) {
        // If any one of the four names matches nothing, the whole set is rejected.
        const auto column = columnNamed(names[qsizetype(i)].trimmed(), header);
        if (!column)
            return std::nullopt;
        columns[i] = *column;
    }
    return columns;
}

std::optional<CurveChoice> choiceNamed(const QStringList& names, const QStringList& header)
{
    if (const auto named = columnsNamed(names, header))
        return CurveChoice{*named, {true, true, true, true}, header};
    return std::nullopt;
}

QString missingColumnsText(const QStringList& names)
{
    return QStringLiteral("文件中没有列“%1”。").arg(names.join(u','));
}

QString unknownColumnsText(const QStringList& names)
{
    return QStringLiteral("文件中没有列“%1”，曲线读取C、D、E、F列。").arg(names.join(u','));
}
