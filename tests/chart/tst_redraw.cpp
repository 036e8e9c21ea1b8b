#include "app/form1.h"
#include "app/textlabel.h"
#include "loadedform.h"
#include "testsupport.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

// A drawing pass is seen by what it leaves: DDFF true and a fresh PageCount (at least 1), so
// a test marks PageCount with -1 and watches for it to change.
class RedrawTest : public QObject {
    Q_OBJECT
private slots:
    void exposeArmsTimerOnlyOnceAChartIsDrawn_data()
    {
        QTest::addColumn<Flag>("ddff");
        QTest::newRow("before any pass") << False;
        QTest::newRow("after a pass") << True;
    }
    void exposeArmsTimerOnlyOnceAChartIsDrawn()
    {
        QFETCH(Flag, ddff);
        Form1 form;
        QCOMPARE(form.Timer2->interval(), 50);
        QVERIFY(!form.Timer2->isActive());
        form.state.DDFF = ddff;
        form.state.PageCount = -1;
        form.Form_Expose();
        QCOMPARE(form.Timer2->isActive(), ddff == True);
        QTest::qWait(200);
        QCOMPARE(form.state.PageCount, ddff == True ? 1 : -1); // the tick's pass, on an empty store
        QVERIFY(!form.Timer2->isActive());
    }

    // A burst of repaints leads to one pass, and a pass leads to no further one.
    void burstOfExposesGivesOnePass()
    {
        Form1 form;
        loadRecords(form, 200);
        form.state.PageCount = -1;
        for (int i = 0; i < 5; ++i)
            form.Form_Expose();
        QTRY_COMPARE(form.state.PageCount, 6);
        QVERIFY(!form.Timer2->isActive());
        form.state.PageCount = -1;
        QTest::qWait(400);
        QCOMPARE(form.state.PageCount, -1);
    }

    void curveSwitchRedrawsAtOnce()
    {
        Form1 form;
        loadRecords(form, 200);
        form.state.PageCount = -1;
        QTest::mouseClick(form.Check1, Qt::LeftButton);
        QVERIFY(!form.Check1->isChecked());
        QCOMPARE(form.state.PageCount, 6);
        QCOMPARE(form.state.ViewStart, 0);
        QCOMPARE(form.state.XStep, 360);
    }

    // Typing a range marks the scale as stale and draws nothing; the next pass, whatever
    // starts it, rewrites the scale labels from the boxes.
    void typedRangeWaitsForTheNextPass()
    {
        Form1 form;
        loadRecords(form, 200);
        QCOMPARE(form.Label1->text(), QStringLiteral("180.0"));
        form.state.PageCount = -1;
        form.Text17->selectAll();
        QTest::keyClicks(form.Text17, QStringLiteral("300"));
        QCOMPARE(form.Text17->text(), QStringLiteral("300"));
        QCOMPARE(form.state.AxisReady, False);
        QCOMPARE(form.Label1->text(), QStringLiteral("180.0"));
        QCOMPARE(form.state.PageCount, -1);

        QTest::mouseClick(form.Check1, Qt::LeftButton); // "HSV 蓝"
        QCOMPARE(form.state.PageCount, 6);
        QCOMPARE(form.state.AxisReady, True);
        QCOMPARE(form.Label1->text(), QStringLiteral("272.3")); // 300 - 27.7 (360 / 13 in tenths)
    }

    // Before any load Enter is the only way to a pass: it runs over the empty store, marks
    // the chart as drawn and brings the scale labels to the new range. The key still reaches
    // the box.
    void enterBeforeAnyLoad()
    {
        Form1 form;
        QSignalSpy returns(form.Text16, &QLineEdit::returnPressed);
        form.Text16->selectAll();
        QTest::keyClicks(form.Text16, QStringLiteral("0"));
        QCOMPARE(form.state.DDFF, False);
        QCOMPARE(form.Label12->text(), QStringLiteral("-40.0"));
        QTest::keyClick(form.Text16, Qt::Key_Return);
        QCOMPARE(returns.count(), 1);
        QCOMPARE(form.state.DDFF, True);
        QCOMPARE(form.state.AxisReady, True);
        QCOMPARE(form.Label12->text(), QStringLiteral("15.2")); // 200 - 12 x 15.4
        QVERIFY(form.surface().isEmpty());
    }
};

LUMARO_TEST_MAIN(RedrawTest)
#include "tst_redraw.moc"
