#pragma once

#include <QColor>
#include <QtGlobal>

// A colour value 0x00BBGGRR, or 0x800000nn for system colour nn, as a QColor. System colours
// come from the application palette role of the same meaning; where Qt has none, the
// Windows default of that colour is used.
QColor systemColour(quint32 value);
