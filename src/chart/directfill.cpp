/*
 * Checks whether opaque rectangles can be written straight into the pixels a painter paints on,
 * and writes them there: directlyFillable hands back the image together with the one rectangle the
 * writes must stay in, and fillDirectly takes both.
 */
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
    // The clip starts as the whole image and narrows by the system clip, where one is set, and by
    // the painter's own clip mapped into device pixels.
    QRegion region(image->rect());
    if (!engine->systemClip().isEmpty())
        region &= engine->systemClip();
    if (painter.hasClipping())
        region &= painter.deviceTransform().map(painter.clipRegion());
    // An empty region gives an empty clip, under which fillDirectly writes nothing.
    if (region.rectCount() > 1)
        return nullptr;
    clip = region.boundingRect();
    return image;
}

void fillDirectly(QImage& image, const std::vector<QRect>& rects, QRgb colour, const QRect& clip)
{
    std::uint32_t* const pixels = writablePixels(image);
    const qsizetype stride = image.bytesPerLine() / qsizetype(sizeof(std::uint32_t));
    // Each run's cut is worked out here rather than by a call: a dense curve fills thousands.
    for (const QRect& rect : rects) {
        const int left = std::max(rect.left(), clip.left()), right = std::min(rect.right(), clip.right());
        const int top = std::max(rect.top(), clip.top()), bottom = std::min(rect.bottom(), clip.bottom());
        // A rectangle wholly outside clip gives top past bottom or a count of zero or less, and
        // writePixels then writes nothing.
        for (int y = top; y <= bottom; ++y)
            writePixels(pixels + y * stride + left, right - left + 1, colour);
    }
}
