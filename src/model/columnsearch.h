#pragma once

#include <QList>
#include <QStringList>
#include <QStringView>

// The columns of a header row that a search finds, in the file's order: those whose name
// holds the search, ignoring case, or whose letters are the search ("ab" finds AB); every
// column for an empty or blank search.
QList<int> columnsFound(const QStringList& header, QStringView search);
