#pragma once

class QWidget;

// Asks the window manager to give a top-level window a resizable border and nothing of a
// title bar (no caption, system menu or buttons). On Windows the window flags
// Qt::Window | Qt::CustomizeWindowHint ask for exactly that; on X11 no combination of Qt's
// flags does (Qt's xcb plugin gives a border only together with a title bar), so the Motif
// hints are written to the window here. Call it once the native window exists and before it
// is mapped (from a show event). Elsewhere it does nothing.
void askForBorderWithoutTitleBar(QWidget& window);
