#pragma once

#include <QImage>

class QWidget;

// Copies the screen's top-left region, screen width by `rows` pixels, into `image` at
// (0, 0), clipped to the image; pixels outside the copied region keep their contents.
// Where the platform cannot read the screen (offscreen, Wayland), `window` is rendered
// into a picture of the same region instead.
void captureScreenTopLeft(QImage& image, int rows, QWidget& window);
