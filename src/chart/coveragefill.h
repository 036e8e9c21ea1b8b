#pragma once

#include <QRect>
#include <QRgb>
#include <cstdint>
#include <span>
#include <vector>

class QImage;

// Writes opaque runs one row high (device pixels) straight into an image's pixels, the
// topmost first, each pixel once: a pixel that a run given earlier holds is left as that run
// wrote it. Given the curves from the last painted to the first, it leaves the pixels that
// filling them in order leaves, and a curve that later ones mostly cover writes little. A bit
// a pixel remembers what is written; a run is worked on 64 pixels at a time.
class CoverageFill {
public:
    // Rows top .. bottom and columns left .. right of area hold every run given; clip cuts
    // what is written (see directlyFillable).
    void begin(QImage& image, const QRect& area, const QRect& clip);
    // Runs sorted by row, within area.
    void fill(std::span<const QRect> runs, QRgb colour);
    // Runs one pixel wide, in any order, cut to area's rows: pixel by pixel, which pays where
    // they are short.
    void fillColumns(std::span<const QRect> runs, QRgb colour);

private:
    std::vector<std::uint64_t> m_written; // a bit a pixel of area, row after row
    std::size_t m_words = 0;              // a row's
    std::uint32_t* m_pixels = nullptr;    // the image's first
    std::ptrdiff_t m_stride = 0;          // pixels from one row to the next
    QRect m_area, m_clip;                 // m_clip within m_area
};
