#include "platform/screencapture.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <QWidget>

namespace {

// Platforms whose screen grab returns what the screen shows. Others return nothing or a
// blank picture (offscreen, minimal) or may not read other programs' windows (Wayland).
bool canReadScreen()
{
    const QString platform = QGuiApplication::platformName();
    return platform == QLatin1String("xcb") || platform == QLatin1String("windows") || platform == QLatin1String("cocoa");
}

} // namespace

void captureScreenTopLeft(QImage& image, int rows, QWidget& window)
{
    QScreen* screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
    // Pixels; the region is never larger than the image it lands in.
    const int width = screen ? screen->geometry().width() : image.width();
    const QSize region = QSize(width, rows).boundedTo(image.size());
    if (region.isEmpty())
        return;

    QImage shot;
    if (screen && canReadScreen())
        shot = screen->grabWindow(0, 0, 0, region.width(), region.height()).toImage();
    if (shot.isNull()) {
        shot = QImage(region, QImage::Format_RGB32);
        shot.fill(window.palette().color(QPalette::Window));
        window.render(&shot, QPoint(), QRegion(), QWidget::DrawWindowBackground | QWidget::DrawChildren);
    }

    QPainter painter(&image);
    painter.drawImage(QPoint(0, 0), shot, QRect(QPoint(0, 0), region));
}
