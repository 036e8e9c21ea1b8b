#pragma once

#include <QImage>
#include <QRect>
#include <QRgb>
#include <cstdint>
#include <vector>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

class QPainter;

// The 32-bit image that painter paints on, where rectangles of an opaque colour may be written
// into its pixels directly and come out as QPainter::drawRects would leave them: the raster
// engine, no blending (full opacity, source over), and a clip that is one rectangle, returned
// in clip (device pixels). Null where any of that does not hold. drawRects costs some tenths
// of a microsecond a rectangle, and a dense curve fills thousands of short runs.
QImage* directlyFillable(const QPainter& painter, QRect& clip);
// Writes colour into the pixels of image under each rectangle, cut to clip.
void fillDirectly(QImage& image, const std::vector<QRect>& rects, QRgb colour, const QRect& clip);

// The first pixel of an image that directlyFillable gave, to write opaque colours into: they
// are the same in all three formats. It is detached, so the const access spares the check
// that bits() makes.
inline std::uint32_t* writablePixels(QImage& image)
{
    return reinterpret_cast<std::uint32_t*>(const_cast<uchar*>(image.constBits()));
}

// Writes colour into count pixels from pixel on. A dense curve's runs are some twenty pixels
// long: four are written at a time.
inline void writePixels(std::uint32_t* pixel, int count, QRgb colour)
{
#ifdef __SSE2__
    const __m128i four = _mm_set1_epi32(int(colour));
    for (; count >= 4; count -= 4, pixel += 4)
        _mm_storeu_si128(reinterpret_cast<__m128i*>(pixel), four);
#endif
    for (; count > 0; --count)
        *pixel++ = colour;
}
