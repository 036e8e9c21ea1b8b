#include "app/mainwindow.h"
#include "chart/chartview.h"
#include "import/recordingloader.h"
#include "platform/errors.h"
#include "recordingwriter.h"
#include "scripteduser.h"
#include "testsupport.h"
#include "widgets/textlabel.h"

#include <QCheckBox>
#include <QFile>
#include <QProgressBar>
#include <QPushButton>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace {

const QString WrongFormat = QStringLiteral("文件格式不正确！");

QList<QWidget*> loadedControls(const MainWindow& form) // enabled by a load
{
    return {form.forwardButton, form.saveCopyButton, form.zoomOutButton, form.leapForwardButton,
            form.hsvSwitch,     form.hpvSwitch,      form.tsvSwitch,     form.tpvSwitch};
}
QList<QWidget*> viewControls(const MainWindow& form) // left disabled by a load
{
    return {form.backButton, form.zoomInButton, form.leapBackButton};
}

} // namespace

class LoaderTest : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;

    // Writes a .csv file into the temporary folder and returns its path without extension.
    QString recording(const QString& name, const QByteArray& text)
    {
        writeFile(m_dir.filePath(name + QStringLiteral(".csv")), text);
        return m_dir.filePath(name);
    }
    void load(MainWindow& form, const QString& dz)
    {
        form.state.workbookPath = dz;
        form.loader().loadRecords();
    }

