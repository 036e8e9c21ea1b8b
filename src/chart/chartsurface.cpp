#include "chart/chartsurface.h"

#include "chart/directfill.h"
#include "chart/hiddenfills.h"
#include "platform/vectorstate.h"
#include "widgets/twips.h"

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

ChartSurface::~ChartSurface()
{
    stopReducing();
}

void ChartSurface::clear()
{
    stopReducing();
    m_layer.reduced = false;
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
    if (points < DenseCurve || m_layer.scale == 0)
        return;
    m_curves.reserve(CurveSlots.size());
    startReducing(m_layer.clip, m_layer.toDevice, m_layer.scale, true, true);
}

bool ChartSurface::isEmpty() const
{
    return m_curves.empty();
}

void ChartSurface::addCurve(const QColor& colour, int penWidth, std::vector<QPoint> points, std::vector<int> breaks)
{
    stopReducing();
    m_layer.reduced = false;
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
    const bool streaming = m_layer.helped && m_layer.moreComing.load()
        && m_curves.size() + curves.size() <= m_curves.capacity();
    if (!streaming)
        stopReducing();
    m_layer.reduced = false;
    const std::size_t before = m_curves.size();
    for (PassCurve& curve : curves) {
        const CurveSlot& slot = CurveSlots[curve.slot];
        appendCurve(QColor::fromRgb(slot.colour), slot.penWidth, std::move(curve.plot.points),
                    std::move(curve.plot.breaks));
    }
    if (streaming) {
        for (std::size_t c = before; c < m_curves.size(); ++c)
            m_layer.piecesOf[c] = piecesFor(m_curves[c].points.size(), !passGoesOn && c + 1 == m_curves.size());
        m_layer.readyPieces.store(Pieces * m_curves.size());
        m_layer.moreComing.store(passGoesOn);
        handOver();
        return;
    }
    // A pass is followed by a paint like the last one: the curves are reduced for it on the
    // helper thread meanwhile, while the pass draws the rest and the painter what lies below.
    if (m_layer.scale == 0 || m_curves.empty())
        return;
    if (passGoesOn)
        m_curves.reserve(m_curves.size() + CurveSlots.size());
    startReducing(m_layer.clip, m_layer.toDevice, m_layer.scale, passGoesOn);
}

ChartSurface::Refreshed ChartSurface::refresh(const QRect& whole, const QTransform& toDevice, double k)
{
    const bool same = whole == m_layer.clip && toDevice == m_layer.toDevice && k == m_layer.scale;
    if (!same)
        stopReducing();
    if (!same || (!m_layer.reduced && !m_layer.helped))
        startReducing(whole, toDevice, k);
    // A helper that has just reduced curves went to sleep moments ago, and its processor wakes
    // sooner than an idle one: a job for it pays from fewer fills.
    const Refreshed refreshed{!m_layer.reduced, !m_layer.reduced && m_layer.helped};
    if (!m_layer.reduced)
        finishReducing();
    return refreshed;
}

