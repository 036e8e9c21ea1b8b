#include "export/chartpicture.h"

#include "chart/chartsurface.h"
#include "chart/layoutpainter.h"
#include "chart/layouttable.h"
#include "model/recordsource.h"
#include "model/showntext.h"
#include "model/viewtexts.h"
#include "widgets/syscolour.h"
#include "widgets/twips.h"

#include <QFileInfo>
#include <QFont>
#include <QFontInfo>
#include <QFontMetrics>
#include <QImage>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QTransform>
#include <algorithm>

namespace {

// The window's colours (system colours 0x800000nn) and the layout's sizes, in twips.
constexpr quint32 WindowBack = 0x80000004u; // MainWindow and rightStrip
constexpr quint32 BandBack = 0x8000000Fu;   // buttonBand, the band under the chart
constexpr quint32 TextColour = 0x80000008u;
constexpr int PictureWidth = 20540, PictureHeight = 10900; // pictureCanvas
constexpr int BandTop = 9380;                              // buttonBand's top edge
constexpr int ButtonRow = BandTop + 420, ButtonRowHeight = 615;
constexpr int TitleLeft = 120, TitleRight = 14400;
constexpr int LegendLeft = 14520, LegendStep = 1470, LegendSquare = 240;
constexpr double BaseDpi = 96.0;

const TwipScale Base; // twips to the picture's own pixels (96 DPI)

// A layout font at the picture's own pixels: a pixel size, so that it scales with the
// painter on any device, where a point size would follow the device's resolution.
QFont pictureFont(double points, bool bold = false)
{
    QFont font;
    QStringList families;
    for (const char* family : layout::FontFamilies)
        families << QString::fromUtf8(family);
    font.setFamilies(families);
    font.setPixelSize(std::max(1, int(std::lround(points * BaseDpi / 72.0))));
    font.setBold(bold);
    return font;
}

Qt::Alignment alignmentOf(const layout::Item& item)
{
    // A label that fits its text keeps its left edge, whatever its alignment.
    if (item.flags & layout::FitsText)
        return Qt::AlignLeft;
    switch (item.align) {
    case layout::Align::Centre: return Qt::AlignHCenter;
    case layout::Align::Right: return Qt::AlignRight;
    case layout::Align::Left: break;
    }
    return Qt::AlignLeft;
}

// A label's text where the window's label shows it; top (twips) is its container's top edge.
void drawLabelText(QPainter& painter, const char* name, const QString& text, int top = 0)
{
    const layout::Item* item = layout::find(name);
    if (!item || text.isEmpty())
        return;
    painter.setFont(pictureFont(item->fontPt, item->flags & layout::Bold));
    painter.setPen(systemColour(TextColour));
    const QRect box = Base.rect(item->x, item->y + top, item->w, item->h);
    painter.drawText(box, int(alignmentOf(*item) | Qt::AlignTop | Qt::TextDontClip | Qt::TextSingleLine), text);
}

// A range box: its colour, and its text centred as the box shows it.
void drawRangeBox(QPainter& painter, const char* name, const QString& text)
{
    const layout::Item* item = layout::find(name);
    if (!item)
        return;
    const QRect box = Base.rect(item->x, item->y, item->w, item->h);
    painter.fillRect(box, systemColour(item->back));
    painter.setFont(pictureFont(item->fontPt));
    painter.setPen(systemColour(TextColour));
    painter.drawText(box, Qt::AlignCenter | Qt::TextDontClip | Qt::TextSingleLine, text);
}

// The curves as lines through their points: at any scale and on any device, each at its
// pen's width in the picture's own pixels; not smoothed, as the window draws them. They end
// where the picture's area ends.
void drawCurvesAsLines(QPainter& painter, const ChartSurface& surface)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setClipRect(QRect(QPoint(0, 0), chartPictureSize()), Qt::IntersectClip);
    const double k = Base.pixelsPerTwip();
    painter.scale(k, k); // from here on twips
    for (const ChartSurface::Curve& curve : surface.curves()) {
        QPen pen(curve.colour, curve.penWidth / k);
        pen.setJoinStyle(Qt::RoundJoin);
        pen.setCapStyle(Qt::RoundCap);
        painter.setPen(pen);
        std::size_t first = 0;
        const auto drawRun = [&](std::size_t end) {
            if (end > first + 1)
                painter.drawPolyline(curve.points.data() + first, int(end - first));
            first = end;
        };
        for (const int b : curve.breaks)
            drawRun(std::size_t(b));
        drawRun(curve.points.size());
    }
    painter.restore();
}

