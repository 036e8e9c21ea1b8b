#pragma once

#include <QColor>
#include <QPoint>
#include <vector>

class QPainter;
class TwipScale;

// The window's drawing surface: what the drawing pass drew since the surface was last
// cleared, in twips, painted above the chart background, frame and grid.
class ChartSurface {
public:
    // One curve: lines through points (twips), broken before each index in breaks.
    struct Curve {
        QColor colour;
        int penWidth = 1;          // device pixels
        std::vector<QPoint> points;
        std::vector<int> breaks;   // ascending; no segment joins points[b - 1] and points[b]
    };

    void clear();
    bool isEmpty() const;
    void addCurve(const QColor& colour, int penWidth, std::vector<QPoint> points, std::vector<int> breaks);
    const std::vector<Curve>& curves() const { return m_curves; }

    // Paints the curves. Segments narrower than a pixel become one filled span per pixel
    // column (its lowest to highest point), so a curve costs at most a few shapes per
    // column however many records fall into it; wider segments are drawn as lines.
    void paint(QPainter& painter, const TwipScale& scale) const;

private:
    std::vector<Curve> m_curves;
};
