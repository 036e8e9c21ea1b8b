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

// std::floor without the library call; the coordinates are far inside the range of int.
double floorOf(double v)
{
    const double t = double(int(v));
    return t > v ? t - 1.0 : t;
}

// The twips of a pixel column: first .. end - 1, those whose x * pixelsPerTwip lies in it.
struct ColumnTwips {
    int first = 0, end = 0;
};

ColumnTwips columnTwipsOf(double column, double pixelsPerTwip)
{
    const double k = pixelsPerTwip;
    ColumnTwips twips{int(std::ceil(column / k)), int(std::ceil((column + 1) / k))};
    if (floorOf(twips.first * k) < column)
        ++twips.first;
    if (floorOf(twips.end * k) > column + 1)
        --twips.end;
    return twips;
}

// The twips of every pixel column from firstColumn on, worked out once for a scale: a dense
// curve opens a new column every few points, and the divisions and roundings of
// columnTwipsOf would otherwise cost more than the points themselves.
class ColumnTable {
public:
    ColumnTable(double pixelsPerTwip, int firstColumn, int lastColumn)
        : m_k(pixelsPerTwip), m_first(firstColumn)
    {
        for (int c = firstColumn; c <= lastColumn; ++c)
            m_twips.push_back(columnTwipsOf(c, m_k));
    }
    double pixelsPerTwip() const { return m_k; }
    ColumnTwips operator()(double column) const
    {
        const double i = column - m_first;
        if (i >= 0 && i < double(m_twips.size()))
            return m_twips[std::size_t(i)];
        return columnTwipsOf(column, m_k);
    }

private:
    const double m_k;
    const int m_first;
    std::vector<ColumnTwips> m_twips;
};

// Reduces a curve to what the pixel grid can show: the segments narrower than a pixel become
// one span per pixel column, from the lowest to the highest point they reach in it; wider
// segments stay lines. Points arrive in order of x, in twips; the per-point work stays in
// whole twips, since most points of a dense curve share their column with the one before.
class CurveReducer {
public:
    CurveReducer(double pixelsPerTwip, const ColumnTable& columns, double pen, const QRectF& clip,
                 std::vector<QRect>& spans, std::vector<QLineF>& lines)
        : m_k(pixelsPerTwip), m_columns(columns), m_pen(pen), m_clip(clip), m_spans(spans), m_lines(lines) {}

    // Starts a new line at p.
    void moveTo(QPoint p)
    {
        flush();
        endChain();
        open(p.x(), p.y(), false);
        m_last = p;
    }

    // Draws a segment from the last point to p.
    void lineTo(QPoint p)
    {
        if (p.x() >= m_columnStart && p.x() < m_columnEnd) {
            widen(p.y());
            m_drawn = true;
        } else if (std::abs(p.x() - m_last.x()) * m_k < 1.0) {
            // Into the neighbouring column: each side gets its part of the segment.
            const double boundary = (p.x() > m_last.x() ? m_columnEnd : m_columnStart);
            const double yb = m_last.y() + double(p.y() - m_last.y()) * (boundary - m_last.x()) / (p.x() - m_last.x());
            widen(yb);
            m_drawn = true;
            flush();
            open(p.x(), yb, true);
            widen(p.y());
        } else {
            flush();
            endChain();
            const QPointF a(m_last.x() * m_k, m_last.y() * m_k), b(p.x() * m_k, p.y() * m_k);
            if (const std::optional<QLineF> line = clipped(a, b, m_clip))
                m_lines.push_back(*line);
            open(p.x(), p.y(), false);
        }
        m_last = p;
    }

    // Draws segments through the points from the last point on.
    void lineThrough(const QPoint* p, const QPoint* end)
    {
        while (p != end) {
            // The points that stay in the current column only widen its extent.
            const int start = m_columnStart, stop = m_columnEnd;
            int low = p->y(), high = low;
            const QPoint* q = p;
            while (q != end && q->x() >= start && q->x() < stop) {
                low = std::min(low, q->y());
                high = std::max(high, q->y());
                ++q;
            }
            if (q != p) {
                widen(low);
                widen(high);
                m_drawn = true;
                m_last = q[-1];
                p = q;
            } else {
                lineTo(*p++);
            }
        }
    }

