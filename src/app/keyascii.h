#pragma once

class QKeyEvent;

// The character code that a text box's key-press event reports for a key, as the classic
// controls read it: Enter is 13, Ctrl+Enter a line feed (10), Backspace 8, Escape 27,
// Ctrl with a letter its control code (Ctrl+M is 13 too), a printable key its character.
// 0 for a key that produces no character (arrows, function keys, Tab, anything with Alt).
int keyAscii(const QKeyEvent& event);
