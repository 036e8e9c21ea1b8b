#include "chart/chartsurface.h"

#include "chart/directfill.h"
#include "chart/hiddenfills.h"
#include "widgets/twips.h"
#include "platform/vectorstate.h"

#include <QImage>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QTransform>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <functional>
#include <limits>
#include <thread>

namespace {

// Points from which a second thread pays: waking it costs some tens of microseconds, a few
// thousand points' work.
constexpr std::size_t DenseCurve = 4000;
// Points of a dense curve's piece, at least, and of the last curve's: see piecesFor.
constexpr std::size_t PiecePoints = 12000, LastPiecePoints = 6000;
// Fills (runs one row high) from which hiding and filling them takes two threads. A piece
// kept in column runs (see CoverageFill::fillColumns) counts as a fill for every few pixels:
// a dense curve's fills are some six pixels long.
constexpr std::size_t ManyFills = 4000, PixelsPerFill = 6;

// The rectangle to which the raster engine clips a line, in device pixels: the device it
// paints on, cut to the painter's own clip and, with repainted, to the region being repainted.
QRect engineClip(const QPainter& painter, bool repainted)
{
    const QPaintEngine* engine = painter.paintEngine();
    const QPaintDevice* device = engine && engine->paintDevice() ? engine->paintDevice() : painter.device();
    QRect clip(0, 0, device->width(), device->height());
    if (repainted && engine && !engine->systemClip().isEmpty())
        clip &= engine->systemClip().boundingRect();
    if (painter.hasClipping())
        clip &= painter.deviceTransform().mapRect(painter.clipBoundingRect()).toAlignedRect();
    return clip;
}

} // namespace

void ChartSurface::clear()
{
    stopReducing();
    m_reduced = false;
    for (Curve& curve : m_curves)
        m_spareBuffers.push_back(std::move(curve.points));
    m_curves.clear();
}

std::size_t ChartSurface::piecesFor(std::size_t points, bool last)
{
    if (points < DenseCurve)
        return 1;
    return std::clamp<std::size_t>(points / (last ? LastPiecePoints : PiecePoints), 2, last ? Pieces : Pieces / 2);
}

std::size_t ChartSurface::pointCount() const
{
    std::size_t points = 0;
    for (const Curve& curve : m_curves)
        points += curve.points.size();
    return points;
}

void ChartSurface::beginPass()
{
    const std::size_t points = pointCount();
    clear();
    if (points < DenseCurve || m_reducedScale == 0)
        return;
    m_curves.reserve(CurveSlots.size());
    startReducing(m_reducedClip, m_reducedTransform, m_reducedScale, true, true);
}

bool ChartSurface::isEmpty() const { return m_curves.empty(); }

void ChartSurface::addCurve(const QColor& colour, int penWidth, std::vector<QPoint> points, std::vector<int> breaks)
{
    stopReducing();
    m_reduced = false;
    appendCurve(colour, penWidth, std::move(points), std::move(breaks));
}

void ChartSurface::appendCurve(const QColor& colour, int penWidth, std::vector<QPoint> points, std::vector<int> breaks)
{
    if (points.size() < 2)
        return; // a single point draws nothing
    m_curves.push_back({colour, penWidth, std::move(points), std::move(breaks)});
}

