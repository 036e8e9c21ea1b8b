#include "app/mainwindow.h"
#include "chart/chartview.h"
#include "coverwindow.h"
#include "loadedform.h"
#include "testsupport.h"

#include <QTest>
#include <QTimer>
#include <QWindow>

namespace {

// Counts the expose events that find a window exposed: the window system's repaints.
class ExposeCount : public QObject {
public:
    explicit ExposeCount(QWindow& window) : m_window(window) { window.installEventFilter(this); }
    int exposes = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        exposes += event->type() == QEvent::Expose && m_window.isExposed();
        return false;
    }

private:
    QWindow& m_window;
};

} // namespace

// On a real X server: uncovering the window brings the curves back through one pass at the
// next tick of repaintTimer, while a pass's own repaint of the window is no expose and starts no
// further pass. A pass shows by the PageCount it leaves; tests mark PageCount with -1.

class RedrawXvfbTest : public QObject {
    Q_OBJECT
private slots:
    void passDoesNotLeadToAnotherPass()
    {
        MainWindow form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        loadRecords(form, 2000);
        for (int i = 0; i < 3; ++i) {
            form.state.PageCount = -1;
            form.chart().drawCurves();
            QCOMPARE(form.state.PageCount, 6);
            form.state.PageCount = -1;
            // Whatever the X server sends back for the pass's repaint, and a pass that must not
            // follow it: nothing shows when either is over.
            QTest::qWait(300);
            QVERIFY(!form.repaintTimer->isActive());
            QCOMPARE(form.state.PageCount, -1);
        }
    }

    void uncoveringRedrawsOnce()
    {
        MainWindow form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        loadRecords(form, 2000);
        QVERIFY(exposePassesDone(form));
        form.state.PageCount = -1;

        QVERIFY(coverAndUncover(form));
        QTRY_COMPARE(form.state.PageCount, 6);
        QVERIFY(!form.repaintTimer->isActive());

        form.state.PageCount = -1;
        // The uncovering's last expose, and a pass that must not follow it: nothing shows when
        // either is over.
        QTest::qWait(400);
        QCOMPARE(form.state.PageCount, -1);
    }

    void uncoveringBeforeAnyPassDoesNothing()
    {
        MainWindow form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        ExposeCount count(*form.windowHandle());
        QVERIFY(coverAndUncover(form));
        // The uncovering's expose: had it armed repaintTimer, the timer would still run, or its
        // pass would have set PageCount.
        QTRY_VERIFY_WITH_TIMEOUT(count.exposes > 0, 10000);
        QVERIFY(!form.repaintTimer->isActive());
        QVERIFY(!form.state.chartShown);
        QCOMPARE(form.state.PageCount, 0);
    }
};

LUMARO_TEST_MAIN(RedrawXvfbTest)
#include "tst_redraw_xvfb.moc"
