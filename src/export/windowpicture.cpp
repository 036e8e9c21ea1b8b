#include "export/windowpicture.h"

#include <QFileInfo>
#include <QPainter>
#include <QWidget>

void renderWindowTopLeft(QImage& image, QWidget& window)
{
    if (image.isNull())
        return;
    // The window draws itself into a picture device of the image's size: pixels outside the
    // window show its background, as the window's own region does.
    QImage rendered(image.size(), QImage::Format_RGB32);
    rendered.fill(window.palette().color(QPalette::Window));
    window.render(&rendered, QPoint(), QRegion(QRect(QPoint(), image.size())),
                  QWidget::DrawWindowBackground | QWidget::DrawChildren);
    QPainter(&image).drawImage(QPoint(0, 0), rendered);
}

const char* pictureFormatFor(const QString& fileName)
{
    const QString suffix = QFileInfo(fileName).suffix().toLower();
    if (suffix == QLatin1String("png"))
        return "PNG";
    if (suffix == QLatin1String("jpg") || suffix == QLatin1String("jpeg"))
        return "JPG";
    return "BMP";
}