void ChartSurface::addCurves(std::vector<PassCurve>&& curves, bool passGoesOn)
{
    // While the helper reduces the pass's curves, the next ones are handed to it as they come;
    // the curves before them stay where they are, in the room kept for them.
    const bool streaming =
        m_helped && m_moreComing.load() && m_curves.size() + curves.size() <= m_curves.capacity();
    if (!streaming)
        stopReducing();
    m_reduced = false;
    const std::size_t before = m_curves.size();
    for (PassCurve& curve : curves) {
        const CurveSlot& slot = CurveSlots[curve.slot];
        appendCurve(QColor::fromRgb(slot.colour), slot.penWidth, std::move(curve.plot.points),
                    std::move(curve.plot.breaks));
    }
    if (streaming) {
        for (std::size_t c = before; c < m_curves.size(); ++c)
            m_piecesOf[c] = piecesFor(m_curves[c].points.size(), !passGoesOn && c + 1 == m_curves.size());
        m_readyPieces.store(Pieces * m_curves.size());
        m_moreComing.store(passGoesOn);
        return;
    }
    // A pass is followed by a paint like the last one: the curves are reduced for it on the
    // helper thread meanwhile, while the pass draws the rest and the painter what lies below.
    if (m_reducedScale == 0 || m_curves.empty())
        return;
    if (passGoesOn)
        m_curves.reserve(m_curves.size() + CurveSlots.size());
    startReducing(m_reducedClip, m_reducedTransform, m_reducedScale, passGoesOn);
}

void ChartSurface::paint(QPainter& painter, const TwipScale& scale) const
{
    if (m_curves.empty())
        return;
    // The curves are reduced as a paint of the whole device clips them, whatever region is
    // being repainted: the engine cuts a line that leaves its clip before it fills it, so a
    // strip repainted on its own (where the ruler moved) would ink other pixels along its edges.
    // The fills are rectangles, which the repainted region cuts pixel for pixel.
    const QRect whole = engineClip(painter, false);
    const double k = scale.pixelsPerTwip();
    const QTransform toDevice = painter.deviceTransform();
    const bool same = whole == m_reducedClip && toDevice == m_reducedTransform && k == m_reducedScale;
    if (!same)
        stopReducing();
    if (!same || (!m_reduced && !m_helped))
        startReducing(whole, toDevice, k);
    // The helper is awake for a while after it reduced curves; waking it costs more than
    // filling a few thousand runs.
    const bool helperAwake = !m_reduced && m_helped;
    const bool fresh = !m_reduced; // the first paint of what the pass drew
    if (!m_reduced)
        finishReducing();
    const QRect clip = engineClip(painter, true);
    const QTransform world = painter.worldTransform();
    const QTransform deviceWorld = toDevice.inverted() * world; // device pixels straight through
    const double deviceScale = toDevice.type() <= QTransform::TxScale ? std::abs(toDevice.m11()) : 1.0; // mirrored too

    QRect directClip;
    QImage* const direct = directlyFillable(painter, directClip);
    // The curves are opaque and painted in order: what later curves cover is left out, unless
    // the painter blends.
    const bool hiding = m_opaque && painter.opacity() == 1.0
        && painter.compositionMode() == QPainter::CompositionMode_SourceOver;
    // Lines the painter draws lie between one curve's fills and the next's.
    const bool lines = std::any_of(m_reducedPieces.begin(), m_reducedPieces.begin() + std::ptrdiff_t(Pieces * m_curves.size()),
                                   [](const Reduced& reduced) { return !reduced.lines.empty(); });
    // A repaint of the same (the window uncovered, say) fills the lists worked out once.
    if (hiding && direct && clip == whole && !lines && fresh) {
        fillUncovered(*direct, directClip, helperAwake);
        return;
    }
    joinPieces();
    if (hiding && !m_hidden)
        hide(helperAwake);
    painter.save();
    for (std::size_t c = 0; c < m_curves.size(); ++c) {
        const Curve& curve = m_curves[c];
        const Reduced& reduced = m_reducedCurves[c];
        // By halves of the rows where hidden runs are left out.
        const std::vector<QRect>* const lists[] = {hiding ? &m_shown[0][c] : &reduced.fills,
                                                   hiding ? &m_shown[1][c] : nullptr};
        for (const std::vector<QRect>* fills : lists) {
            if (!fills)
                continue;
            if (clip != whole) {
                m_fills.clear();
                for (const QRect& fill : *fills)
                    if (fill.intersects(clip))
                        m_fills.push_back(fill);
                fills = &m_fills;
            }
            if (!fills->empty() && direct && curve.colour.alpha() == 255) {
                fillDirectly(*direct, *fills, curve.colour.rgba(), directClip);
            } else if (!fills->empty()) {
                painter.setWorldTransform(deviceWorld);
                painter.setPen(Qt::NoPen);
                painter.setBrush(curve.colour);
                painter.drawRects(fills->data(), int(fills->size()));
                painter.setWorldTransform(world);
            }
        }
        if (!reduced.lines.empty()) {
            painter.setPen(QPen(curve.colour, curve.penWidth / deviceScale));
            painter.setBrush(Qt::NoBrush);
            painter.drawLines(reduced.lines.data(), int(reduced.lines.size()));
        }
    }
    painter.restore();
}

