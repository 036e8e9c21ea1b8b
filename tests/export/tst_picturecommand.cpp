#include "chartrows.h"
#include "recordingwriter.h"
#include "testsupport.h"

#include <QDir>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

namespace {

struct Run {
    int exitCode = -1;
    QString errors;
};

// The real program with no display at all.
Run lumaro(const QStringList& arguments)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environment.remove(QString::fromLatin1(name));
    QProcess program;
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral(LUMARO_BINARY_DIR "/lumaro"), arguments);
    Run run;
    if (!program.waitForFinished(60000) || program.exitStatus() != QProcess::NormalExit)
        return run;
    run.exitCode = program.exitCode();
    run.errors = QString::fromLocal8Bit(program.readAllStandardError());
    return run;
}

// Renders a vector picture to PNG with the named tool; an empty image where it failed.
QImage renderedBack(const QString& tool, const QStringList& arguments, const QString& png)
{
    QProcess render;
    render.start(QStandardPaths::findExecutable(tool), arguments);
    if (!render.waitForFinished(30000) || render.exitCode() != 0)
        return {};
    return QImage(png);
}

} // namespace

// "lumaro --picture OUT FILE" run as a script runs it: without a display.
class PictureCommandTest : public QObject {
    Q_OBJECT
private slots:
    // Each format is written; the images show the curves at their rows, the vector formats
    // once a renderer has drawn them back.
    void writesEachFormat_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("magic");
        QTest::newRow("png") << "chart.png" << QByteArray("\x89PNG");
        QTest::newRow("bmp") << "chart.bmp" << QByteArray("BM");
        QTest::newRow("jpg") << "chart.JPG" << QByteArray("\xFF\xD8\xFF");
        QTest::newRow("svg") << "chart.svg" << QByteArray("<?xml");
        QTest::newRow("pdf") << "chart.pdf" << QByteArray("%PDF");
    }
    void writesEachFormat()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, magic);
        QTemporaryDir dir;
        const QString recording = dir.filePath(QStringLiteral("level.csv"));
        writeFile(recording, levelRecording(500));
        const QString out = dir.filePath(name);
        const Run run = lumaro({QStringLiteral("--picture"), out, recording});
        QVERIFY2(run.exitCode == 0, qPrintable(run.errors));
        QFile file(out);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(file.read(magic.size()) == magic);

        QImage picture;
        const QString png = dir.filePath(QStringLiteral("back.png"));
        if (name.endsWith(QLatin1String(".svg"))) {
            if (QStandardPaths::findExecutable(QStringLiteral("rsvg-convert")).isEmpty())
                QSKIP("rsvg-convert (librsvg2-bin) is not installed");
            picture = renderedBack(QStringLiteral("rsvg-convert"), {QStringLiteral("-o"), png, out}, png);
        } else if (name.endsWith(QLatin1String(".pdf"))) {
            if (QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty())
                QSKIP("pdftoppm (poppler-utils) is not installed");
            picture = renderedBack(QStringLiteral("pdftoppm"),
                                   {QStringLiteral("-r"), QStringLiteral("96"), QStringLiteral("-png"),
                                    QStringLiteral("-singlefile"), out, dir.filePath(QStringLiteral("back"))},
                                   png);
        } else {
            picture = QImage(out);
        }
        QVERIFY(!picture.isNull());
        QVERIFY(qAbs(picture.width() - 1369) <= 1 && qAbs(picture.height() - 727) <= 1);
        if (magic.startsWith("\xFF"))
            return; // JPEG smears a thin line's colour over its neighbours: the rows are read elsewhere
        const int tolerance = 40;
        for (std::size_t slot = 0; slot < CurveSlots.size(); ++slot)
            QVERIFY2(curveStandsAt(picture, 700, QColor::fromRgb(CurveSlots[slot].colour), LevelRowsAt96Dpi[slot], 3,
                                   AreaTop, AreaBottom, tolerance),
                     CurveSlots[slot].name);
    }

    // The options: the range moves the rows, the curves not named are left out, the size
    // scales the picture, the records choose the view.
    void options()
    {
        QTemporaryDir dir;
        const QString recording = dir.filePath(QStringLiteral("level.csv"));
        writeFile(recording, levelRecording(500));
        const QString out = dir.filePath(QStringLiteral("chart.png"));
        const Run run = lumaro({QStringLiteral("--picture"), out, QStringLiteral("--range"), QStringLiteral("0:130"),
                                QStringLiteral("--curves"), QStringLiteral("hsv,TPV"), QStringLiteral("--size"),
                                QStringLiteral("2738x1454"), QStringLiteral("--records"), QStringLiteral("100:200"),
                                recording});
        QVERIFY2(run.exitCode == 0, qPrintable(run.errors));
        const QImage picture(out);
        QCOMPARE(picture.size(), QSize(2738, 1454));
        // Over 0 .. 130 HSV (70) stands at (130 - 70) / 130 * 9360 twips = 288 pixels at 96
        // DPI, twice that here; TPV (150) lies above the range, beyond the top edge.
        const int top = 2 * AreaTop, bottom = 2 * AreaBottom;
        QVERIFY(curveStandsAt(picture, 1400, QColor::fromRgb(CurveSlots[0].colour), 576, 4, top, bottom));
        QVERIFY(rowsOfColour(picture, 1400, QColor::fromRgb(CurveSlots[1].colour), 40, top, bottom).isEmpty());
        QVERIFY(rowsOfColour(picture, 1400, QColor::fromRgb(CurveSlots[2].colour), 40, top, bottom).isEmpty());
    }

    // --columns with --picture: HSV (blue) fed from the TPV column stands at TPV's row, and
    // the other way round.
    void columnsFeedTheCurves()
    {
        QTemporaryDir dir;
        const QString recording = dir.filePath(QStringLiteral("level.csv"));
        writeFile(recording, levelRecording(500));
        const QString out = dir.filePath(QStringLiteral("chart.png"));
        const Run run = lumaro({QStringLiteral("--picture"), out, QStringLiteral("--columns"),
                                QStringLiteral("TPV,D,e,HSV"), recording});
        QVERIFY2(run.exitCode == 0, qPrintable(run.errors));
        const QImage picture(out);
        QVERIFY(curveStandsAt(picture, 700, QColor::fromRgb(CurveSlots[0].colour), LevelRowsAt96Dpi[3], 3, AreaTop,
                              AreaBottom));
        QVERIFY(curveStandsAt(picture, 700, QColor::fromRgb(CurveSlots[3].colour), LevelRowsAt96Dpi[0], 3, AreaTop,
                              AreaBottom));
    }

    // A blank row that ends the records far before the rows after it is told of on standard
    // error, as the window tells it; the picture is written.
    void blankRowNotice()
    {
        QTemporaryDir dir;
        const QString recording = dir.filePath(QStringLiteral("level.csv"));
        const QByteArray rows = levelRecording(500);
        writeFile(recording, rows + QByteArray("\r\n").repeated(200000) + rows.mid(rows.indexOf('\n') + 1));
        const QString out = dir.filePath(QStringLiteral("chart.png"));
        const Run run = lumaro({QStringLiteral("--picture"), out, recording});
        QVERIFY2(run.exitCode == 0, qPrintable(run.errors));
        QVERIFY2(run.errors.contains(QStringLiteral("第502行为空行")), qPrintable(run.errors));
        QVERIFY(QFile::exists(out));
    }

    // A file that cannot be read or is no recording: its message, status 1, nothing written
    // and an older file of the name kept. Bad arguments: status 2, nothing written.
    void failuresWriteNothing_data()
    {
        QTest::addColumn<QStringList>("arguments"); // OUT and FILE are added
        QTest::addColumn<QByteArray>("content");    // the file's bytes; empty for no file
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("message");
        QTest::newRow("no such file") << QStringList() << QByteArray() << 1 << "文件读取失败";
        QTest::newRow("no recording") << QStringList() << QByteArray("a,b,c\r\n1,2,3\r\n") << 1 << "文件格式不正确";
        QTest::newRow("unknown suffix") << QStringList{"--picture-name", "chart.gif"} << levelRecording(5) << 2
                                        << ".png, .bmp, .jpg, .svg or .pdf";
        QTest::newRow("bad range") << QStringList{"--range", "-600:200"} << levelRecording(5) << 2 << "--range";
        QTest::newRow("bad curve name") << QStringList{"--curves", "HSV,XYZ"} << levelRecording(5) << 2 << "--curves";
        QTest::newRow("bad size") << QStringList{"--size", "0x100"} << levelRecording(5) << 2 << "--size";
        QTest::newRow("records backwards") << QStringList{"--records", "9:3"} << levelRecording(5) << 2 << "--records";
        QTest::newRow("records past the end") << QStringList{"--records", "9:12"} << levelRecording(5) << 2
                                              << "has 5 records";
    }
    void failuresWriteNothing()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QByteArray, content);
        QFETCH(int, exitCode);
        QFETCH(QString, message);
        QTemporaryDir dir;
        const QString recording = dir.filePath(QStringLiteral("rec.csv"));
        if (!content.isEmpty())
            writeFile(recording, content);
        QString name = QStringLiteral("chart.png");
        if (arguments.size() == 2 && arguments.first() == QLatin1String("--picture-name")) {
            name = arguments.last();
            arguments.clear();
        }
        const QString out = dir.filePath(name);
        writeFile(out, "an older picture");
        const Run run = lumaro(arguments + QStringList{QStringLiteral("--picture"), out, recording});
        QCOMPARE(run.exitCode, exitCode);
        QVERIFY2(run.errors.contains(message), qPrintable(run.errors));
        QFile older(out);
        QVERIFY(older.open(QIODevice::ReadOnly));
        QCOMPARE(older.readAll(), QByteArray("an older picture"));
        QStringList expected{name};
        if (!content.isEmpty())
            expected << QStringLiteral("rec.csv");
        expected.sort();
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files, QDir::Name), expected);
    }
};

LUMARO_TEST_MAIN(PictureCommandTest)
#include "tst_picturecommand.moc"