private slots:
    void header_data()
    {
        QTest::addColumn<QByteArray>("a1");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("HMI") << QByteArray("MCGS_Time") << true;
        QTest::newRow("controller") << QByteArray("VEXO  TIME") << true;
        QTest::newRow("quoted") << QByteArray("\"VEXO  TIME\"") << true;
        QTest::newRow("one space") << QByteArray("VEXO TIME") << false;
        QTest::newRow("lower case") << QByteArray("vexo  time") << false;
        QTest::newRow("upper case") << QByteArray("MCGS_TIME") << false;
        QTest::newRow("leading space") << QByteArray(" MCGS_Time") << false;
        QTest::newRow("trailing space") << QByteArray("MCGS_Time ") << false;
        QTest::newRow("empty A1") << QByteArray("") << false;
    }
    void header()
    {
        QFETCH(QByteArray, a1);
        QFETCH(bool, accepted);
        ScriptedUser user;
        MainWindow form;
        load(form, recording(QStringLiteral("h"), a1 + ",HSV\r\n2022-7-7 2:12:16,0,1.5,2.5,3.5,4.5\r\n"));
        QCOMPARE(user.messages, accepted ? QStringList() : QStringList{WrongFormat});
        QCOMPARE(form.state.ColA[0], accepted ? QStringLiteral("2022-7-7 2:12:16") : QString());
        QCOMPARE(form.state.CountA, accepted ? 1 : 0);
        QCOMPARE(form.hsvSwitch->isEnabled(), accepted);
        QVERIFY(form.loadingLabel->isHidden());
        QCOMPARE(form.state.ViewStart, 0);
        QCOMPARE(form.state.XStep, 360);
        QVERIFY(form.state.axisReady);
    }

    // An empty cell is a gap in its column: every column runs to the recording's last row, and
    // the values below the gap are read. B and G are never read.
    void emptyCellsAreGaps()
    {
        ScriptedUser user;
        MainWindow form;
        load(form, QStringLiteral(LUMARO_TEST_DATA "/import/columns"));
        QVERIFY(user.messages.isEmpty());
        const ChartState& s = form.state;
        QCOMPARE((QList<int>{s.CountA, s.CountC, s.CountD, s.CountE, s.CountF}), QList<int>(5, 12));
        QCOMPARE(s.ColA[0], u"2022-7-7 2:12:16");
        QCOMPARE(s.ColA[11], u"2022-7-7 2:12:27");
        QCOMPARE(s.ColC[7], u"17.5");
        QVERIFY(s.ColC[8].isEmpty());
        QCOMPARE(s.ColC[9], u"19.5");
        QCOMPARE(s.ColD[11], u"31.5");
        QVERIFY(s.ColE[3].isEmpty());
        QCOMPARE(s.ColE[4], u"34.5");
        QCOMPARE(s.ColF[0], u"40.5");
        QVERIFY(s.ColF[12].isEmpty());
        QCOMPARE(form.records().headerName(2), u"HSV");
        QCOMPARE(form.records().headerName(6), u"G");
        QVERIFY(form.records().headerName(7).isEmpty());
        // HSV's line breaks at the gap and goes on after it.
        const auto& hsv = form.chart().surface().curves().at(0);
        QCOMPARE(int(hsv.points.size()), 11);
        QCOMPARE(hsv.breaks, std::vector<int>{8});
        for (QWidget* control : loadedControls(form))
            QVERIFY2(control->isEnabled(), qPrintable(control->objectName()));
        for (QWidget* control : viewControls(form))
            QVERIFY2(!control->isEnabled(), qPrintable(control->objectName()));
        QVERIFY(form.loadingLabel->isHidden());
    }

    // A later, shorter file empties the entries after its end: nothing of the longer file
    // before is read.
    void shorterAfterLonger_data()
    {
        QTest::addColumn<int>("rows");
        QTest::newRow("five rows") << 5;
        QTest::newRow("header only") << 0;
    }
    void shorterAfterLonger()
    {
        QFETCH(int, rows);
        ScriptedUser user;
        MainWindow form;
        load(form, recording(QStringLiteral("long"), recordingText(20)));
        const QString oldC = form.state.ColC[rows + 1].toString();
        load(form, recording(QStringLiteral("short"), recordingText(rows)));
        QVERIFY(user.messages.isEmpty());
        const ChartState& s = form.state;
        QCOMPARE((QList<int>{s.CountA, s.CountC, s.CountD, s.CountE, s.CountF}), QList<int>(5, rows));
        QVERIFY(s.ColA[rows].isEmpty());
        QVERIFY(s.ColF[rows].isEmpty());
        QVERIFY(!oldC.isEmpty());
        for (int index : {rows + 1, 19})
            for (const RecordColumn* column : {&s.ColA, &s.ColC, &s.ColD, &s.ColE, &s.ColF})
                QVERIFY(column->operator[](index).isEmpty() && std::isnan(column->number(index)));
        QVERIFY(form.forwardButton->isEnabled());
    }

    // The time labels are written while column A is read and left alone by the drawing
    // pass: the new time stamps below CountA; at CountA and beyond blank, never the time
    // stamps of the longer file before.
    void timeLabelsAfterLoad()
    {
        ScriptedUser user;
        MainWindow form;
        form.state.XStep = 360;
        form.chart().computeLabelStride();
        const int stride = form.state.LabelStride;
        const int longRows = 5 * stride + 10, shortRows = stride > 0 ? 2 * stride : 3;
        load(form, recording(QStringLiteral("long"), recordingText(longRows)));
        QByteArray later = recordingText(shortRows);
        later.replace("2022-7-", "2023-1-");
        load(form, recording(QStringLiteral("short"), later));
        QCOMPARE(form.state.LabelStride, stride);
        const TextLabel* labels[] = {form.timeLabels[0], form.timeLabels[1], form.timeLabels[2], form.timeLabels[3],
                                     form.timeLabels[4]};
        for (int k = 0; k < 5; ++k) {
            const int index = k * stride;
            QString expected;
            if (index < shortRows)
                expected = recordingTime(index).replace(QStringLiteral("2022-7-"), QStringLiteral("2023-1-"));
            QCOMPARE(labels[k]->text(), expected);
        }
    }

    // A time stamp that reads as markup is shown as written: as markup, the label would load
    // the picture it names (or block for good on a pipe).
    void markupInTimeStampsShownAsWritten()
    {
        const QString picture = m_dir.filePath(QStringLiteral("red.png"));
        QImage red(48, 48, QImage::Format_RGB32);
        red.fill(Qt::red);
        QVERIFY(red.save(picture));
        const QString stamp = QStringLiteral("<img src=%1><b>1</b>").arg(picture);
        QByteArray text = "MCGS_Time,,HSV,HPV,TSV,TPV\r\n";
        for (int row = 0; row < 100; ++row)
            text += stamp.toUtf8() + ",,1,2,3,4\r\n";
        ScriptedUser user;
        MainWindow form;
        load(form, recording(QStringLiteral("markup"), text));
        for (TextLabel* label :
             {form.timeLabels[0], form.timeLabels[1], form.timeLabels[2], form.timeLabels[3], form.timeLabels[4]}) {
            QCOMPARE(label->text(), stamp);
            const QImage shown = label->grab().toImage();
            for (int y = 0; y < shown.height(); ++y)
                for (int x = 0; x < shown.width(); ++x)
                    QVERIFY(shown.pixelColor(x, y) != QColor(Qt::red));
        }
    }

    // A rejected file after a good one empties the store and the chart, also when the window
    // is uncovered while the message stands. A real message box runs an event loop: repaints
    // that arrive then (the open dialog has just gone from over the window) must not bring
    // back the chart of the file before.
    void rejectedAfterGood_data()
    {
        QTest::addColumn<bool>("armedBefore"); // a repaint was asked for before the load
        QTest::addColumn<int>("messageLoopMs"); // how long the message box runs its event loop
        QTest::newRow("uncovered while the message stands") << false << 0;
        QTest::newRow("repaints arrive meanwhile") << true << 200; // four ticks of repaintTimer
    }
    void rejectedAfterGood()
    {
        QFETCH(bool, armedBefore);
        QFETCH(int, messageLoopMs);
        ScriptedUser user;
        MainWindow form;
        load(form, recording(QStringLiteral("good"), recordingText(30)));
        QVERIFY(form.state.chartShown);
        if (armedBefore)
            form.chart().windowExposed();
        user.whileMessageStands([&] {
            form.chart().windowExposed();
            if (messageLoopMs)
                QTest::qWait(messageLoopMs);
        });
        load(form, recording(QStringLiteral("bad"), "TIME,HSV\r\n1,2\r\n"));
        QVERIFY(!form.repaintTimer->isActive());
        QCOMPARE(user.messages, QStringList{WrongFormat});
        const ChartState& s = form.state;
        QVERIFY(!s.chartShown);
        QCOMPARE((QList<int>{s.CountA, s.CountC, s.CountD, s.CountE, s.CountF}), QList<int>(5, 30));
        for (const RecordColumn* column : {&s.ColA, &s.ColC, &s.ColD, &s.ColE, &s.ColF})
            for (int i : {0, 1, 29, 30})
                QVERIFY((*column)[i].isEmpty());
        for (QWidget* control : loadedControls(form) + viewControls(form))
            QVERIFY2(!control->isEnabled(), qPrintable(control->objectName()));
        QVERIFY(form.openButton->isEnabled());
        QVERIFY(form.loadingLabel->isHidden());
        QVERIFY(form.chart().surface().isEmpty());
        QTest::qWait(100); // for a pass that must not come: nothing is armed to wait for
        QVERIFY(form.chart().surface().isEmpty());
    }

    // More records than the store holds: the first 99,999 are drawn at once from the store,
    // the rest read apart, with a progress bar, and then reachable; nothing to tell.
    void recordLimit()
    {
        ScriptedUser user;
        MainWindow form;
        load(form, recording(QStringLiteral("huge"), recordingText(100500)));
        QVERIFY(user.messages.isEmpty());
        const ChartState& s = form.state;
        QCOMPARE((QList<int>{s.CountA, s.CountC, s.CountD, s.CountE, s.CountF}), QList<int>(5, 99999));
        QCOMPARE(s.ColA[99998], recordingTime(99998));
        QVERIFY(s.ColA[99999].isEmpty());
        QVERIFY(!s.ColF[99998].isEmpty());
        QVERIFY(s.ColF[99999].isEmpty());
        QVERIFY(form.loader().readingWholeRecording());
        QVERIFY(!form.findChild<QProgressBar*>()->isHidden());
        form.loader().waitForWholeRecording();
        QVERIFY(form.findChild<QProgressBar*>()->isHidden());
        QVERIFY(user.messages.isEmpty());
        const RecordSource& records = form.records();
        QCOMPARE(records.recordCount(), 100500);
        QCOMPARE(records.text(RecordSource::TimeColumn, 99999).toString(), recordingTime(99999));
        QCOMPARE(records.text(RecordSource::TimeColumn, 100499).toString(), recordingTime(100499));
        // TPV of row 100,499: 650 + 100,499 mod 97 tenths.
        QCOMPARE(records.text(5, 100499).toString(), QStringLiteral("65.7"));
        QCOMPARE(records.number(5, 100499), 65.7);
        QVERIFY(records.text(RecordSource::TimeColumn, 100500).isEmpty());
        QVERIFY(form.tpvSwitch->isEnabled());
        QVERIFY(form.loadingLabel->isHidden());

        // Exactly 99,999 records fit and need no word.
        user.messages.clear();
        load(form, recording(QStringLiteral("full"), recordingText(99999)));
        QVERIFY(user.messages.isEmpty());
        QCOMPARE(form.state.CountA, 99999);
    }

    // A fully blank row ends every column, as it always has; when rows with text follow it,
    // the user is told once which line of the file it is.
    void blankRow_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<int>("countA");
        QTest::addColumn<QStringList>("messages");
        const QByteArray header = "MCGS_Time,MS,HSV,HPV,TSV,TPV\r\n";
        const QByteArray row = "t,0,1,2,3,4\r\n";
        const auto notice = [](int line) {
            return QStringList{QStringLiteral("第%1行为空行，之后的记录未显示。").arg(line)};
        };
        QTest::newRow("right after the header") << header + "\r\n" + row + row << 0 << notice(2);
        QTest::newRow("in the middle") << header + row + row + row + "\r\n" + row << 3 << notice(5);
        QTest::newRow("separators only") << header + row + ",,,,,\r\n" + row << 1 << notice(3);
        QTest::newRow("two blank rows: the first is named")
            << header + row + "\r\n" + row + "\r\n" + row << 1 << notice(3);
        QTest::newRow("a cell of three lines before it")
            << header + "\"t\r\n1\r\n2\",0,1,2,3,4\r\n\r\n" + row << 1 << notice(5);
        QTest::newRow("blank lines at the end") << header + row + row + "\r\n\r\n" << 2 << QStringList();
        // More blank rows than the first read takes: the rest of the file tells.
        QTest::newRow("200,000 blank rows, then a row")
            << header + row + QByteArray("\r\n").repeated(200000) + row << 1 << notice(3);
        QTest::newRow("1,000,000 rows of separators, then a row")
            << header + row + row + QByteArray(",,,,,\r\n").repeated(1000000) + row << 2 << notice(4);
        QTest::newRow("200,000 blank rows at the end")
            << header + row + QByteArray("\r\n").repeated(200000) << 1 << QStringList();
        QTest::newRow("a gap in one column") << header + row + "t,0,,2,3,4\r\n" + row << 3 << QStringList();
        QTest::newRow("only column B in a row: a gap") << header + row + ",5\r\n" + row << 3 << QStringList();
    }
    void blankRow()
    {
        QFETCH(QByteArray, text);
        QFETCH(int, countA);
        QFETCH(QStringList, messages);
        ScriptedUser user;
        MainWindow form;
        load(form, recording(QStringLiteral("blank"), text));
        form.loader().waitForWholeRecording();
        QCOMPARE(user.messages, messages);
        QCOMPARE(form.state.CountA, countA);
        QCOMPARE(form.records().recordCount(), countA);
        QCOMPARE(form.state.CountF, countA);
        QVERIFY(form.hsvSwitch->isEnabled());
        QVERIFY(form.loadingLabel->isHidden());
    }

    // UTF-16 with a byte-order mark, as Windows tools write "Unicode text", in both byte orders.
    void utf16_data()
    {
        QTest::addColumn<QString>("encoding");
        QTest::newRow("LE") << "UTF-16LE";
        QTest::newRow("BE") << "UTF-16BE";
    }
    void utf16()
    {
        QFETCH(QString, encoding);
        QString text = QString::fromLatin1(recordingText(300))
                           .replace(QStringLiteral("2022-7-"), QStringLiteral("二〇二二年七月"));
        QStringEncoder encoder(qPrintable(encoding), QStringEncoder::Flag::WriteBom);
        ScriptedUser user;
        MainWindow form;
        load(form, recording(QStringLiteral("unicode"), encoder.encode(text)));
        QVERIFY(user.messages.isEmpty());
        QCOMPARE(form.state.CountA, 300);
        QCOMPARE(form.state.ColA[299],
                 recordingTime(299).replace(QStringLiteral("2022-7-"), QStringLiteral("二〇二二年七月")));
        QCOMPARE(form.state.ColF[299], u"65.8");
    }

    // A line of hundreds of megabytes is never held: the records before it show at once, and
    // it ends the records, with a message naming it.
    void longLine()
    {
        QByteArray text = recordingText(10);
        text += "2022-7-7 3:00:00,0," + QByteArray(70 << 20, '7');
        ScriptedUser user;
        MainWindow form;
        load(form, recording(QStringLiteral("longline"), text + ",1,1,1\r\n" + recordingText(5).mid(40)));
        QVERIFY(user.messages.isEmpty());
        QCOMPARE(form.state.CountA, 10);
        QCOMPARE(form.state.ColA[9], recordingTime(9));
        form.loader().waitForWholeRecording();
        QCOMPARE(user.messages, QStringList{QStringLiteral("第12行过长，之后的记录未显示。")});
        QCOMPARE(form.records().recordCount(), 10);
    }

    // A GB18030 export of several gigabytes: only the rows the store can hold are read, so it
    // loads like a small one, with the notice that only the first 99,999 records are shown.
    void hugeGb18030File()
    {
        QString text = QString::fromLatin1(recordingText(100500, "MCGS_Time,毫秒,高温,高压,温度,压力"));
        text.replace(QStringLiteral("2022-7-"), QStringLiteral("2022年7月"));
        QStringEncoder encoder("GB18030");
        const QString dz = recording(QStringLiteral("huge"), encoder.encode(text));
        QFile file(dz + QStringLiteral(".csv"));
        QVERIFY(file.resize(qint64(3) << 30)); // the rest a hole, never read
        ScriptedUser user;
        MainWindow form;
        load(form, dz);
        QVERIFY(user.messages.isEmpty());
        QCOMPARE(form.state.CountA, 99999);
        QCOMPARE(form.state.ColA[99998],
                 recordingTime(99998).replace(QStringLiteral("2022-7-"), QStringLiteral("2022年7月")));
        QCOMPARE(form.state.CountF, 99999);
        // The rest of the text is read apart; the gigabytes of zeros after it are one row
        // without an end, which ends the records instead of being held whole.
        form.loader().waitForWholeRecording();
        QCOMPARE(user.messages, QStringList{QStringLiteral("第100502行过长，之后的记录未显示。")});
        QCOMPARE(form.records().recordCount(), 100500);
        QCOMPARE(form.records().text(RecordSource::TimeColumn, 100499).toString(),
                 recordingTime(100499).replace(QStringLiteral("2022-7-"), QStringLiteral("2022年7月")));
    }

    // A file that cannot be read stops the load before the store changes; the open command
    // reports it.
    void unreadableFileLeavesTheStore()
    {
        ScriptedUser user;
        MainWindow form;
        load(form, recording(QStringLiteral("good"), recordingText(3)));
        form.state.workbookPath = m_dir.filePath(QStringLiteral("gone"));
        QVERIFY_THROWS_EXCEPTION(FileError, form.loader().loadRecords());
        QCOMPARE(form.state.CountA, 3);
        QCOMPARE(form.state.ColA[2], recordingTime(2));
    }

    // The staging copy goes at the end of a load; a missing one is no failure, and the file
    // the user opened is never deleted.
    void stagingCopyDeleted_data()
    {
        QTest::addColumn<bool>("copyExists");
        QTest::addColumn<bool>("copyIsOpenedFile");
        QTest::newRow("copy present") << true << false;
        QTest::newRow("copy missing") << false << false;
        QTest::newRow("the opened file itself") << true << true;
    }
    void stagingCopyDeleted()
    {
        QFETCH(bool, copyExists);
        QFETCH(bool, copyIsOpenedFile);
        QTemporaryDir stage;
        const QString copy = stage.filePath(QStringLiteral("TTT.csv"));
        if (copyExists)
            writeFile(copy, recordingText(2));
        ScriptedUser user;
        MainWindow form;
        form.state.StageRoot = stage.path() + QLatin1Char('/');
        form.state.OpenedFile = copyIsOpenedFile ? copy : m_dir.filePath(QStringLiteral("r.csv"));
        load(form, recording(QStringLiteral("r"), recordingText(2)));
        QVERIFY(user.messages.isEmpty());
        QVERIFY(form.state.StageRoot.isEmpty());
        QCOMPARE(QFile::exists(copy), copyIsOpenedFile);
        QVERIFY(QFile::exists(m_dir.filePath(QStringLiteral("r.csv"))));
        QVERIFY(form.forwardButton->isEnabled());
    }
};

LUMARO_TEST_MAIN(LoaderTest)
#include "tst_loader.moc"
