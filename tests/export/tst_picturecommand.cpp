#include "chartrows.h"
#include "export/chartpicture.h"
#include "export/recordingchart.h"
#include "recordingwriter.h"
#include "testsupport.h"

#include "chart/layouttable.h"

#include <QDir>
#include <QFont>
#include <QFontInfo>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <cmath>

#include <sys/stat.h>
#include <sys/sysmacros.h>

namespace {

// The kind of what stands at path, the path itself (S_IFIFO, S_IFLNK, …); 0 for nothing.
mode_t kindAt(const QString& path)
{
    struct stat info{};
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_mode & S_IFMT : 0;
}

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

// A recording whose curves move as measured ones do: a slow wave, a sawtooth, noise over
// most of the range, and a level above the default range's top with a spike down into it
// every 1000 records, so that it leaves the picture's top edge and comes back.
QByteArray movingRecording(int rows)
{
    QByteArray text = "MCGS_Time,MCGS_TimeMS,HSV,HPV,TSV,TPV\r\n";
    for (int i = 0; i < rows; ++i) {
        text += recordingTime(i).toLatin1() + ",0,";
        text += QByteArray::number(60 + 50 * std::sin(i / 700.0), 'f', 1) + ',';
        text += QByteArray::number(-40 + (i % 89) * 2.5, 'f', 1) + ',';
        text += QByteArray::number(70 + ((i * 7919) % 241) * 0.5, 'f', 1) + ',';
        text += (i % 1000 == 500 ? "20" : "230") + QByteArray("\r\n");
    }
    return text;
}

} // namespace

// "lumaro --picture OUT FILE" run as a script runs it: without a display.
class PictureCommandTest : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    QString m_moving; // movingRecording's file

