#include "widgets/windowframe.h"

#include <QGuiApplication>
#include <QWidget>

#if QT_CONFIG(xcb)
#include <cstdint>
#include <cstdlib>
#include <xcb/xcb.h>

namespace {
// _MOTIF_WM_HINTS: flags, functions, decorations, input mode, status, 32 bits each.
constexpr std::uint32_t MwmHintsDecorations = 1u << 1;
constexpr std::uint32_t MwmFuncAll = 1u << 0;
constexpr std::uint32_t MwmDecorBorder = 1u << 1;
constexpr std::uint32_t MwmDecorResizeH = 1u << 2;
} // namespace
#endif

void askForBorderWithoutTitleBar(QWidget& window)
{
#if QT_CONFIG(xcb)
    // The offscreen platform answers to the X11 interface too, without a connection.
    if (QGuiApplication::platformName() != QLatin1String("xcb") || !window.windowHandle())
        return; // another window system (Wayland, offscreen), or no native window yet
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
    if (!connection)
        return;
    static constexpr char Name[] = "_MOTIF_WM_HINTS";
    xcb_intern_atom_reply_t* atom =
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, sizeof Name - 1, Name), nullptr);
    if (!atom)
        return;
    // Qt writes the same property from the window flags when the native window is made or
    // its flags change; neither happens to the window after its show event.
    const std::uint32_t hints[5] = {MwmHintsDecorations, MwmFuncAll, MwmDecorBorder | MwmDecorResizeH, 0, 0};
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, xcb_window_t(window.winId()), atom->atom, atom->atom, 32, 5,
                        hints);
    std::free(atom);
    xcb_flush(connection);
#else
    (void)window;
#endif
}
