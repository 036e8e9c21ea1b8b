#include "chart/chartsurface.h"
#include "model/curveplot.h"
#include "model/curveslots.h"
#include "model/pass.h"
#include "model/storedrecords.h"
#include "storefill.h"
#include "testsupport.h"
#include "widgets/twips.h"

#include <QImage>
#include <QPainter>
#include <QTest>
#include <algorithm>
#include <cmath>
#include <functional>
#include <random>
#include <utility>

namespace {

const TwipScale Scale(96.0 / 1440.0); // 15 twips a pixel

// A curve shape: y in twips at x in twips (x from 960 on).
using Shape = std::function<int(int x)>;

// Points xStep twips apart from x = 960 up to the first one beyond the right edge, as a
// drawing pass makes them.
std::vector<QPoint> curveOf(const Shape& shape, int xStep)
{
    std::vector<QPoint> points;
    for (int x = 960;; x += xStep) {
        points.emplace_back(x, shape(x));
        if (x > 20400)
            break;
    }
    return points;
}

// Pictures are painted into images made once: fresh memory costs more than painting.
QImage& blank(QImage& image)
{
    if (image.isNull())
        image = QImage(1400, 730, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    return image;
}

// Every segment drawn on its own with QPainter::drawLine and the pen of the curves: the
// picture that the surface must paint.
const QImage& drawnSegment(QImage& image, const std::vector<QPoint>& points, const std::vector<int>& breaks)
{
    QPainter painter(&blank(image));
    painter.setPen(QPen(Qt::blue, 2));
    const double k = Scale.pixelsPerTwip();
    for (std::size_t i = 1; i < points.size(); ++i) {
        if (std::find(breaks.begin(), breaks.end(), int(i)) != breaks.end())
            continue;
        painter.drawLine(QLineF(points[i - 1].x() * k, points[i - 1].y() * k, points[i].x() * k, points[i].y() * k));
    }
    return image;
}

const QImage& painted(QImage& image, ChartSurface& surface, const std::vector<QPoint>& points,
                      const std::vector<int>& breaks)
{
    surface.clear();
    surface.addCurve(Qt::blue, 2, points, breaks);
    QPainter painter(&blank(image));
    surface.paint(painter, Scale);
    return image;
}

int inkedCount(const QImage& image)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += image.pixel(x, y) != qRgba(255, 255, 255, 255);
    return count;
}

// Noise of +-amplitude twips around a slow swing, the same at the same x for every zoom.
Shape noise(int amplitude)
{
    return [amplitude](int x) {
        std::mt19937 random{std::uint32_t(x)};
        return 4680 + int(3000 * std::sin(x / 2000.0))
            + std::uniform_int_distribution<int>(-amplitude, amplitude)(random);
    };
}

// A channel that barely moves, as a temperature near 30 degrees in the range -60 .. 200 does
// from record to record (a few hundredths of a degree, about a twip): a slow drift over two
// pixel rows and noise of +-2 twips, so that neighbouring records zigzag within one pixel row.
Shape nearFlat()
{
    return [](int x) {
        std::mt19937 random{std::uint32_t(x)};
        return 6120 + int(std::lround(20 * std::sin(x / 5000.0))) + std::uniform_int_distribution<int>(-2, 2)(random);
    };
}

Shape ramp(double twipsPerTwip)
{
    return [twipsPerTwip](int x) { return 9000 - int(std::lround((x - 960) * twipsPerTwip)); };
}

} // namespace

Q_DECLARE_METATYPE(Shape)