void ChartSurface::byHalves(const std::function<void(int)>& job, bool helperAwake) const
{
    std::size_t fills = 0;
    for (std::size_t p = 0; p < Pieces * m_curves.size(); ++p)
        fills += m_reducedPieces[p].fills.size() + m_reducedPieces[p].spanPixels / PixelsPerFill;
    if (fills >= (helperAwake ? ManyFills : 4 * ManyFills) && std::thread::hardware_concurrency() > 1) {
        m_helper.start([&job] { job(1); });
        try {
            job(0);
        } catch (...) {
            if (!m_helper.withdraw())
                m_helper.wait();
            throw;
        }
        // A helper not yet awake leaves its half to this thread.
        if (m_helper.withdraw())
            job(1);
        else
            m_helper.wait();
    } else {
        job(0);
        job(1);
    }
}

std::span<const QRect> ChartSurface::rowsOf(const std::vector<QRect>& fills, int half) const
{
    const auto middle = std::lower_bound(fills.begin(), fills.end(), m_middleRow,
                                         [](const QRect& fill, int row) { return fill.top() < row; });
    return half == 0 ? std::span<const QRect>(fills.begin(), middle) : std::span<const QRect>(middle, fills.end());
}

void ChartSurface::fillUncovered(QImage& image, const QRect& clip, bool helperAwake) const
{
    const QRect& area = m_reducedClip;
    byHalves(
        [&](int half) {
            CoverageFill& fill = m_coverage[half];
            fill.begin(image,
                       half == 0 ? QRect(area.left(), area.top(), area.width(), m_middleRow - area.top())
                                 : QRect(area.left(), m_middleRow, area.width(), area.bottom() + 1 - m_middleRow),
                       clip);
            for (std::size_t c = m_curves.size(); c-- > 0;)
                for (std::size_t p = 0; p < Pieces; ++p) {
                    const Reduced& reduced = piece(c, p);
                    if (reduced.spans.empty())
                        fill.fill(rowsOf(reduced.fills, half), m_curves[c].colour.rgba());
                    else
                        fill.fillColumns(reduced.spans, m_curves[c].colour.rgba());
                }
        },
        helperAwake);
}

void ChartSurface::hide(bool helperAwake) const
{
    byHalves([this](int half) { hideCovered(half); }, helperAwake);
    m_hidden = true;
}

void ChartSurface::startReducing(const QRect& clip, const QTransform& toDevice, double k, bool moreComing,
                                 bool dense) const
{
    m_reduced = false;
    m_reducedClip = clip;
    m_reducedTransform = toDevice;
    m_reducedScale = k;
    m_middleRow = clip.top() + clip.height() / 2;
    const std::size_t room = m_curves.capacity();
    m_reducedCurves.resize(room);
    m_reducedPieces.resize(Pieces * room);
    m_piecesOf.resize(room);
    for (std::size_t c = 0; c < m_curves.size(); ++c)
        m_piecesOf[c] = piecesFor(m_curves[c].points.size(), !moreComing && c + 1 == m_curves.size());
    m_nextPiece = 0;
    m_readyPieces = Pieces * m_curves.size();
    m_moreComing = moreComing;
    // A painter that finds the helper not yet awake takes its job back.
    m_helped = (dense || pointCount() >= DenseCurve) && std::thread::hardware_concurrency() > 1;
    if (m_helped)
        m_helper.start([this] { reduceCurves(m_reducers[1], true); });
}

