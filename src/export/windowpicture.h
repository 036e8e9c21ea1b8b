#pragma once

#include <QImage>
#include <QString>

class QWidget;

// Draws the window's own top-left region, as large as the image, into `image` at (0, 0): the
// window as it would show at the screen's top-left corner, wherever it stands and whatever
// covers it, at one image pixel a window pixel whatever the display's scaling.
void renderWindowTopLeft(QImage& image, QWidget& window);

// The image format a picture's name asks for by its suffix ("PNG", "JPG"); BMP for any other
// name, and for a name without one.
const char* pictureFormatFor(const QString& fileName);