class ChartSurfaceTest : public QObject {
    Q_OBJECT
private slots:
    // At every zoom, the curve inks the pixels that drawing each of its segments with the same
    // pen inks.
    void samePixelsAsEverySegmentDrawn_data()
    {
        QTest::addColumn<Shape>("shape");
        QTest::newRow("flat") << Shape([](int) { return 4680; });
        QTest::newRow("step") << Shape([](int x) { return x < 10000 ? 7000 : 2000; });
        QTest::newRow("square wave") << Shape([](int x) { return (x / 1000) % 2 ? 3000 : 6000; });
        QTest::newRow("ramp 1:64") << ramp(1.0 / 64);
        QTest::newRow("ramp 1:10") << ramp(0.1);
        QTest::newRow("ramp 45 %") << ramp(0.45);
        QTest::newRow("ramp 1:1") << ramp(1.0);
        QTest::newRow("ramp 3:1 down") << ramp(-3.0);
        QTest::newRow("ramp 20:1") << Shape([](int x) { return 9000 - ((x - 960) * 20) % 9000; });
        QTest::newRow("sawtooth") << Shape([](int x) { return 7000 - (x % 1500) * 3; });
        QTest::newRow("sine") << Shape([](int x) { return 4680 + int(std::lround(3000 * std::sin(x / 1500.0))); });
        QTest::newRow("near flat, noisy") << nearFlat();
        QTest::newRow("noise of 30 twips") << noise(30);
        QTest::newRow("noise") << noise(400);
        QTest::newRow("noise over the whole range") << noise(4680);
        QTest::newRow("out of the window and back")
            << Shape([](int x) { return 4680 + int(std::lround(9000 * std::sin(x / 2500.0))); });
    }
    void samePixelsAsEverySegmentDrawn()
    {
        QFETCH(Shape, shape);
        ChartSurface surface;
        QImage want, got;
        QStringList failures;
        for (int xStep = 1; xStep <= 362; ++xStep) {
            const std::vector<QPoint> points = curveOf(shape, xStep);
            drawnSegment(want, points, {});
            painted(got, surface, points, {});
            if (got == want)
                continue;
            failures << QStringLiteral("XStep %1: %2 of %3 pixels differ")
                            .arg(xStep)
                            .arg(differingPixels(got, want))
                            .arg(inkedCount(want));
        }
        QVERIFY2(failures.isEmpty(), qPrintable(failures.join(u"; ")));
    }

    // At the overview levels a pass keeps a few points of each twip column's records (see
    // plotCurve): painted, they ink what drawing every segment between the records inks. Every
    // 997th record is no number, so runs also end inside a column.
    void overviewInksWhatEverySegmentInks_data()
    {
        QTest::addColumn<Shape>("shape"); // y in twips of record i at shape(960 + i)
        QTest::newRow("square wave") << Shape([](int x) { return (x / 1000) % 2 ? 3000 : 6000; });
        QTest::newRow("sine") << Shape([](int x) { return 4680 + int(std::lround(3000 * std::sin(x / 1500.0))); });
        QTest::newRow("near flat, noisy") << nearFlat();
        QTest::newRow("noise") << noise(400);
        QTest::newRow("noise over the whole range") << noise(4680);
    }
    void overviewInksWhatEverySegmentInks()
    {
        QFETCH(Shape, shape);
        ChartSurface surface;
        QImage want, got;
        for (int perTwip : {2, 8, 64}) {
            const int records = std::min(19440 * perTwip + 2, 99999);
            QStringList texts;
            std::vector<QPoint> every;
            std::vector<int> breaks;
            for (int i = 0; i < records; ++i) {
                const int y = shape(960 + i);
                if (i % 997 == 996) {
                    texts << QStringLiteral("x");
                    breaks.push_back(int(every.size()));
                    continue;
                }
                texts << QString::number(9360 - y); // y = 9360 - value with range 0 .. 9360
                every.emplace_back(960 + i / perTwip, y);
            }
            ChartState state;
            fillColumn(state.ColC, state.CountC, texts);
            const CurvePlot plot = plotCurve(StoredRecords(state), 2, 0, ViewScale{1, perTwip}, 0.0, 1.0);
            QVERIFY(plot.points.size() <= every.size());
            drawnSegment(want, every, breaks);
            painted(got, surface, plot.points, plot.breaks);
            QVERIFY2(
                got == want,
                qPrintable(QStringLiteral("%1 a twip: %2 pixels differ").arg(perTwip).arg(differingPixels(got, want))));
        }
    }

    // A break leaves the gap open: no segment joins the points on either side of it. (A
    // straight line, which the surface paints exactly.)
    void breaksStayOpen()
    {
        ChartSurface surface;
        QImage want, got;
        for (int xStep : {1, 7, 360}) {
            const std::vector<QPoint> points = curveOf(ramp(0.45), xStep);
            const int n = int(points.size());
            const std::vector<int> breaks{n / 3, n / 3 + 1, 2 * n / 3};
            QCOMPARE(painted(got, surface, points, breaks), drawnSegment(want, points, breaks));
        }
    }

