#pragma once

#include <QtGlobal>

class QAbstractButton;

// Face colours of a graphical button (system colours, 0x800000nn).
inline constexpr quint32 PressedFace = 0x8000000Du;  // COLOR_HIGHLIGHT
inline constexpr quint32 ReleasedFace = 0x8000000Fu; // COLOR_BTNFACE

// Gives a graphical button its press feedback: a press of any mouse button over the enabled
// button turns its face to the highlight colour, and the release turns it back to the button
// face. The release reaches the pressed button even outside it, since the button holds the
// mouse from press to release. Keys change no colour; the click runs as usual.
void addPressFeedback(QAbstractButton* button);

// Sets the background colour of a button's face.
void setButtonFace(QAbstractButton* button, quint32 colour);
