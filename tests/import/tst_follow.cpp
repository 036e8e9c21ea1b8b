#include "app/mainwindow.h"
#include "chart/chartview.h"
#include "chart/navigation.h"
#include "chart/ruleroverlay.h"
#include "import/recordingfollower.h"
#include "import/recordingloader.h"
#include "model/recordsource.h"
#include "recordingwriter.h"
#include "scripteduser.h"
#include "testsupport.h"

#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

namespace {

constexpr int Wait = 5000; // ms: a few of the follower's looks, once a second
// ms: a few looks and the reads of more records than the store holds, under a sanitizer on a
// busy machine
constexpr int LongWait = 60000;

// A recording as recordingText writes it, given other time stamps of the same length: the text
// of another run of the controller.
QByteArray otherRecordingText(int rows)
{
    return recordingText(rows).replace("2022-7-", "2023-8-");
}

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

    void open(MainWindow& form, int rows)
    {
        openText(form, recordingText(rows));
        QCOMPARE(form.state.CountA, rows);
    }
    // Opens the bytes as a recording and waits until every record has been read.
    void openText(MainWindow& form, const QByteArray& text)
    {
        m_path = m_dir.filePath(QStringLiteral("growing.csv"));
        writeFile(m_path, text);
        form.loader().openRecording(m_path);
        form.loader().waitForWholeRecording();
    }

private slots:
    // The end in view: new rows are drawn without a key press and the view moves with the
    // end; half a row waits for its line end; mark A stays.
    void followsTheEnd()
    {
        ScriptedUser user;
        MainWindow form;
        open(form, 30);
        QTest::mouseClick(&form, Qt::LeftButton, {}, QPoint(form.ruler().area().left() + 2, 300)); // mark A on record 0
        QCOMPARE(form.ruler().markRecord(), 0);

        append(m_path, rowsOf(30, 80));
        QTRY_COMPARE_WITH_TIMEOUT(form.state.CountA, 80, Wait);
        QCOMPARE(form.state.ViewStart, 80 - 1 - 54); // the last record at the right edge
        const auto& hsv = form.chart().surface().curves().at(0);
        QCOMPARE(hsv.points.back().x(), 20400);
        QCOMPARE(form.ruler().markRecord(), 0);
        QVERIFY(form.backButton->isEnabled());
        QVERIFY(!form.forwardButton->isEnabled());

        const QByteArray row = rowsOf(80, 81);
        append(m_path, row.left(row.size() / 2));
        QTest::qWait(2 * RecordingFollower::IntervalMs); // two looks at the file, which take nothing and show nothing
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
        MainWindow form;
        form.show(); // F5 is the window's shortcut
        form.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        open(form, 30);
        append(m_path, rowsOf(30, 31));
        QTRY_COMPARE_WITH_TIMEOUT(form.state.CountA, 31, Wait);
        const QByteArray row = rowsOf(31, 32);
        append(m_path, row.left(row.size() - 6)); // "…,0,1" of "…,0,120.5"
        // The follower reads the file with the unfinished row, which shows nothing.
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
        MainWindow form;
        open(form, 200);
        append(m_path, rowsOf(200, 210));
        QTRY_COMPARE_WITH_TIMEOUT(form.state.CountA, 210, Wait);
        QCOMPARE(form.state.ViewStart, 0);
        QVERIFY(form.forwardButton->isEnabled());
        QVERIFY(user.messages.isEmpty());
    }

    // A file rewritten in place with another recording's text, longer or of the same size, is
    // read again as F5 reads it: no records of the two mixed, none of the old one kept.
    void rewrittenInPlace_data()
    {
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("newRows");
        QTest::newRow("longer, past the store") << 100100 << 100300;
        QTest::newRow("same size, past the store") << 100100 << 100100;
        QTest::newRow("same size") << 300 << 300;
    }
    void rewrittenInPlace()
    {
        QFETCH(int, rows);
        QFETCH(int, newRows);
        ScriptedUser user;
        MainWindow form;
        openText(form, recordingText(rows));
        QCOMPARE(form.records().recordCount(), rows);
        writeFile(m_path, otherRecordingText(newRows)); // the same file, truncated and written
        const QString newFirst = recordingTime(0).replace(QStringLiteral("2022-7-"), QStringLiteral("2023-8-"));
        QTRY_COMPARE_WITH_TIMEOUT(form.records().text(RecordSource::TimeColumn, 0).toString(), newFirst, Wait);
        form.loader().waitForWholeRecording();
        const RecordSource& records = form.records();
        QCOMPARE(records.recordCount(), newRows);
        for (const int record : {rows - 1, rows / 2, newRows - 1})
            QVERIFY(records.text(RecordSource::TimeColumn, record).startsWith(u"2023-8-"));
        QVERIFY(user.messages.isEmpty());
    }

