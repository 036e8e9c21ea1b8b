#include "app/picturecommand.h"

#include "app/application.h"
#include "app/commandline.h"
#include "export/chartpicture.h"
#include "export/exportnames.h"
#include "export/picturefile.h"
#include "export/recordingchart.h"
#include "model/axisscale.h"
#include "platform/errors.h"
#include "platform/filecopy.h"
#include "platform/hugepages.h"
#include "platform/vbnumber.h"

#include <QGuiApplication>
#include <algorithm>
#include <cstdio>
#include <future>

namespace {

void printError(const QString& text)
{
    std::fputs((text + QLatin1Char('\n')).toLocal8Bit().constData(), stderr);
}

// Reads the file and draws the view the request asks for. The exit status when it cannot (the
// reason is on standard error by then), else 0.
int drawRequestedChart(RecordingChart& chart, const CommandLine& line)
{
    const PictureRequest& request = line.picture;
    if (!chart.load(line.file, line.columns))
        return chart.unknownColumns() ? 2 : 1;
    const std::int32_t count = chart.records().recordCount();
    if (!request.records) {
        chart.show(0, std::max(count - 1, 0), request.range, request.curves);
        return 0;
    }
    if (request.records->first > count) {
        printError(QStringLiteral("--records: the recording has %1 records.").arg(count));
        return 2;
    }
    chart.show(request.records->first - 1, std::min(request.records->last, count) - 1, request.range, request.curves);
    return 0;
}

// The picture's texts as far as they are known before the file is read, and stand-ins of the
// same characters for the rest.
ChartPicture picturePreview(const PictureRequest& request)
{
    ChartPicture preview;
    preview.scaleTexts = scaleLabelTexts(rangeValue(request.range.low), rangeValue(request.range.high));
    preview.rangeTop = request.range.high;
    preview.rangeBottom = request.range.low;
    const QString stamp = QStringLiteral("2000-01-01 12:34:56.789");
    for (int k = 0; k < 5; ++k)
        preview.timeTexts << stamp;
    for (const CurveSlot& slot : CurveSlots)
        preview.legend.push_back({QString::fromLatin1(slot.name), QColor::fromRgb(slot.colour)});
    preview.title = QStringLiteral("%1.csv    %1 — %1").arg(stamp);
    return preview;
}

} // namespace

int writePictureFromCommandLine(const CommandLine& line, int argc, char* argv[])
{
    // Nothing is shown, so no display is needed: Qt's platform without a screen, unless the
    // arguments name another. No widget is made: the toolkit's fonts and painting suffice.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // A usual recording and its picture take some 30 MB; the room holds a long recording's
    // index and the blocks in view as well.
    useHugePageHeap(std::size_t(256) << 20);
    const PictureRequest& request = line.picture;
    if (!pictureFormatAvailable(request.format)) {
        printError(QStringLiteral("This build cannot write SVG pictures (it has no Qt SVG)."));
        return 2;
    }
    if (isSameFile(request.out, line.file)) {
        printError(pictureOverRecordingText(request.out));
        return 2;
    }
    // A pipe or a device given as OUT is refused before the file is read, not after.
    try {
        requireReplaceable(request.out);
    } catch (const FileError& error) {
        printError(saveFailedText(error.reason()));
        return 1;
    }
    QGuiApplication app(argc, argv);
    nameApplication();
    // The file is read and its curves worked out on the second core. What the window would
    // say in a message box goes to standard error.
    RecordingChart chart(printError);
    std::future<int> drawn = std::async(std::launch::async, [&] { return drawRequestedChart(chart, line); });
    // The first text drawn in a face loads it, which takes about as long as the reading: a
    // preview drawn meanwhile loads the faces and writes the canvas's fresh memory. The
    // picture is drawn over it.
    const QSize size = request.size.value_or(chartPictureSize());
    QImage canvas;
    if (isRasterFormat(request.format)) {
        canvas = QImage(size, QImage::Format_RGB32);
        renderChartPicture(canvas, picturePreview(request));
    }
    if (const int status = drawn.get())
        return status;
    try {
        writeFileReplacing(request.out, chartPictureFile(chart.picture(), request.format, size, std::move(canvas)));
    } catch (const FileError& error) {
        printError(saveFailedText(error.reason()));
        return 1;
    }
    return 0;
}
