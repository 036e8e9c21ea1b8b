/*
 * Paints the shapes of the layout named by this box's object name, at the box's own twip scale.
 */
#include "app/picturebox.h"

#include "app/layoutpainter.h"
#include "platform/twips.h"

#include <QPainter>

void PictureBox::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    paintLayoutShapes(painter, objectName().toUtf8().constData(), TwipScale::of(*this));
}
