#include "app/mainwindow.h"
#include "chart/navigation.h"
#include "chart/ruleroverlay.h"
#include "loadedform.h"
#include "model/rulergeometry.h"
#include "testsupport.h"
#include "widgets/textlabel.h"
#include "widgets/twips.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QWheelEvent>

// Wheel, keys and drag over the chart, each against the button it stands for: the same
// view and button states as a click on that button, and nothing while it is disabled.
namespace {

struct View {
    int viewStart = 0, xStep = 0;
    QList<bool> enabled; // ">", "<", "缩小", "放大", ">>", "<<"
    QString firstTimeLabel;
    bool operator==(const View&) const = default;
};

View viewOf(const MainWindow& form)
{
    return {form.state.ViewStart,
            form.state.XStep,
            {form.forwardButton->isEnabled(), form.backButton->isEnabled(), form.zoomOutButton->isEnabled(),
             form.zoomInButton->isEnabled(), form.leapForwardButton->isEnabled(), form.leapBackButton->isEnabled()},
            form.timeLabels[0]->text()};
}

char* toString(const View& v)
{
    QStringList buttons;
    for (bool on : v.enabled)
        buttons << (on ? "on" : "off");
    return qstrdup(qPrintable(QStringLiteral("ViewStart %1 XStep %2 buttons %3 label %4")
                                  .arg(v.viewStart)
                                  .arg(v.xStep)
                                  .arg(buttons.join(u' '), v.firstTimeLabel)));
}

QPushButton* buttonNamed(MainWindow& form, const QString& name)
{
    return form.findChild<QPushButton*>(name);
}

// The action of a navigation button switched off, as the model would switch it.
void stopAction(MainWindow& form, const QString& button)
{
    NavigationActions& actions = form.state.actions;
    if (button.contains(QLatin1String("orward")))
        actions.forward = false;
    else if (button.contains(QLatin1String("ack")))
        actions.back = false;
    else if (button == QLatin1String("zoomInButton"))
        actions.zoomIn = false;
    else
        actions.zoomOut = false;
    form.navigation().showActions();
    QVERIFY(!buttonNamed(form, button)->isEnabled());
}

// A loaded window moved on two steps and zoomed out once: every navigation button enabled.
void prepareAllEnabled(MainWindow& form)
{
    loadRecords(form, 2000);
    form.forwardButton->click();
    form.forwardButton->click();
    form.zoomOutButton->click();
}

void wheel(QWidget* target, QPoint angle, Qt::KeyboardModifiers modifiers = {}, QPointF pos = QPointF(100, 100))
{
    QWheelEvent event(pos, target->mapToGlobal(pos), QPoint(), angle, Qt::NoButton, modifiers, Qt::NoScrollPhase,
                      false);
    QApplication::sendEvent(target, &event);
}

// Pixels per record at the loaded zoom of 360 twips.
int recordPixels(const MainWindow& form)
{
    return TwipScale::of(form).px(360);
}

} // namespace

class ChartInputTest : public QObject {
    Q_OBJECT

