#pragma once

class QPainter;
class TwipScale;

// Paints the shapes and lines of the layout table that belong to one container, in table
// order (bottom first), in the container's pixels.
void paintLayoutShapes(QPainter& painter, const char* container, const TwipScale& scale);
