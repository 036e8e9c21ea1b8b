#include "app/mainwindow.h"
#include "chart/chartview.h"
#include "loadedform.h"
#include "testsupport.h"
#include "widgets/textlabel.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

// A drawing pass is seen by what it leaves: chartShown true and a fresh PageCount (at least 1), so
// a test marks PageCount with -1 and watches for it to change.
class RedrawTest : public QObject {
    Q_OBJECT
private slots:
    void exposeArmsTimerOnlyOnceAChartIsDrawn_data()
    {
        QTest::addColumn<bool>("chartShown");
        QTest::newRow("before any pass") << false;
        QTest::newRow("after a pass") << true;
    }
    void exposeArmsTimerOnlyOnceAChartIsDrawn()
    {
        QFETCH(bool, chartShown);
        MainWindow form;
        QCOMPARE(form.repaintTimer->interval(), 50);
        QVERIFY(!form.repaintTimer->isActive());
        form.state.chartShown = chartShown;
        form.state.PageCount = -1;
        form.chart().windowExposed();
        QCOMPARE(form.repaintTimer->isActive(), chartShown);
        if (chartShown) {
            QTRY_COMPARE_WITH_TIMEOUT(form.state.PageCount, 1, 10000); // the tick's pass, on an empty store
        } else {
            // No tick is armed, so no event comes to wait for: several ticks' time for a pass
            // that must not come.
            QTest::qWait(200);
        }
        QCOMPARE(form.state.PageCount, chartShown ? 1 : -1);
        QVERIFY(!form.repaintTimer->isActive());
    }

    // A burst of repaints leads to one pass, and a pass leads to no further one.
    void burstOfExposesGivesOnePass()
    {
        MainWindow form;
        loadRecords(form, 200);
        form.state.PageCount = -1;
        for (int i = 0; i < 5; ++i)
            form.chart().windowExposed();
        QTRY_COMPARE(form.state.PageCount, 6);
        QVERIFY(!form.repaintTimer->isActive());
        form.state.PageCount = -1;
        // Nothing is armed, so no event comes to wait for: several ticks' time for a pass that
        // must not come.
        QTest::qWait(400);
        QCOMPARE(form.state.PageCount, -1);
    }

    void curveSwitchRedrawsAtOnce()
    {
        MainWindow form;
        loadRecords(form, 200);
        form.state.PageCount = -1;
        QTest::mouseClick(form.hsvSwitch, Qt::LeftButton);
        QVERIFY(!form.hsvSwitch->isChecked());
        QCOMPARE(form.state.PageCount, 6);
        QCOMPARE(form.state.ViewStart, 0);
        QCOMPARE(form.state.XStep, 360);
    }

    // Typing a range marks the scale as stale and draws nothing; the next pass, whatever
    // starts it, rewrites the scale labels from the boxes.
    void typedRangeWaitsForTheNextPass()
    {
        MainWindow form;
        loadRecords(form, 200);
        QCOMPARE(form.scaleLabels[0]->text(), QStringLiteral("180.0"));
        form.state.PageCount = -1;
        form.rangeTopBox->selectAll();
        QTest::keyClicks(form.rangeTopBox, QStringLiteral("300"));
        QCOMPARE(form.rangeTopBox->text(), QStringLiteral("300"));
        QVERIFY(!form.state.axisReady);
        QCOMPARE(form.scaleLabels[0]->text(), QStringLiteral("180.0"));
        QCOMPARE(form.state.PageCount, -1);

        QTest::mouseClick(form.hsvSwitch, Qt::LeftButton); // "HSV 蓝"
        QCOMPARE(form.state.PageCount, 6);
        QVERIFY(form.state.axisReady);
        QCOMPARE(form.scaleLabels[0]->text(), QStringLiteral("272.3")); // 300 - 27.7 (360 / 13 in tenths)
    }

    // Before any load Enter is the only way to a pass: it runs over the empty store, marks
    // the chart as drawn and brings the scale labels to the new range. The key still reaches
    // the box.
    void enterBeforeAnyLoad()
    {
        MainWindow form;
        QSignalSpy returns(form.rangeBottomBox, &QLineEdit::returnPressed);
        form.rangeBottomBox->selectAll();
        QTest::keyClicks(form.rangeBottomBox, QStringLiteral("0"));
        QVERIFY(!form.state.chartShown);
        QCOMPARE(form.scaleLabels[11]->text(), QStringLiteral("-40.0"));
        QTest::keyClick(form.rangeBottomBox, Qt::Key_Return);
        QCOMPARE(returns.count(), 1);
        QVERIFY(form.state.chartShown);
        QVERIFY(form.state.axisReady);
        QCOMPARE(form.scaleLabels[11]->text(), QStringLiteral("15.2")); // 200 - 12 x 15.4
        QVERIFY(form.chart().surface().isEmpty());
    }
};

LUMARO_TEST_MAIN(RedrawTest)
#include "tst_redraw.moc"