    // Steep lines at every sub-pixel position and slant, on a painter that scales as display
    // scaling does, some leaving the picture at the top or the bottom: lone segments, and
    // zigzags of a few pixels a point. Also mirrored left to right, where points no longer
    // map to pixels in their order.
    void steepLinesAnywhere_data()
    {
        QTest::addColumn<double>("deviceScale");
        QTest::addColumn<int>("points");
        QTest::addColumn<bool>("mirrored");
        for (const double deviceScale : {1.0, 1.25, 1.5, 1.3777}) {
            QTest::addRow("lone segments at %g", deviceScale) << deviceScale << 2 << false;
            QTest::addRow("zigzags at %g", deviceScale) << deviceScale << 40 << false;
        }
        QTest::newRow("lone segments mirrored") << 1.0 << 2 << true;
        QTest::newRow("zigzags mirrored") << 1.25 << 40 << true;
    }
    void steepLinesAnywhere()
    {
        QFETCH(double, deviceScale);
        QFETCH(int, points);
        QFETCH(bool, mirrored);
        const auto transform = [&](QPainter& painter) {
            if (mirrored) {
                painter.translate(110, 0);
                painter.scale(-deviceScale, deviceScale);
            } else {
                painter.scale(deviceScale, deviceScale);
            }
        };
        std::mt19937 random(11);
        std::uniform_int_distribution<int> x0(300, 900), stepX(0, 40), y(-100, 1400), stepY(-400, 400);
        const double k = Scale.pixelsPerTwip();
        QImage want(110, 110, QImage::Format_ARGB32_Premultiplied), got = want;
        ChartSurface surface;
        int failures = 0;
        for (int trial = 0; trial < 3000 && failures < 5; ++trial) {
            std::vector<QPoint> curve{QPoint(x0(random), y(random))};
            while (int(curve.size()) < points) {
                const int dx = stepX(random), dy = points == 2 ? y(random) - curve.back().y() : stepY(random);
                curve.push_back(curve.back() + QPoint(points == 2 ? dx / 4 : dx / 8, dy));
            }
            want.fill(Qt::white);
            {
                QPainter painter(&want);
                transform(painter);
                painter.setPen(QPen(Qt::blue, 2 / deviceScale));
                for (std::size_t i = 1; i < curve.size(); ++i)
                    painter.drawLine(QLineF(QPointF(curve[i - 1]) * k, QPointF(curve[i]) * k));
            }
            surface.clear();
            surface.addCurve(Qt::blue, 2, curve, {});
            got.fill(Qt::white);
            QPainter painter(&got);
            transform(painter);
            surface.paint(painter, Scale);
            painter.end();
            if (got != want) {
                ++failures;
                qWarning("trial %d from (%d, %d): %d pixels differ", trial, curve[0].x(), curve[0].y(),
                         differingPixels(got, want));
            }
        }
        QCOMPARE(failures, 0);
    }

