#pragma once

#include <QByteArray>
#include <QImage>

// A PNG file of a chart picture (QImage::Format_RGB32), written for speed: every row with
// the "up" filter and zlib's fastest level. A chart is flat colour with horizontal grid lines
// and curves, which the row above predicts well, and the file comes out about as small as
// with the encoder's adaptive filters at a quarter of the time. The resolution the image
// carries is written too. Empty where the encoding fails.
QByteArray chartPngFile(const QImage& image);
