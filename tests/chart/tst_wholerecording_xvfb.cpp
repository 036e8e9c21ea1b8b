#include "app/mainwindow.h"
#include "chart/ruleroverlay.h"
#include "import/recordingloader.h"
#include "model/viewsteps.h"
#include "scripteduser.h"
#include "testsupport.h"
#include "widgets/twips.h"

#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QWheelEvent>
#include <cstdio>

// A recording of 250,000 rows on a real X server: the whole of it at a glance, the spike at
// record 200,000 found from there, the end, and rows appended while it is shown. Record i has
// the time stamp "r<i>", HSV 20 + i mod 50 (185.5 at the spike), HPV, TSV and TPV 10.
namespace {

constexpr int Records = 250'000;
constexpr int Spike = 200'000;

QByteArray rows(int from, int to)
{
    QByteArray text;
    for (int i = from; i < to; ++i)
        text += "r" + QByteArray::number(i) + ",0,"
            + (i == Spike ? QByteArray("185.5") : QByteArray::number(20 + i % 50)) + ",10,10,10\n";
    return text;
}

QStringList valueBoxTexts(const MainWindow& form)
{
    return form.findChild<QObject*>(QStringLiteral("rulerOverlay"))->property("valueBoxTexts").toStringList();
}

// The window pixel column of a record at the view shown.
int columnOf(const MainWindow& form, int record)
{
    const ViewScale scale = viewScaleOf(form.state);
    return TwipScale::of(form).px(960 + (record - form.state.ViewStart) * scale.twipsPerRecord());
}

// The window pixel row of a value with the default range -60 .. 200.
int rowOf(const MainWindow& form, double value)
{
    return TwipScale::of(form).px(9360 - (value + 60) * 9360 / 260);
}

void pointTo(MainWindow& form, QPoint pos)
{
    QTest::mouseMove(&form, pos);
    form.ruler().pointerAt(pos);
}

// Shows the window and opens a recording in it, read whole.
bool showWithRecording(MainWindow& form, const QString& path)
{
    form.show();
    if (!QTest::qWaitForWindowExposed(&form))
        return false;
    form.loader().openRecording(path);
    form.loader().waitForWholeRecording();
    return true;
}

bool blueNear(const QImage& image, int x, int y)
{
    for (int dx = -1; dx <= 1; ++dx)
        for (int dy = -2; dy <= 2; ++dy)
            if (image.pixelColor(x + dx, y + dy) == QColor(0, 0, 255))
                return true;
    return false;
}

} // namespace

class WholeRecordingTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        m_path = m_dir.filePath(QStringLiteral("long.csv"));
        QFile file(m_path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("MCGS_Time,ms,HSV,HPV,TSV,TPV\n" + rows(0, Records));
    }

    void spikeFoundFromTheWholeView()
    {
        ScriptedUser user;
        MainWindow form;
        QVERIFY(showWithRecording(form, m_path));
        QVERIFY(user.messages.isEmpty());
        QCOMPARE(form.records().recordCount(), Records);

        // Home: 250,000 records at 16 on a twip (19,440 twips hold 311,040), zoom out off.
        QTest::keyClick(&form, Qt::Key_Home);
        QCOMPARE(viewScaleOf(form.state), (ViewScale{1, 16}));
        QCOMPARE(form.state.ViewStart, 0);
        QVERIFY(!form.zoomOutButton->isEnabled());
        const QImage whole = form.grab().toImage();
        QVERIFY(blueNear(whole, columnOf(form, Spike), rowOf(form, 185.5)));

        // The value box over the spike's column shows the spike among its records.
        const QPoint spike(columnOf(form, Spike), 300);
        pointTo(form, spike);
        QVERIFY2(valueBoxTexts(form).join(u'|').contains(QStringLiteral("185.5")),
                 qPrintable(valueBoxTexts(form).join(u'|')));

        // Ctrl+wheel on it zooms in with it under the pointer.
        QWheelEvent in(spike, form.mapToGlobal(spike), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::ControlModifier,
                       Qt::NoScrollPhase, false);
        QApplication::sendEvent(&form, &in);
        QCOMPARE(viewScaleOf(form.state), (ViewScale{1, 8}));
        QVERIFY(std::abs(columnOf(form, Spike) - spike.x()) <= 1);

        // Shift+drag a few pixels around it (more than a click's wobble): the span is shown
        // record by record.
        const QPoint wobble(QApplication::startDragDistance() + 1, 0);
        QTest::mousePress(&form, Qt::LeftButton, Qt::ShiftModifier, spike - wobble);
        QTest::mouseMove(&form, spike + wobble);
        QTest::mouseRelease(&form, Qt::LeftButton, Qt::ShiftModifier, spike + wobble);
        QVERIFY(form.state.ViewStart <= Spike);
        QVERIFY2(viewScaleOf(form.state).perTwip == 1,
                 qPrintable(QStringLiteral("%1 %2 %3")
                                .arg(form.state.ViewStart)
                                .arg(form.state.XStep)
                                .arg(form.state.RecordsPerTwip)));
        pointTo(form, QPoint(columnOf(form, Spike), 300));
        QCOMPARE(*form.ruler().rulerRecord(), Spike);
        const QStringList texts = valueBoxTexts(form);
        QVERIFY2(texts.value(1).startsWith(QStringLiteral("HSV")) && texts.value(1).endsWith(QStringLiteral("185.5")),
                 qPrintable(texts.join(u'|')));

        // End: the last record at the right edge, its values in the value box.
        QTest::keyClick(&form, Qt::Key_End);
        pointTo(form, QPoint(columnOf(form, Records - 1), 300));
        QCOMPARE(*form.ruler().rulerRecord(), Records - 1);
        QVERIFY2(valueBoxTexts(form).join(u'|').contains(QStringLiteral("r249999")),
                 qPrintable(valueBoxTexts(form).join(u'|')));
    }

    // Rows appended while the end is in view are drawn without a key press.
    void appendedRowsFollowed()
    {
        const QString path = m_dir.filePath(QStringLiteral("growing.csv"));
        QVERIFY(QFile::copy(m_path, path));
        ScriptedUser user;
        MainWindow form;
        QVERIFY(showWithRecording(form, path));
        QTest::keyClick(&form, Qt::Key_End);
        QFile file(path);
        QVERIFY(file.open(QIODevice::Append));
        file.write(rows(Records, Records + 500));
        file.close();
        QTRY_COMPARE_WITH_TIMEOUT(form.records().recordCount(), Records + 500, 5000);
        QTRY_VERIFY_WITH_TIMEOUT(form.state.ViewStart > Records - 200, 5000);
        pointTo(form, QPoint(columnOf(form, Records + 499), 300));
        QCOMPARE(*form.ruler().rulerRecord(), Records + 499);
        QVERIFY(user.messages.isEmpty());
    }

    // F5 keeps a view beyond the records read first: it comes back once the rest is read.
    void reloadKeepsTheView()
    {
        ScriptedUser user;
        MainWindow form;
        QVERIFY(showWithRecording(form, m_path));
        QTest::keyClick(&form, Qt::Key_End);
        const std::int32_t end = form.state.ViewStart;
        QVERIFY(end > Spike);
        form.loader().reloadRecording();
        form.loader().waitForWholeRecording();
        QCOMPARE(form.state.ViewStart, end);
        QVERIFY(user.messages.isEmpty());
    }

    // A file put in the place of the one shown is read again, as F5 reads it.
    void replacedFileReadAgain()
    {
        const QString path = m_dir.filePath(QStringLiteral("replaced.csv"));
        QVERIFY(QFile::copy(m_path, path));
        ScriptedUser user;
        MainWindow form;
        QVERIFY(showWithRecording(form, path));
        const QString other = m_dir.filePath(QStringLiteral("other.csv"));
        QFile file(other);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("MCGS_Time,ms,HSV,HPV,TSV,TPV\n" + rows(0, Records + 1000).replace("r1,", "new1,"));
        file.close();
        QVERIFY(std::rename(QFile::encodeName(other).constData(), QFile::encodeName(path).constData()) == 0);
        QTRY_COMPARE_WITH_TIMEOUT(form.records().text(RecordSource::TimeColumn, 1).toString(), QStringLiteral("new1"),
                                  5000);
        form.loader().waitForWholeRecording();
        QCOMPARE(form.records().recordCount(), Records + 1000);
    }

private:
    QTemporaryDir m_dir;
    QString m_path;
};

LUMARO_TEST_MAIN(WholeRecordingTest)
#include "tst_wholerecording_xvfb.moc"
