#include "chart/directfill.h"

#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QRegion>
#include <algorithm>
#include <cstdint>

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
    // Each run's cut is worked out here rather than by a call: a dense curve fills thousands.
    for (const QRect& rect : rects) {
        const int left = std::max(rect.left(), clip.left()), right = std::min(rect.right(), clip.right());
        const int top = std::max(rect.top(), clip.top()), bottom = std::min(rect.bottom(), clip.bottom());
        for (int y = top; y <= bottom; ++y)
            writePixels(reinterpret_cast<std::uint32_t*>(pixels + y * stride) + left, right - left + 1, colour);
    }
}
