#include "picturesave.h"
#include "testsupport.h"

#include <QTemporaryDir>
#include <QWidget>

// Under a real X server the picture is read from the screen itself.
class SavePictureScreenTest : public QObject {
    Q_OBJECT
private slots:
    void savesWhatTheScreenShows()
    {
        Form1 form;
        form.move(0, 0);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));

        // A window above the chart that only the screen shows, not the main window's own
        // rendering: pixels, top-left corner on the screen.
        QWidget cover(nullptr, Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
        cover.setAutoFillBackground(true);
        QPalette palette = cover.palette();
        palette.setColor(QPalette::Window, Qt::red);
        cover.setPalette(palette);
        cover.setGeometry(400, 300, 60, 40);
        cover.show();
        QVERIFY(QTest::qWaitForWindowExposed(&cover));
        QTest::qWait(200); // let the X server finish painting both windows

        QTemporaryDir dir;
        const QString target = dir.filePath(QStringLiteral("chart.bmp"));
        const PictureSave run = savePicture(form, target);
        QVERIFY(run.messages.isEmpty());
        QVERIFY(!QFile::exists(run.temporary));
        verifyChartPicture(target, form);
        QCOMPARE(QImage(target).pixelColor(420, 310), QColor(Qt::red));
    }
};

LUMARO_TEST_MAIN(SavePictureScreenTest)
#include "tst_savepicture_xvfb.moc"
