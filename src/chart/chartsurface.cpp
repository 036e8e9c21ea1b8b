#include "chart/chartsurface.h"

void ChartSurface::clear() {}
bool ChartSurface::isEmpty() const { return true; }
void ChartSurface::paint(QPainter&, const TwipScale&) const {}