    void finish()
    {
        flush();
        endChain();
    }

private:
    // Opens the pixel column of x (twips), whose twips are m_columnStart .. m_columnEnd - 1.
    void open(int x, double y, bool drawn)
    {
        m_open = true;
        m_column = floorOf(x * m_k);
        const ColumnTwips twips = m_columns(m_column);
        m_columnStart = twips.first;
        m_columnEnd = twips.end;
        m_low = m_high = y;
        m_drawn = drawn;
    }
    void widen(double y)
    {
        m_low = std::min(m_low, y);
        m_high = std::max(m_high, y);
    }
    // A pixel column is filled over its own extent and that of the column after it, each
    // widened by half the pen above and below: a steep stretch then shows as wide as the pen,
    // a level one as high, and a slanted one about as thick as the pen across it. The column
    // before a chain gets the first column's extent the same way.
    void flush()
    {
        if (!m_open)
            return;
        m_open = false;
        if (!m_drawn) {
            endChain();
            return; // a lone point: no segment reached this column
        }
        const int column = int(m_column);
        const double half = m_pen / 2.0;
        const double low = m_low * m_k, high = m_high * m_k;
        if (m_pending.valid && m_pending.column == column - 1) {
            addSpan(m_pending.column, std::min(m_pending.low, low - half), std::max(m_pending.high, high + half));
        } else {
            endChain();
            addSpan(column - 1, low - half, high + half); // the column before the chain
        }
        m_pending = {true, column, low - half, high + half};
    }
    void endChain()
    {
        if (m_pending.valid)
            addSpan(m_pending.column, m_pending.low, m_pending.high);
        m_pending.valid = false;
    }
    void addSpan(int column, double low, double high)
    {
        low = std::max(low, m_clip.top());
        high = std::min(high, m_clip.bottom());
        if (low > high)
            return;
        // Whole pixels, so that the fill takes the fast path.
        const auto edge = [](double v) { return int(floorOf(v + 0.5)); };
        const int top = edge(low);
        m_spans.emplace_back(column, top, std::max(1, int(m_pen / 2.0 + 0.5)), std::max(1, edge(high) - top));
    }

    struct Extent {
        bool valid = false;
        int column = 0;
        double low = 0, high = 0; // pixels
    } m_pending;                  // the last column's span, still to be joined with the next

    const double m_k;
    const ColumnTable& m_columns;
    const double m_pen;
    const QRectF m_clip;
    std::vector<QRect>& m_spans;
    std::vector<QLineF>& m_lines;
    QPoint m_last;                            // twips
    bool m_open = false, m_drawn = false;
    double m_column = 0;                      // pixels
    int m_columnStart = 0, m_columnEnd = 0;   // twips
    double m_low = 0, m_high = 0;             // twips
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

    // The table depends only on the scale, which changes with the screen's DPI alone.
    static thread_local std::optional<ColumnTable> table;
    if (!table || table->pixelsPerTwip() != k)
        table.emplace(k, int(floorOf(ClipLeft * k)), int(floorOf(ClipRight * k)) + 1);
    const ColumnTable& columns = *table;
    painter.save();
    std::vector<QLineF> lines;
    std::vector<QRect> spans;
    for (const Curve& curve : m_curves) {
        const double pen = curve.penWidth / ratio; // the pen width is in device pixels
        lines.clear();
        spans.clear();
        CurveReducer reducer(k, columns, pen, clip, spans, lines);
        // Each line runs from a break (or the first point) to the next break.
        const QPoint* points = curve.points.data();
        std::size_t begin = 0;
        for (std::size_t b = 0; b <= curve.breaks.size(); ++b) {
            const std::size_t end = b < curve.breaks.size() ? std::size_t(curve.breaks[b]) : curve.points.size();
            reducer.moveTo(points[begin]);
            reducer.lineThrough(points + begin + 1, points + end);
            begin = end;
        }
        reducer.finish();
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
