#include "app/mainwindow.h"
#include "app/splashwindow.h"
#include "scripteduser.h"
#include "testsupport.h"
#include "widgets/syscolour.h"
#include "widgets/twips.h"

#include <QLabel>
#include <QPointer>
#include <QScreen>
#include <QTest>
#include <QTimer>

namespace {

QList<MainWindow*> mainWindows()
{
    QList<MainWindow*> found;
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* form = qobject_cast<MainWindow*>(widget))
            found << form;
    return found;
}

bool sameColour(QColor a, QColor b, int tolerance)
{
    return qAbs(a.red() - b.red()) <= tolerance && qAbs(a.green() - b.green()) <= tolerance
        && qAbs(a.blue() - b.blue()) <= tolerance;
}

// Notes whether a main window was on screen when the splash window began to close.
class CloseWatcher : public QObject {
public:
    bool mainShownFirst = false;
    bool closed = false;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Close) {
            const QList<MainWindow*> shown = mainWindows();
            mainShownFirst = shown.size() == 1 && shown.first()->isVisible();
            closed = true;
        }
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

class SplashTest : public QObject {
    Q_OBJECT
private slots:
    void window()
    {
        SplashWindow splash;
        splash.splashTimer->stop();
        const TwipScale scale = TwipScale::of(splash);
        const QSize client(scale.px(8820), scale.px(5535));
        // A resizable border and nothing of a title bar: no caption, system menu or buttons.
        const Qt::WindowFlags flags = splash.windowFlags();
        QCOMPARE(flags & Qt::WindowType_Mask, Qt::Window);
        QVERIFY(flags & Qt::CustomizeWindowHint);
        for (Qt::WindowType titleBarPart :
             {Qt::WindowTitleHint, Qt::WindowSystemMenuHint, Qt::WindowMinimizeButtonHint, Qt::WindowMaximizeButtonHint,
              Qt::WindowCloseButtonHint, Qt::WindowContextHelpButtonHint})
            QVERIFY(!(flags & titleBarPart));
        QVERIFY(!(flags & Qt::FramelessWindowHint)); // the border stays
        QVERIFY(!(flags & Qt::MSWindowsFixedSizeDialogHint));
        QVERIFY(splash.windowTitle().isEmpty());
        QCOMPARE(splash.size(), client);
        QCOMPARE(splash.geometry().center(), splash.screen()->geometry().center());
        QCOMPARE(splash.palette().color(QPalette::Window), systemColour(0x80000008));
        QVERIFY(!splash.windowIcon().isNull());
        QCOMPARE(splash.Image1->geometry(), QRect(QPoint(0, 0), client));
        QCOMPARE(splash.Image1->pixmap().size(), QSize(1620, 1186));
        QCOMPARE(splash.splashTimer->interval(), 1000);
    }

    // The whole picture is squeezed into the element, not cropped, and a larger window shows
    // the background beyond it without moving or scaling the picture.
    void pictureStretchedAndFixed()
    {
        SplashWindow splash;
        splash.splashTimer->stop();
        const QSize client = splash.size();
        splash.resize(client + QSize(120, 90));
        splash.show();
        QVERIFY(QTest::qWaitForWindowExposed(&splash));
        QCOMPARE(splash.Image1->geometry(), QRect(QPoint(0, 0), client));

        const QImage shown = splash.grab().toImage();
        const QImage expected =
            QImage(QStringLiteral(":/splash.jpg")).scaled(client, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        for (QPoint p : {QPoint(2, 2), QPoint(client.width() - 3, client.height() - 3),
                         QPoint(client.width() / 2, client.height() / 3), QPoint(40, client.height() - 40)})
            QVERIFY2(sameColour(shown.pixelColor(p), expected.pixelColor(p), 24),
                     qPrintable(QStringLiteral("picture at %1,%2").arg(p.x()).arg(p.y())));
        const QColor background = systemColour(0x80000008);
        QVERIFY(sameColour(shown.pixelColor(client.width() + 60, 10), background, 0));
        QVERIFY(sameColour(shown.pixelColor(10, client.height() + 45), background, 0));
    }

    // The tick shows the main window first and then destroys the splash, so it runs once.
    void startUp()
    {
        QPointer<SplashWindow> splash = new SplashWindow;
        CloseWatcher watcher;
        splash->installEventFilter(&watcher);
        splash->show();
        QVERIFY(mainWindows().isEmpty());
        QTRY_VERIFY_WITH_TIMEOUT(splash.isNull(), 5000);
        QVERIFY(watcher.closed);
        QVERIFY(watcher.mainShownFirst);
        // Longer than a tick of splashTimer: a second main window must not come, and nothing
        // marks that none will.
        QTest::qWait(1500);
        const QList<MainWindow*> shown = mainWindows();
        QCOMPARE(shown.size(), 1);
        QVERIFY(shown.first()->isVisible());
        QVERIFY(shown.first()->testAttribute(Qt::WA_DeleteOnClose));
        delete shown.first();
    }

    // A file named on the command line whose open shows a message: while the message
    // stands, the splash must not make more main windows.
    void oneMainWindowWhileTheOpenTalks_data()
    {
        QTest::addColumn<QString>("file");
        QTest::newRow("refused name") << QStringLiteral("/nowhere/notes.txt");
        QTest::newRow("failed load") << QStringLiteral("/nowhere/gone.csv");
    }
    void oneMainWindowWhileTheOpenTalks()
    {
        QFETCH(QString, file);
        ScriptedUser user;
        int mainWindowsWhileMessage = -1;
        user.whileMessageStands([&] {
            // A modal box's own event loop, for more than one tick of the splash's timer.
            // Not QTest::qWait: it deletes what waits for deletion, which a box's loop does not.
            QEventLoop loop;
            QTimer::singleShot(1500, &loop, &QEventLoop::quit);
            loop.exec();
            mainWindowsWhileMessage = mainWindows().size();
        });
        QPointer<SplashWindow> splash = new SplashWindow;
        splash->FileToOpen = file;
        splash->show();
        // The program's own event loop, as app.exec() runs it.
        QEventLoop program;
        QTimer::singleShot(3000, &program, &QEventLoop::quit);
        program.exec();
        QCOMPARE(user.messages.size(), 1);
        QVERIFY(splash.isNull());
        QCOMPARE(mainWindowsWhileMessage, 1);
        QCOMPARE(mainWindows().size(), 1);
        QCOMPARE(user.messages.size(), 1);
        qDeleteAll(mainWindows());
    }
};

LUMARO_TEST_MAIN(SplashTest)
#include "tst_splash.moc"
