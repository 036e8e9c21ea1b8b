#pragma once

#include <QRect>
#include <QRgb>
#include <vector>

class QImage;
class QPainter;

// The 32-bit image that painter paints on, where rectangles of an opaque colour may be written
// into its pixels directly and come out as QPainter::drawRects would leave them: the raster
// engine, no blending (full opacity, source over), and a clip that is one rectangle, returned
// in clip (device pixels). Null where any of that does not hold. drawRects costs some tenths
// of a microsecond a rectangle, and a dense curve fills thousands of short runs.
QImage* directlyFillable(const QPainter& painter, QRect& clip);
// Writes colour into the pixels of image under each rectangle, cut to clip.
void fillDirectly(QImage& image, const std::vector<QRect>& rects, QRgb colour, const QRect& clip);
