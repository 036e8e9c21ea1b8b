/*
 * Checks that the main window's push buttons show a pressed face colour while the left, right or
 * middle mouse button holds them down, and return to the released colour on release, whether that
 * release is over the button or outside it. Each test builds a MainWindow, finds a button by
 * object name and cuts its clicked connections so that pressing it runs no command. A disabled
 * button and saveCopyButton must show no feedback, and Space or Enter must click without any
 * colour change. A last test grabs the painted button to check that the style really draws the
 * pressed colour.
 */
#include "app/mainwindow.h"
#include "app/pressfeedback.h"
#include "testsupport.h"
#include "widgets/syscolour.h"

#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

namespace {

QColor faceOf(const QPushButton* button)
{
    // This reads the colour the program set in the palette's Button role, not what the style
    // paints; pressedFaceShows checks the painting separately.
    return button->palette().color(QPalette::Button);
}

// The commands behind the buttons are not under test here: only the colour and the click.
QPushButton* detachedButton(MainWindow& form, const QString& name)
{
    auto* button = form.findChild<QPushButton*>(name);
    QObject::disconnect(button, &QPushButton::clicked, nullptr, nullptr); // from every part of the window
    return button;
}

} // namespace

class PressFeedbackTest : public QObject {
    Q_OBJECT
private slots:
    void mouse_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<Qt::MouseButton>("mouseButton");
        QTest::addColumn<bool>("releaseOutside");
        QTest::addColumn<bool>("feedback");

        QTest::newRow("left, release outside") << "openButton" << true << Qt::LeftButton << true << true;
        QTest::newRow("left, release over it") << "zoomInButton" << true << Qt::LeftButton << false << true;
        QTest::newRow("right") << "forwardButton" << true << Qt::RightButton << false << true;
        // The rows mix left, right and middle buttons with releases over and outside the button.
        QTest::newRow("middle, release outside") << "savePictureButton" << true << Qt::MiddleButton << true << true;
        for (const char* name : {"backButton", "zoomOutButton", "leapForwardButton", "leapBackButton"})
            QTest::newRow(name) << name << true << Qt::LeftButton << true << true;
        QTest::newRow("disabled") << "leapBackButton" << false << Qt::LeftButton << false << false;
        // This row expects the face to stay at the released colour through the whole press.
        QTest::newRow("standard button saveCopyButton") << "saveCopyButton" << true << Qt::LeftButton << true << false;
    }

    void mouse()
    {
        QFETCH(QString, name);
        QFETCH(bool, enabled);
        QFETCH(Qt::MouseButton, mouseButton);
        QFETCH(bool, releaseOutside);
        QFETCH(bool, feedback);

        MainWindow form;
        QPushButton* button = detachedButton(form, name);
        // Even a disabled button must start with the released face.
        button->setEnabled(enabled);
        const QColor face = systemColour(ReleasedFace);
        QCOMPARE(faceOf(button), face);

        QTest::mousePress(button, mouseButton, {}, button->rect().center());
        QCOMPARE(faceOf(button), feedback ? systemColour(PressedFace) : face);
        // (-20, -20) is outside the button, so the release there is not a click, yet the face must
        // still go back to the released colour.
        const QPoint release = releaseOutside ? QPoint(-20, -20) : button->rect().center();
        QTest::mouseRelease(button, mouseButton, {}, release);
        QCOMPARE(faceOf(button), face);
    }

    void keyboardChangesNoColour_data()
    {
        QTest::addColumn<int>("key");
        QTest::newRow("Space") << int(Qt::Key_Space);
        QTest::newRow("Enter") << int(Qt::Key_Return);
    }

    void keyboardChangesNoColour()
    {
        QFETCH(int, key);
        MainWindow form;
        QPushButton* button = detachedButton(form, QStringLiteral("savePictureButton"));
        QSignalSpy clicks(button, &QPushButton::clicked);
        // The face stays released while the key is down, and releasing the key must give exactly
        // one click.
        QTest::keyPress(button, Qt::Key(key));
        QCOMPARE(faceOf(button), systemColour(ReleasedFace));
        QTest::keyRelease(button, Qt::Key(key));
        QCOMPARE(clicks.size(), 1);
        QCOMPARE(faceOf(button), systemColour(ReleasedFace));
    }

    // The style the program runs with must paint the face colour it is given.
    void pressedFaceShows()
    {
        MainWindow form;
        QPushButton* button = detachedButton(form, QStringLiteral("openButton"));
        const QPoint face(button->width() / 2, 4); // above the caption
        const QColor released = button->grab().toImage().pixelColor(face);
        QTest::mousePress(button, Qt::RightButton, {}, button->rect().center());
        const QColor pressed = button->grab().toImage().pixelColor(face);
        QTest::mouseRelease(button, Qt::RightButton, {}, button->rect().center());

        const QColor highlight = systemColour(PressedFace);
        // A released red near its blue means an uncoloured face; a pressed hue within 20 of the
        // highlight's with saturation above 60 means the pressed colour really was painted.
        QVERIFY2(qAbs(released.red() - released.blue()) < 16, qPrintable(released.name()));
        QVERIFY2(qAbs(pressed.hue() - highlight.hue()) < 20 && pressed.saturation() > 60, qPrintable(pressed.name()));
    }
};

LUMARO_TEST_MAIN(PressFeedbackTest)
#include "tst_pressfeedback.moc"
