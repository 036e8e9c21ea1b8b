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

} // namespace

CurvePlot plotCurve(const RecordSource& records, int column, std::int32_t viewStart, std::int16_t xStep, double min,
                    double yUnit, std::vector<QPoint> buffer)
{
    CurvePlot plot;
    if (records.text(column, viewStart).isEmpty())
        return plot; // also any viewStart outside the store
    const std::int32_t count = records.count(column);

    // Records viewStart .. stop are visited: up to the first one whose x lies beyond the right
    // edge, or the last record of the column.
    const qint64 last = qint64(count) - 1;
    qint64 stop = std::max<qint64>(viewStart, last);
    bool beyondEdge = false;
    if (xStep > 0) {
        const qint64 firstBeyond = qint64(viewStart) + (curvearea::Right - curvearea::Left) / xStep + 1;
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
    plot.points = std::move(buffer);
    plot.points.resize(visited);
    QPoint* const first = plot.points.data();
    const double* const values = records.numbers(column, viewStart, std::int32_t(visited));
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
