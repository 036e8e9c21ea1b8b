// The keys a range box reads as the classic text box reads them, and where a click puts the
// focus.
#include "app/mainwindow.h"
#include "chart/navigation.h"
#include "chart/picturebox.h"
#include "chart/ruleroverlay.h"
#include "loadedform.h"
#include "testsupport.h"
#include "widgets/twips.h"

#include <QLineEdit>
#include <QTest>

class KeyboardTest : public QObject {
    Q_OBJECT
private slots:
    // Only a carriage return (13) in a range box runs a pass. Ctrl+Enter types a line feed
    // (10), and Ctrl+M is a carriage return. Before any load a pass leaves chartShown true.
    void rangeBoxKeys_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        QTest::addColumn<bool>("runsPass");
        QTest::newRow("Enter") << int(Qt::Key_Return) << Qt::KeyboardModifiers() << true;
        QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << Qt::KeyboardModifiers(Qt::KeypadModifier) << true;
        QTest::newRow("Shift+Enter") << int(Qt::Key_Return) << Qt::KeyboardModifiers(Qt::ShiftModifier) << true;
        QTest::newRow("Ctrl+Enter") << int(Qt::Key_Return) << Qt::KeyboardModifiers(Qt::ControlModifier) << false;
        QTest::newRow("Ctrl+keypad Enter")
            << int(Qt::Key_Enter) << Qt::KeyboardModifiers(Qt::ControlModifier | Qt::KeypadModifier) << false;
        QTest::newRow("Alt+Enter") << int(Qt::Key_Return) << Qt::KeyboardModifiers(Qt::AltModifier) << false;
        QTest::newRow("Ctrl+M") << int(Qt::Key_M) << Qt::KeyboardModifiers(Qt::ControlModifier) << true;
        QTest::newRow("Ctrl+J") << int(Qt::Key_J) << Qt::KeyboardModifiers(Qt::ControlModifier) << false;
        QTest::newRow("M") << int(Qt::Key_M) << Qt::KeyboardModifiers() << false;
        QTest::newRow("Escape") << int(Qt::Key_Escape) << Qt::KeyboardModifiers() << false;
    }

    void rangeBoxKeys()
    {
        QFETCH(int, key);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        QFETCH(bool, runsPass);
        for (bool top : {false, true}) {
            MainWindow form;
            QLineEdit* box = top ? form.rangeTopBox : form.rangeBottomBox;
            QTest::keyClick(box, Qt::Key(key), modifiers);
            QCOMPARE(form.state.chartShown, runsPass);
        }
    }

    // A click on a picture area gives it the focus, also through a label lying on it.
    void pictureTakesFocus_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QPoint>("twips"); // in the picture area
        QTest::newRow("buttonBand command band") << "buttonBand" << QPoint(3420, 720);
        QTest::newRow("buttonBand time label") << "buttonBand" << QPoint(300, 100);
        QTest::newRow("rightStrip") << "rightStrip" << QPoint(240, 4000);
    }

    void pictureTakesFocus()
    {
        QFETCH(QString, name);
        QFETCH(QPoint, twips);
        MainWindow form;
        form.show();
        QApplication::setActiveWindow(&form);
        QVERIFY(QTest::qWaitForWindowActive(&form));
        form.rangeTopBox->setFocus();
        QCOMPARE(QApplication::focusWidget(), form.rangeTopBox);

        auto* picture = form.findChild<PictureBox*>(name);
        const TwipScale scale = TwipScale::of(form);
        const QPoint at = scale.point(twips.x(), twips.y());
        QWidget* clicked = picture->childAt(at) ? picture->childAt(at) : picture;
        QVERIFY(clicked == picture || clicked->objectName().startsWith(QLatin1String("timeLabel_")));
        QTest::mouseClick(clicked, Qt::LeftButton, {}, clicked->mapFrom(picture, at));
        QCOMPARE(QApplication::focusWidget(), picture);
    }

    // After Enter or Escape in a range box, or a click on the chart, the chart's keys act
    // again (Home shows the whole recording); while the caret stays in a box, they are the
    // box's.
    void chartKeysActAgain_data()
    {
        QTest::addColumn<QString>("leave");
        QTest::addColumn<bool>("homeActs");
        QTest::newRow("Enter") << "Enter" << true;
        QTest::newRow("Escape") << "Escape" << true;
        QTest::newRow("click on the chart") << "click" << true;
        QTest::newRow("caret stays") << "type" << false;
    }
    void chartKeysActAgain()
    {
        QFETCH(QString, leave);
        MainWindow form;
        form.show();
        QApplication::setActiveWindow(&form);
        QVERIFY(QTest::qWaitForWindowActive(&form));
        loadRecords(form, 2000);
        form.navigation().leapForward(); // the view leaves the first record
        QVERIFY(form.state.ViewStart > 0);
        form.rangeTopBox->setFocus();
        QTest::keyClicks(form.rangeTopBox, QStringLiteral("9"));
        if (leave == "Enter")
            QTest::keyClick(form.rangeTopBox, Qt::Key_Return);
        else if (leave == "Escape")
            QTest::keyClick(form.rangeTopBox, Qt::Key_Escape);
        else if (leave == "click")
            QTest::mouseClick(&form, Qt::RightButton, {}, form.ruler().area().center());
        QWidget* focused = QApplication::focusWidget() ? QApplication::focusWidget() : &form;
        QTest::keyClick(focused, Qt::Key_Home);
        QFETCH(bool, homeActs);
        QCOMPARE(form.state.ViewStart == 0, homeActs);
    }
};

LUMARO_TEST_MAIN(KeyboardTest)
#include "tst_keyboard.moc"
