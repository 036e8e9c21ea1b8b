// LoadRecords on the largest recording the store holds (99,999 rows), with its first
// drawing pass. Reports the peak resident memory above that of the empty window.
#include "app/form1.h"
#include "platform/messagebox.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <benchmark/benchmark.h>

namespace {

constexpr int Rows = 99999;

// The peak resident set so far, in KiB.
long peakRssKib()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    return -1;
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
    for (int i = 0; i < Rows; ++i) {
        const int s = 2 * 3600 + 12 * 60 + 16 + i;
        const int v = i % 97;
        const int n = std::snprintf(row, sizeof row, "2022-7-%d %d:%02d:%02d,%d,%d.%d,%d.%d,%d.%d,%d.%d\r\n",
                                    7 + s / 86400, s / 3600 % 24, s / 60 % 60, s % 60, i % 1000,
                                    20 + v / 10, v % 10, 35 + v / 10, v % 10, 50 + v / 10, v % 10, 65 + v / 10, v % 10);
        file.write(row, n);
    }
    return base;
}

QString recording;
Form1* window = nullptr;
long windowPeakKib = 0;

void BM_LoadRecords(benchmark::State& state)
{
    for (auto _ : state) {
        window->state.DZ = recording;
        window->LoadRecords();
    }
    if (window->state.CountF != Rows)
        state.SkipWithError("the recording did not load");
    state.counters["rows"] = Rows;
    state.counters["peak_rss_MiB_above_window"] = double(peakRssKib() - windowPeakKib) / 1024.0;
}
BENCHMARK(BM_LoadRecords)->Unit(benchmark::kMillisecond);

// The first load of a new window, whose reader and store buffers are still fresh memory.
void BM_LoadRecordsFirstOfWindow(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        auto fresh = std::make_unique<Form1>();
        fresh->state.DZ = recording;
        state.ResumeTiming();
        fresh->LoadRecords();
        state.PauseTiming();
        fresh.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LoadRecordsFirstOfWindow)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    recording = writeRecording();
    MessageBox::setScript([](const QString& text) { qWarning("message: %s", qPrintable(text)); });
    Form1 form;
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