void ChartSurface::reduceCurves(Reducer& reducer, bool helper) const
{
    // Each thread takes the next piece left: the helper may start well before the painter. It
    // waits for the curves the pass still adds, a while: a pass that stops half-way leaves the
    // rest to the painter.
    const auto patience = std::chrono::milliseconds(50);
    auto givingUp = std::chrono::steady_clock::now() + patience;
    for (;;) {
        std::size_t next = m_nextPiece.load();
        if (next < m_readyPieces.load()) {
            if (!m_nextPiece.compare_exchange_weak(next, next + 1))
                continue;
            // Segments 1 .. points - 1, in pieces of as many.
            const std::size_t c = next / Pieces, p = next % Pieces, points = m_curves[c].points.size();
            const std::size_t pieces = m_piecesOf[c];
            const std::size_t from = p < pieces ? 1 + (points - 1) * p / pieces : points;
            const std::size_t to = p < pieces ? 1 + (points - 1) * (p + 1) / pieces : points;
            Reduced& reduced = piece(c, p);
            if (from < to)
                reducer.reduce(m_curves[c], from, to, m_reducedClip, m_reducedTransform, m_reducedScale, reduced);
            else
                reduced.clear();
            givingUp = std::chrono::steady_clock::now() + patience;
            continue;
        }
        if (!helper || (!m_moreComing.load() && next >= m_readyPieces.load()) || std::chrono::steady_clock::now() > givingUp)
            return;
        HelperThread::relax();
    }
}

void ChartSurface::joinPieces() const
{
    if (m_joined)
        return;
    for (std::size_t c = 0; c < m_curves.size(); ++c) {
        Reduced& joined = m_reducedCurves[c];
        joined.clear();
        for (std::size_t p = 0; p < Pieces; ++p) {
            Reduced& reduced = piece(c, p);
            m_reducers[0].makeRows(m_reducedClip, reduced);
            if (joined.fills.empty()) {
                joined.fills = reduced.fills;
            } else if (!reduced.fills.empty()) {
                unitedRuns(joined.fills, reduced.fills, m_joining);
                std::swap(joined.fills, m_joining);
            }
            joined.lines.insert(joined.lines.end(), reduced.lines.begin(), reduced.lines.end());
        }
    }
    m_joined = true;
}

void ChartSurface::stopReducing() const
{
    if (!m_helped)
        return;
    m_moreComing = false;
    m_nextPiece = std::numeric_limits<std::size_t>::max(); // what is left stays undone
    if (!m_helper.withdraw())
        m_helper.wait();
    m_helped = false;
}

void ChartSurface::finishReducing() const
{
    m_moreComing = false; // a curve added after the paint starts a reduction of its own
    reduceCurves(m_reducers[0], false);
    if (m_helped) {
        if (!m_helper.withdraw())
            m_helper.wait();
        m_helped = false;
    }
    m_reduced = true;
    m_joined = false;
    m_hidden = false;
    m_opaque = std::all_of(m_curves.begin(), m_curves.end(), [](const Curve& c) { return c.colour.alpha() == 255; });
}

void ChartSurface::hideCovered(int half) const
{
    // Back to front, what the later curves' fills cover, in the half's rows.
    std::vector<std::vector<QRect>>& shown = m_shown[half];
    std::vector<QRect>& covered = m_covered[half];
    std::vector<QRect>& united = m_united[half];
    shown.resize(m_curves.size());
    covered.clear();
    for (std::size_t c = m_curves.size(); c-- > 0;) {
        const std::span<const QRect> rows = rowsOf(m_reducedCurves[c].fills, half);
        uncoveredRuns(rows, covered, shown[c]);
        if (c > 0) {
            unitedRuns(covered, rows, united);
            std::swap(covered, united);
        }
    }
}

