#pragma once

#include "model/curveslots.h"
#include "model/viewsteps.h"

#include <QColor>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

class ChartSurface;
class QPaintDevice;
class QPainter;
class RecordSource;

// What a picture of the chart shows: the curves of the last drawing pass and the texts the
// window shows around them. MainWindow::chartPicture (export/chartcontent.cpp) gathers it.
struct ChartPicture {
    struct LegendEntry {
        QString name;
        QColor colour;
    };
    ChartSurface* curves = nullptr;       // twips; none before the first pass
    QStringList scaleTexts;               // the twelve scale labels, top to bottom
    QString rangeTop, rangeBottom;        // the range boxes' texts
    QStringList timeTexts;                // the five time labels, left to right
    std::vector<LegendEntry> legend;      // the ticked curves, in the order of the switches
    QString title;                        // the file's name and the time span in view
};

// The picture's own size: the window's chart region (pictureCanvas, 20540 x 10900 twips) in
// pixels at 96 DPI. At this size on an image the curves are the window's own pixels.
QSize chartPictureSize();

// The title line of a view: the name of the file at path, then the time stamps of the first
// and the last record in view.
QString chartTitle(const QString& path, const RecordSource& records, std::int32_t viewStart, ViewScale scale);

// The legend: the ticked curves, named as the window names them, in the order of the switches.
std::vector<ChartPicture::LegendEntry> chartLegend(const RecordSource& records, const TickedCurves& ticked);

// What stands behind the chart: the window's own backgrounds (grey panels, as on the
// screen), or white paper, where a printed page shows nothing of the window around the
// chart.
enum class Backdrop { Window, Paper };

// Draws the picture into target (the painter's coordinates), scaled evenly to fit and
// centred; the rest of target gets the backdrop's background. Frame, grid, curves and texts are
// drawn as lines, rectangles and glyphs at the device's own resolution: a printer or a PDF
// gets them sharp, never a bitmap, the curves at their pen's width in the picture's pixels.
// On an image, at any size, the curves are drawn through the window's pixel rules
// (ChartSurface::paint): the pixels that drawing every segment with the curve's pen, in the
// image's pixels, would ink, within the picture's area. At the picture's own size they are
// the window's pixels.
void paintChartPicture(QPainter& painter, const QRect& target, const ChartPicture& picture,
                       Backdrop backdrop = Backdrop::Window);

// The picture over the whole device.
void renderChartPicture(QPaintDevice& device, const ChartPicture& picture);

// The faces the picture's texts are set in, for a file that names them (an SVG): first the
// face this machine really uses for them, then the layout's faces in their order, then the
// generic "serif" (the layout's faces are Song faces).
QStringList pictureFontFamilies();
