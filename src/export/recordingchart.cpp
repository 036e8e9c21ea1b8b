#include "export/recordingchart.h"

#include "model/axisscale.h"
#include "model/readrecording.h"
#include "model/recordingformat.h"
#include "model/viewtexts.h"
#include "platform/errors.h"
#include "platform/vbnumber.h"

#include <QDir>
#include <QFile>
#include <algorithm>
#include <optional>

RecordingChart::RecordingChart(std::function<void(const QString&)> tell) : m_tell(std::move(tell)) {}

RecordingChart::~RecordingChart() = default;

const RecordSource& RecordingChart::records() const
{
    return m_whole ? static_cast<const RecordSource&>(*m_whole) : m_stored;
}

// A file named on the command line is a recording by its first cell, whatever its name, as
// the window takes a file handed over by the command line; it reads the chosen file's bytes,
// some through a staging copy, and here the file itself is read in every case.
bool RecordingChart::load(const QString& path, const QStringList& columnNames)
{
    m_path = QDir::toNativeSeparators(path);
    std::optional<CurveChoice> choice;
    const auto columnsFor = [&](const QStringList& header) {
        if (!columnNames.isEmpty())
            choice = choiceNamed(columnNames, header);
        return choice ? choice->columns : DefaultCurveColumns;
    };
    RecordingRead read;
    try {
        read = readRecording(m_workbook, m_path, m_state, {}, false, columnsFor);
    } catch (const FileError& error) {
        m_tell(ReadFailedText + error.reason());
        return false;
    }
    if (read.wrongHeader) {
        m_tell(WrongFormatText);
        return false;
    }
    // A script that names columns wants those columns: a picture of others under their names
    // would pass for the one asked for.
    if (!columnNames.isEmpty() && !choice) {
        m_unknownColumns = true;
        m_tell(missingColumnsText(columnNames));
        return false;
    }
    read.setCounts(m_state);
    m_stored.setHeaderNames(read.headerNames);
    m_stored.setCurveColumns(read.columns, choice ? choice->chosen : ChosenCurves{});
    for (const QString& notice : read.notices())
        m_tell(notice);
    if (read.cut)
        readWholeRecording(read.encoding);
    return true;
}

// As the window does, a file whose index cannot be read is drawn from the store's records
// after the reason is told.
void RecordingChart::readWholeRecording(TextEncoding encoding)
{
    auto file = std::make_unique<QFile>(m_path);
    if (!file->open(QIODevice::ReadOnly))
        return;
    RecordingIndex index;
    index.encoding = encoding;
    index.columns = m_stored.curveColumns();
    try {
        scanRecording(*file, index);
    } catch (const FileError& error) {
        m_tell(ReadFailedText + error.reason());
        return;
    }
    const QStringList notices = index.notices();
    m_whole = std::make_unique<WholeRecording>(m_stored, m_state.CountA, std::move(index), std::move(file));
    for (const QString& notice : notices)
        m_tell(notice);
}

void RecordingChart::show(std::int32_t first, std::int32_t last, const RangeTexts& range, const TickedCurves& ticked)
{
    const RecordSource& source = records();
    const ViewScale scale = scaleHoldingAll(last - first + 1);
    const std::int32_t start = blockAlignedStart(std::clamp(first, 0, source.lastIndex()), scale);
    // ">" as the window has it after a load: on. It only decides how the pass switches it.
    PassResult pass = drawingPass(source, PassInputs{ticked, range.low, range.high, true, start, scale});
    m_surface.clear();
    m_surface.addCurves(std::move(pass.curves));

    m_picture = {};
    m_picture.curves = &m_surface;
    m_picture.scaleTexts = scaleLabelTexts(rangeValue(range.low), rangeValue(range.high));
    m_picture.rangeTop = range.high;
    m_picture.rangeBottom = range.low;
    m_picture.timeTexts = timeLabelTexts(source, start, labelStrideFor(scale));
    m_picture.legend = chartLegend(source, ticked);
    m_picture.title = chartTitle(m_path, source, start, scale);
}