void ChartSurface::Reducer::reduce(const Curve& curve, std::size_t from, std::size_t to, const QRect& clip,
                                   const QTransform& toDevice, double k, Reduced& reduced)
{
    // The pixel-column runs are worked out in device pixels, where whole twips map to pixels in
    // their order. Where the painter turns, shears or mirrors, every segment goes to the
    // painter: mirrored, the engine's rounding is not the one the runs follow.
    const bool byColumns = toDevice.type() <= QTransform::TxScale && toDevice.m11() > 0 && toDevice.m22() > 0;
    reduced.clear();
    std::vector<QRect>& spans = reduced.spans;
    const double pen = curve.penWidth; // device pixels
    const double margin = pen + 2;
    const QRectF reach(QPointF(clip.left() - margin, clip.top() - margin),
                       QPointF(clip.right() + 1 + margin, clip.bottom() + 1 + margin));
    clearUpperVectorHalves(); // the merger is SSE arithmetic, and follows the painter's work
    toPainter.clear();
    runs.reset(clip, spans);
    const std::size_t count = curve.points.size();
    if (byColumns) {
        // A point in device pixels, as the engine maps it.
        const DevicePoints device(curve.points.data(), k, toDevice.m11(), toDevice.m22(), toDevice.dx(),
                                  toDevice.dy());
        merger.begin(device, pen, clip, reach, runs, toPainter);
        steep.begin(pen, clip, runs);
        // Steep segments are inked from their corners; the others, in runs between them, go
        // through the merger. Upright segments at one x join into one (see takeAscending).
        const auto toMerger = [&](std::size_t first, std::size_t end) { merger.addRun(first, end); };
        const auto addWithin = [&](std::size_t first, std::size_t end) {
            first = std::max(first, from);
            end = std::min(end, to);
            if (first < end)
                steep.takeAscending(device, first, end, toMerger);
        };
        std::size_t first = 1;
        for (const int b : curve.breaks) {
            addWithin(first, std::size_t(b));
            first = std::size_t(b) + 1;
        }
        addWithin(first, count);
        merger.finish();
        steep.ink();
        inexact.clear();
        steep.uncertainSegments(inexact);
        for (const std::size_t i : inexact) {
            const QPointF a = device[i - 1], b = device[i];
            if (!addClearOfEdges(a, b, pen, clip, runs) && !addLinePixels(a, b, pen, clip, runs))
                toPainter.push_back(i);
        }
    } else {
        const auto device = [&](std::size_t i) { return toDevice.map(QPointF(curve.points[i]) * k); };
        auto nextBreak = std::size_t(std::lower_bound(curve.breaks.begin(), curve.breaks.end(), int(from))
                                     - curve.breaks.begin());
        for (std::size_t i = from; i < to; ++i) {
            if (nextBreak < curve.breaks.size() && std::size_t(curve.breaks[nextBreak]) == i)
                ++nextBreak;
            else if (!wellOutside(device(i - 1), device(i), reach))
                toPainter.push_back(i);
        }
    }
    runs.closeAll();
    for (const std::size_t i : toPainter)
        reduced.lines.emplace_back(curve.points[i - 1].x() * k, curve.points[i - 1].y() * k, curve.points[i].x() * k,
                                   curve.points[i].y() * k);
    // Runs one row high cost a pass over the columns and a sort by row, and pay where the
    // columns' runs are tall: a column run is filled pixel by pixel (see fillColumns). An
    // overview's are some thirty pixels tall, a full-range curve's hundreds.
    constexpr std::size_t ShortRuns = 48; // pixels a column run, on average
    std::size_t pixels = 0;
    for (const QRect& span : spans)
        pixels += std::size_t(span.height());
    reduced.spanPixels = pixels;
    if (pixels > ShortRuns * spans.size())
        makeRows(clip, reduced);
}

void ChartSurface::Reducer::makeRows(const QRect& clip, Reduced& reduced)
{
    if (reduced.spans.empty())
        return;
    rowRuns.convert(clip, reduced.spans, reduced.fills);
    sortRunsByRow(reduced.fills, clip.top(), clip.height(), rowStarts, sorted);
    reduced.spans.clear();
    reduced.spanPixels = 0;
}
