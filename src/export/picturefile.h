#pragma once

#include "export/pictureoptions.h"

#include <QByteArray>
#include <QImage>
#include <QSize>

struct ChartPicture;

// Whether this build writes pictures of a format: SVG needs Qt SVG, which a build may lack
// (the Windows build has none).
bool pictureFormatAvailable(PictureFormat format);

// The bytes of a picture file of the chart, size pixels large (for a PDF, the page at 96
// DPI; for an SVG, its size in pixels): PNG, BMP and JPEG as images, SVG and PDF as lines
// and text. Throws FileError where the format is unavailable or the encoding fails.
//
// canvas: an image of that size (QImage::Format_RGB32) to draw a PNG, BMP or JPEG on, made
// ahead; one is made where it is null.
QByteArray chartPictureFile(const ChartPicture& picture, PictureFormat format, QSize size, QImage canvas = {});

// Whether a format is drawn as pixels on a canvas.
bool isRasterFormat(PictureFormat format);
