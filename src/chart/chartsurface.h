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
    void clear();
    bool isEmpty() const;
    void paint(QPainter& painter, const TwipScale& scale) const;
};