// The image that painter fills pixel by pixel, mapped from the picture's own pixels by a scale
// and a move alone: there the curves follow the window's pixel rules. Null on a vector device
// (a printer, PDF, SVG) and where the painter turns or mirrors.
QImage* rasterImageOf(QPainter& painter)
{
    const QPaintEngine* engine = painter.paintEngine();
    if (!engine || engine->type() != QPaintEngine::Raster || !engine->paintDevice()
        || engine->paintDevice()->devType() != QInternal::Image)
        return nullptr;
    auto* image = static_cast<QImage*>(engine->paintDevice());
    const QTransform toDevice = painter.deviceTransform();
    if (toDevice.type() > QTransform::TxScale || toDevice.m11() <= 0 || toDevice.m22() <= 0 || image->depth() < 8
        || !image->isDetached())
        return nullptr;
    return image;
}

// The curves on an image at any size, as the window paints them at any size: the pixels that
// drawing every segment with the curve's pen (device pixels) would ink, worked out by the
// surface's raster core rather than stroked segment by segment. They end where the picture's
// own area ends, as the window's chart region ends them: a picture centred in a taller or
// wider image leaves its margins blank. toDevice maps the picture's pixels to the image's.
void paintCurvesOnImage(QImage& image, const QTransform& toDevice, ChartSurface& surface)
{
    // The image's pixels whose centres lie inside the picture.
    const QRectF scaled = toDevice.mapRect(QRectF(QPointF(0, 0), QSizeF(chartPictureSize())));
    const QRect area = QRect(QPoint(qRound(scaled.left()), qRound(scaled.top())),
                             QPoint(qRound(scaled.right()) - 1, qRound(scaled.bottom()) - 1))
        & image.rect();
    if (area.isEmpty())
        return;
    // A view of those pixels alone, so that the painter's device ends where the picture does:
    // the raster core cuts the curves at the device's edges exactly as the engine cuts them.
    // The painter over the whole image is still active; both write the same memory in turn.
    const int bytesPerPixel = image.depth() / 8;
    uchar* const first = const_cast<uchar*>(image.constBits()) + qsizetype(area.top()) * image.bytesPerLine()
        + qsizetype(area.left()) * bytesPerPixel;
    QImage view(first, area.width(), area.height(), image.bytesPerLine(), image.format());
    QPainter painter(&view);
    painter.setTransform(toDevice * QTransform::fromTranslate(-area.left(), -area.top()));
    surface.paint(painter, Base);
}

void drawLegend(QPainter& painter, const std::vector<ChartPicture::LegendEntry>& legend)
{
    painter.setFont(pictureFont(12));
    const int rowTop = BandTop + 480, rowHeight = 495; // the switches' row, twips
    int x = LegendLeft;
    for (const ChartPicture::LegendEntry& entry : legend) {
        const QRect square = Base.rect(x, rowTop + (rowHeight - LegendSquare) / 2, LegendSquare, LegendSquare);
        painter.fillRect(square, entry.colour);
        painter.setPen(systemColour(TextColour));
        const QRect text = Base.rect(x + LegendSquare + 90, rowTop, LegendStep - LegendSquare - 90, rowHeight);
        painter.drawText(text, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, entry.name);
        x += LegendStep;
    }
}

void drawTitle(QPainter& painter, const QString& title)
{
    if (title.isEmpty())
        return;
    const QFont font = pictureFont(12);
    painter.setFont(font);
    painter.setPen(systemColour(TextColour));
    const QRect box = Base.rect(TitleLeft, ButtonRow, TitleRight - TitleLeft, ButtonRowHeight);
    const QString shown = QFontMetrics(font).elidedText(title, Qt::ElideMiddle, box.width());
    painter.drawText(box, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, shown);
}

} // namespace

QSize chartPictureSize()
{
    return {Base.px(PictureWidth), Base.px(PictureHeight)};
}

