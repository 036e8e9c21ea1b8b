/*
 * Checks the main window as it stands right after construction, before any file or event reaches
 * it. Its chart-state record must hold only zeros, False and empty text. Its named controls must
 * start enabled, shown or ticked as the data rows list them. It must be placed at the top-left of
 * the screen's available area, with a client size given in twips. Its redraw timer must exist but
 * not run. Each test builds its own Form1, so no state passes from one test to the next.
 */
#include "app/form1.h"
#include "app/textlabel.h"
#include "platform/twips.h"
#include "testsupport.h"

#include <QCheckBox>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>

// The main window as it stands when created: its state record and its controls.
class Form1StateTest : public QObject {
    Q_OBJECT
private slots:
    void stateStartsEmpty()
    {
        Form1 form;
        const ChartState& s = form.state;
        QVERIFY(s.DZ.isEmpty());
        QVERIFY(s.OpenedFile.isEmpty());
        QVERIFY(s.StageRoot.isEmpty());
        QCOMPARE(s.DDFF, False);
        QCOMPARE(s.NavReady, False);
        QCOMPARE(s.AxisReady, False); // the first load writes the scale labels again
        QCOMPARE(s.ViewStart, 0);
        QCOMPARE(s.XStep, 0);
        QCOMPARE(s.LabelStride, 0);
        QCOMPARE(s.PageCount, 0);
        QCOMPARE(s.YUnit, 0.0);
        // All five record counters start at zero, and together they say no recording is loaded.
        for (int count : {s.CountA, s.CountC, s.CountD, s.CountE, s.CountF})
            QCOMPARE(count, 0);
        // Each column is read at its first index, in its middle and at 99999, so every index up to
        // 99999 must already be readable on a fresh window and give empty text.
        for (const RecordColumn* column : {&s.ColA, &s.ColC, &s.ColD, &s.ColE, &s.ColF})
            for (int index : {0, 1, 50000, 99999})
                QVERIFY((*column)[index].isEmpty());
    }

    void controlsAtCreation_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<bool>("shown");
        QTest::addColumn<int>("ticked"); // -1: not a check box

        // These two commands are the only ones in the list that start enabled; the other seven
        // start disabled.
        for (const char* name : {"Command1", "Command9"})
            QTest::newRow(name) << name << true << true << -1;
        for (const char* name : {"Command2", "Command3", "Command4", "Command5", "Command6", "Command7", "Command8"})
            QTest::newRow(name) << name << false << true << -1;
        // The four check boxes start disabled yet ticked (ticked is 1).
        for (const char* name : {"Check1", "Check2", "Check3", "Check4"})
            QTest::newRow(name) << name << false << true << 1;
        // The loading label and the drawing buffer exist and are enabled, but stay hidden until
        // they are used.
        QTest::newRow("Label15 loading label") << "Label15" << true << false << -1;
        QTest::newRow("Picture2 buffer") << "Picture2" << true << false << -1;
    }

    void controlsAtCreation()
    {
        QFETCH(QString, name);
        QFETCH(bool, enabled);
        QFETCH(bool, shown);
        QFETCH(int, ticked);

        Form1 form;
        auto* widget = form.findChild<QWidget*>(name);
        QVERIFY(widget);
        QCOMPARE(widget->isEnabled(), enabled);
        // isHidden is used because the form is never shown: isVisible would be false for every
        // child of an unshown window, while isHidden reports only the widget's own flag.
        QCOMPARE(!widget->isHidden(), shown);
        // Only the check box rows carry a ticked value of 0 or 1, so the cast below cannot be null
        // here.
        if (ticked >= 0)
            QCOMPARE(qobject_cast<QCheckBox*>(widget)->isChecked(), ticked == 1);
    }

    // Top-left corner of the screen, the whole layout as client area, maximised where the
    // screen is smaller (as the offscreen screen is).
    void placement()
    {
        Form1 form;
        const QRect available = form.screen()->availableGeometry();
        // The expected size comes from the form's own twip scale, so the check holds at any DPI.
        const QSize client(TwipScale::of(form).px(20890), TwipScale::of(form).px(10940));
        QCOMPARE(form.pos(), available.topLeft());
        QCOMPARE(form.size(), client);
        const bool fits = client.width() <= available.width() && client.height() <= available.height();
        // On a screen whose available width is smaller than 20890 twips in pixels, fits is false
        // and the window must be maximised; on a large enough screen it must not be.
        QCOMPARE(form.isMaximized(), !fits);
    }

    void redrawTimerStopped()
    {
        Form1 form;
        QVERIFY(form.Timer2);
        // The timer exists with its 50 ms interval set, but nothing starts it at construction.
        QVERIFY(!form.Timer2->isActive());
        QCOMPARE(form.Timer2->interval(), 50);
    }
};

LUMARO_TEST_MAIN(Form1StateTest)
#include "tst_form1state.moc"
