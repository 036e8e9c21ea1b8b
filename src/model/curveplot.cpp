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

#ifdef __SSE2__
// unroundedCurveY and heldTwips for two values at once. Converting to int rounds half to even,
// as the processor rounds by default and as roundHalfEven does; the held band keeps the result
// within 32 bits.
__m128d unroundedCurveYs(__m128d values, double min, double yUnit)
{
    return _mm_sub_pd(_mm_set1_pd(curvearea::Bottom),
                      _mm_div_pd(_mm_sub_pd(values, _mm_set1_pd(min)), _mm_set1_pd(yUnit)));
}
__m128i heldTwipsOfTwo(__m128d ys)
{
    return _mm_cvtpd_epi32(_mm_min_pd(_mm_max_pd(ys, _mm_set1_pd(-heldBand)), _mm_set1_pd(heldBand)));
}
#endif

// The common case: every record visited has a point. Returns false where some cell is no number
// (or its y none), and the points must be written again, with the breaks. x = 960 + i * xStep,
// taken modulo 2^32 as the running 64-bit x is when it becomes an int.
bool plotEvery(const double* values, std::size_t count, std::int16_t xStep, double min, double yUnit, QPoint* out)
{
    std::size_t i = 0;
    bool gap = false;
#ifdef __SSE2__
    // Two records at a time.
    static_assert(sizeof(QPoint) == 2 * sizeof(std::int32_t));
    const std::int32_t step = xStep;
    __m128i x = _mm_setr_epi32(curvearea::Left, curvearea::Left + step, 0, 0);
    const __m128i twoSteps = _mm_set1_epi32(2 * step);
    __m128d unordered = _mm_setzero_pd();
    for (; i + 2 <= count; i += 2) {
        const __m128d y = unroundedCurveYs(_mm_loadu_pd(values + i), min, yUnit);
        unordered = _mm_or_pd(unordered, _mm_cmpunord_pd(y, y));
        const __m128i twips = heldTwipsOfTwo(y);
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

// The lowest and highest of count values, where all are numbers; false where some is none.
// Inlined, so that a twip column's count known at compile time unrolls the loop.
inline bool extremesOf(const double* values, std::size_t count, double& low, double& high)
{
    std::size_t i = 0;
    bool numbers = true;
    low = high = values[0];
#ifdef __SSE2__
    __m128d lows = _mm_set1_pd(low), highs = lows, unordered = _mm_setzero_pd();
    for (; i + 2 <= count; i += 2) {
        const __m128d v = _mm_loadu_pd(values + i);
        unordered = _mm_or_pd(unordered, _mm_cmpunord_pd(v, v));
        lows = _mm_min_pd(lows, v);
        highs = _mm_max_pd(highs, v);
    }
    numbers = _mm_movemask_pd(unordered) == 0;
    low = std::min(_mm_cvtsd_f64(lows), _mm_cvtsd_f64(_mm_unpackhi_pd(lows, lows)));
    high = std::max(_mm_cvtsd_f64(highs), _mm_cvtsd_f64(_mm_unpackhi_pd(highs, highs)));
#endif
    for (; i < count; ++i) {
        const double value = values[i];
        numbers = numbers & (value == value);
        low = value < low ? value : low;
        high = value > high ? value : high;
    }
    return numbers;
}

// At an overview level perTwip records share each twip column: record i stands at
// x = 960 + i / perTwip, rounded down. Drawing every segment between neighbouring records
// inks, within a column, the span from the lowest to the highest point of each run of joined
// records there and nothing more; so a run keeps its first point, its extremes where they lie
// beyond its first and last, and its last point: at most four points, whatever its length.
class OverviewRuns {
public:
    // Writes plot's points over whatever they held, in room for about points of them: growing
    // the points where they run out writes each new one twice.
    OverviewRuns(double min, double yUnit, CurvePlot& plot, std::size_t points)
        : m_min(min), m_yUnit(yUnit), m_plot(plot)
    {
        if (m_plot.points.size() < points)
            m_plot.points.resize(points);
    }

    // A record that is no number: the run before it ends.
    void gap() { m_joined = false; }
    // A record with a value at twip column x.
    void add(int x, double value)
    {
        const int y = curveY(value, m_min, m_yUnit);
        addRun({x, y, y, y, y, false});
    }
    // Several records with a value each, at twip column x: as adding them one by one, from
    // their first, lowest, highest and last value.
    void add(int x, double first, double low, double high, double last)
    {
        addRun(severalRun(x, first, low, high, last));
    }
    void add(int x, const BlockSummary& block) { add(x, block.first, block.low, block.high, block.last); }
    // Whole twip columns from x on, PerTwip records each, while all the records of a column are
    // numbers: as add(x, first, low, high, last) for each. Returns how many columns it added.
    // The run and the count written stay in registers: the points written could be the run
    // for all the compiler knows.
    template <std::size_t PerTwip>
    std::size_t addWholeTwips(int x, const double* values, std::size_t twips)
    {
        double low = 0, high = 0;
        // The first column may follow a gap or an open run: as add.
        if (twips == 0 || !extremesOf(values, PerTwip, low, high))
            return 0;
        add(x, values[0], low, high, values[PerTwip - 1]);
        if (m_plot.points.size() < m_written + 4 * twips)
            m_plot.points.resize(m_written + 4 * twips);
        Run run = m_run;
        std::size_t written = m_written;
        QPoint* const points = m_plot.points.data();
        std::size_t t = 1;
        for (const double* v = values + PerTwip; t < twips && extremesOf(v, PerTwip, low, high); ++t, v += PerTwip) {
            written += writeRun(run, points + written);
            run = severalRun(x + int(t), v[0], low, high, v[PerTwip - 1]);
        }
        m_run = run;
        m_written = written;
        return t;
    }
    void finish()
    {
        if (m_open)
            flush();
        m_plot.points.resize(m_written);
    }

private:
    struct Run {
        int x, first, low, high, last; // twips; y grows downwards
        bool several;
    };

    // The run of several records at x, from their first, lowest, highest and last value. A y
    // follows its value in one direction, so the extremes of the values give those of the
    // points.
    Run severalRun(int x, double first, double low, double high, double last) const
    {
#ifdef __SSE2__
        // Two at a time, as plotEvery does: the values are numbers, so the ys are.
        const auto ys = [&](double a, double b) {
            return heldTwipsOfTwo(unroundedCurveYs(_mm_setr_pd(a, b), m_min, m_yUnit));
        };
        const __m128i ends = ys(first, last), extremes = ys(low, high);
        const int lowY = _mm_cvtsi128_si32(extremes), highY = _mm_cvtsi128_si32(_mm_shuffle_epi32(extremes, 1));
        return {x,
                _mm_cvtsi128_si32(ends),
                std::min(lowY, highY),
                std::max(lowY, highY),
                _mm_cvtsi128_si32(_mm_shuffle_epi32(ends, 1)),
                true};
#else
        const int lowY = curveY(low, m_min, m_yUnit), highY = curveY(high, m_min, m_yUnit);
        return {x,
                curveY(first, m_min, m_yUnit),
                std::min(lowY, highY),
                std::max(lowY, highY),
                curveY(last, m_min, m_yUnit),
                true};
#endif
    }
    void addRun(const Run& next)
    {
        if (m_open && m_joined && next.x == m_run.x) {
            m_run.low = std::min(m_run.low, next.low);
            m_run.high = std::max(m_run.high, next.high);
            m_run.last = next.last;
            m_run.several = true;
        } else {
            if (m_open)
                flush();
            if (m_open && !m_joined)
                m_plot.breaks.push_back(int(m_written));
            m_run = next;
            m_open = true;
        }
        m_joined = true;
    }
    void flush()
    {
        auto& points = m_plot.points;
        if (points.size() < m_written + 4)
            points.resize(std::max<std::size_t>(2 * points.size(), 1024));
        m_written += writeRun(m_run, points.data() + m_written);
    }
    // Writes a run's points at out and returns how many: written ahead and counted after, since
    // whether an extreme lies beyond the ends is noise, and a branch on it would miss every
    // other twip.
    static std::size_t writeRun(const Run& run, QPoint* out)
    {
        out[0] = QPoint(run.x, run.first);
        if (!run.several)
            return 1;
        std::size_t n = 1;
        out[n] = QPoint(run.x, run.low);
        n += std::size_t(run.low < std::min(run.first, run.last));
        out[n] = QPoint(run.x, run.high);
        n += std::size_t(run.high > std::max(run.first, run.last));
        out[n] = QPoint(run.x, run.last);
        return n + 1;
    }

    double m_min, m_yUnit;
    CurvePlot& m_plot;
    Run m_run{};
    bool m_open = false;   // the run holds a point not yet written
    bool m_joined = false; // the previous record has a point
    std::size_t m_written = 0; // points written; those after them are room
};

// Whole twip columns at the levels that visit records, as OverviewRuns::addWholeTwips; none at
// the others.
std::size_t addWholeTwips(OverviewRuns& runs, int x, const double* values, std::size_t twips, std::int32_t perTwip)
{
    switch (perTwip) {
    case 2: return runs.addWholeTwips<2>(x, values, twips);
    case 4: return runs.addWholeTwips<4>(x, values, twips);
    case 8: return runs.addWholeTwips<8>(x, values, twips);
    case 16: return runs.addWholeTwips<16>(x, values, twips);
    case 32: return runs.addWholeTwips<32>(x, values, twips);
    default: return 0;
    }
}

// Records from the offset-th of the view on (offset counted from ViewStart). The records of a
// twip that are all numbers are added at once, from their extremes: a y costs a division.
void addRecords(OverviewRuns& runs, const double* values, std::size_t count, std::int32_t perTwip, std::int64_t offset)
{
    int x = int(curvearea::Left + offset / perTwip);
    auto onThisTwip = std::size_t(offset % perTwip);
    for (std::size_t i = 0; i < count; x += 1, onThisTwip = 0) {
        if (onThisTwip == 0) {
            const std::size_t added = addWholeTwips(runs, x, values + i, (count - i) / std::size_t(perTwip), perTwip);
            i += added * std::size_t(perTwip);
            x += int(added);
            if (i == count)
                break;
        }
        const std::size_t end = i + std::min(count - i, std::size_t(perTwip) - onThisTwip);
        double low = 0, high = 0;
        if (end - i > 1 && extremesOf(values + i, end - i, low, high)) {
            runs.add(x, values[i], low, high, values[end - 1]);
            i = end;
            continue;
        }
        for (; i < end; ++i) {
            const double value = values[i];
            if (value != value)
                runs.gap();
            else
                runs.add(x, value);
        }
    }
}

// Records viewStart .. viewStart + count - 1 at an overview level. Where the level puts whole
// groups (or blocks) on a twip and the view starts at one, a group or block whose records are
// all numbers is drawn from its summary, the others from their blocks or record by record: the
// same points, without reading millions of records.
void plotOverview(const RecordSource& records, int column, std::int32_t viewStart, std::size_t count,
                  std::int32_t perTwip, double min, double yUnit, CurvePlot& plot)
{
    // Each twip column's run of joined records keeps four points at most.
    OverviewRuns runs(min, yUnit, plot, 4 * (count / std::size_t(perTwip) + 2));
    std::int64_t done = 0; // records added
    const auto twipOf = [&] { return int(curvearea::Left + done / perTwip); };
    const auto addBlocks = [&](const BlockSummary* summaries, std::int32_t blocks) {
        for (std::int32_t b = 0; b < blocks; ++b, done += BlockRecords) {
            if (summaries[b].gapFree) {
                runs.add(twipOf(), summaries[b]);
            } else {
                addRecords(runs, records.numbers(column, viewStart + std::int32_t(done), BlockRecords), BlockRecords,
                           perTwip, done);
            }
        }
    };
    if (perTwip % GroupRecords == 0 && viewStart % GroupRecords == 0) {
        const auto wholeGroups = std::int32_t(count / GroupRecords);
        const BlockSummary* groups =
            wholeGroups > 0 ? records.groupSummaries(column, viewStart / GroupRecords, wholeGroups) : nullptr;
        for (std::int32_t g = 0; groups && g < wholeGroups; ++g) {
            if (groups[g].gapFree) {
                runs.add(twipOf(), groups[g]);
                done += GroupRecords;
            } else if (const BlockSummary* blocks = records.blockSummaries(
                           column, (viewStart + std::int32_t(done)) / BlockRecords, GroupBlocks)) {
                addBlocks(blocks, GroupBlocks);
            } else {
                break;
            }
        }
    }
    if (perTwip % BlockRecords == 0 && viewStart % BlockRecords == 0) {
        const auto wholeBlocks = std::int32_t((std::int64_t(count) - done) / BlockRecords);
        if (const BlockSummary* blocks = wholeBlocks > 0
                ? records.blockSummaries(column, (viewStart + std::int32_t(done)) / BlockRecords, wholeBlocks)
                : nullptr)
            addBlocks(blocks, wholeBlocks);
    }
    const auto rest = std::int32_t(std::int64_t(count) - done);
    if (rest > 0)
        addRecords(runs, records.numbers(column, viewStart + std::int32_t(done), rest), std::size_t(rest), perTwip,
                   done);
    runs.finish();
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
    plot.points = std::move(buffer);
    if (scale.perTwip > 1) {
        plotOverview(records, column, viewStart, visited, scale.perTwip, min, yUnit, plot);
        return plot;
    }
    const double* const values = records.numbers(column, viewStart, std::int32_t(visited));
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
