#include "export/chartpicture.h"
#include "export/recordingchart.h"
#include "recordingwriter.h"
#include "scripteduser.h"
#include "testsupport.h"

#include "app/mainwindow.h"
#include "chart/navigation.h"
#include "export/chartexports.h"
#include "import/recordingloader.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QTemporaryDir>
#include <cmath>
#include <optional>

namespace {

// A recording whose channels move differently: a slow wave, a sawtooth, noise and a level
// with a one-record spike, with one empty cell (a gap) in the second channel.
QByteArray variedRecording(int rows, const QByteArray& header = "MCGS_Time,MCGS_TimeMS,HSV,HPV,TSV,TPV")
{
    QByteArray text = header + "\r\n";
    text.reserve(text.size() + qsizetype(rows) * 52);
    for (int i = 0; i < rows; ++i) {
        text += recordingTime(i).toLatin1() + ',' + QByteArray::number(i % 1000) + ',';
        text += QByteArray::number(60 + 30 * std::sin(i / 900.0), 'f', 1) + ',';
        text += i == rows / 3 ? QByteArray() : QByteArray::number(40 + (i % 97) / 10.0, 'f', 1);
        text += ',' + QByteArray::number(90 + ((i * 7919) % 41) / 4.0, 'f', 2) + ',';
        text += (i == rows / 2 ? "185.5" : "120") + QByteArray("\r\n");
    }
    return text;
}

// The rows of a recording's text, without its header row.
QByteArray rowsOf(const QByteArray& recording)
{
    return recording.mid(recording.indexOf('\n') + 1);
}

struct Request {
    QStringList columns;
    RangeTexts range;
    TickedCurves ticked{true, true, true, true};
    std::optional<std::pair<int, int>> records; // record numbers from 1; none for the whole
};

} // namespace

Q_DECLARE_METATYPE(Request)

namespace {

QImage pictureImage(const ChartPicture& picture)
{
    QImage image(chartPictureSize(), QImage::Format_RGB32);
    renderChartPicture(image, picture);
    return image;
}

// The picture as the window shows the request: the file opened, every record read, the
// range typed, the switches set and the records shown as "Home" or a selected span shows them.
QImage windowPicture(const QString& path, const Request& request, QStringList& messages)
{
    ScriptedUser user;
    MainWindow form;
    form.loader().setCurveColumnNames(request.columns);
    form.loader().openRecording(path);
    form.loader().waitForWholeRecording();
    form.rangeBottomBox->setText(request.range.low);
    form.rangeTopBox->setText(request.range.high);
    for (std::size_t slot = 0; slot < 4; ++slot)
        form.curveSwitches()[slot]->setChecked(request.ticked[slot]);
    const std::int32_t count = form.records().recordCount();
    if (request.records)
        form.navigation().showRecords(request.records->first - 1, std::min(request.records->second, count) - 1);
    else
        form.navigation().showWholeRecording();
    messages = user.messages;
    return pictureImage(form.exports().chartPicture());
}

} // namespace

// The picture from the command line is drawn without a window: it must be the picture the
// window gives for the same file and view, pixel for pixel, and say what the window says.
class RecordingChartTest : public QObject {
    Q_OBJECT
private slots:
    void sameAsTheWindow_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QString>("name");
        QTest::addColumn<Request>("request");
        const QByteArray usual = variedRecording(5000);
        const QByteArray longer = variedRecording(150'000);
        QTest::newRow("whole, every curve") << usual << "run.csv" << Request{};
        QTest::newRow("a span, two curves, a range")
            << usual << "run.csv" << Request{{}, {"0", "100"}, {true, false, false, true}, {{1200, 1900}}};
        QTest::newRow("one record") << usual << "run.csv" << Request{{}, {}, {true, true, true, true}, {{2500, 2500}}};
        QTest::newRow("span past the end")
            << usual << "run.csv" << Request{{}, {}, {true, true, true, true}, {{4990, 9000}}};
        QTest::newRow("longer than the store, whole") << longer << "long.csv" << Request{};
        QTest::newRow("longer than the store, a span past it")
            << longer << "long.csv" << Request{{}, {"20", "200"}, {false, true, true, true}, {{120'000, 121'500}}};
        QTest::newRow("columns by name") << usual << "run.csv"
                                         << Request{{"TPV", "TSV", "HPV", "HSV"}, {}, {true, true, true, true}, {}};
        QTest::newRow("controller's file")
            << variedRecording(3000, "VEXO  TIME,MS,HSV,HPV,TSV,TPV") << "run.vexo" << Request{};
        QTest::newRow("capitals") << usual << "RUN.CSV" << Request{};
        QTest::newRow("known by its first cell") << usual << "run" << Request{};
        QTest::newRow("a blank row ends the records")
            << usual + ",,,,,\r\n" + rowsOf(variedRecording(10)) << "blank.csv" << Request{};
    }
    void sameAsTheWindow()
    {
        QFETCH(QByteArray, text);
        QFETCH(QString, name);
        QFETCH(Request, request);
        QTemporaryDir dir;
        const QString path = dir.filePath(name);
        writeFile(path, text);

        QStringList windowMessages;
        const QImage expected = windowPicture(path, request, windowMessages);

        QStringList messages;
        RecordingChart chart([&](const QString& text) { messages << text; });
        QVERIFY(chart.load(path, request.columns));
        const std::int32_t count = chart.records().recordCount();
        if (request.records)
            chart.show(request.records->first - 1, std::min(request.records->second, count) - 1, request.range,
                       request.ticked);
        else
            chart.show(0, count - 1, request.range, request.ticked);
        QCOMPARE(messages, windowMessages);
        QVERIFY(pictureImage(chart.picture()) == expected);
    }

    // A file the window refuses draws nothing and says what the window says. Both know a
    // file from the command line by its first cell where its name tells nothing.
    void refusedAsTheWindowRefuses_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QString>("name");
        QTest::newRow("no recording's name or header") << QByteArray("notes\r\n") << "notes.txt";
        QTest::newRow("no recording's header") << QByteArray("Time,a,b\r\n1,2,3\r\n") << "other.csv";
        QTest::newRow("missing") << QByteArray() << "";
    }
    void refusedAsTheWindowRefuses()
    {
        QFETCH(QByteArray, text);
        QFETCH(QString, name);
        QTemporaryDir dir;
        const QString path = name.isEmpty() ? dir.filePath(QStringLiteral("gone.csv")) : dir.filePath(name);
        if (!name.isEmpty())
            writeFile(path, text);
        ScriptedUser user;
        MainWindow form;
        form.loader().openRecording(path);
        QVERIFY(!form.state.chartShown);

        QStringList messages;
        RecordingChart chart([&](const QString& text) { messages << text; });
        QVERIFY(!chart.load(path, {}));
        QCOMPARE(messages, user.messages);
    }
};

QTEST_MAIN(RecordingChartTest)
#include "tst_recordingchart.moc"
