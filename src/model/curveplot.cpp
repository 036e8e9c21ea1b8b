#include "model/curveplot.h"

#include "model/recordsource.h"
#include "platform/vbnumber.h"
#include "platform/vectorstate.h"

#include <algorithm>
#include <cmath>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace {

// The common case: every record visited has a point. Returns false where some cell is no number
// (or its y none), and the points must be written again, with the breaks. x = 960 + i * xStep,
// taken modulo 2^32 as the running 64-bit x is when it becomes an int.
bool plotEvery(const double* values, std::size_t count, std::int16_t xStep, double min, double yUnit, QPoint* out)
{
    std::size_t i = 0;
    bool gap = false;
#ifdef __SSE2__
    // Two records at a time. Converting to int rounds half to even, as the processor rounds by
    // default and as roundHalfEven does; the held band keeps the result within 32 bits.
    static_assert(sizeof(QPoint) == 2 * sizeof(std::int32_t));
    const __m128d vMin = _mm_set1_pd(min), vUnit = _mm_set1_pd(yUnit), bottom = _mm_set1_pd(curvearea::Bottom),
                  low = _mm_set1_pd(-heldBand), high = _mm_set1_pd(heldBand);
    const std::int32_t step = xStep;
    __m128i x = _mm_setr_epi32(curvearea::Left, curvearea::Left + step, 0, 0);
    const __m128i twoSteps = _mm_set1_epi32(2 * step);
    __m128d unordered = _mm_setzero_pd();
    for (; i + 2 <= count; i += 2) {
        const __m128d y = _mm_sub_pd(bottom, _mm_div_pd(_mm_sub_pd(_mm_loadu_pd(values + i), vMin), vUnit));
        unordered = _mm_or_pd(unordered, _mm_cmpunord_pd(y, y));
        const __m128i twips = _mm_cvtpd_epi32(_mm_min_pd(_mm_max_pd(y, low), high));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm_unpacklo_epi32(x, twips));
        x = _mm_add_epi32(x, twoSteps);
    }
    gap = _mm_movemask_pd(unordered) != 0;
#endif
    const auto step32 = std::uint32_t(std::int32_t(xStep));
    for (; i < count; ++i) {
        const double y = unroundedCurveY(values[i], min, yUnit);
        gap = gap | (y != y);
        out[i] = QPoint(int(std::uint32_t(curvearea::Left) + std::uint32_t(i) * step32), heldTwips(y));
    }
    return !gap;
}

// At an overview level perTwip records share each twip column: record i stands at
// x = 960 + i / perTwip, rounded down. Drawing every segment between neighbouring records
// inks, within a column, the span from the lowest to the highest point of each run of joined
// records there and nothing more; so a run keeps its first point, its extremes where they lie
// beyond its first and last, and its last point: at most four points, whatever its length.
void plotOverview(const double* values, std::size_t count, std::int32_t perTwip, double min, double yUnit,
                  CurvePlot& plot)
{
    struct Run {
        int x, first, low, high, last; // twips; y grows downwards
        bool several;
    } run{};
    bool open = false;   // run holds a point not yet written
    bool joined = false; // the previous record has a point
    const auto flush = [&] {
        plot.points.emplace_back(run.x, run.first);
        if (!run.several)
            return;
        if (run.low < std::min(run.first, run.last))
            plot.points.emplace_back(run.x, run.low);
        if (run.high > std::max(run.first, run.last))
            plot.points.emplace_back(run.x, run.high);
        plot.points.emplace_back(run.x, run.last);
    };
    int x = curvearea::Left;
    std::int32_t onThisTwip = 0;
    for (std::size_t i = 0; i < count; ++i) {
        if (onThisTwip == perTwip) {
            ++x;
            onThisTwip = 0;
        }
        ++onThisTwip;
        const double value = values[i];
        if (value != value) { // no number
            joined = false;
            continue;
        }
        const int y = curveY(value, min, yUnit);
        if (open && joined && x == run.x) {
            run.low = std::min(run.low, y);
            run.high = std::max(run.high, y);
            run.last = y;
            run.several = true;
        } else {
            if (open)
                flush();
            if (open && !joined)
                plot.breaks.push_back(int(plot.points.size()));
            run = {x, y, y, y, y, false};
            open = true;
        }
        joined = true;
    }
    if (open)
        flush();
}

} // namespace

CurvePlot plotCurve(const RecordSource& records, int column, std::int32_t viewStart, ViewScale scale, double min,
                    double yUnit, std::vector<QPoint> buffer)
{
    const std::int16_t xStep = scale.xStep;
    CurvePlot plot;
    const std::int32_t count = records.count(column);
    if (viewStart < 0 || viewStart >= count)
        return plot; // no record there, nor after it

    // Records viewStart .. stop are visited: up to the first one whose x lies beyond the right
    // edge, or the last record of the column.
    const qint64 last = qint64(count) - 1;
    qint64 stop = std::max<qint64>(viewStart, last);
    bool beyondEdge = false;
    if (xStep > 0) {
        const qint64 firstBeyond = qint64(viewStart) + scale.recordsAfterFirst() + 1;
        if (firstBeyond <= last) {
            stop = firstBeyond;
            beyondEdge = true;
        }
    }
    plot.stopIndex = beyondEdge ? std::int32_t(stop) : qint64(viewStart) + 1 > last ? viewStart + 1 : count;

    if (yUnit == 0.0 || !std::isfinite(yUnit))
        return plot;
    // One slot per record visited, written through a pointer, as this loop runs once for
    // every record on show.
    const qint64 lastStored = std::min<qint64>(stop, records.lastIndex()); // later ones read as no number
    const auto visited = std::size_t(lastStored - viewStart + 1);
    clearUpperVectorHalves(); // the loops below are SSE arithmetic, run after the painter's
    const double* const values = records.numbers(column, viewStart, std::int32_t(visited));
    plot.points = std::move(buffer);
    if (scale.perTwip > 1) {
        plot.points.clear();
        plotOverview(values, visited, scale.perTwip, min, yUnit, plot);
        return plot;
    }
    plot.points.resize(visited);
    QPoint* const first = plot.points.data();
    if (plotEvery(values, visited, xStep, min, yUnit, first))
        return plot;
    QPoint* out = first;
    bool joined = false; // the previous record has a point
    std::int64_t x = curvearea::Left;
    for (std::size_t i = 0; i < visited; ++i, x += xStep) {
        const double value = values[i];
        if (value != value) { // no number
            joined = false;
            continue;
        }
        if (!joined && out != first)
            plot.breaks.push_back(int(out - first));
        *out++ = QPoint(int(x), curveY(value, min, yUnit));
        joined = true;
    }
    plot.points.resize(std::size_t(out - first));
    return plot;
}

std::int32_t pageCountOf(std::int32_t widestSpan)
{
    const auto pages = std::int32_t(roundHalfEven(widestSpan / 9.0));
    return std::max(pages, 1);
}
