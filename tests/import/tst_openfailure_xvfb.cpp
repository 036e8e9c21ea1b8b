#include "app/mainwindow.h"
#include "coverwindow.h"
#include "import/recordingloader.h"
#include "recordingwriter.h"
#include "testsupport.h"
#include "widgets/twips.h"

#include <QApplication>
#include <QDir>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <sys/stat.h>

// On a real X server, with the real message box: a load that fails after a good one shows
// its message over the window, and neither uncovering the window while the message stands
// nor the window the box uncovers when it closes brings back the chart of the file before.
// A pass shows by the PageCount it leaves; the test marks PageCount with -1.
namespace {

// Whether any pixel of the chart area (twips 960 to 20400 across, 0 to 9360 down), as the
// window shows it, has the colour.
bool chartShows(QWidget& form, QColor colour)
{
    const QImage image = form.grab(TwipScale::of(form).rect(960, 0, 19440, 9360)).toImage();
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y) == colour)
                return true;
    return false;
}

const QColor Blue(0, 0, 255); // the HSV curve

} // namespace

class OpenFailureXvfbTest : public QObject {
    Q_OBJECT
private slots:
    void failedLoadKeepsTheChartCleared()
    {
        QTemporaryDir dir;
        const QString good = dir.filePath(QStringLiteral("good.csv"));
        writeFile(good, recordingText(2000));
        const QString pipe = dir.filePath(QStringLiteral("p.csv"));
        QCOMPARE(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);

        MainWindow form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        form.loader().openRecording(good);
        QVERIFY(form.state.chartShown);
        QVERIFY(exposePassesDone(form));
        QVERIFY(chartShows(form, Blue));
        form.state.PageCount = -1;

        // The message box stands: the window is uncovered under it, and then it closes.
        QString message;
        bool uncovered = false;
        QTimer closer;
        closer.setInterval(50);
        connect(&closer, &QTimer::timeout, this, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box || !box->isVisible())
                return;
            closer.stop();
            message = box->text();
            uncovered = coverAndUncover(form);
            QTest::qWait(200); // four ticks of repaintTimer
            box->accept();
        });
        closer.start();
        form.loader().openRecording(pipe);
        QVERIFY(uncovered);
        QVERIFY2(message.startsWith(QStringLiteral("文件读取失败：")), qPrintable(message));

        // The uncovering's last expose, and a pass that must not follow it: nothing shows when
        // either is over.
        QTest::qWait(400);
        QCOMPARE(form.state.PageCount, -1);
        QVERIFY(!form.state.chartShown);
        QVERIFY(!form.repaintTimer->isActive());
        QVERIFY(!chartShows(form, Blue));
    }
};

LUMARO_TEST_MAIN(OpenFailureXvfbTest)
#include "tst_openfailure_xvfb.moc"
