/*
 * Turns a stored colour value into a QColor: an RGB triple, or a system colour taken from the
 * application palette or from a fixed colour.
 */
#include "widgets/syscolour.h"

#include <QGuiApplication>
#include <QPalette>

QColor systemColour(quint32 value)
{
    // For example, 0x00336699 gives red 0x99, green 0x66, blue 0x33. The top byte is dropped, so
    // 0x01336699 gives the same colour.
    if ((value & 0xFF000000u) != 0x80000000u)
        return QColor(int(value & 0xFF), int((value >> 8) & 0xFF), int((value >> 16) & 0xFF));
    const QPalette palette = QGuiApplication::palette();
    switch (value & 0xFFu) {
    case 0x03: return QColor(0x99, 0xB4, 0xD1); // COLOR_ACTIVECAPTION
    case 0x04: return palette.color(QPalette::Window);     // COLOR_MENU
    case 0x05: return palette.color(QPalette::Base);       // COLOR_WINDOW
    case 0x08: return palette.color(QPalette::WindowText); // COLOR_WINDOWTEXT
    case 0x0B: return QColor(0xF4, 0xF7, 0xFC); // COLOR_INACTIVEBORDER
    case 0x0D: return palette.color(QPalette::Highlight);  // COLOR_HIGHLIGHT
    case 0x0E: return palette.color(QPalette::HighlightedText);
    case 0x0F: return palette.color(QPalette::Button);     // COLOR_BTNFACE
    case 0x12: return palette.color(QPalette::ButtonText);
    default: return palette.color(QPalette::Window);
    }
}
