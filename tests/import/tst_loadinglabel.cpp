#include "app/form1.h"
#include "app/textlabel.h"
#include "platform/messagebox.h"
#include "recordingwriter.h"
#include "testsupport.h"

#include <QTemporaryDir>
#include <QTest>

namespace {

// What the window showed at each paint of the window or of the loading label.
struct Paint {
    const QObject* painted;
    bool labelShown;   // Label15 on the window
    bool chartCleared; // no curves on the drawing surface
    int countA;        // the record count as the paint found it
};

class PaintLog : public QObject {
public:
    explicit PaintLog(Form1& form) : m_form(form)
    {
        form.installEventFilter(this);
        form.Label15->installEventFilter(this);
    }
    QList<Paint> paints;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            paints << Paint{watched, m_form.Label15->isVisible(), m_form.surface().isEmpty(), m_form.state.CountA};
        return false;
    }

private:
    Form1& m_form;
};

} // namespace

// The read of a large file or a slow drive does not return to the event loop, so the
// loading label and the cleared chart are painted before it starts.
class LoadingLabelTest : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;

    QString recording(const QString& name, int rows)
    {
        writeFile(m_dir.filePath(name + QStringLiteral(".csv")), recordingText(rows));
        return m_dir.filePath(name);
    }

private slots:
    void paintedBeforeTheRead()
    {
        Form1 form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        form.state.DZ = recording(QStringLiteral("first"), 40);
        form.LoadRecords();
        QVERIFY(!form.surface().isEmpty());
        QTest::qWait(100); // the window shows the first file's curves

        PaintLog log(form);
        form.state.DZ = recording(QStringLiteral("second"), 70);
        form.LoadRecords();
        QCOMPARE(form.state.CountA, 70);

        // The window and the label were painted while the count still held the first
        // file's: before the read. The window's paint showed the label over a cleared chart.
        bool windowPainted = false, labelPainted = false;
        for (const Paint& paint : log.paints) {
            if (paint.countA != 40)
                continue;
            windowPainted |= paint.painted == &form && paint.labelShown && paint.chartCleared;
            labelPainted |= paint.painted == form.Label15;
        }
        QVERIFY(windowPainted);
        QVERIFY(labelPainted);
    }
};

LUMARO_TEST_MAIN(LoadingLabelTest)
#include "tst_loadinglabel.moc"