QString chartTitle(const QString& path, const RecordSource& records, std::int32_t viewStart, ViewScale scale)
{
    const QString fileName = QFileInfo(path).fileName();
    if (fileName.isEmpty())
        return {};
    const QString firstTime = shownText(records.text(RecordSource::TimeColumn, viewStart));
    const QString lastTime =
        shownText(records.text(RecordSource::TimeColumn, lastRecordInView(records, viewStart, scale)));
    if (firstTime.isEmpty() && lastTime.isEmpty())
        return fileName;
    return QStringLiteral("%1    %2 — %3").arg(fileName, firstTime, lastTime);
}

std::vector<ChartPicture::LegendEntry> chartLegend(const RecordSource& records, const TickedCurves& ticked)
{
    std::vector<ChartPicture::LegendEntry> legend;
    for (std::size_t slot = 0; slot < CurveSlots.size(); ++slot)
        if (ticked[slot])
            legend.push_back({records.curveName(slot), QColor::fromRgb(CurveSlots[slot].colour)});
    return legend;
}

void paintChartPicture(QPainter& painter, const QRect& target, const ChartPicture& picture, Backdrop backdrop)
{
    const QSize size = chartPictureSize();
    const bool paper = backdrop == Backdrop::Paper;
    const QColor windowBack = paper ? QColor(Qt::white) : systemColour(WindowBack);
    const QColor bandBack = paper ? QColor(Qt::white) : systemColour(BandBack);
    painter.save();
    painter.fillRect(target, windowBack);
    const double s = std::min(double(target.width()) / size.width(), double(target.height()) / size.height());
    painter.translate(target.left() + (target.width() - size.width() * s) / 2,
                      target.top() + (target.height() - size.height() * s) / 2);
    painter.scale(s, s);
    // From here on the picture's own pixels, in the order the window stacks them: its
    // surface (frame, grid, curves), the labels over it, the panels over those.
    paintLayoutShapes(painter, "MainWindow", Base);
    if (picture.curves) {
        if (QImage* image = rasterImageOf(painter))
            paintCurvesOnImage(*image, painter.deviceTransform(), *picture.curves);
        else
            drawCurvesAsLines(painter, *picture.curves);
    }
    const char* const scaleLabels[] = {"scaleLabel_1", "scaleLabel_2",  "scaleLabel_3",  "scaleLabel_4",
                                       "scaleLabel_5", "scaleLabel_6",  "scaleLabel_7",  "scaleLabel_8",
                                       "scaleLabel_9", "scaleLabel_10", "scaleLabel_11", "scaleLabel_12"};
    for (int k = 0; k < 12 && k < picture.scaleTexts.size(); ++k)
        drawLabelText(painter, scaleLabels[k], picture.scaleTexts[k]);
    drawLabelText(painter, "topUnitLabel", QStringLiteral("℃"));
    drawLabelText(painter, "bottomUnitLabel", QStringLiteral("℃"));

    if (const layout::Item* band = layout::find("buttonBand"))
        painter.fillRect(Base.rect(band->x, band->y, band->w, PictureHeight - band->y), bandBack);
    if (const layout::Item* strip = layout::find("rightStrip"))
        painter.fillRect(Base.rect(strip->x, strip->y, strip->w, strip->h), windowBack);
    const char* const timeLabels[] = {"timeLabel_1", "timeLabel_2", "timeLabel_3", "timeLabel_4", "timeLabel_5"};
    for (int k = 0; k < 5 && k < picture.timeTexts.size(); ++k)
        drawLabelText(painter, timeLabels[k], picture.timeTexts[k], BandTop);
    drawTitle(painter, picture.title);
    drawLegend(painter, picture.legend);
    drawRangeBox(painter, "rangeTopBox", picture.rangeTop);
    drawRangeBox(painter, "rangeBottomBox", picture.rangeBottom);
    painter.restore();
}

QStringList pictureFontFamilies()
{
    QStringList families{QFontInfo(pictureFont(12)).family()};
    for (const char* family : layout::FontFamilies)
        if (!families.contains(QString::fromUtf8(family)))
            families << QString::fromUtf8(family);
    families << QStringLiteral("serif");
    return families;
}

void renderChartPicture(QPaintDevice& device, const ChartPicture& picture)
{
    QPainter painter(&device);
    paintChartPicture(painter, QRect(0, 0, device.width(), device.height()), picture);
}
