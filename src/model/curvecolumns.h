#pragma once

#include <QString>
#include <QStringList>
#include <array>
#include <optional>

// Which column of the file feeds each curve, in the order of the curve slots (HSV, HPV, TSV,
// TPV); by default C, D, E and F. The chart reads a curve under its slot's own column
// whatever column feeds it: only the reading of the file follows the choice.
using CurveColumns = std::array<int, 4>;
inline constexpr CurveColumns DefaultCurveColumns{2, 3, 4, 5};

// A column's letters, as a spreadsheet names it: A .. Z, AA, AB, …
QString columnLetters(int column);

// The columns that four names pick in a header row: each a header name (exactly as written,
// or ignoring case where no cell is written so) or a column's letters. None where there are
// not four or one names no column.
std::optional<CurveColumns> columnsNamed(const QStringList& names, const QStringList& header);

// Which curves were given a column by choice (from a switch's menu or the command line): they
// are named after it, even where it is their own column.
using ChosenCurves = std::array<bool, 4>;

// The columns chosen, and the header row they were chosen for: they hold for every file with
// that header row, and any other file starts from the default.
struct CurveChoice {
    CurveColumns columns = DefaultCurveColumns;
    ChosenCurves chosen{};
    QStringList header;

    CurveColumns columnsFor(const QStringList& fileHeader) const
    {
        return fileHeader == header ? columns : DefaultCurveColumns;
    }
    ChosenCurves chosenFor(const QStringList& fileHeader) const
    {
        return fileHeader == header ? chosen : ChosenCurves{};
    }
};

// The choice that names from the command line make for a file's header row: every curve
// chosen. None where the names pick no four columns of it.
std::optional<CurveChoice> choiceNamed(const QStringList& names, const QStringList& header);

// What the user is told when the names from the command line pick no four columns of the file.
QString unknownColumnsText(const QStringList& names);

// What the picture command says when --columns names a column the file lacks: it draws
// nothing rather than other columns under the names asked for.
QString missingColumnsText(const QStringList& names);
