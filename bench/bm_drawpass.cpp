// A drawing pass and the paint of the window that follows it, against the paint of the
// window without curves.
#include "app/mainwindow.h"
#include "benchmain.h"
#include "chart/chartview.h"

#include <QApplication>
#include <QImage>
#include <benchmark/benchmark.h>
#include <cmath>
#include <random>

namespace {

// Four full columns of jagged values: a slow swing through the default range -60 .. 200 with
// noise of +-5 degrees from record to record, as a noisy probe gives. With uniform noise over
// the whole range (noise 130) every pixel column of every curve spans the whole chart.
void fillJagged(MainWindow& form, double noise = 5.0)
{
    std::mt19937 random(7);
    std::uniform_real_distribution<double> jitter(-noise, noise);
    ChartState& s = form.state;
    RecordColumn* columns[] = {&s.ColC, &s.ColD, &s.ColE, &s.ColF};
    std::int32_t* counts[] = {&s.CountC, &s.CountD, &s.CountE, &s.CountF};
    constexpr int Records = 99999;
    for (int c = 0; c < 4; ++c) {
        columns[c]->beginLoad();
        for (int i = 0; i < Records; ++i)
            columns[c]->append(QString::number(70 + 100 * std::sin(i / 3000.0 + c) + jitter(random), 'f', 1));
        columns[c]->append(QString());
        columns[c]->endLoad();
        *counts[c] = Records;
    }
}

void runPasses(benchmark::State& state, std::int16_t xStep, double noise, std::int32_t perTwip = 0)
{
    MainWindow form;
    fillJagged(form, noise);
    form.state.XStep = xStep;
    form.state.RecordsPerTwip = perTwip;
    QImage image(form.size(), QImage::Format_RGB32);
    for (auto _ : state) {
        form.chart().drawCurves();
        form.render(&image);
    }
}

// A complete pass and the paint of the window, at a zoom of XStep twips a record.
void BM_DrawPass(benchmark::State& state)
{
    runPasses(state, std::int16_t(state.range(0)), 5.0);
}
BENCHMARK(BM_DrawPass)->Arg(1)->Arg(360)->Unit(benchmark::kMillisecond);

// The worst case for the paint: every pixel column of every curve spans the whole chart.
void BM_DrawPassFullRangeNoise(benchmark::State& state)
{
    runPasses(state, 1, 130.0);
}
BENCHMARK(BM_DrawPassFullRangeNoise)->Unit(benchmark::kMillisecond);

// The whole recording at the overview level that holds it: 8 records a twip.
void BM_DrawPassOverview(benchmark::State& state)
{
    runPasses(state, 1, 5.0, 8);
}
BENCHMARK(BM_DrawPassOverview)->Unit(benchmark::kMillisecond);

// The window repainted whole after a dense pass (uncovered, say): the curves as the last paint
// left them.
void BM_RepaintAfterPass(benchmark::State& state)
{
    MainWindow form;
    fillJagged(form);
    form.state.XStep = 1;
    QImage image(form.size(), QImage::Format_RGB32);
    form.chart().drawCurves();
    form.render(&image);
    for (auto _ : state)
        form.render(&image);
}
BENCHMARK(BM_RepaintAfterPass)->Unit(benchmark::kMillisecond);

void BM_PaintEmptyChart(benchmark::State& state)
{
    MainWindow form;
    QImage image(form.size(), QImage::Format_RGB32);
    for (auto _ : state)
        form.render(&image);
}
BENCHMARK(BM_PaintEmptyChart)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return runBenchmarks(argc, argv);
}
