#pragma once

// Shared by the chart-picture suites: a recording whose four curves stand level at known
// rows, and where a picture shows a curve's colour.

#include "model/curveslots.h"

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QList>
#include <algorithm>

// Each curve's value, in the order of the slots (HSV, HPV, TSV, TPV), and its row at the
// default range -60 .. 200: the curve area is 9360 twips high, so (200 - value) / 260 * 9360
// twips, half-way between two grid lines; 15 twips to the pixel at 96 DPI.
inline constexpr int LevelValues[] = {70, 10, 110, 150};
inline constexpr int LevelRowsAt96Dpi[] = {312, 456, 216, 120};
// The curve area's rows inside its frame (the frame's lines are black, as HPV is), at 96 DPI.
inline constexpr int AreaTop = 3, AreaBottom = 620;

// A recording of `rows` rows whose curves stand at LevelValues.
inline QByteArray levelRecording(int rows)
{
    QByteArray text = "MCGS_Time,MCGS_TimeMS,HSV,HPV,TSV,TPV\r\n";
    for (int i = 0; i < rows; ++i)
        text += QByteArray("2024-3-5 10:") + QByteArray::number(i / 60 % 60).rightJustified(2, '0') + ':'
            + QByteArray::number(i % 60).rightJustified(2, '0') + ",0,70,10,110,150\r\n";
    return text;
}

// Whether a colour is near a curve's colour (rendering of a scaled or vector picture may
// blend its edges).
inline bool nearColour(QColor a, QColor b, int tolerance = 40)
{
    return qAbs(a.red() - b.red()) <= tolerance && qAbs(a.green() - b.green()) <= tolerance
        && qAbs(a.blue() - b.blue()) <= tolerance;
}

// The rows of column x that show the colour, from row `from` up to `to` (the image's last
// when negative).
inline QList<int> rowsOfColour(const QImage& image, int x, QColor colour, int tolerance = 40, int from = 0, int to = -1)
{
    QList<int> rows;
    const int last = to < 0 ? image.height() - 1 : std::min(to, image.height() - 1);
    for (int y = std::max(from, 0); y <= last; ++y)
        if (nearColour(image.pixelColor(x, y), colour, tolerance))
            rows << y;
    return rows;
}

// Whether, between the chart's frame lines (rows `from` .. `to`), every row of column x in
// that colour lies within `slack` of row, and one does.
inline bool curveStandsAt(const QImage& image, int x, QColor colour, int row, int slack, int from, int to,
                          int tolerance = 40)
{
    const QList<int> rows = rowsOfColour(image, x, colour, tolerance, from, to);
    if (rows.isEmpty())
        return false;
    for (const int y : rows)
        if (qAbs(y - row) > slack)
            return false;
    return true;
}
