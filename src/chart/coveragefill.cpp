/*
 * Keeps a bitmap of the area, one bit a pixel, of what has been written since begin. fill and
 * fillColumns write only the pixels whose bit is still clear, then set it, so the first run given
 * for a pixel keeps it and later runs there cost only the test. begin must run before any fill on
 * an image: it sizes and zeroes the bitmap and takes the image's pixel pointer and row stride,
 * which both fills then share.
 */
#include "chart/coveragefill.h"

#include "chart/directfill.h"

#include <QImage>
#include <algorithm>
#include <bit>

void CoverageFill::begin(QImage& image, const QRect& area, const QRect& clip)
{
    m_area = area;
    m_clip = clip & area;
    // Words a row, rounded up: an area 1300 pixels wide takes 21.
    m_words = std::size_t(std::max(area.width(), 0) + 63) / 64;
    // Zeroed at each begin, so nothing written in an earlier paint holds back this one.
    m_written.assign(m_words * std::size_t(std::max(area.height(), 0)), 0);
    m_stride = image.bytesPerLine() / std::ptrdiff_t(sizeof(std::uint32_t));
    m_pixels = writablePixels(image);
}

void CoverageFill::fill(std::span<const QRect> runs, QRgb colour)
{
    for (const QRect& run : runs) {
        if (run.top() < m_clip.top() || run.top() > m_clip.bottom())
            continue;
        // Columns from the area's left.
        const int left = std::max(run.left(), m_clip.left()) - m_area.left();
        const int right = std::min(run.right(), m_clip.right()) - m_area.left();
        if (left > right)
            continue;
        const int row = run.top() - m_area.top();
        std::uint64_t* const written = m_written.data() + std::size_t(row) * m_words;
        const std::ptrdiff_t rowStart = run.top() * m_stride + m_area.left(); // pixels from the image's first
        const int firstWord = left / 64, lastWord = right / 64;
        for (int w = firstWord; w <= lastWord; ++w) {
            const int from = w == firstWord ? left % 64 : 0, to = w == lastWord ? right % 64 : 63;
            // Bits from .. to of this word: from 3 and to 10 give ~0 >> 53, bits 0..10, masked by
            // ~0 << 3, bits 3..10.
            const std::uint64_t mask = (~std::uint64_t(0) >> (63 - to)) & (~std::uint64_t(0) << from);
            std::uint64_t open = mask & ~written[w];
            written[w] |= mask;
            // Each stretch of pixels not yet written: mostly the whole run, or nothing.
            while (open != 0) {
                const int start = std::countr_zero(open);
                const int length = std::countr_one(open >> start);
                writePixels(m_pixels + (rowStart + w * 64 + start), length, colour);
                // Clears the stretch just written; a stretch of all 64 bits is cleared outright,
                // as shifting a 64-bit value by 64 is undefined.
                open &= length == 64 ? 0 : ~(((std::uint64_t(1) << length) - 1) << start);
            }
        }
    }
}

void CoverageFill::fillColumns(std::span<const QRect> runs, QRgb colour)
{
    for (const QRect& run : runs) {
        const int column = run.left();
        const int top = std::max(run.top(), m_clip.top()), bottom = std::min(run.bottom(), m_clip.bottom());
        if (column < m_clip.left() || column > m_clip.right() || top > bottom)
            continue;
        const int offset = column - m_area.left();
        const std::uint64_t bit = std::uint64_t(1) << (offset % 64);
        std::uint64_t* written = m_written.data() + std::size_t(top - m_area.top()) * m_words
            + std::size_t(offset / 64);
        std::uint32_t* pixel = m_pixels + (top * m_stride + column);
        for (int row = top; row <= bottom; ++row, written += m_words, pixel += m_stride) {
            // Mostly no later curve holds the pixel: the branch is rarely missed.
            if (!(*written & bit)) {
                *written |= bit;
                *pixel = colour;
            }
        }
    }
}
