#include "app/mainwindow.h"
#include "chart/chartview.h"
#include "import/recordingloader.h"
#include "recordingwriter.h"
#include "scripteduser.h"
#include "testsupport.h"
#include "widgets/textlabel.h"

#include <QPainter>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>

namespace {

// What the window showed at each paint of the window or of the loading label.
struct Paint {
    const QObject* painted;
    bool labelShown;   // loadingLabel on the window
    bool chartCleared; // no curves on the drawing surface
    int countA;        // the record count as the paint found it
};

class PaintLog : public QObject {
public:
    explicit PaintLog(MainWindow& form) : m_form(form)
    {
        form.installEventFilter(this);
        form.loadingLabel->installEventFilter(this);
    }
    QList<Paint> paints;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            paints << Paint{watched, m_form.loadingLabel->isVisible(), m_form.chart().surface().isEmpty(),
                            m_form.state.CountA};
        return false;
    }

private:
    MainWindow& m_form;
};

// The screen as another program sees it: what the X server holds. Whatever this process
// has painted but not yet sent to the server is not in it.
QImage screenFromOutside()
{
    QProcess grab;
    grab.start(QStringLiteral("import"), {QStringLiteral("-window"), QStringLiteral("root"), QStringLiteral("png:-")});
    if (!grab.waitForFinished(30000))
        return {};
    return QImage::fromData(grab.readAllStandardOutput(), "PNG").convertToFormat(QImage::Format_RGB32);
}

// Takes screenFromOutside into `screen` until it holds the window as the window paints itself;
// false when it still does not at the deadline. What this process paints reaches the X
// server a little later, later still on a loaded machine.
bool screenHoldsWindow(MainWindow& form, QImage& screen)
{
    return QTest::qWaitFor(
        [&] {
            screen = screenFromOutside();
            const QImage own = form.grab().toImage().convertToFormat(QImage::Format_RGB32);
            return !screen.isNull() && differingPixels(screen.copy(form.geometry()), own) == 0;
        },
        20000);
}

} // namespace

// The read of a large file or a slow drive does not return to the event loop, so the
// loading label and the cleared chart are painted before it starts.
class LoadingLabelTest : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;

    QString recording(const QString& name, const QByteArray& text)
    {
        writeFile(m_dir.filePath(name + QStringLiteral(".csv")), text);
        return m_dir.filePath(name);
    }

private slots:
    void paintedBeforeTheRead()
    {
        MainWindow form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        {
            PaintLog first(form);
            form.state.workbookPath = recording(QStringLiteral("first"), recordingText(40));
            form.loader().loadRecords();
            QVERIFY(!form.chart().surface().isEmpty());
            // The window shows the first file's curves.
            QTRY_VERIFY_WITH_TIMEOUT(std::any_of(first.paints.cbegin(), first.paints.cend(),
                                                 [&](const Paint& paint) {
                                                     return paint.painted == &form && !paint.chartCleared;
                                                 }),
                                     10000);
        }

        PaintLog log(form);
        form.state.workbookPath = recording(QStringLiteral("second"), recordingText(70));
        form.loader().loadRecords();
        QCOMPARE(form.state.CountA, 70);

        // The window and the label were painted while the count still held the first
        // file's: before the read. The window's paint showed the label over a cleared chart.
        bool windowPainted = false, labelPainted = false;
        for (const Paint& paint : log.paints) {
            if (paint.countA != 40)
                continue;
            windowPainted |= paint.painted == &form && paint.labelShown && paint.chartCleared;
            labelPainted |= paint.painted == form.loadingLabel;
        }
        QVERIFY(windowPainted);
        QVERIFY(labelPainted);
    }

    // The screen while a load runs, held here at the message that rejects the file (after
    // the header is read, before the label is hidden; no event loop has run since the load
    // began): the label over a chart already cleared, as the screen shows it once the load
    // has ended and the label is gone.
    void onTheScreenDuringTheLoad()
    {
        MainWindow form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        form.state.workbookPath = recording(QStringLiteral("good"), recordingText(400));
        form.loader().loadRecords();
        QImage before;
        QVERIFY(screenHoldsWindow(form, before)); // the good file's curves

        QImage during;
        ScriptedUser user;
        user.whileMessageStands([&] { during = screenFromOutside(); });
        form.state.workbookPath = recording(QStringLiteral("bad"), "TIME,HSV\r\n1,2\r\n");
        form.loader().loadRecords();
        QVERIFY(!during.isNull());
        QImage after;
        screenHoldsWindow(form, after); // the checks below tell what it does not hold
        QVERIFY(!after.isNull());

        const QRect window = form.geometry();
        const QRect label(form.mapToGlobal(form.loadingLabel->geometry().topLeft()), form.loadingLabel->size());
        QVERIFY(window.contains(label));
        QVERIFY2(during.copy(label) != after.copy(label), "the label is on the screen");
        // Everywhere else on the window: the same pixels, the old curves are gone.
        for (QImage* image : {&during, &after}) {
            QPainter painter(image);
            painter.fillRect(label, Qt::magenta);
        }
        QVERIFY2(during.copy(window) == after.copy(window), "the chart is cleared on the screen");
    }
};

LUMARO_TEST_MAIN(LoadingLabelTest)
#include "tst_loadinglabel_xvfb.moc"