    // A picture of another size scales the chart evenly and moves it by parts of a pixel to
    // centre it: shrunk or grown so, every curve still inks the pixels that drawing each of
    // its segments with the same pen, 2 pixels of the image, inks; also where it runs past the
    // image's edges. Dense curves at the closest zoom, an overview's columns, sparse ones.
    void scaledAsEverySegmentDrawn_data()
    {
        QTest::addColumn<double>("deviceScale");
        QTest::addColumn<QPointF>("shift"); // pixels
        QTest::newRow("1000 x 531") << 1000.0 / 1369 << QPointF(0, 0.0876);
        QTest::newRow("1400 x 744") << 1400.0 / 1369 << QPointF(0, 0.2433);
        QTest::newRow("1920 x 1080") << 1920.0 / 1369 << QPointF(0, 30.1373);
        QTest::newRow("tall and narrow, 300 x 1200") << 300.0 / 1369 << QPointF(0, 520.3415);
        QTest::newRow("wide and short, 3000 x 300") << 300.0 / 727 << QPointF(217.5158, 0);
        QTest::newRow("8000 x 8000, its top left") << 8000.0 / 1369 << QPointF(0, -40.4113);
    }
    void scaledAsEverySegmentDrawn()
    {
        QFETCH(double, deviceScale);
        QFETCH(QPointF, shift);
        const auto transform = [&](QPainter& painter) {
            painter.translate(shift);
            painter.scale(deviceScale, deviceScale);
        };
        // An overview: 8 records a twip, of which a pass keeps a few points a twip column.
        std::vector<QPoint> overview;
        {
            QStringList texts;
            const Shape shape = noise(4680);
            for (int i = 0; i < 99999; ++i)
                texts << QString::number(9360 - shape(960 + i));
            ChartState state;
            fillColumn(state.ColC, state.CountC, texts);
            overview = plotCurve(StoredRecords(state), 2, 0, ViewScale{1, 8}, 0.0, 1.0).points;
        }
        const std::pair<const char*, std::vector<QPoint>> curves[] = {
            {"noise, a record a twip", curveOf(noise(400), 1)},
            {"noise over the whole range", curveOf(noise(4680), 1)},
            {"near flat", curveOf(nearFlat(), 1)},
            {"ramp 3:1 down", curveOf(ramp(-3.0), 1)},
            {"sine, 7 twips a record",
             curveOf([](int x) { return 4680 + int(std::lround(3000 * std::sin(x / 1500.0))); }, 7)},
            {"square wave, 360 twips a record", curveOf([](int x) { return (x / 1000) % 2 ? 3000 : 6000; }, 360)},
            {"overview, 8 records a twip", overview},
        };
        const double k = Scale.pixelsPerTwip();
        ChartSurface surface;
        QImage want, got;
        QStringList failures;
        for (const auto& [name, points] : curves) {
            {
                QPainter painter(&blank(want));
                transform(painter);
                painter.setPen(QPen(Qt::blue, 2 / deviceScale));
                for (std::size_t i = 1; i < points.size(); ++i)
                    painter.drawLine(QLineF(QPointF(points[i - 1]) * k, QPointF(points[i]) * k));
            }
            surface.clear();
            surface.addCurve(Qt::blue, 2, points, {});
            {
                QPainter painter(&blank(got));
                transform(painter);
                surface.paint(painter, Scale);
            }
            if (got != want)
                failures << QStringLiteral("%1: %2 of %3 pixels differ")
                                .arg(QLatin1String(name))
                                .arg(differingPixels(got, want))
                                .arg(inkedCount(want));
        }
        QVERIFY2(failures.isEmpty(), qPrintable(failures.join(u"; ")));
    }

    // Curves over one another, each in its colour and in order: the later ones lie on top,
    // whether the whole chart is painted, again, a strip of it or two, and a curve that lets
    // the earlier ones show through does.
    void laterCurvesLieOnTop_data()
    {
        QTest::addColumn<QColor>("topColour");
        QTest::newRow("opaque") << QColor(Qt::red);
        QTest::newRow("translucent") << QColor(255, 0, 0, 128);
    }
    void laterCurvesLieOnTop()
    {
        QFETCH(QColor, topColour);
        const QColor colours[] = {Qt::blue, Qt::black, Qt::magenta, topColour};
        std::vector<std::vector<QPoint>> curves;
        for (int amplitude : {4680, 400, 30})
            curves.push_back(curveOf(noise(amplitude), 1));
        curves.push_back(curveOf(noise(4680), 2));
        ChartSurface surface;
        for (std::size_t c = 0; c < curves.size(); ++c)
            surface.addCurve(colours[c], 2, curves[c], {});
        const double k = Scale.pixelsPerTwip();
        // The whole twice: the second paint fills the runs as the first left them.
        const QRegion strips[] = {QRect(0, 0, 1400, 730), QRect(0, 0, 1400, 730), QRect(600, 0, 7, 730),
                                  QRegion(300, 0, 5, 730) + QRegion(900, 100, 9, 200)};
        for (const QRegion& strip : strips) {
            QImage want(1400, 730, QImage::Format_ARGB32_Premultiplied), got = want;
            want.fill(Qt::white);
            got.fill(Qt::white);
            // Each curve on a layer of its own, its pixels set once however many segments ink
            // them, laid over the ones before.
            QPainter painter(&want);
            painter.setClipRegion(strip);
            for (std::size_t c = 0; c < curves.size(); ++c) {
                QImage layer(want.size(), QImage::Format_ARGB32_Premultiplied);
                layer.fill(Qt::transparent);
                QPainter onLayer(&layer);
                onLayer.setCompositionMode(QPainter::CompositionMode_Source);
                onLayer.setPen(QPen(colours[c], 2));
                for (std::size_t i = 1; i < curves[c].size(); ++i)
                    onLayer.drawLine(QLineF(QPointF(curves[c][i - 1]) * k, QPointF(curves[c][i]) * k));
                onLayer.end();
                painter.drawImage(0, 0, layer);
            }
            painter.end();
            painter.begin(&got);
            painter.setClipRegion(strip);
            surface.paint(painter, Scale);
            painter.end();
            QVERIFY2(got == want, qPrintable(QStringLiteral("%1 pixels differ").arg(differingPixels(got, want))));
        }
    }

