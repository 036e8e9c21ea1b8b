#pragma once

#include <QtGlobal>
#include <span>

// The main window as data: one row per element, in stacking order (bottom first) within
// each container. Positions and sizes are twips relative to the container's client area.
namespace layout {

enum class Kind { Window, Panel, Button, CheckBox, TextBox, Label, Line, Shape, Timer, Dialog };

// Colour values are 0x00BBGGRR, or 0x800000nn for system colour nn.
inline constexpr quint32 NoColour = 0xFFFFFFFFu;

enum Flag : unsigned {
    Enabled = 1u << 0,
    Visible = 1u << 1,
    Ticked = 1u << 2,      // check box value 1
    Graphical = 1u << 3,   // button drawn in graphical style, with press feedback
    FitsText = 1u << 4,    // label takes the size of its text, keeping its left edge
    Filled = 1u << 5,      // shape filled opaque with its back colour
    DottedBorder = 1u << 6,
    Bold = 1u << 7,
};

enum class Align { Left, Centre, Right };

struct Item {
    const char* name;
    Kind kind;
    const char* container;  // "MainWindow", "buttonBand" or "pictureCanvas"; the window's own row names none
    int x, y, w, h;         // twips; a Line row holds its start point (x, y) and end point (w, h)
    const char* caption;    // UTF-8; label text, button caption or initial box text
    double fontPt;          // 0: no font of its own
    quint32 back;           // background or fill colour
    quint32 fore;           // text, border or line colour
    unsigned flags;
    Align align;
    int tabIndex;           // -1: takes no place in the tab order
    int maxLength;          // text boxes: characters; shapes: border width in pixels; timers: interval in ms
};

std::span<const Item> items();
const Item* find(const char* name);

// The font of every text element; the first family present on the machine is used.
inline constexpr const char* FontFamilies[] = {"宋体", "SimSun", "AR PL UMing CN", "Noto Serif CJK SC"};

} // namespace layout
