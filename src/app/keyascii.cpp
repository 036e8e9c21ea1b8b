#include "app/keyascii.h"

#include <QKeyEvent>

int keyAscii(const QKeyEvent& event)
{
    const Qt::KeyboardModifiers modifiers = event.modifiers();
    if (modifiers & (Qt::AltModifier | Qt::MetaModifier))
        return 0; // a menu or system key, not a character
    const bool ctrl = modifiers & Qt::ControlModifier;
    const bool shift = modifiers & Qt::ShiftModifier;
    const int key = event.key();

    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter: // the keypad's
        if (ctrl)
            return shift ? 0 : 10;
        return 13;
    case Qt::Key_Backspace: return ctrl ? 127 : 8;
    case Qt::Key_Escape: return 27;
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return 0; // moves the focus
    default: break;
    }
    if (ctrl)
        return key >= Qt::Key_A && key <= Qt::Key_Z ? key - Qt::Key_A + 1 : 0;
    const QString text = event.text();
    const char16_t first = text.isEmpty() ? 0 : text.at(0).unicode();
    return first >= 0x20 && first != 0x7F ? first : 0; // control characters come from the keys above
}