    // A pass's curves are reduced ahead of the paint, for a paint like the last one, also while
    // the pass hands them over one by one: the next paint shows them as drawn segment by
    // segment, also where it is not like the last (the display scaled).
    void passCurvesPaintedAsDrawn()
    {
        ChartSurface surface;
        QImage first;
        blank(first);
        surface.addCurve(Qt::blue, 2, curveOf(noise(400), 1), {});
        {
            QPainter painter(&first);
            surface.paint(painter, Scale); // the paint to be like
        }
        const double k = Scale.pixelsPerTwip();
        for (const auto& [deviceScale, oneByOne] :
             {std::pair(1.0, false), std::pair(1.0, true), std::pair(1.25, true)}) {
            const QSize size = QSize(1400, 730) * deviceScale;
            std::vector<PassCurve> pass;
            for (const std::size_t slot : {std::size_t(0), std::size_t(3)}) {
                CurvePlot plot;
                plot.points = curveOf(noise(slot == 0 ? 400 : 4680), 1);
                pass.push_back({slot, std::move(plot)});
            }
            QImage want(size, QImage::Format_ARGB32_Premultiplied);
            want.fill(Qt::white);
            {
                QPainter painter(&want);
                painter.scale(deviceScale, deviceScale);
                for (const PassCurve& curve : pass) {
                    painter.setPen(QPen(QColor::fromRgb(CurveSlots[curve.slot].colour), 2 / deviceScale));
                    const std::vector<QPoint>& points = curve.plot.points;
                    for (std::size_t i = 1; i < points.size(); ++i)
                        painter.drawLine(QLineF(QPointF(points[i - 1]) * k, QPointF(points[i]) * k));
                }
            }
            surface.clear();
            if (oneByOne) {
                for (std::size_t c = 0; c < pass.size(); ++c) {
                    std::vector<PassCurve> one;
                    one.push_back(std::move(pass[c]));
                    surface.addCurves(std::move(one), c + 1 < pass.size());
                }
            } else {
                surface.addCurves(std::move(pass));
            }
            QImage got(size, QImage::Format_ARGB32_Premultiplied);
            got.fill(Qt::white);
            QPainter painter(&got);
            painter.scale(deviceScale, deviceScale);
            surface.paint(painter, Scale);
            painter.end();
            QVERIFY2(
                got == want,
                qPrintable(
                    QStringLiteral("scaled %1: %2 pixels differ").arg(deviceScale).arg(differingPixels(got, want))));
        }
    }

    void clearEmptiesTheSurface()
    {
        ChartSurface surface;
        surface.addCurve(Qt::red, 2, {QPoint(960, 0), QPoint(1320, 9360)}, {});
        surface.addCurve(Qt::red, 2, {QPoint(960, 0)}, {}); // a lone point draws nothing
        QCOMPARE(surface.curves().size(), std::size_t(1));
        surface.clear();
        QVERIFY(surface.isEmpty());
        QImage image;
        QPainter painter(&blank(image));
        surface.paint(painter, Scale);
        painter.end();
        QCOMPARE(inkedCount(image), 0);
    }
};

LUMARO_TEST_MAIN(ChartSurfaceTest)
#include "tst_chartsurface.moc"