void ChartSurface::paint(QPainter& painter, const TwipScale& scale)
{
    if (m_curves.empty())
        return;
    // The curves are reduced as a paint of the whole device clips them, whatever region is
    // being repainted: the engine cuts a line that leaves its clip before it fills it, so a
    // strip repainted on its own (where the ruler moved) would ink other pixels along its edges.
    // The fills are rectangles, which the repainted region cuts pixel for pixel.
    const QRect whole = engineClip(painter, false);
    const QTransform toDevice = painter.deviceTransform();
    const auto [fresh, helperAwake] = refresh(whole, toDevice, scale.pixelsPerTwip());
    const QRect clip = engineClip(painter, true);
    const QTransform world = painter.worldTransform();
    const QTransform deviceWorld = toDevice.inverted() * world; // device pixels straight through
    const double deviceScale = toDevice.type() <= QTransform::TxScale ? std::abs(toDevice.m11()) : 1.0; // mirrored too

    QRect directClip;
    QImage* const direct = directlyFillable(painter, directClip);
    // The curves are opaque and painted in order: what later curves cover is left out, unless
    // the painter blends.
    const bool hiding = m_layer.opaque && painter.opacity() == 1.0
        && painter.compositionMode() == QPainter::CompositionMode_SourceOver;
    // Lines the painter draws lie between one curve's fills and the next's.
    const bool lines = std::any_of(m_layer.pieces.begin(),
                                   m_layer.pieces.begin() + std::ptrdiff_t(Pieces * m_curves.size()),
                                   [](const Reduced& reduced) { return !reduced.lines.empty(); });
    // A repaint of the same (the window uncovered, say) fills the lists worked out once.
    if (hiding && direct && clip == whole && !lines && fresh) {
        fillUncovered(*direct, directClip, helperAwake);
        return;
    }
    joinPieces();
    if (hiding && !m_layer.hidden)
        hide(helperAwake);
    painter.save();
    for (std::size_t c = 0; c < m_curves.size(); ++c) {
        const Curve& curve = m_curves[c];
        const Reduced& reduced = m_layer.curves[c];
        // By halves of the rows where hidden runs are left out.
        const std::vector<QRect>* const lists[] = {hiding ? &m_layer.shown[0][c] : &reduced.fills,
                                                   hiding ? &m_layer.shown[1][c] : nullptr};
        for (const std::vector<QRect>* fills : lists) {
            if (!fills)
                continue;
            if (clip != whole) {
                m_layer.fills.clear();
                for (const QRect& fill : *fills)
                    if (fill.intersects(clip))
                        m_layer.fills.push_back(fill);
                fills = &m_layer.fills;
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

void ChartSurface::byHalves(const std::function<void(int)>& job, bool helperAwake)
{
    std::size_t fills = 0;
    for (std::size_t p = 0; p < Pieces * m_curves.size(); ++p)
        fills += m_layer.pieces[p].fills.size() + m_layer.pieces[p].spanPixels / PixelsPerFill;
    if (fills >= (helperAwake ? ManyFills : 4 * ManyFills) && std::thread::hardware_concurrency() > 1) {
        m_layer.helper.start([&job] { job(1); });
        try {
            job(0);
        } catch (...) {
            if (!m_layer.helper.withdraw())
                m_layer.helper.wait();
            throw;
        }
        // A helper not yet awake leaves its half to this thread.
        if (m_layer.helper.withdraw())
            job(1);
        else
            m_layer.helper.wait();
    } else {
        job(0);
        job(1);
    }
}

std::span<const QRect> ChartSurface::rowsOf(const std::vector<QRect>& fills, int half) const
{
    const auto middle = std::lower_bound(fills.begin(), fills.end(), m_layer.middleRow,
                                         [](const QRect& fill, int row) { return fill.top() < row; });
    return half == 0 ? std::span<const QRect>(fills.begin(), middle) : std::span<const QRect>(middle, fills.end());
}

void ChartSurface::fillUncovered(QImage& image, const QRect& clip, bool helperAwake)
{
    const QRect& area = m_layer.clip;
    const int middle = m_layer.middleRow;
    byHalves(
        [&](int half) {
            CoverageFill& fill = m_layer.coverage[half];
            fill.begin(image,
                       half == 0 ? QRect(area.left(), area.top(), area.width(), middle - area.top())
                                 : QRect(area.left(), middle, area.width(), area.bottom() + 1 - middle),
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

void ChartSurface::hide(bool helperAwake)
{
    byHalves([this](int half) { hideCovered(half); }, helperAwake);
    m_layer.hidden = true;
}

void ChartSurface::startReducing(const QRect& clip, const QTransform& toDevice, double k, bool moreComing, bool dense)
{
    m_layer.reduced = false;
    m_layer.clip = clip;
    m_layer.toDevice = toDevice;
    m_layer.scale = k;
    m_layer.middleRow = clip.top() + clip.height() / 2;
    const std::size_t room = m_curves.capacity();
    m_layer.curves.resize(room);
    m_layer.pieces.resize(Pieces * room);
    m_layer.piecesOf.resize(room);
    for (std::size_t c = 0; c < m_curves.size(); ++c)
        m_layer.piecesOf[c] = piecesFor(m_curves[c].points.size(), !moreComing && c + 1 == m_curves.size());
    m_layer.nextPiece = 0;
    m_layer.readyPieces = Pieces * m_curves.size();
    m_layer.moreComing = moreComing;
    // A painter that finds the helper not yet awake takes its job back.
    m_layer.helped = (dense || pointCount() >= DenseCurve) && std::thread::hardware_concurrency() > 1;
    if (m_layer.helped)
        m_layer.helper.start([this] { reduceCurves(m_layer.reducers[1], true); });
}

void ChartSurface::reduceCurves(Reducer& reducer, bool helper)
{
    // Each thread takes the next piece left: the helper may start well before the painter. It
    // sleeps until the pass hands over more curves or ends, a while at most: a pass that stops
    // half-way leaves the rest to the painter.
    const auto patience = std::chrono::milliseconds(50);
    auto givingUp = std::chrono::steady_clock::now() + patience;
    for (;;) {
        std::size_t next = m_layer.nextPiece.load();
        if (next < m_layer.readyPieces.load()) {
            if (!m_layer.nextPiece.compare_exchange_weak(next, next + 1))
                continue;
            // Segments 1 .. points - 1, in pieces of as many.
            const std::size_t c = next / Pieces, p = next % Pieces, points = m_curves[c].points.size();
            const std::size_t pieces = m_layer.piecesOf[c];
            const std::size_t from = p < pieces ? 1 + (points - 1) * p / pieces : points;
            const std::size_t to = p < pieces ? 1 + (points - 1) * (p + 1) / pieces : points;
            Reduced& reduced = piece(c, p);
            if (from < to)
                reducer.reduce(m_curves[c], from, to, m_layer.clip, m_layer.toDevice, m_layer.scale, reduced);
            else
                reduced.clear();
            givingUp = std::chrono::steady_clock::now() + patience;
            continue;
        }
        if (!helper || (!m_layer.moreComing.load() && next >= m_layer.readyPieces.load()))
            return;
        std::unique_lock<std::mutex> lock(m_layer.handing);
        const bool handed = m_layer.handedOver.wait_until(lock, givingUp, [this] {
            return m_layer.nextPiece.load() < m_layer.readyPieces.load() || !m_layer.moreComing.load();
        });
        if (!handed)
            return;
    }
}

void ChartSurface::handOver()
{
    // Taken and left, so that a helper between its look at the pieces and its sleep is asleep
    // before it is woken.
    {
        const std::lock_guard<std::mutex> lock(m_layer.handing);
    }
    m_layer.handedOver.notify_one();
}

void ChartSurface::joinPieces()
{
    if (m_layer.joined)
        return;
    for (std::size_t c = 0; c < m_curves.size(); ++c) {
        Reduced& joined = m_layer.curves[c];
        joined.clear();
        for (std::size_t p = 0; p < Pieces; ++p) {
            Reduced& reduced = piece(c, p);
            m_layer.reducers[0].makeRows(m_layer.clip, reduced);
            if (joined.fills.empty()) {
                joined.fills = reduced.fills;
            } else if (!reduced.fills.empty()) {
                unitedRuns(joined.fills, reduced.fills, m_layer.joining);
                std::swap(joined.fills, m_layer.joining);
            }
            joined.lines.insert(joined.lines.end(), reduced.lines.begin(), reduced.lines.end());
        }
    }
    m_layer.joined = true;
}

void ChartSurface::stopReducing()
{
    if (!m_layer.helped)
        return;
    m_layer.moreComing = false;
    m_layer.nextPiece = std::numeric_limits<std::size_t>::max(); // what is left stays undone
    handOver();
    if (!m_layer.helper.withdraw())
        m_layer.helper.wait();
    m_layer.helped = false;
}

void ChartSurface::finishReducing()
{
    m_layer.moreComing = false; // a curve added after the paint starts a reduction of its own
    handOver();
    reduceCurves(m_layer.reducers[0], false);
    if (m_layer.helped) {
        if (!m_layer.helper.withdraw())
            m_layer.helper.wait();
        m_layer.helped = false;
    }
    m_layer.reduced = true;
    m_layer.joined = false;
    m_layer.hidden = false;
    m_layer.opaque = std::all_of(m_curves.begin(), m_curves.end(),
                                 [](const Curve& c) { return c.colour.alpha() == 255; });
}

void ChartSurface::hideCovered(int half)
{
    // Back to front, what the later curves' fills cover, in the half's rows.
    std::vector<std::vector<QRect>>& shown = m_layer.shown[half];
    std::vector<QRect>& covered = m_layer.covered[half];
    std::vector<QRect>& united = m_layer.united[half];
    shown.resize(m_curves.size());
    covered.clear();
    for (std::size_t c = m_curves.size(); c-- > 0;) {
        const std::span<const QRect> rows = rowsOf(m_layer.curves[c].fills, half);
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
        const DevicePoints device(curve.points.data(), k, toDevice.m11(), toDevice.m22(), toDevice.dx(), toDevice.dy());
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
        auto nextBreak =
            std::size_t(std::lower_bound(curve.breaks.begin(), curve.breaks.end(), int(from)) - curve.breaks.begin());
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
