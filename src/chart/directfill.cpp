#include "chart/directfill.h"

#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QRegion>
#include <algorithm>
#include <cstdint>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

QImage* directlyFillable(const QPainter& painter, QRect& clip)
{
    QPaintEngine* engine = painter.paintEngine();
    if (!engine || engine->type() != QPaintEngine::Raster || !engine->paintDevice()
        || engine->paintDevice()->devType() != QInternal::Image)
        return nullptr;
    auto* image = static_cast<QImage*>(engine->paintDevice());
    const QImage::Format format = image->format();
    // Writing into a shared image would detach it under the painter.
    if (!image->isDetached()
        || (format != QImage::Format_RGB32 && format != QImage::Format_ARGB32
            && format != QImage::Format_ARGB32_Premultiplied))
        return nullptr;
    if (painter.opacity() != 1.0 || painter.compositionMode() != QPainter::CompositionMode_SourceOver)
        return nullptr;
    QRegion region(image->rect());
    if (!engine->systemClip().isEmpty())
        region &= engine->systemClip();
    if (painter.hasClipping())
        region &= painter.deviceTransform().map(painter.clipRegion());
    if (region.rectCount() > 1)
        return nullptr;
    clip = region.boundingRect();
    return image;
}

void fillDirectly(QImage& image, const std::vector<QRect>& rects, QRgb colour, const QRect& clip)
{
    // Opaque, so the same in all three formats. Detached (see directlyFillable): the const
    // access spares the check bits() makes.
    auto* const pixels = const_cast<uchar*>(image.constBits());
    const qsizetype stride = image.bytesPerLine();
    // A dense curve's runs are some twenty pixels long: what each costs besides its pixels
    // counts, so the cut is worked out here rather than by a call, and four pixels are
    // written at a time.
#ifdef __SSE2__
    const __m128i four = _mm_set1_epi32(int(colour));
#endif
    for (const QRect& rect : rects) {
        const int left = std::max(rect.left(), clip.left()), right = std::min(rect.right(), clip.right());
        const int top = std::max(rect.top(), clip.top()), bottom = std::min(rect.bottom(), clip.bottom());
        for (int y = top; y <= bottom; ++y) {
            auto* pixel = reinterpret_cast<std::uint32_t*>(pixels + y * stride) + left;
            int count = right - left + 1;
#ifdef __SSE2__
            for (; count >= 4; count -= 4, pixel += 4)
                _mm_storeu_si128(reinterpret_cast<__m128i*>(pixel), four);
#endif
            for (; count > 0; --count)
                *pixel++ = colour;
        }
    }
}
