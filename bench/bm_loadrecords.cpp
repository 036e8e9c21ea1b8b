// loadRecords on the largest recording the store holds (99,999 rows), with its first
// drawing pass; on the first load of a new window; on a 400 MB recording, of which only the
// rows the store holds are read; and on a recording with a 40 MB number in one cell.
// Reports resident memory against that of the empty window.
#include "app/mainwindow.h"
#include "benchrecording.h"
#include "import/loadmemory.h"
#include "import/recordingloader.h"
#include "widgets/messagebox.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cmath>

namespace {

constexpr int Rows = 99999;

long peakRssKib()
{
    return statusKib("VmHWM");
}
// Starts the peak resident set anew from the present one.
void resetPeakRss()
{
    QFile clearRefs(QStringLiteral("/proc/self/clear_refs"));
    if (clearRefs.open(QIODevice::WriteOnly))
        clearRefs.write("5");
}

// A recording as the HMI writes it, streamed to disk a row at a time so that writing it
// leaves no mark on the peak memory.
QString writeRecording()
{
    QDir().mkpath(QStringLiteral(LUMARO_BENCH_DATA));
    const QString base = QStringLiteral(LUMARO_BENCH_DATA "/largest");
    QFile file(base + QStringLiteral(".csv"));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        qFatal("cannot write %s", qPrintable(file.fileName()));
    file.write("MCGS_Time,MCGS_TimeMS,HSV,HPV,TSV,TPV\r\n");
    char row[96];
    for (int i = 0; i < Rows; ++i)
        file.write(row, writeRow(row, i));
    return base;
}

// The folder of the large recordings, made once per run and removed at its end.
QTemporaryDir& temporaryFolder()
{
    static QTemporaryDir folder;
    return folder;
}

// A recording of 400 MB in the HMI's layout: some nine million rows.
QString writeHugeRecording()
{
    const QString base = temporaryFolder().filePath(QStringLiteral("huge"));
    QFile file(base + QStringLiteral(".csv"));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        qFatal("cannot write %s", qPrintable(file.fileName()));
    file.write("MCGS_Time,MCGS_TimeMS,HSV,HPV,TSV,TPV\r\n");
    QByteArray block;
    char row[96];
    for (int i = 0; block.size() < (4 << 20); ++i)
        block.append(row, writeRow(row, i));
    while (file.size() < (qint64(400) << 20))
        file.write(block);
    return base;
}

// A recording of a few rows whose first HSV cell is a number of 40 MB: 25 / 3 as "8." and
// some forty million decimals.
QString writeLongCellRecording()
{
    const QString base = temporaryFolder().filePath(QStringLiteral("longcell"));
    QFile file(base + QStringLiteral(".csv"));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        qFatal("cannot write %s", qPrintable(file.fileName()));
    file.write("MCGS_Time,MCGS_TimeMS,HSV,HPV,TSV,TPV\r\n2022-7-7 2:12:16,0,8.");
    // 40 MB: a row longer than the longest read whole (64 MB) ends the records instead.
    const QByteArray threes(1 << 20, '3');
    for (int i = 0; i < 40; ++i)
        file.write(threes);
    file.write(",35.0,50.0,65.0\r\n");
    char row[96];
    for (int i = 1; i < 100; ++i)
        file.write(row, writeRow(row, i));
    return base;
}

QString recording;
MainWindow* window = nullptr;
long windowPeakKib = 0;

void BM_LoadRecords(benchmark::State& state)
{
    for (auto _ : state) {
        window->state.workbookPath = recording;
        window->loader().loadRecords();
    }
    if (window->state.CountF != Rows)
        state.SkipWithError("the recording did not load");
    state.counters["rows"] = Rows;
    state.counters["peak_rss_MiB_above_window"] = double(peakRssKib() - windowPeakKib) / 1024.0;
}
BENCHMARK(BM_LoadRecords)->Unit(benchmark::kMillisecond);

// The first load of a new window, made as the program makes it: after the splash has
// prepared the memory of the first load.
void BM_LoadRecordsFirstOfWindow(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        PreparedLoadMemory memory = prepareLoadMemory();
        auto fresh = std::make_unique<MainWindow>();
        fresh->loader().adoptLoadMemory(std::move(memory));
        fresh->state.workbookPath = recording;
        state.ResumeTiming();
        fresh->loader().loadRecords();
        state.PauseTiming();
        fresh.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LoadRecordsFirstOfWindow)->Unit(benchmark::kMillisecond)->Iterations(5);

// A 400 MB recording, of which the rows the store holds are read. Reports the peak resident
// memory of the loads above that of the empty window, and the anonymous memory after them
// (RssAnon: what the program itself holds, not the pages of files and libraries) above that
// after the 99,999-row loads before: at most 64 MiB. Measured: 0 MiB here; 8 MiB in the
// program when the huge file is its first load (the read buffer grows from 6 to 8 MiB and is
// kept for the next load).
void BM_LoadHugeFile(benchmark::State& state)
{
    static const QString huge = writeHugeRecording();
    const long before = statusKib("RssAnon");
    resetPeakRss();
    for (auto _ : state) {
        window->state.workbookPath = huge;
        window->loader().loadRecords();
    }
    if (window->state.CountF != Rows)
        state.SkipWithError("the recording did not load");
    state.counters["peak_rss_MiB_above_window"] = double(peakRssKib() - windowPeakKib) / 1024.0;
    state.counters["rss_anon_MiB_above_99999_rows"] = double(statusKib("RssAnon") - before) / 1024.0;
}
BENCHMARK(BM_LoadHugeFile)->Unit(benchmark::kMillisecond);

// One cell of 40 MB: reading it, storing it and converting it for the drawing pass.
void BM_LoadLongCell(benchmark::State& state)
{
    static const QString longCell = writeLongCellRecording();
    for (auto _ : state) {
        window->state.workbookPath = longCell;
        window->loader().loadRecords();
    }
    if (window->state.CountC != 100 || std::abs(window->state.ColC.number(0) - 25.0 / 3) > 1e-12)
        state.SkipWithError("the long cell did not load as its number");
    state.counters["cell_MB"] = double(window->state.ColC[0].size()) / 1e6;
}
BENCHMARK(BM_LoadLongCell)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    recording = writeRecording();
    MessageBox::setScript([](const QString& text) { qWarning("message: %s", qPrintable(text)); });
    MainWindow form;
    form.show();
    QApplication::processEvents();
    window = &form;
    windowPeakKib = peakRssKib();
    std::fprintf(stderr, "peak RSS with the empty window: %.1f MiB\n", windowPeakKib / 1024.0);

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::fprintf(stderr, "peak RSS after the loads: %.1f MiB\n", peakRssKib() / 1024.0);
    return 0;
}