    // Each row: a key or a wheel turn and the button it stands for. Ctrl+wheel zooms around
    // the pointer rather than the left edge, so it acts as its button only in what it leaves
    // alone while the button is disabled.
    void inputRows(bool zoomWheel)
    {
        QTest::addColumn<int>("key");        // 0 for a wheel turn
        QTest::addColumn<QPoint>("angle");   // eighths of a degree
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("button");
        QTest::newRow("Left") << int(Qt::Key_Left) << QPoint() << 0 << "backButton";
        QTest::newRow("Right") << int(Qt::Key_Right) << QPoint() << 0 << "forwardButton";
        QTest::newRow("Page Up") << int(Qt::Key_PageUp) << QPoint() << 0 << "leapBackButton";
        QTest::newRow("Page Down") << int(Qt::Key_PageDown) << QPoint() << 0 << "leapForwardButton";
        QTest::newRow("+") << int(Qt::Key_Plus) << QPoint() << int(Qt::ShiftModifier) << "zoomInButton";
        QTest::newRow("+ of the keypad") << int(Qt::Key_Plus) << QPoint() << int(Qt::KeypadModifier) << "zoomInButton";
        QTest::newRow("-") << int(Qt::Key_Minus) << QPoint() << 0 << "zoomOutButton";
        QTest::newRow("wheel down") << 0 << QPoint(0, -120) << 0 << "forwardButton";
        QTest::newRow("wheel up") << 0 << QPoint(0, 120) << 0 << "backButton";
        QTest::newRow("wheel right") << 0 << QPoint(-120, 0) << 0 << "forwardButton";
        QTest::newRow("wheel left") << 0 << QPoint(120, 0) << 0 << "backButton";
        if (!zoomWheel)
            return;
        QTest::newRow("Ctrl+wheel up") << 0 << QPoint(0, 120) << int(Qt::ControlModifier) << "zoomInButton";
        QTest::newRow("Ctrl+wheel down") << 0 << QPoint(0, -120) << int(Qt::ControlModifier) << "zoomOutButton";
    }

