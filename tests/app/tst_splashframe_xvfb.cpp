#include "app/splashwindow.h"
#include "testsupport.h"

#include <QGuiApplication>
#include <QTest>
#include <QTimer>

#include <cstdlib>
#include <xcb/xcb.h>

// The splash window on a real X server: the window manager is asked, through the Motif hints
// that window managers read at mapping time, for a resizable border and no title bar.
class SplashFrameTest : public QObject {
    Q_OBJECT

    // The _MOTIF_WM_HINTS property of a window: flags, functions, decorations, input mode,
    // status; empty when it has none.
    static QList<quint32> motifHints(WId window)
    {
        auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
        if (!x11)
            return {};
        xcb_connection_t* connection = x11->connection();
        static constexpr char Name[] = "_MOTIF_WM_HINTS";
        xcb_intern_atom_reply_t* atom =
            xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 1, sizeof Name - 1, Name), nullptr);
        QList<quint32> hints;
        if (!atom)
            return hints;
        xcb_get_property_reply_t* reply = xcb_get_property_reply(
            connection, xcb_get_property(connection, 0, xcb_window_t(window), atom->atom, XCB_ATOM_ANY, 0, 5), nullptr);
        if (reply && reply->format == 32) {
            const auto* values = static_cast<const quint32*>(xcb_get_property_value(reply));
            for (int i = 0; i < xcb_get_property_value_length(reply) / 4; ++i)
                hints << values[i];
        }
        std::free(reply);
        std::free(atom);
        return hints;
    }

private slots:
    void borderWithoutTitleBar()
    {
        QVERIFY2(QGuiApplication::platformName() == QLatin1String("xcb"), qPrintable(QGuiApplication::platformName()));
        SplashWindow splash;
        splash.splashTimer->stop();
        splash.show();
        QVERIFY(QTest::qWaitForWindowExposed(&splash));
        QTRY_COMPARE_WITH_TIMEOUT(motifHints(splash.winId()).size(), 5, 10000); // Qt has written them
        const QList<quint32> hints = motifHints(splash.winId());
        QCOMPARE(hints.size(), 5);
        constexpr quint32 Decorations = 1u << 1;                // MWM_HINTS_DECORATIONS
        constexpr quint32 Border = 1u << 1, ResizeH = 1u << 2;  // MWM_DECOR_BORDER, MWM_DECOR_RESIZEH
        QVERIFY(hints[0] & Decorations);
        QCOMPARE(hints[2], Border | ResizeH); // no title, menu or buttons, and not "all"
    }
};

LUMARO_TEST_MAIN(SplashFrameTest)
#include "tst_splashframe_xvfb.moc"