private slots:
    void initTestCase()
    {
        m_moving = m_dir.filePath(QStringLiteral("moving.csv"));
        writeFile(m_moving, movingRecording(60'000));
    }

    // At any size the picture is scaled evenly to fit and centred, and its curves are the
    // pixels that drawing each segment with the curve's pen (2 pixels of the picture written)
    // inks: QPainter::drawLine over the same picture without curves is the reference. They end
    // at the edges of the picture's area, so the margins of a taller or wider picture stay
    // blank where a curve runs above the range.
    void curvesAtAnySizeAsEverySegmentDrawn_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QStringList>("options");
        const QStringList whole;
        const QStringList span{QStringLiteral("--records"), QStringLiteral("1000:2500")};
        const QStringList narrowRange{QStringLiteral("--range"), QStringLiteral("0:150")};
        QTest::newRow("own size, whole (an overview)") << QSize(1369, 727) << whole;
        QTest::newRow("1000 x 531, whole") << QSize(1000, 531) << whole;
        QTest::newRow("1400 x 744, a span") << QSize(1400, 744) << span;
        QTest::newRow("1920 x 1080, whole, a narrower range") << QSize(1920, 1080) << narrowRange;
        QTest::newRow("tall and narrow, 300 x 1200") << QSize(300, 1200) << narrowRange;
        QTest::newRow("wide and short, 2600 x 240, a span") << QSize(2600, 240) << span;
    }
    void curvesAtAnySizeAsEverySegmentDrawn()
    {
        QFETCH(QSize, size);
        QFETCH(QStringList, options);
        const QString out = m_dir.filePath(QStringLiteral("sized.png"));
        const Run run =
            lumaro(options
                   + QStringList{QStringLiteral("--size"), QStringLiteral("%1x%2").arg(size.width()).arg(size.height()),
                                 QStringLiteral("--picture"), out, m_moving});
        QVERIFY2(run.exitCode == 0, qPrintable(run.errors));
        const QImage got = QImage(out).convertToFormat(QImage::Format_RGB32);
        QCOMPARE(got.size(), size);

        // The same view drawn here, without its curves.
        RecordingChart chart([](const QString&) {});
        QVERIFY(chart.load(m_moving, {}));
        RangeTexts range;
        const int rangeAt = int(options.indexOf(QStringLiteral("--range")));
        if (rangeAt >= 0)
            range = {options[rangeAt + 1].section(u':', 0, 0), options[rangeAt + 1].section(u':', 1, 1)};
        const bool spanned = options.contains(QStringLiteral("--records"));
        chart.show(spanned ? 999 : 0, spanned ? 2499 : chart.records().recordCount() - 1, range,
                   TickedCurves{true, true, true, true});
        ChartPicture bare = chart.picture();
        bare.curves = nullptr;
        QImage want(size, QImage::Format_RGB32);
        renderChartPicture(want, bare);

        // The picture's 1369 x 727 pixels scaled by s and centred; its area, the pixels whose
        // centres lie inside.
        const double s = std::min(size.width() / 1369.0, size.height() / 727.0);
        const QPointF shift((size.width() - 1369 * s) / 2, (size.height() - 727 * s) / 2);
        const QRect area(QPoint(qRound(shift.x()), qRound(shift.y())),
                         QPoint(qRound(shift.x() + 1369 * s) - 1, qRound(shift.y() + 727 * s) - 1));
        const double k = 96.0 / 1440.0; // the picture's pixels a twip
        QImage drawn = want.copy(area);
        {
            QPainter painter(&drawn);
            painter.translate(shift - QPointF(area.topLeft()));
            painter.scale(s, s);
            for (const ChartSurface::Curve& curve : chart.picture().curves->curves()) {
                painter.setPen(QPen(curve.colour, curve.penWidth / s));
                for (std::size_t i = 1; i < curve.points.size(); ++i)
                    if (std::find(curve.breaks.begin(), curve.breaks.end(), int(i)) == curve.breaks.end())
                        painter.drawLine(QLineF(QPointF(curve.points[i - 1]) * k, QPointF(curve.points[i]) * k));
            }
        }
        // The curve area, twips 960 .. 20395 across and 0 .. 9375 down, less a pixel at its
        // edges, where the labels beside it may blend.
        const QRect curveArea = QRectF(shift + QPointF(960, 0) * k * s, QSizeF(20395 - 960, 9375) * k * s)
                                    .toAlignedRect()
                                    .adjusted(2, 2, -2, -2)
            & area;
        const int differing = differingPixels(got.copy(curveArea), drawn.copy(curveArea.translated(-area.topLeft())));
        QVERIFY2(differing == 0, qPrintable(QStringLiteral("%1 pixels of the curves differ").arg(differing)));
        // Outside the picture's area nothing but the background.
        QImage gotMargins = got, wantMargins = want;
        for (QImage* image : {&gotMargins, &wantMargins}) {
            QPainter painter(image);
            painter.fillRect(area, Qt::black);
        }
        QCOMPARE(differingPixels(gotMargins, wantMargins), 0);
    }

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
        const Run run =
            lumaro({QStringLiteral("--picture"), out, QStringLiteral("--range"), QStringLiteral("0:130"),
                    QStringLiteral("--curves"), QStringLiteral("hsv,TPV"), QStringLiteral("--size"),
                    QStringLiteral("2738x1454"), QStringLiteral("--records"), QStringLiteral("100:200"), recording});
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

    // A recording named in capitals, as panels name their exports on FAT sticks, or with no
    // file kind in its name, is drawn by its first cell; a file of no recording is refused
    // whatever its name.
    void namedInAnyCaseOrKnownByContent_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("header"); // its first row; empty for no recording
        QTest::newRow("capitals") << "RUN.CSV" << QByteArray("MCGS_Time");
        QTest::newRow("capital VEXO") << "RUN.VEXO" << QByteArray("VEXO  TIME");
        QTest::newRow("mixed case") << "Run.Csv" << QByteArray("MCGS_Time");
        QTest::newRow("no file kind") << "run" << QByteArray("VEXO  TIME");
        QTest::newRow("no file kind, no recording") << "notes" << QByteArray();
    }
    void namedInAnyCaseOrKnownByContent()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, header);
        QTemporaryDir dir;
        const QString recording = dir.filePath(name);
        QByteArray text = levelRecording(500);
        text = (header.isEmpty() ? QByteArray("name") : header) + text.mid(text.indexOf(','));
        writeFile(recording, text);
        const QString out = dir.filePath(QStringLiteral("chart.png"));
        const Run run = lumaro({QStringLiteral("--picture"), out, recording});
        if (header.isEmpty()) {
            QCOMPARE(run.exitCode, 1);
            QVERIFY2(run.errors.contains(QStringLiteral("文件格式不正确")), qPrintable(run.errors));
            QVERIFY(!QFile::exists(out));
            return;
        }
        QVERIFY2(run.exitCode == 0, qPrintable(run.errors));
        const QImage picture(out);
        QVERIFY(curveStandsAt(picture, 700, QColor::fromRgb(CurveSlots[0].colour), LevelRowsAt96Dpi[0], 3, AreaTop,
                              AreaBottom));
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
        QTest::newRow("records past the end")
            << QStringList{"--records", "9:12"} << levelRecording(5) << 2 << "has 5 records";
        QTest::newRow("columns the file lacks")
            << QStringList{"--columns", "TPV,X1,E,F"} << levelRecording(5) << 2 << "文件中没有列“TPV,X1,E,F”";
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

    // The SVG names the face its labels are set in first, then the layout's faces and a
    // generic family: drawn back, the scale labels take the ink of the PNG's (a wider face
    // of the viewer's own takes twice as much, and "200" runs into "℃").
    void svgNamesThePicturesFace()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("rsvg-convert")).isEmpty())
            QSKIP("rsvg-convert (librsvg2-bin) is not installed");
        QTemporaryDir dir;
        const QString recording = dir.filePath(QStringLiteral("level.csv"));
        writeFile(recording, levelRecording(50));
        const QString png = dir.filePath(QStringLiteral("chart.png")), svg = dir.filePath(QStringLiteral("chart.svg"));
        for (const QString& out : {png, svg}) {
            const Run run = lumaro({QStringLiteral("--picture"), out, recording});
            QVERIFY2(run.exitCode == 0, qPrintable(run.errors));
        }

        // The face Qt sets the layout's faces in on this machine.
        QFont layoutFont;
        QStringList layoutFamilies;
        for (const char* family : layout::FontFamilies)
            layoutFamilies << QString::fromUtf8(family);
        layoutFont.setFamilies(layoutFamilies);
        const QString face = QFontInfo(layoutFont).family();
        QFile file(svg);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(file.readAll());
        const QRegularExpression attribute(QStringLiteral("font-family=\"([^\"]*)\""));
        QRegularExpressionMatchIterator named = attribute.globalMatch(text);
        int count = 0;
        for (; named.hasNext(); ++count) {
            const QString families = named.next().captured(1);
            QVERIFY2(families.startsWith(QStringLiteral("'%1', ").arg(face))
                         && families.endsWith(QLatin1String(", serif")),
                     qPrintable(families));
        }
        QVERIFY(count > 12); // the scale labels at least

        const QString back = dir.filePath(QStringLiteral("back.png"));
        const QImage drawn = renderedBack(QStringLiteral("rsvg-convert"), {QStringLiteral("-o"), back, svg}, back);
        QVERIFY(!drawn.isNull());
        const auto ink = [](const QImage& image) {
            int dark = 0;
            for (int y = 0; y < AreaBottom; ++y)
                for (int x = 0; x < 64; ++x) // the scale labels, left of the frame
                    dark += qGray(image.pixel(x, y)) < 128;
            return dark;
        };
        const int expected = ink(QImage(png)), got = ink(drawn);
        QVERIFY2(qAbs(got - expected) * 5 < expected,
                 qPrintable(QStringLiteral("%1 against %2").arg(got).arg(expected)));
    }

    // OUT names something that is no regular file: the reason, status 1, and it stays what
    // it was. A link to a device stands in for the link to /dev/null that a root's run would
    // otherwise turn into a picture.
    void refusesWhatIsNoRegularFile_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("pipe") << "pipe";
        QTest::newRow("link to a pipe") << "link to a pipe";
        QTest::newRow("device node") << "device";
        QTest::newRow("link to a device node") << "link to a device";
        QTest::newRow("link to nothing") << "link to nothing";
        QTest::newRow("folder") << "folder";
    }
    void refusesWhatIsNoRegularFile()
    {
        QFETCH(QString, kind);
        QTemporaryDir dir;
        const QString recording = dir.filePath(QStringLiteral("level.csv"));
        writeFile(recording, levelRecording(50));
        const QString thing = dir.filePath(QStringLiteral("thing"));
        const QByteArray thingPath = QFile::encodeName(thing);
        if (kind.endsWith(QLatin1String("pipe"))) {
            QCOMPARE(::mkfifo(thingPath.constData(), 0600), 0);
        } else if (kind.endsWith(QLatin1String("device"))) {
            // The null device's numbers, in a folder of the test's own.
            if (::mknod(thingPath.constData(), S_IFCHR | 0600, makedev(1, 3)) != 0)
                QSKIP("no right to make a device node here");
        } else if (kind == QLatin1String("folder")) {
            QVERIFY(QDir().mkdir(thing));
        }
        QString out = thing;
        if (kind.startsWith(QLatin1String("link"))) {
            out = dir.filePath(QStringLiteral("chart.png"));
            QVERIFY(QFile::link(thing, out));
        } else {
            out = thing + QStringLiteral(".png");
            QVERIFY(QFile::rename(thing, out));
        }
        const mode_t before = kindAt(out), pointedBefore = kindAt(thing);

        const Run run = lumaro({QStringLiteral("--picture"), out, recording});
        QCOMPARE(run.exitCode, 1);
        QVERIFY2(run.errors.contains(QStringLiteral("不是普通文件")), qPrintable(run.errors));
        QCOMPARE(kindAt(out), before);
        if (kind.startsWith(QLatin1String("link")))
            QCOMPARE(kindAt(thing), pointedBefore); // nothing made where a link to nothing points
    }
};

LUMARO_TEST_MAIN(PictureCommandTest)
#include "tst_picturecommand.moc"