    static void send(MainWindow& form, int key, QPoint angle, int modifiers)
    {
        if (key)
            QTest::keyClick(&form, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        else
            wheel(&form, angle, Qt::KeyboardModifiers(modifiers));
    }

private slots:
    void actsAsItsButton_data() { inputRows(false); }
    void actsAsItsButton()
    {
        QFETCH(int, key);
        QFETCH(QPoint, angle);
        QFETCH(int, modifiers);
        QFETCH(QString, button);
        MainWindow clicked, typed;
        prepareAllEnabled(clicked);
        prepareAllEnabled(typed);
        const View before = viewOf(clicked);

        buttonNamed(clicked, button)->click();
        send(typed, key, angle, modifiers);
        QVERIFY(viewOf(clicked) != before);
        QCOMPARE(viewOf(typed), viewOf(clicked));
    }

    void nothingWhileItsButtonIsDisabled_data() { inputRows(true); }
    void nothingWhileItsButtonIsDisabled()
    {
        QFETCH(int, key);
        QFETCH(QPoint, angle);
        QFETCH(int, modifiers);
        QFETCH(QString, button);
        MainWindow form;
        loadRecords(form, 2000);
        stopAction(form, button);
        const View before = viewOf(form);
        form.state.PageCount = -1; // a pass would set it
        send(form, key, angle, modifiers);
        QCOMPARE(viewOf(form), before);
        QCOMPARE(form.state.PageCount, -1);
    }

    // Ctrl+wheel zooms as its button does, but the record under the pointer stays under it.
    void ctrlWheelZoomsAroundThePointer_data()
    {
        QTest::addColumn<int>("notches"); // up: zoom in
        QTest::addColumn<int>("recordOffset"); // the pointer's record, counted from the left edge
        QTest::newRow("out, mid-chart") << -1 << 30;
        QTest::newRow("out three times") << -3 << 30;
        QTest::newRow("in after zooming out") << 1 << 30;
        QTest::newRow("out, pointer near the left edge") << -2 << 1;
    }
    void ctrlWheelZoomsAroundThePointer()
    {
        QFETCH(int, notches);
        QFETCH(int, recordOffset);
        MainWindow form, clicked;
        for (MainWindow* f : {&form, &clicked}) {
            loadRecords(*f, 2000);
            for (int i = 0; i < 20; ++i)
                f->forwardButton->click(); // on to record 120, so that zooming can move either way
            if (notches > 0)
                f->zoomOutButton->click(); // room to zoom in
        }
        const std::int32_t last = 99999;
        const double x = 960 + recordOffset * double(form.state.XStep); // twips, on a record
        const QPointF pointer(TwipScale::of(form).px(x), 200);
        const std::int32_t under = ruler::nearestRecord(form.ruler().twipsX(pointer.toPoint()), form.state.ViewStart,
                                                        form.state.XStep, last);
        wheel(&form, QPoint(0, 120 * notches), Qt::ControlModifier, pointer);
        for (int i = 0; i < std::abs(notches); ++i)
            (notches > 0 ? clicked.zoomInButton : clicked.zoomOutButton)->click();
        QCOMPARE(form.state.XStep, clicked.state.XStep);
        QCOMPARE(ruler::nearestRecord(form.ruler().twipsX(pointer.toPoint()), form.state.ViewStart, form.state.XStep,
                                      last),
                 under);
        QCOMPARE(form.backButton->isEnabled(), form.state.ViewStart > 0);
    }

    void wheelStepsAddUp()
    {
        MainWindow clicked, turned;
        loadRecords(clicked, 2000);
        loadRecords(turned, 2000);
        // Half notches of a fine wheel make one step together; two notches make two.
        wheel(&turned, QPoint(0, -60));
        QCOMPARE(turned.state.ViewStart, 0);
        wheel(&turned, QPoint(0, -60));
        clicked.forwardButton->click();
        QCOMPARE(viewOf(turned), viewOf(clicked));
        wheel(&turned, QPoint(0, -240));
        clicked.forwardButton->click();
        clicked.forwardButton->click();
        QCOMPARE(viewOf(turned), viewOf(clicked));
    }

    // End shows the last record at the right edge, at the zoom the view has; "<" and "<<"
    // come on, ">" and ">>" go off. Before a load it does nothing.
    void endShowsTheLastRecords_data()
    {
        QTest::addColumn<int>("records");
        QTest::addColumn<int>("xStep");
        QTest::addColumn<int>("viewStart");
        // 19440 twips after the first record: 54 records at 360, 1440 at 13.5 ... 58 at 330.
        QTest::newRow("2000 at 360") << 2000 << 360 << 2000 - 1 - 54;
        QTest::newRow("2000 at 330") << 2000 << 330 << 2000 - 1 - 58;
        QTest::newRow("all in view") << 30 << 360 << 0;
    }
    void endShowsTheLastRecords()
    {
        QFETCH(int, records);
        QFETCH(int, xStep);
        QFETCH(int, viewStart);
        MainWindow form;
        QTest::keyClick(&form, Qt::Key_End);
        QVERIFY(!form.state.chartShown);
        loadRecords(form, records);
        if (xStep != 360)
            form.zoomOutButton->click();
        QCOMPARE(int(form.state.XStep), xStep);
        QTest::keyClick(&form, Qt::Key_End);
        QCOMPARE(form.state.ViewStart, viewStart);
        QVERIFY(!form.forwardButton->isEnabled());
        QVERIFY(!form.leapForwardButton->isEnabled());
        QCOMPARE(form.backButton->isEnabled(), viewStart > 0);
        QCOMPARE(form.leapBackButton->isEnabled(), viewStart > 0);
    }

    // F over the chart, or a double-click on a scale label, fits the range boxes to the ticked
    // curves in view (20 .. 69 in the first 55 records: labels 5 apart, 10 .. 75 the most
    // central placing that keeps them 3 pixels in) and redraws as Enter would.
    void fitTheRange_data()
    {
        QTest::addColumn<bool>("byKey");
        QTest::newRow("key F") << true;
        QTest::newRow("double-click on a scale label") << false;
    }
    void fitTheRange()
    {
        QFETCH(bool, byKey);
        MainWindow form;
        loadRecords(form, 2000);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        if (byKey)
            QTest::keyClick(&form, Qt::Key_F);
        else
            QTest::mouseDClick(form.scaleLabels[5], Qt::LeftButton);
        QCOMPARE(form.rangeBottomBox->text(), QStringLiteral("10"));
        QCOMPARE(form.rangeTopBox->text(), QStringLiteral("75"));
        QVERIFY(form.state.axisReady);
        QCOMPARE(form.state.YUnit, 65.0 / 9360);
    }

    void keysWhereTheFocusIs()
    {
        MainWindow clicked, typed;
        prepareAllEnabled(clicked);
        prepareAllEnabled(typed);
        typed.show();
        typed.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&typed));

