// A pointer move over the densest chart: the ruler's repaint, to be set against the paint
// of the window without curves (BM_PaintEmptyChart).
#include "app/mainwindow.h"
#include "benchmain.h"
#include "chart/chartview.h"
#include "chart/ruleroverlay.h"

#include <QApplication>
#include <QMouseEvent>
#include <benchmark/benchmark.h>
#include <cmath>
#include <random>

namespace {

// 99,999 records of four noisy curves (a slow swing with +-5 degrees from record to record)
// and their time stamps.
void fillRecords(MainWindow& form)
{
    std::mt19937 random(7);
    std::uniform_real_distribution<double> jitter(-5.0, 5.0);
    ChartState& s = form.state;
    constexpr int Records = 99999;
    s.ColA.beginLoad();
    for (int i = 0; i < Records; ++i)
        s.ColA.append(QStringLiteral("2022-7-%1 %2:%3:%4")
                          .arg(7 + i / 86400)
                          .arg(i / 3600 % 24)
                          .arg(i / 60 % 60, 2, 10, QLatin1Char('0'))
                          .arg(i % 60, 2, 10, QLatin1Char('0')));
    s.ColA.append(QString());
    s.ColA.endLoad();
    s.CountA = Records;
    RecordColumn* columns[] = {&s.ColC, &s.ColD, &s.ColE, &s.ColF};
    std::int32_t* counts[] = {&s.CountC, &s.CountD, &s.CountE, &s.CountF};
    for (int c = 0; c < 4; ++c) {
        columns[c]->beginLoad();
        for (int i = 0; i < Records; ++i)
            columns[c]->append(QString::number(70 + 100 * std::sin(i / 3000.0 + c) + jitter(random), 'f', 1));
        columns[c]->append(QString());
        columns[c]->endLoad();
        *counts[c] = Records;
    }
}

// Counts the paint events of the window: the chart under the ruler repainted.
class PaintCounter : public QObject {
public:
    int paints = 0;
    bool eventFilter(QObject*, QEvent* event) override
    {
        paints += event->type() == QEvent::Paint;
        return false;
    }
};

// One pointer move over the curve area at XStep 1 (some 19,000 records in view, four
// curves, mark A set): the move event and the repaint of what the ruler covered and
// uncovered, as the window system would have it painted.
void BM_RulerMove(benchmark::State& state)
{
    MainWindow form;
    fillRecords(form);
    form.state.XStep = 1;
    form.show();
    form.chart().drawCurves();
    QApplication::processEvents();
    RulerOverlay& overlay = form.ruler();
    overlay.setMarkAt(QPoint(360, 200));
    PaintCounter counter;
    form.installEventFilter(&counter);
    int x = 0;
    for (auto _ : state) {
        x = (x + 7) % 700;
        const QPointF at(100 + x, 200 + x % 100);
        QMouseEvent move(QEvent::MouseMove, at, form.mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(&form, &move);
        QApplication::processEvents(); // the repaint
    }
    if (!overlay.rulerRecord())
        state.SkipWithError("the ruler did not follow the pointer");
    state.counters["chart repaints"] = benchmark::Counter(counter.paints, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_RulerMove)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return runBenchmarks(argc, argv);
}
