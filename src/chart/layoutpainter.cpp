/*
 * Paints the layout table's lines and shapes for one container, in table order, with antialiasing
 * off; save and restore leave the caller's pen, brush and hints as they were.
 */
#include "chart/layoutpainter.h"

#include "chart/layouttable.h"
#include "widgets/syscolour.h"
#include "widgets/twips.h"

#include <QPainter>
#include <cstring>

void paintLayoutShapes(QPainter& painter, const char* container, const TwipScale& scale)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    for (const layout::Item& item : layout::items()) {
        // Items of other containers, the window itself, which has none, and items not flagged
        // Visible are passed over; labels, buttons and other kinds take neither branch below.
        if (!item.container || std::strcmp(item.container, container) != 0 || !(item.flags & layout::Visible))
            continue;
        if (item.kind == layout::Kind::Line) {
            QPen pen(systemColour(item.fore), item.maxLength);
            pen.setCapStyle(Qt::FlatCap);
            painter.setPen(pen);
            painter.setBrush(Qt::NoBrush);
            painter.drawLine(scale.point(item.x, item.y), scale.point(item.w, item.h));
        } else if (item.kind == layout::Kind::Shape) {
            const QRect box = scale.rect(item.x, item.y, item.w, item.h);
            if (item.flags & layout::Filled)
                painter.fillRect(box, systemColour(item.back));
            // The border lies inside the shape's box, as wide as its pen (pixels).
            const int width = item.maxLength;
            QPen pen(systemColour(item.fore), width, (item.flags & layout::DottedBorder) ? Qt::DotLine : Qt::SolidLine);
            pen.setJoinStyle(Qt::MiterJoin);
            painter.setPen(pen);
            painter.setBrush(Qt::NoBrush);
            // With the pen centred half its width inside the box, a 2-pixel border covers the
            // box's outermost two pixels and none outside it.
            const qreal inset = width / 2.0;
            painter.drawRect(QRectF(box).adjusted(inset, inset, -inset, -inset));
        }
    }
    painter.restore();
}