        // A focused button would move the focus with the arrows; here they pan.
        typed.forwardButton->setFocus();
        QTest::keyClick(typed.forwardButton, Qt::Key_Left);
        clicked.backButton->click();
        QCOMPARE(viewOf(typed), viewOf(clicked));
        QCOMPARE(typed.focusWidget(), typed.forwardButton);

        // In a range box the keys are the box's own.
        for (QLineEdit* box : {typed.rangeBottomBox, typed.rangeTopBox}) {
            box->setFocus();
            const View before = viewOf(typed);
            for (Qt::Key key : {Qt::Key_Left, Qt::Key_Right, Qt::Key_PageUp, Qt::Key_PageDown, Qt::Key_Minus})
                QTest::keyClick(box, key);
            QCOMPARE(viewOf(typed), before);
        }
    }

    void dragPans_data()
    {
        QTest::addColumn<int>("records");        // dragged to the left; negative to the right
        QTest::addColumn<QStringList>("clicks"); // the buttons that give the same view
        QTest::newRow("left two steps") << 12 << QStringList{"forwardButton", "forwardButton"};
        QTest::newRow("left and back again") << 0 << QStringList{};
        QTest::newRow("right past the first record") << -20 << QStringList{"leapBackButton"};
    }
    void dragPans()
    {
        QFETCH(int, records);
        QFETCH(QStringList, clicks);
        MainWindow clicked, dragged;
        for (MainWindow* form : {&clicked, &dragged}) {
            loadRecords(*form, 2000);
            form->show();
            form->forwardButton->click(); // ViewStart 6, where "<" and "<<" are enabled
        }
        QVERIFY(QTest::qWaitForWindowExposed(&dragged));
        for (const QString& name : clicks)
            buttonNamed(clicked, name)->click();

        const QPoint from(records >= 0 ? 500 : 100, 300);
        const int step = recordPixels(dragged);
        QTest::mousePress(&dragged, Qt::LeftButton, {}, from);
        QTest::mouseMove(&dragged, from - QPoint(5 * step, 0)); // the chart follows the pointer
        QCOMPARE(dragged.state.ViewStart, 11);
        const QPoint to = from - QPoint(records * step, 0);
        QTest::mouseMove(&dragged, to);
        QTest::mouseRelease(&dragged, Qt::LeftButton, {}, to);
        QCOMPARE(viewOf(dragged), viewOf(clicked));
        QVERIFY(!dragged.ruler().markRecord()); // a drag sets no mark
    }

    void dragBackWithinAStepDisablesBack()
    {
        MainWindow form;
        loadRecords(form, 2000);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        form.forwardButton->click();
        form.forwardButton->click(); // ViewStart 12, step 6
        const QPoint from(300, 300), to = from + QPoint(8 * recordPixels(form), 0);
        QTest::mousePress(&form, Qt::LeftButton, {}, from);
        QTest::mouseMove(&form, to);
        QTest::mouseRelease(&form, Qt::LeftButton, {}, to);
        QCOMPARE(form.state.ViewStart, 4);
        QVERIFY(!form.backButton->isEnabled()); // 4 is less than a step from the start, as after "<<"
        QVERIFY(!form.leapBackButton->isEnabled());
        QCOMPARE(form.state.PageCount, 6); // a pass ran
    }

    // Shift+drag selects a span, drawn while dragging; on release the chart shows it at the
    // widest spacing that holds it. Escape first cancels it.
    void shiftDragShowsTheSpan()
    {
        MainWindow form;
        loadRecords(form, 2000);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        for (int i = 0; i < 10; ++i)
            form.zoomOutButton->click(); // XStep 60: 324 records in view
        QCOMPARE(int(form.state.XStep), 60);
        const TwipScale scale = TwipScale::of(form);
        const QPoint from(scale.px(960 + 100 * 60), 300), to(scale.px(960 + 200 * 60), 300); // records 100, 200

        QTest::mousePress(&form, Qt::LeftButton, Qt::ShiftModifier, from);
        QTest::mouseMove(&form, to);
        QCOMPARE(form.ruler().selectionRect().left(), from.x());
        QCOMPARE(form.ruler().selectionRect().right(), to.x());
        QCOMPARE(form.state.ViewStart, 0); // selecting does not pan
        QTest::keyClick(&form, Qt::Key_Escape);
        QVERIFY(form.ruler().selectionRect().isEmpty());
        QTest::mouseRelease(&form, Qt::LeftButton, Qt::ShiftModifier, to);
        QCOMPARE(form.state.ViewStart, 0);
        QCOMPARE(int(form.state.XStep), 60);

        QTest::mousePress(&form, Qt::LeftButton, Qt::ShiftModifier, from);
        QTest::mouseMove(&form, to);
        QTest::mouseRelease(&form, Qt::LeftButton, Qt::ShiftModifier, to);
        // 100 records after the first need 194 twips or less: 180 of 360, 330, … 180.
        QCOMPARE(form.state.ViewStart, 100);
        QCOMPARE(int(form.state.XStep), 180);
        QVERIFY(form.ruler().selectionRect().isEmpty());
        QVERIFY(form.backButton->isEnabled());
        QVERIFY(form.zoomOutButton->isEnabled());
        QVERIFY(form.zoomInButton->isEnabled());
        QVERIFY(!form.ruler().markRecord());
    }

    void dragStopsAtTheEndOfTheStore()
    {
        MainWindow form;
        loadRecords(form, 2000);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        form.state.ViewStart = 99'990;
        form.state.XStep = 1;
        const QPoint from(600, 300), to(100, 300); // 500 pixels: thousands of records
        QTest::mousePress(&form, Qt::LeftButton, {}, from);
        QTest::mouseMove(&form, to);
        QTest::mouseRelease(&form, Qt::LeftButton, {}, to);
        QCOMPARE(form.state.ViewStart, 99'999);
    }

    void clickIsNoDrag_data()
    {
        QTest::addColumn<QPoint>("moved");
        QTest::newRow("still") << QPoint(0, 0);
        QTest::newRow("a tremble") << QPoint(1, 1);
    }
    void clickIsNoDrag()
    {
        QFETCH(QPoint, moved);
        MainWindow form;
        loadRecords(form, 2000);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        const View before = viewOf(form);
        form.state.PageCount = -1;
        const QPoint at(300, 300);
        QTest::mousePress(&form, Qt::LeftButton, {}, at);
        QTest::mouseMove(&form, at + moved);
        QTest::mouseRelease(&form, Qt::LeftButton, {}, at + moved);
        QCOMPARE(viewOf(form), before);
        QCOMPARE(form.state.PageCount, -1); // no pass
        QVERIFY(form.ruler().markRecord());
    }

    void nothingBeforeALoad()
    {
        MainWindow form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        const View before = viewOf(form);
        QTest::mousePress(&form, Qt::LeftButton, {}, QPoint(500, 300));
        QTest::mouseMove(&form, QPoint(100, 300));
        QTest::mouseRelease(&form, Qt::LeftButton, {}, QPoint(100, 300));
        wheel(&form, QPoint(0, -120));
        QTest::keyClick(&form, Qt::Key_Right);
        QCOMPARE(viewOf(form), before);
        QVERIFY(!form.state.chartShown);
        QVERIFY(!form.ruler().markRecord());
        QVERIFY(!form.ruler().rulerRecord());
    }
};

LUMARO_TEST_MAIN(ChartInputTest)
#include "tst_chartinput.moc"
