// A recording of 10,000,000 rows (some 440 MB): reading its index against counting its lines,
// the first picture of it against a load of the 99,999 rows the store holds, and a drawing
// pass that shows every record against the paint of the empty chart. Reports the anonymous
// memory the whole recording holds above the empty window, beside the bound it is held to:
// 64 MB and 5 % of the file's size. Also the picture of the whole recording at several sizes,
// as "lumaro --picture --size" draws it, per million pixels.
#include "app/mainwindow.h"
#include "benchmain.h"
#include "benchrecording.h"
#include "chart/chartview.h"
#include "chart/navigation.h"
#include "chart/ruleroverlay.h"
#include "export/picturefile.h"
#include "export/recordingchart.h"
#include "import/recordingloader.h"
#include "model/recordingindex.h"
#include "widgets/messagebox.h"

#include <QFile>
#include <QImage>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstring>

namespace {

constexpr int Rows = 10'000'000;

// The recording, written once per run into a folder removed at its end.
const QString& hugeRecording()
{
    static QTemporaryDir folder;
    static const QString path = [] {
        const QString path = folder.filePath(QStringLiteral("tenmillion.csv"));
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            qFatal("cannot write %s", qPrintable(path));
        file.write("MCGS_Time,MCGS_TimeMS,HSV,HPV,TSV,TPV\r\n");
        QByteArray block;
        char row[96];
        for (int i = 0; i < Rows; ++i) {
            block.append(row, writeRow(row, i));
            if (block.size() > (4 << 20)) {
                file.write(block);
                block.clear();
            }
        }
        file.write(block);
        return path;
    }();
    return path;
}

// Opens the recording as the open command does: the first picture, the rest read apart.
void loadFirstPicture(MainWindow& form)
{
    form.state.OpenedFile = hugeRecording();
    form.state.workbookPath = hugeRecording().chopped(4);
    form.loader().loadRecords();
}

// The recording read whole and shown whole ("Home").
void loadWhole(MainWindow& form)
{
    loadFirstPicture(form);
    form.loader().waitForWholeRecording();
    form.navigation().showWholeRecording();
}

// The plainest reading of the same bytes: its lines counted, 4 MB at a time.
void BM_LineCount10M(benchmark::State& state)
{
    QByteArray piece(4 << 20, Qt::Uninitialized);
    hugeRecording(); // written before the timing
    for (auto _ : state) {
        QFile file(hugeRecording());
        if (!file.open(QIODevice::ReadOnly))
            state.SkipWithError("cannot read");
        qint64 lines = 0;
        for (qint64 n; (n = file.read(piece.data(), piece.size())) > 0;)
            for (const char *at = piece.constData(), *end = at + n;
                 (at = static_cast<const char*>(std::memchr(at, '\n', std::size_t(end - at)))); ++at)
                ++lines;
        benchmark::DoNotOptimize(lines);
    }
}
BENCHMARK(BM_LineCount10M)->Unit(benchmark::kMillisecond);

// The recording's index, from the file's start to its end, as the window reads it after the
// first picture.
void BM_ScanWholeRecording10M(benchmark::State& state)
{
    std::int32_t records = 0;
    hugeRecording();
    for (auto _ : state) {
        QFile file(hugeRecording());
        if (!file.open(QIODevice::ReadOnly))
            state.SkipWithError("cannot read");
        RecordingIndex index;
        scanRecording(file, index);
        records = index.records;
    }
    if (records != Rows)
        state.SkipWithError("not every record was found");
}
BENCHMARK(BM_ScanWholeRecording10M)->Unit(benchmark::kMillisecond);

// Open to the first picture: the first records at 360 twips, while the rest is read apart.
void BM_FirstPicture10M(benchmark::State& state)
{
    MainWindow form;
    hugeRecording();
    for (auto _ : state) {
        loadFirstPicture(form);
        state.PauseTiming();
        form.loader().waitForWholeRecording();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_FirstPicture10M)->Unit(benchmark::kMillisecond);

// A pass showing all 10,000,000 records ("Home"), and the paint after it.
void BM_DrawPassWhole10M(benchmark::State& state)
{
    const long emptyWindow = [] {
        MainWindow empty;
        return statusKib("RssAnon");
    }();
    MainWindow form;
    loadWhole(form);
    QImage image(form.size(), QImage::Format_RGB32);
    for (auto _ : state) {
        form.chart().drawCurves();
        form.render(&image);
    }
    if (form.records().recordCount() != Rows)
        state.SkipWithError("not every record was read");
    state.counters["rss_anon_MiB_above_window"] = double(statusKib("RssAnon") - emptyWindow) / 1024.0;
    state.counters["rss_anon_bound_MiB"] = 64.0 + 0.05 * double(QFile(hugeRecording()).size()) / (1 << 20);
}
BENCHMARK(BM_DrawPassWhole10M)->Unit(benchmark::kMillisecond);

// A pointer move with mark A on the first record and the ruler near the last, over the whole
// recording in view: the value box's statistics of 10,000,000 records, and the repaint.
void BM_RulerMoveWholeSpan10M(benchmark::State& state)
{
    MainWindow form;
    loadWhole(form);
    form.show();
    QApplication::processEvents();
    RulerOverlay& overlay = form.ruler();
    const QRect area = overlay.area();
    overlay.setMarkAt(QPoint(area.left() + 1, 200));
    int x = 0;
    for (auto _ : state) {
        x = (x + 7) % 100;
        const QPointF at(area.right() - 1 - x, 200);
        QMouseEvent move(QEvent::MouseMove, at, form.mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(&form, &move);
        QApplication::processEvents(); // the repaint
    }
    if (!overlay.rulerRecord() || !overlay.markRecord()
        || overlay.valueBoxTexts().filter(QStringLiteral("平均")).isEmpty())
        state.SkipWithError("no statistics in the value box");
}
BENCHMARK(BM_RulerMoveWholeSpan10M)->Unit(benchmark::kMillisecond);

// The picture of the whole recording ("Home") as the command line writes it, at a size given
// as the arguments: the drawing pass, the picture drawn on a fresh canvas and encoded as PNG,
// everything "lumaro --picture --size" does once the file is read. The time reported is per
// million pixels of the picture (manual time), so that a size's time per pixel reads against
// the own size's: the pass costs the same at every size.
void BM_PictureWhole10M(benchmark::State& state)
{
    static RecordingChart chart([](const QString& text) { qWarning("%s", qPrintable(text)); });
    static const bool loaded = chart.load(hugeRecording(), {});
    if (!loaded || chart.records().recordCount() != Rows) {
        state.SkipWithError("the recording was not read whole");
        return;
    }
    const QSize size(int(state.range(0)), int(state.range(1)));
    const double megapixels = double(size.width()) * size.height() / 1e6;
    const std::int32_t last = chart.records().recordCount() - 1;
    double wholeSeconds = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        chart.show(0, last, {}, TickedCurves{true, true, true, true});
        const QByteArray png = chartPictureFile(chart.picture(), PictureFormat::Png, size);
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        benchmark::DoNotOptimize(png.size());
        wholeSeconds += seconds;
        state.SetIterationTime(seconds / megapixels);
    }
    state.counters["picture_ms"] = 1000 * wholeSeconds / double(state.iterations());
    state.counters["megapixels"] = megapixels;
}
BENCHMARK(BM_PictureWhole10M)
    ->Args({1369, 727})
    ->Args({1000, 531})
    ->Args({1400, 744})
    ->Args({1920, 1080})
    ->Args({300, 1200})
    ->Args({8000, 8000})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return runBenchmarks(argc, argv);
}
