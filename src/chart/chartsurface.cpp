#include "chart/chartsurface.h"

#include "platform/twips.h"

#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QTransform>
#include <algorithm>

namespace {

// The rectangle to which the raster engine clips a line, in device pixels: the device it
// paints on, cut to the region being repainted and to the painter's own clip.
QRect engineClip(const QPainter& painter)
{
    const QPaintEngine* engine = painter.paintEngine();
    const QPaintDevice* device = engine && engine->paintDevice() ? engine->paintDevice() : painter.device();
    QRect clip(0, 0, device->width(), device->height());
    if (engine && !engine->systemClip().isEmpty())
        clip &= engine->systemClip().boundingRect();
    if (painter.hasClipping())
        clip &= painter.deviceTransform().mapRect(painter.clipBoundingRect()).toAlignedRect();
    return clip;
}

// A segment with both ends beyond the same side of reach (the clip grown by a margin) inks
// nothing.
bool wellOutside(QPointF a, QPointF b, const QRectF& reach)
{
    return (a.x() < reach.left() && b.x() < reach.left()) || (a.x() > reach.right() && b.x() > reach.right())
        || (a.y() < reach.top() && b.y() < reach.top()) || (a.y() > reach.bottom() && b.y() > reach.bottom());
}

} // namespace

void ChartSurface::clear() { m_curves.clear(); }

bool ChartSurface::isEmpty() const { return m_curves.empty(); }

void ChartSurface::addCurve(const QColor& colour, int penWidth, std::vector<QPoint> points, std::vector<int> breaks)
{
    if (points.size() < 2)
        return; // a single point draws nothing
    m_curves.push_back({colour, penWidth, std::move(points), std::move(breaks)});
}

void ChartSurface::paint(QPainter& painter, const TwipScale& scale) const
{
    if (m_curves.empty())
        return;
    const double k = scale.pixelsPerTwip();
    const QTransform toDevice = painter.deviceTransform();
    // The pixel-column runs are worked out in device pixels. Where the painter turns or shears,
    // every segment goes to the painter.
    const bool byColumns = toDevice.type() <= QTransform::TxScale;
    const double deviceScale = byColumns ? toDevice.m11() : 1.0;
    const QRect clip = engineClip(painter);
    // A point in device pixels, as the engine maps it (QTransform::map of a translation adds
    // the offset).
    const double dx = toDevice.dx(), dy = toDevice.dy();
    const bool shifted = toDevice.type() <= QTransform::TxTranslate;
    const auto device = [&](QPoint twips) {
        const QPointF p(twips.x() * k, twips.y() * k);
        return shifted ? QPointF(p.x() + dx, p.y() + dy) : toDevice.map(p);
    };
    const QTransform world = painter.worldTransform();
    const QTransform deviceWorld = toDevice.inverted() * world; // device pixels straight through

    painter.save();
    for (const Curve& curve : m_curves) {
        const double pen = curve.penWidth; // device pixels
        const double margin = pen + 2;
        const QRectF reach(QPointF(clip.left() - margin, clip.top() - margin),
                           QPointF(clip.right() + 1 + margin, clip.bottom() + 1 + margin));
        m_spans.clear();
        m_lines.clear();
        m_toPainter.clear();
        m_runs.reset(clip, m_spans);
        // Every point in device pixels first: the merger looks back at them by index.
        m_device.resize(curve.points.size());
        std::transform(curve.points.begin(), curve.points.end(), m_device.begin(), device);
        m_merger.begin(m_device.data(), pen, clip, m_runs, m_toPainter);
        std::size_t nextBreak = 0;
        for (std::size_t i = 1; i < m_device.size(); ++i) {
            const bool joined = !(nextBreak < curve.breaks.size() && std::size_t(curve.breaks[nextBreak]) == i);
            if (!joined)
                ++nextBreak;
            else if (wellOutside(m_device[i - 1], m_device[i], reach))
                ;
            else if (byColumns)
                m_merger.add(i);
            else
                m_toPainter.push_back(i);
        }
        m_merger.finish();
        m_runs.closeAll();
        for (const std::size_t i : m_toPainter)
            m_lines.emplace_back(curve.points[i - 1].x() * k, curve.points[i - 1].y() * k, curve.points[i].x() * k,
                                 curve.points[i].y() * k);
        if (!m_spans.empty()) {
            painter.setWorldTransform(deviceWorld);
            painter.setPen(Qt::NoPen);
            painter.setBrush(curve.colour);
            painter.drawRects(m_spans.data(), int(m_spans.size()));
            painter.setWorldTransform(world);
        }
        if (!m_lines.empty()) {
            painter.setPen(QPen(curve.colour, pen / deviceScale));
            painter.setBrush(Qt::NoBrush);
            painter.drawLines(m_lines.data(), int(m_lines.size()));
        }
    }
    painter.restore();
}
