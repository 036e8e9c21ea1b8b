/*
 * Describes the main window's layout as one static table of items, each giving a name, a kind, the
 * container it belongs to, its coordinates in twips, a caption, colours, flags, alignment and a
 * tab index; items() hands out the whole table and find picks one out by name. The macros build
 * the repeated rows, so each scale label, grid line, time label, button and switch differs only in
 * its place, caption and tab index. Within a container the table's order is its paint order,
 * bottom first.
 */
#include "chart/layouttable.h"

#include <cstring>

namespace layout {
namespace {

// The colour codes named here are passed through systemColour where an item's colours are painted.
constexpr quint32 Menu = 0x80000004u;        // COLOR_MENU
constexpr quint32 WindowText = 0x80000008u;  // COLOR_WINDOWTEXT
constexpr quint32 ActiveCaption = 0x80000003u;
constexpr quint32 InactiveBorder = 0x8000000Bu;
constexpr quint32 BtnFace = 0x8000000Fu;
constexpr quint32 GridGrey = 0x00EAE0E0u;
// N leaves an item's colour unset; paintLayoutShapes still hands a line's or border's fore colour
// to systemColour, so every line and shape here names a fore colour.
constexpr quint32 N = NoColour;
// Enabled and Visible together. An item with Visible alone, as the back, forward, leap and zoom
// buttons, starts disabled; the loading label, with Enabled but no Visible, starts hidden, and the
// timer and dialogs carry no flags.
constexpr unsigned Shown = Enabled | Visible;
// The caption each time label starts with.
constexpr const char* TimeText = "00/00 00:00:00";

// clang-format off
#define SCALE_LABEL(n, y, text, tab) \
    {"scaleLabel_" #n, Kind::Label, "MainWindow", 150, y, 780, 360, text, 15, N, N, Shown, Align::Right, tab, 0}
// A horizontal grid line from x 980 to 20400 at one y: paintLayoutShapes takes a line's x, y and
// w, h as its two ends, not as a position and a size.
#define HLINE(n, y) {"Line" #n, Kind::Line, "MainWindow", 980, y, 20400, y, nullptr, 0, N, GridGrey, Shown, Align::Left, -1, 1}
// A vertical grid line at x from y1 to y2; most run from 9480 up to 0, past the chart background's
// bottom at 9375.
#define VLINE(n, x, y1, y2) {"Line" #n, Kind::Line, "MainWindow", x, y1, x, y2, nullptr, 0, N, GridGrey, Shown, Align::Left, -1, 1}
// Time labels sit on the button band, at its top (y 0 there), each 1680 by 240 and flagged
// FitsText.
#define TIME_LABEL(n, x, align, tab) \
    {"timeLabel_" #n, Kind::Label, "buttonBand", x, 0, 1680, 240, TimeText, 12, N, N, Shown | FitsText, align, tab, 0}
// Buttons share the 615 height and the button face; the macro gives Visible only, so a button
// starts enabled only where extra carries Enabled, as the open and save-picture buttons do.
#define NAV_BUTTON(name, container, x, y, w, caption, pt, extra, tab) \
    {name, Kind::Button, container, x, y, w, 615, caption, pt, BtnFace, N, Visible | extra, Align::Centre, tab, 0}
// The four curve switches stand in one row at y 480 of the button band, each 1095 by 495, starting
// ticked, with their own back and caption colours; their table order (TSV, TPV, HSV, HPV) differs
// from the curve slots' order.
#define CHECK(name, x, caption, back, fore, tab) \
    {name, Kind::CheckBox, "buttonBand", x, 480, 1095, 495, caption, 12, back, fore, Visible | Ticked, Align::Left, tab, 0}

// The window's client area is the whole layout (20890 × 10940), so nothing is cut off where
// the screen is large enough; MainWindow places it at the top-left corner of the screen.
const Item table[] = {
    {"MainWindow", Kind::Window, nullptr, 0, 0, 20890, 10940, "Lumaro", 0, Menu, N, Shown, Align::Left, -1, 0},

    // Painted on the window's surface, bottom first.
    SCALE_LABEL(9, 6300, "200", 10),
    {"chartBackground", Kind::Shape, "MainWindow", 960, 0, 19455, 9375, nullptr, 0, 0x00FFFFFFu, WindowText, Shown | Filled, Align::Left, -1, 1},
    SCALE_LABEL(1, 540, "180", 0),
    {"chartFrame", Kind::Shape, "MainWindow", 960, 0, 19455, 9375, nullptr, 0, N, WindowText, Shown, Align::Left, -1, 2},
    HLINE(1, 720), HLINE(3, 1440), HLINE(5, 2160), HLINE(7, 2880), HLINE(9, 3600), HLINE(11, 4320),
    HLINE(13, 5040), HLINE(15, 5760), HLINE(17, 6480), HLINE(19, 7200), HLINE(21, 7920), HLINE(23, 8640),
    VLINE(26, 1680, 9480, 0), VLINE(28, 2400, 9360, 0), VLINE(30, 3120, 9480, 0), VLINE(32, 3840, 9480, 0),
    VLINE(34, 4560, 9480, 0), VLINE(36, 5280, 9480, 0), VLINE(38, 6000, 9480, 0), VLINE(40, 6720, 9480, 0),
    VLINE(42, 7440, 9480, 0), VLINE(44, 8160, 9480, 0), VLINE(46, 8880, 9480, 0), VLINE(48, 9600, 9480, 0),
    VLINE(50, 10320, 9360, -120), VLINE(52, 11040, 9480, 0), VLINE(54, 11760, 9480, 0), VLINE(56, 12480, 9480, 0),
    VLINE(58, 13200, 9480, 0), VLINE(60, 13920, 9480, 0), VLINE(62, 14640, 9480, 0), VLINE(64, 15360, 9480, 0),
    VLINE(66, 16080, 9480, 0), VLINE(68, 16800, 9480, 0), VLINE(70, 17520, 9480, 0), VLINE(72, 18240, 9480, 0),
    VLINE(74, 18960, 9480, 0),
    {"Line77", Kind::Line, "MainWindow", 20400, 9360, 20400, 360, nullptr, 0, N, ActiveCaption, Shown, Align::Left, -1, 1},
    VLINE(76, 19680, 9480, 0),
    {"topUnitLabel", Kind::Label, "MainWindow", 600, 0, 300, 300, "℃", 15, N, N, Shown | FitsText, Align::Left, 2, 0},
    SCALE_LABEL(2, 1260, "160", 3),
    SCALE_LABEL(3, 1980, "140", 4),
    SCALE_LABEL(4, 2700, "120", 5),
    SCALE_LABEL(5, 3420, "100", 6),
    SCALE_LABEL(6, 4140, "800", 7),
    SCALE_LABEL(7, 4860, "600", 8),
    SCALE_LABEL(8, 5580, "400", 9),
    SCALE_LABEL(10, 7020, "000", 11),
    {"scaleLabel_11", Kind::Label, "MainWindow", 120, 7740, 810, 300, "020", 15, N, N, Shown | FitsText, Align::Right, 12, 0},
    SCALE_LABEL(12, 8460, "400", 13),
    {"bottomUnitLabel", Kind::Label, "MainWindow", 600, 9120, 300, 300, "℃", 15, N, N, Shown | FitsText, Align::Left, 1, 0},
    {"loadingLabel", Kind::Label, "MainWindow", 7920, 3840, 5760, 720, "文件加载中......", 36, N, N, Enabled | FitsText, Align::Left, 38, 0},

    // Panels, buttons and boxes, bottom first.
    {"pictureCanvas", Kind::Panel, "MainWindow", 0, 0, 20540, 10900, nullptr, 0, N, N, Enabled, Align::Left, 34, 0},
    {"repaintTimer", Kind::Timer, "pictureCanvas", 0, 0, 0, 0, nullptr, 0, N, N, 0, Align::Left, -1, 50},
    {"openDialog", Kind::Dialog, "pictureCanvas", 0, 0, 0, 0, nullptr, 0, N, N, 0, Align::Left, -1, 0},
    {"pictureDialog", Kind::Dialog, "pictureCanvas", 0, 0, 0, 0, nullptr, 0, N, N, 0, Align::Left, -1, 0},
    {"copyDialog", Kind::Dialog, "pictureCanvas", 0, 0, 0, 0, nullptr, 0, N, N, 0, Align::Left, -1, 0},

    // Opaque in the button face, so the lower ends of the grid lines (below 9380) lie under it.
    {"buttonBand", Kind::Panel, "MainWindow", 0, 9380, 20415, 1560, nullptr, 0, BtnFace, WindowText, Shown, Align::Left, 14, 0},
    TIME_LABEL(5, 17400, Align::Centre, 15),
    TIME_LABEL(4, 13080, Align::Centre, 16),
    TIME_LABEL(3, 8640, Align::Centre, 19),
    TIME_LABEL(2, 4440, Align::Centre, 20),
    TIME_LABEL(1, 120, Align::Left, 22),
    {"switchBand", Kind::Shape, "buttonBand", 0, 360, 20385, 750, nullptr, 0, 0x00404080u, WindowText, Shown | Filled | DottedBorder, Align::Left, -1, 1},
    NAV_BUTTON("openButton", "buttonBand", 120, 420, 1575, "打开文件", 15.75, Enabled | Graphical, 21),
    {"saveCopyButton", Kind::Button, "buttonBand", 1800, 420, 1575, 615, "另存Excel", 15, BtnFace, N, Visible, Align::Centre, 36, 0},
    NAV_BUTTON("backButton", "buttonBand", 5040, 420, 1455, "<", 21.75, Graphical | Bold, 17),
    NAV_BUTTON("forwardButton", "buttonBand", 6600, 420, 1455, ">", 21.75, Graphical | Bold, 18),
    CHECK("tsvSwitch", 14520, "TSV 紫", 0x00C000C0u, 0x00FFFFFFu, 27),
    CHECK("tpvSwitch", 15600, "TPV 红", 0x000000FFu, 0x00FFFFFFu, 28),
    CHECK("hsvSwitch", 16680, "HSV 蓝", 0x00FF0000u, InactiveBorder, 25),
    CHECK("hpvSwitch", 17760, "HPV 黑", 0x00000000u, InactiveBorder, 26),

    NAV_BUTTON("zoomOutButton", "MainWindow", 11280, 9800, 1455, "缩小", 15.75, Graphical, 23),
    NAV_BUTTON("zoomInButton", "MainWindow", 9720, 9800, 1455, "放大", 15.75, Graphical, 24),
    NAV_BUTTON("leapForwardButton", "MainWindow", 8160, 9800, 1455, ">>", 21.75, Graphical | Bold, 30),
    NAV_BUTTON("leapBackButton", "MainWindow", 3480, 9800, 1455, "<<", 21.75, Graphical | Bold, 31),
    {"rangeBottomBox", Kind::TextBox, "MainWindow", 100, 9028, 520, 345, "-60", 14.25, 0x0080FFFFu, N, Shown, Align::Centre, 32, 3},
    {"rangeTopBox", Kind::TextBox, "MainWindow", 100, 0, 520, 345, "200", 15, 0x00C0FFFFu, N, Shown, Align::Centre, 33, 3},
    NAV_BUTTON("savePictureButton", "MainWindow", 12840, 9800, 1455, "保存图片", 15.75, Enabled | Graphical, 35),
    {"rightStrip", Kind::Panel, "MainWindow", 20395, 0, 495, 9375, nullptr, 0, Menu, WindowText, Shown, Align::Left, 37, 0},
};

#undef SCALE_LABEL
#undef HLINE
#undef VLINE
#undef TIME_LABEL
#undef NAV_BUTTON
#undef CHECK
// clang-format on

} // namespace

// The span views the static table itself, so it stays valid for the whole run and copies no item.
std::span<const Item> items()
{
    return table;
}

// A linear search by exact, case-sensitive name; the first match wins. name must not be null, as
// it goes to strcmp as it stands.
const Item* find(const char* name)
{
    for (const Item& item : table)
        if (std::strcmp(item.name, name) == 0)
            return &item;
    // No item has that name: callers get null and must check for it.
    return nullptr;
}

} // namespace layout
