#include "chart/chartsurface.h"

#include "chart/directfill.h"
#include "chart/hiddenfills.h"
#include "platform/twips.h"
#include "platform/vectorstate.h"

#include <QImage>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QTransform>
#include <algorithm>
#include <functional>
#include <thread>

namespace {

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

bool ChartSurface::isEmpty() const { return m_curves.empty(); }

void ChartSurface::addCurve(const QColor& colour, int penWidth, std::vector<QPoint> points, std::vector<int> breaks)
{
    if (points.size() < 2)
        return; // a single point draws nothing
    stopReducing();
    m_reduced = false;
    m_curves.push_back({colour, penWidth, std::move(points), std::move(breaks)});
}

void ChartSurface::addCurves(std::vector<PassCurve>&& curves)
{
    for (PassCurve& curve : curves) {
        const CurveSlot& slot = CurveSlots[curve.slot];
        addCurve(QColor::fromRgb(slot.colour), slot.penWidth, std::move(curve.plot.points), std::move(curve.plot.breaks));
    }
    // A pass is followed by a paint like the last one: the curves are reduced for it on the
    // helper thread meanwhile, while the painter draws what lies below them.
    if (m_reducedScale != 0 && !m_curves.empty())
        startReducing(m_reducedClip, m_reducedTransform, m_reducedScale);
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
    if (!m_reduced)
        finishReducing();
    const QRect clip = engineClip(painter, true);
    const QTransform world = painter.worldTransform();
    const QTransform deviceWorld = toDevice.inverted() * world; // device pixels straight through
    const double deviceScale = toDevice.type() <= QTransform::TxScale ? toDevice.m11() : 1.0;

    QRect directClip;
    QImage* const direct = directlyFillable(painter, directClip);
    painter.save();
    for (std::size_t c = 0; c < m_curves.size(); ++c) {
        const Curve& curve = m_curves[c];
        const Reduced& reduced = m_reducedCurves[c];
        // The curves are opaque and painted in order: what later curves cover is left out,
        // unless the painter blends.
        const std::vector<QRect>* fills = m_opaque && painter.opacity() == 1.0
                && painter.compositionMode() == QPainter::CompositionMode_SourceOver
            ? &reduced.shown
            : &reduced.fills;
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
        if (!reduced.lines.empty()) {
            painter.setPen(QPen(curve.colour, curve.penWidth / deviceScale));
            painter.setBrush(Qt::NoBrush);
            painter.drawLines(reduced.lines.data(), int(reduced.lines.size()));
        }
    }
    painter.restore();
}

void ChartSurface::startReducing(const QRect& clip, const QTransform& toDevice, double k) const
{
    m_reduced = false;
    m_reducedClip = clip;
    m_reducedTransform = toDevice;
    m_reducedScale = k;
    m_reducedCurves.resize(m_curves.size());
    m_nextCurve = 0;
    // The helper thread pays where the curves hold many points: waking it costs some tens of
    // microseconds, a few thousand points' work.
    std::size_t points = 0;
    for (const Curve& curve : m_curves)
        points += curve.points.size();
    m_helped = m_curves.size() > 1 && points >= 20000 && std::thread::hardware_concurrency() > 1;
    if (m_helped)
        m_helper.start([this] { reduceCurves(m_reducers[1]); });
}

void ChartSurface::reduceCurves(Reducer& reducer) const
{
    // Each thread takes the next curve left: the helper may start well before the painter.
    for (std::size_t c = m_nextCurve++; c < m_curves.size(); c = m_nextCurve++)
        reducer.reduce(m_curves[c], m_reducedClip, m_reducedTransform, m_reducedScale, m_reducedCurves[c]);
}

void ChartSurface::stopReducing() const
{
    if (!m_helped)
        return;
    m_nextCurve = m_curves.size(); // what is left stays undone
    m_helper.wait();
    m_helped = false;
}

void ChartSurface::finishReducing() const
{
    reduceCurves(m_reducers[0]);
    if (m_helped) {
        m_helper.wait();
        m_helped = false;
    }
    m_reduced = true;

    // Back to front, what the later curves' fills cover.
    m_opaque = true;
    m_covered.clear();
    for (std::size_t c = m_curves.size(); c-- > 0;) {
        m_opaque = m_opaque && m_curves[c].colour.alpha() == 255;
        Reduced& reduced = m_reducedCurves[c];
        uncoveredRuns(reduced.fills, m_covered, reduced.shown);
        if (c > 0) {
            unitedRuns(m_covered, reduced.fills, m_united);
            std::swap(m_covered, m_united);
        }
    }
}

void ChartSurface::Reducer::reduce(const Curve& curve, const QRect& clip, const QTransform& toDevice, double k,
                                   Reduced& reduced)
{
    // The pixel-column runs are worked out in device pixels. Where the painter turns or shears,
    // every segment goes to the painter.
    const bool byColumns = toDevice.type() <= QTransform::TxScale;
    reduced.fills.clear();
    reduced.lines.clear();
    const double pen = curve.penWidth; // device pixels
    const double margin = pen + 2;
    const QRectF reach(QPointF(clip.left() - margin, clip.top() - margin),
                       QPointF(clip.right() + 1 + margin, clip.bottom() + 1 + margin));
    clearUpperVectorHalves(); // the merger is SSE arithmetic, and follows the painter's work
    spans.clear();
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
        // through the merger. Upright segments at one x join into one: together they ink the
        // box from the lowest to the highest of their points.
        const auto addRun = [&](std::size_t first, std::size_t end) {
            std::size_t held = first; // segments from held on go to the merger
            QPointF last = device[first - 1]; // the point before segment i
            for (std::size_t i = first; i < end;) {
                QPointF a = last, b = device[i];
                last = b;
                std::size_t next = i + 1;
                if (a.x() == b.x() && a.y() != b.y()) {
                    double low = std::min(a.y(), b.y()), high = std::max(a.y(), b.y());
                    for (; next < end; ++next) {
                        const QPointF c = device[next];
                        if (c.x() != last.x() || c.y() == last.y())
                            break;
                        low = std::min(low, c.y());
                        high = std::max(high, c.y());
                        last = c;
                    }
                    a = QPointF(last.x(), low);
                    b = QPointF(last.x(), high);
                }
                if (steep.take(a, b, i, next)) {
                    if (held < i)
                        merger.addRun(held, i);
                    held = next;
                }
                i = next;
            }
            if (held < end)
                merger.addRun(held, end);
        };
        std::size_t first = 1;
        for (const int b : curve.breaks) {
            addRun(first, std::size_t(b));
            first = std::size_t(b) + 1;
        }
        addRun(first, count);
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
        std::size_t nextBreak = 0;
        for (std::size_t i = 1; i < count; ++i) {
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
    if (!spans.empty()) {
        rowRuns.convert(clip, spans, reduced.fills);
        sortRunsByRow(reduced.fills, clip.top(), clip.height(), rowStarts, sorted);
    }
}
