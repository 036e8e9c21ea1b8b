#include "picturesave.h"
#include "testsupport.h"

#include <QScreen>
#include <QTemporaryDir>
#include <QWidget>

// Under a real X server the picture is still the window's own chart, not what the screen
// shows where the window happens to stand.
class SavePictureScreenTest : public QObject {
    Q_OBJECT
private slots:
    void savesTheWindowWhereverItStands()
    {
        MainWindow form;
        form.move(200, 300);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));

        // A window over the chart: pixels of the screen, 400, 300 inside the main window.
        QWidget cover(nullptr, Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
        cover.setAutoFillBackground(true);
        QPalette palette = cover.palette();
        palette.setColor(QPalette::Window, Qt::red);
        cover.setPalette(palette);
        cover.setGeometry(QRect(form.mapToGlobal(QPoint(400, 300)), QSize(60, 40)));
        cover.show();
        QVERIFY(QTest::qWaitForWindowExposed(&cover));
        // The screen shows the cover: a picture read from the screen would hold its red.
        const QPoint inCover = cover.geometry().center();
        QTRY_COMPARE_WITH_TIMEOUT(
            form.screen()->grabWindow(0, inCover.x(), inCover.y(), 1, 1).toImage().pixelColor(0, 0), QColor(Qt::red),
            10000);

        QTemporaryDir dir;
        const QString target = dir.filePath(QStringLiteral("chart.bmp"));
        const PictureSave run = savePicture(form, target);
        QVERIFY(run.messages.isEmpty());
        QVERIFY(!QFile::exists(run.temporary));
        verifyChartPicture(target, form);
        const QImage picture(target);
        QVERIFY(picture.pixelColor(420, 310) != QColor(Qt::red));
        // The same pixels as the window draws itself, top-left region.
        const QImage own = form.grab(QRect(QPoint(), picture.size())).toImage().convertToFormat(QImage::Format_RGB32);
        QCOMPARE(differingPixels(picture.convertToFormat(QImage::Format_RGB32), own), 0);
    }
};

LUMARO_TEST_MAIN(SavePictureScreenTest)
#include "tst_savepicture_xvfb.moc"
