/*
 * Paints the layout shapes named for this panel at the panel's twip scale.
 */
#include "chart/picturebox.h"

#include "chart/layoutpainter.h"
#include "widgets/twips.h"

#include <QPainter>

void PictureBox::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    paintLayoutShapes(painter, objectName().toUtf8().constData(), TwipScale::of(*this));
}
