#include "chart/chartsurface.h"

#include "platform/twips.h"

#include <QLineF>
#include <QPaintDevice>
#include <QPainter>
#include <QRectF>
#include <algorithm>
#include <cmath>
#include <optional>

namespace {

// What a curve may reach on the window, in twips: the client area with a margin. Points far
// outside it are cut back to it so that the rasteriser never sees huge coordinates.
constexpr double ClipLeft = -300, ClipTop = -300, ClipRight = 21200, ClipBottom = 11300;

// Cuts a segment to a rectangle (Liang-Barsky); nothing when it lies outside.
std::optional<QLineF> clipped(QPointF a, QPointF b, const QRectF& r)
{
    double t0 = 0.0, t1 = 1.0;
    const double dx = b.x() - a.x(), dy = b.y() - a.y();
    const double p[] = {-dx, dx, -dy, dy};
    const double q[] = {a.x() - r.left(), r.right() - a.x(), a.y() - r.top(), r.bottom() - a.y()};
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0.0) {
            if (q[i] < 0.0)
                return std::nullopt;
            continue;
        }
        const double t = q[i] / p[i];
        if (p[i] < 0.0)
            t0 = std::max(t0, t);
        else
            t1 = std::min(t1, t);
        if (t0 > t1)
            return std::nullopt;
    }
    return QLineF(a.x() + t0 * dx, a.y() + t0 * dy, a.x() + t1 * dx, a.y() + t1 * dy);
}

// Collects the vertical extent of a curve in each pixel column it passes through with
// segments narrower than a pixel; columns arrive in order of x.
class ColumnSpans {
public:
    ColumnSpans(std::vector<QRectF>& out, double penWidth, double top, double bottom)
        : m_out(out), m_pen(penWidth), m_top(top), m_bottom(bottom) {}
    ~ColumnSpans() { flush(); }

    void addSegment(QPointF a, QPointF b)
    {
        const double ca = std::floor(a.x()), cb = std::floor(b.x());
        if (ca == cb) {
            extend(ca, a.y(), b.y());
            return;
        }
        const double boundary = std::max(ca, cb);
        const double y = a.y() + (b.y() - a.y()) * (boundary - a.x()) / (b.x() - a.x());
        extend(ca, a.y(), y);
        extend(cb, y, b.y());
    }

private:
    void extend(double column, double y0, double y1)
    {
        if (!m_open || column != m_column) {
            flush();
            m_open = true;
            m_column = column;
            m_low = m_high = y0;
        }
        m_low = std::min({m_low, y0, y1});
        m_high = std::max({m_high, y0, y1});
    }
    void flush()
    {
        if (!m_open)
            return;
        m_open = false;
        const double low = std::max(m_low, m_top), high = std::min(m_high, m_bottom);
        if (low > high)
            return;
        // The pen centred on the column's middle, with square ends as a drawn line has.
        const double half = m_pen / 2.0;
        m_out.emplace_back(m_column + 0.5 - half, low - half, m_pen, high - low + m_pen);
    }

    std::vector<QRectF>& m_out;
    double m_pen, m_top, m_bottom;
    bool m_open = false;
    double m_column = 0, m_low = 0, m_high = 0;
};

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
    const QRectF clip(QPointF(ClipLeft * k, ClipTop * k), QPointF(ClipRight * k, ClipBottom * k));
    const qreal ratio = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;

    painter.save();
    std::vector<QLineF> lines;
    std::vector<QRectF> spans;
    for (const Curve& curve : m_curves) {
        const double pen = curve.penWidth / ratio; // the pen width is in device pixels
        lines.clear();
        spans.clear();
        {
            ColumnSpans columns(spans, pen, clip.top(), clip.bottom());
            auto nextBreak = curve.breaks.begin();
            for (std::size_t i = 1; i < curve.points.size(); ++i) {
                if (nextBreak != curve.breaks.end() && std::size_t(*nextBreak) == i) {
                    ++nextBreak;
                    continue;
                }
                const QPointF a(curve.points[i - 1].x() * k, curve.points[i - 1].y() * k);
                const QPointF b(curve.points[i].x() * k, curve.points[i].y() * k);
                if (std::abs(b.x() - a.x()) < 1.0)
                    columns.addSegment(a, b);
                else if (const std::optional<QLineF> line = clipped(a, b, clip))
                    lines.push_back(*line);
            }
        }
        if (!spans.empty()) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(curve.colour);
            painter.drawRects(spans.data(), int(spans.size()));
        }
        if (!lines.empty()) {
            painter.setPen(QPen(curve.colour, pen));
            painter.setBrush(Qt::NoBrush);
            painter.drawLines(lines.data(), int(lines.size()));
        }
    }
    painter.restore();
}