    // A row finished after its block was read (its second half written, or the LF after its
    // CR) is read again whole: the time stamps and the values that the value box shows and
    // the chart draws are the file's, record for record, and later rows come on.
    void rowFinishedAfterItsBlock_data()
    {
        QTest::addColumn<int>("openedBytes"); // of the whole text, when the file is opened
        QTest::addColumn<int>("followedBytes"); // then, while it is followed
        QTest::addColumn<int>("followedRecords"); // the records shown then
        const QByteArray full = recordingText(100100);
        // Record 100,031 is the last of a block of 64.
        const int lastRowOfBlock = int(full.indexOf(recordingTime(100031).toLatin1()));
        const int cellStart = int(full.indexOf(',', full.indexOf(',', lastRowOfBlock) + 1)) + 1; // HSV's
        QTest::newRow("half a row at a block's end, opened so") << cellStart + 1 << cellStart + 1 << 100032;
        const int lineEnd = int(full.indexOf('\n', lastRowOfBlock));
        QTest::newRow("a CR at a block's end and its LF later, followed")
            << int(recordingText(100000).size()) << lineEnd << 100032;
    }
    void rowFinishedAfterItsBlock()
    {
        QFETCH(int, openedBytes);
        QFETCH(int, followedBytes);
        QFETCH(int, followedRecords);
        const QByteArray full = recordingText(100100);
        ScriptedUser user;
        MainWindow form;
        openText(form, full.first(openedBytes));
        if (followedBytes > openedBytes)
            append(m_path, full.mid(openedBytes, followedBytes - openedBytes));
        QTRY_COMPARE_WITH_TIMEOUT(form.records().recordCount(), followedRecords, LongWait);

        append(m_path, full.mid(followedBytes));
        QTRY_COMPARE_WITH_TIMEOUT(form.records().recordCount(), 100100, LongWait);
        QTRY_VERIFY_WITH_TIMEOUT(!form.loader().readingWholeRecording(), LongWait);
        const QList<QByteArray> lines = full.split('\n');
        const RecordSource& records = form.records();
        const double* hsv = records.numbers(2, 100020, 80);
        for (int record = 100020; record < 100100; ++record) {
            const QList<QByteArray> cells = lines[record + 1].trimmed().split(',');
            QCOMPARE(records.text(RecordSource::TimeColumn, record).toString(), QString::fromLatin1(cells[0]));
            QCOMPARE(records.text(2, record).toString(), QString::fromLatin1(cells[2]));
            QCOMPARE(hsv[record - 100020], cells[2].toDouble());
        }
        QVERIFY(user.messages.isEmpty());
    }

    // A view at the end moves with the end when the file grows past the records the store
    // holds, and on from there.
    void followsTheEndPastTheStore()
    {
        ScriptedUser user;
        MainWindow form;
        open(form, 500);
        form.navigation().showEnd();
        QCOMPARE(form.state.ViewStart, 500 - 55);
        append(m_path, rowsOf(500, 100200));
        QTRY_COMPARE_WITH_TIMEOUT(form.state.ViewStart, 100200 - 55, LongWait);
        QCOMPARE(form.records().recordCount(), 100200);
        append(m_path, rowsOf(100200, 100400));
        QTRY_COMPARE_WITH_TIMEOUT(form.state.ViewStart, 100400 - 55, LongWait);
        QCOMPARE(form.records().text(RecordSource::TimeColumn, 100399).toString(), recordingTime(100399));
        QVERIFY(user.messages.isEmpty());
    }

    // A file that shrinks is read again as F5 reads it.
    void shrunkIsReadAgain()
    {
        ScriptedUser user;
        MainWindow form;
        open(form, 100);
        writeFile(m_path, recordingText(40));
        QTRY_COMPARE_WITH_TIMEOUT(form.state.CountA, 40, Wait);
        QVERIFY(user.messages.isEmpty());
    }
};

LUMARO_TEST_MAIN(FollowTest)
#include "tst_follow.moc"
