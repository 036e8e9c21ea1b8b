/*
 * Checks a freshly built MainWindow before any file is loaded: its ChartState record is blank, its
 * named controls start in fixed enabled, shown and ticked states, it sits at the screen's top-left
 * at the layout's size, and its repaint timer is idle. Each slot builds its own window, so no case
 * inherits another's state. The control cases are data-driven: each row names a widget, found by
 * object name, and gives the state it must have.
 */
#include "app/mainwindow.h"
#include "testsupport.h"
#include "widgets/textlabel.h"
#include "widgets/twips.h"

#include <QCheckBox>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>

// The main window as it stands when created: its state record and its controls.
class WindowStateTest : public QObject {
    Q_OBJECT
private slots:
    void stateStartsEmpty()
    {
        MainWindow form;
        const ChartState& s = form.state;
        QVERIFY(s.workbookPath.isEmpty());
        QVERIFY(s.OpenedFile.isEmpty());
        QVERIFY(s.StageRoot.isEmpty());
        QVERIFY(!s.chartShown);
        QVERIFY(!s.axisReady); // the first load writes the scale labels again
        QCOMPARE(s.ViewStart, 0);
        QCOMPARE(s.XStep, 0);
        QCOMPARE(s.LabelStride, 0);
        QCOMPARE(s.PageCount, 0);
        QCOMPARE(s.YUnit, 0.0);
        for (int count : {s.CountA, s.CountC, s.CountD, s.CountE, s.CountF})
            QCOMPARE(count, 0);
        // Each of the five record columns is probed at both ends and in the middle of indices 0 to
        // 99999, so it must read as empty anywhere in that range before a load.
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

        for (const char* name : {"openButton", "savePictureButton"})
            QTest::newRow(name) << name << true << true << -1;
        for (const char* name : {"forwardButton", "backButton", "saveCopyButton", "zoomOutButton", "zoomInButton",
                                 "leapForwardButton", "leapBackButton"})
            QTest::newRow(name) << name << false << true << -1;
        // The four curve switches start disabled yet already ticked; 1 in the last column means
        // checked.
        for (const char* name : {"hsvSwitch", "hpvSwitch", "tsvSwitch", "tpvSwitch"})
            QTest::newRow(name) << name << false << true << 1;
        QTest::newRow("loadingLabel loading label") << "loadingLabel" << true << false << -1;
        QTest::newRow("pictureCanvas buffer") << "pictureCanvas" << true << false << -1;
    }

    void controlsAtCreation()
    {
        QFETCH(QString, name);
        QFETCH(bool, enabled);
        QFETCH(bool, shown);
        QFETCH(int, ticked);

        MainWindow form;
        auto* widget = form.findChild<QWidget*>(name);
        QVERIFY(widget);
        QCOMPARE(widget->isEnabled(), enabled);
        // isHidden tests the widget's own hidden flag rather than whether it is on screen, so this
        // works although the window is never shown.
        QCOMPARE(!widget->isHidden(), shown);
        // Only rows with 0 or 1 are cast; in rows with -1 the widget need not be a check box and
        // the cast would give null.
        if (ticked >= 0)
            QCOMPARE(qobject_cast<QCheckBox*>(widget)->isChecked(), ticked == 1);
    }

    // Top-left corner of the screen, the whole layout as client area, maximised where the
    // screen is smaller (as the offscreen screen is).
    void placement()
    {
        MainWindow form;
        const QRect available = form.screen()->availableGeometry();
        const QSize client(TwipScale::of(form).px(20890), TwipScale::of(form).px(10940));
        QCOMPARE(form.pos(), available.topLeft());
        QCOMPARE(form.size(), client);
        // One dimension larger than the available area is enough to expect a maximised window.
        const bool fits = client.width() <= available.width() && client.height() <= available.height();
        QCOMPARE(form.isMaximized(), !fits);
    }

    void redrawTimerStopped()
    {
        MainWindow form;
        QVERIFY(form.repaintTimer);
        QVERIFY(!form.repaintTimer->isActive());
        QCOMPARE(form.repaintTimer->interval(), 50);
    }
};

LUMARO_TEST_MAIN(WindowStateTest)
#include "tst_windowstate.moc"
