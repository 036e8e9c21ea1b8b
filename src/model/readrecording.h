#pragma once

#include "model/chartstate.h"
#include "model/curvecolumns.h"
#include "platform/csvworkbook.h"

#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <functional>

// What reading a recording into the record store gave, for the window to show.
struct RecordingRead {
    bool wrongHeader = false; // A1 is no recording header: the store was left as it was
    // Records in column A and in each curve's column, in the order of CurveSlots: the rows of
    // the recording in every one, an empty cell being a gap in its column.
    std::int32_t timeCount = 0;
    std::array<std::int32_t, 4> curveCounts{};
    QStringList headerNames; // the header row's cells, from column A on
    CurveColumns columns = DefaultCurveColumns; // the file's columns read into the curves
    // The file holds more records than this read took, or rows after a blank row that ended
    // them which only the rest of the file shows: the rest is read apart.
    bool cut = false;
    TextEncoding encoding = TextEncoding::Utf8; // of the file's text
    int blankLine = 0; // the line of the blank row that ended the columns, 0 when none did

    // What the user is told after the chart is drawn, in order.
    QStringList notices() const;
    // Sets the store's counts (CountA, CountC, …) to the records read.
    void setCounts(ChartState& store) const;
};

// The notice for a fully blank row, at a line of the file, that ended the records.
QString blankRowNotice(int line);

// Reads the recording at path with `book` into the record store's
// columns A, C, D, E and F (their counts are left to the caller, in the result). Only the
// header row and one record more than a column holds are read, enough to know whether the
// file has more, and no more than 64 MB of the file; the rest of the file is never read here
// (`cut` says it is to be read). The book is closed again on return.
//
// beforeTimeStampsEnd runs once, after the last time stamp is stored and before the empty
// entry that ends column A is written; not at all for a file without time stamps.
//
// Throws FileError for a file that is missing or cannot be read; nothing of the store has
// changed by then.
//
// finishedRowsOnly: the file is still being written, so a last row without its line end is
// left out until the line end arrives.
//
// columnsFor: which file columns feed the curves, given the header row; C, D, E and F
// without it.
RecordingRead readRecording(CsvWorkbook& book, const QString& path, ChartState& store,
                            const std::function<void()>& beforeTimeStampsEnd = {}, bool finishedRowsOnly = false,
                            const std::function<CurveColumns(const QStringList& header)>& columnsFor = {});
