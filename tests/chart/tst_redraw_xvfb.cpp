#include "app/mainwindow.h"
#include "chart/chartview.h"
#include "coverwindow.h"
#include "loadedform.h"
#include "testsupport.h"

#include <QTest>
#include <QTimer>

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
        QTest::qWait(300); // let the first expose's tick pass
        form.state.PageCount = -1;

        QVERIFY(coverAndUncover(form));
        QTRY_COMPARE(form.state.PageCount, 6);
        QVERIFY(!form.repaintTimer->isActive());

        form.state.PageCount = -1;
        QTest::qWait(400);
        QCOMPARE(form.state.PageCount, -1);
    }

    void uncoveringBeforeAnyPassDoesNothing()
    {
        MainWindow form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QVERIFY(coverAndUncover(form));
        QTest::qWait(300);
        QVERIFY(!form.repaintTimer->isActive());
        QVERIFY(!form.state.chartShown);
        QCOMPARE(form.state.PageCount, 0);
    }
};

LUMARO_TEST_MAIN(RedrawXvfbTest)
#include "tst_redraw_xvfb.moc"
