#include "app/form1.h"
#include "chart/ruleroverlay.h"
#include "import/recordingfollower.h"
#include "recordingwriter.h"
#include "scripteduser.h"
#include "testsupport.h"

#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

namespace {

constexpr int Wait = 5000; // ms: a few of the follower's looks, once a second

// The rows from..to - 1 of recordingText, without its header.
QByteArray rowsOf(int from, int to)
{
    return recordingText(to).mid(recordingText(from).size());
}

void append(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::Append) || file.write(bytes) != bytes.size())
        qFatal("cannot append to %s", qPrintable(path));
}

} // namespace

// A recording the controller is still writing: its new rows come into view on their own.
class FollowTest : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    QString m_path;

    void open(Form1& form, int rows)
    {
        m_path = m_dir.filePath(QStringLiteral("growing.csv"));
        writeFile(m_path, recordingText(rows));
        form.openRecording(m_path);
        QCOMPARE(form.state.CountA, rows);
    }

private slots:
    // The end in view: new rows are drawn without a key press and the view moves with the
    // end; half a row waits for its line end; mark A stays.
    void followsTheEnd()
    {
        ScriptedUser user;
        Form1 form;
        open(form, 30);
        QTest::mouseClick(&form, Qt::LeftButton, {}, QPoint(form.ruler().area().left() + 2, 300)); // mark A on record 0
        QCOMPARE(form.ruler().markRecord(), 0);

        append(m_path, rowsOf(30, 80));
        QTRY_COMPARE_WITH_TIMEOUT(form.state.CountA, 80, Wait);
        QCOMPARE(form.state.ViewStart, 80 - 1 - 54); // the last record at the right edge
        const auto& hsv = form.surface().curves().at(0);
        QCOMPARE(hsv.points.back().x(), 20400);
        QCOMPARE(form.ruler().markRecord(), 0);
        QVERIFY(form.Command3->isEnabled());
        QVERIFY(!form.Command2->isEnabled());

        const QByteArray row = rowsOf(80, 81);
        append(m_path, row.left(row.size() / 2));
        QTest::qWait(2 * RecordingFollower::IntervalMs);
        QCOMPARE(form.state.CountA, 80);
        append(m_path, row.mid(row.size() / 2));
        QTRY_COMPARE_WITH_TIMEOUT(form.state.CountA, 81, Wait);
        QCOMPARE(form.state.ViewStart, 81 - 1 - 54);
        QVERIFY(user.messages.isEmpty());
    }

    // F5 on a file still being written leaves out a last row without its line end, also
    // after the follower has read the file with it.
    void reloadWaitsForTheLineEnd()
    {
        ScriptedUser user;
        Form1 form;
        form.show(); // F5 is the window's shortcut
        form.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        open(form, 30);
        append(m_path, rowsOf(30, 31));
        QTRY_COMPARE_WITH_TIMEOUT(form.state.CountA, 31, Wait);
        const QByteArray row = rowsOf(31, 32);
        append(m_path, row.left(row.size() - 6)); // "…,0,1" of "…,0,120.5"
        QTest::qWait(2 * RecordingFollower::IntervalMs);
        QTest::mouseClick(&form, Qt::LeftButton, {}, QPoint(form.ruler().area().left() + 2, 300));
        QVERIFY(form.ruler().markRecord());
        QTest::keyClick(&form, Qt::Key_F5);
        QVERIFY(!form.ruler().markRecord()); // the file was read again, as any load reads it
        QCOMPARE(form.state.CountA, 31);
        QVERIFY(user.messages.isEmpty());
    }

    // The view elsewhere stays where it is; the new records can be reached.
    void viewElsewhereStays()
    {
        ScriptedUser user;
        Form1 form;
        open(form, 200);
        append(m_path, rowsOf(200, 210));
        QTRY_COMPARE_WITH_TIMEOUT(form.state.CountA, 210, Wait);
        QCOMPARE(form.state.ViewStart, 0);
        QVERIFY(form.Command2->isEnabled());
        QVERIFY(user.messages.isEmpty());
    }

    // A file that shrinks is read again as F5 reads it.
    void shrunkIsReadAgain()
    {
        ScriptedUser user;
        Form1 form;
        open(form, 100);
        writeFile(m_path, recordingText(40));
        QTRY_COMPARE_WITH_TIMEOUT(form.state.CountA, 40, Wait);
        QVERIFY(user.messages.isEmpty());
    }
};

LUMARO_TEST_MAIN(FollowTest)
#include "tst_follow.moc"
