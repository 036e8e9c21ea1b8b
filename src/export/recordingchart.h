#pragma once

#include "chart/chartsurface.h"
#include "export/chartpicture.h"
#include "export/pictureoptions.h"
#include "model/chartstate.h"
#include "model/storedrecords.h"
#include "model/wholerecording.h"
#include "platform/csvworkbook.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <memory>

// A recording read and drawn as the window reads and draws it, without a window: the picture
// that "lumaro --picture" writes. Where the window reads the records past its store in the
// background, this reads them before it draws.
class RecordingChart {
public:
    // tell: what the window would show in a message box.
    explicit RecordingChart(std::function<void(const QString&)> tell);
    ~RecordingChart();

    // Reads the recording at path, the columns that columnNames name feeding the curves (C
    // to F where it is empty). False where there is nothing to draw: the name, the file's
    // header or its reading is refused, or columnNames names a column the file lacks
    // (unknownColumns() then says so).
    bool load(const QString& path, const QStringList& columnNames);
    bool unknownColumns() const { return m_unknownColumns; }

    const RecordSource& records() const;

    // Draws records first .. last (indices) at the closest level that shows them in one view,
    // from first on as far as that level reaches, with the range boxes' texts and the ticked
    // curves.
    void show(std::int32_t first, std::int32_t last, const RangeTexts& range, const TickedCurves& ticked);

    // What show drew, with the texts around it.
    const ChartPicture& picture() const { return m_picture; }

private:
    void readWholeRecording(TextEncoding encoding);

    std::function<void(const QString&)> m_tell;
    QString m_path;
    bool m_unknownColumns = false;
    ChartState m_state; // its store holds the first records
    CsvWorkbook m_workbook;
    StoredRecords m_stored{m_state};
    std::unique_ptr<WholeRecording> m_whole; // a recording longer than the store
    ChartSurface m_surface;
    ChartPicture m_picture;
};
