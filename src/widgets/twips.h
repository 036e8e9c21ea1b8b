#pragma once

#include <QLine>
#include <QRect>
#include <cmath>

class QPaintDevice;

// Twips (1/1440 inch) to device pixels at a paint device's logical DPI
// (15 twips to the pixel at 96 DPI). Rectangles convert their edges, so neighbours
// that touch in twips touch in pixels.
class TwipScale {
public:
    explicit TwipScale(double pixelsPerTwip = 96.0 / 1440.0) : m_pixelsPerTwip(pixelsPerTwip) {}
    static TwipScale of(const QPaintDevice& device);

    double pixelsPerTwip() const { return m_pixelsPerTwip; }
    int px(double twips) const { return int(std::lround(twips * m_pixelsPerTwip)); }
    QRect rect(int x, int y, int w, int h) const
    {
        return QRect(QPoint(px(x), px(y)), QPoint(px(x + w) - 1, px(y + h) - 1));
    }
    QPoint point(int x, int y) const { return {px(x), px(y)}; }

private:
    double m_pixelsPerTwip;
};
