#include "chart/chartsurface.h"
#include "platform/twips.h"
#include "testsupport.h"

#include <QImage>
#include <QPainter>
#include <QTest>
#include <algorithm>
#include <random>

namespace {

const TwipScale Scale(96.0 / 1440.0); // 15 twips a pixel

// A curve of count points xStep twips apart from x = 960, y jumping at random by up to
// +-jump twips around a slow swing; breaks before the given indices.
std::vector<QPoint> jagged(int count, int xStep, int jump)
{
    std::mt19937 random(11);
    std::uniform_int_distribution<int> noise(-jump, jump);
    std::vector<QPoint> points;
    for (int i = 0; i < count; ++i)
        points.emplace_back(960 + i * xStep, 4680 + int(3000 * std::sin(i * xStep / 2000.0)) + noise(random));
    return points;
}

QImage blank() { return QImage(1400, 730, QImage::Format_RGB32); }

// Every segment stroked on its own with the same pen: the picture the reduced painting
// stands for.
QImage strokedSegment(const std::vector<QPoint>& points, const std::vector<int>& breaks)
{
    QImage image = blank();
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setPen(QPen(Qt::blue, 2));
    const double k = Scale.pixelsPerTwip();
    for (std::size_t i = 1; i < points.size(); ++i) {
        if (std::find(breaks.begin(), breaks.end(), int(i)) != breaks.end())
            continue;
        painter.drawLine(QLineF(points[i - 1].x() * k, points[i - 1].y() * k, points[i].x() * k, points[i].y() * k));
    }
    return image;
}

QImage painted(const std::vector<QPoint>& points, const std::vector<int>& breaks)
{
    ChartSurface surface;
    surface.addCurve(Qt::blue, 2, points, breaks);
    QImage image = blank();
    image.fill(Qt::white);
    QPainter painter(&image);
    surface.paint(painter, Scale);
    return image;
}

bool inked(const QImage& image, int x, int y)
{
    return x >= 0 && y >= 0 && x < image.width() && y < image.height() && image.pixel(x, y) != qRgb(255, 255, 255);
}

// Pixels inked in a and not in b that are more than a pixel away from any inked in b.
int strays(const QImage& a, const QImage& b)
{
    int count = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            if (!inked(a, x, y) || inked(b, x, y))
                continue;
            bool near = false;
            for (int dy = -1; dy <= 1 && !near; ++dy)
                for (int dx = -1; dx <= 1 && !near; ++dx)
                    near = inked(b, x + dx, y + dy);
            count += !near;
        }
    return count;
}

int inkedCount(const QImage& image)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += inked(image, x, y);
    return count;
}

} // namespace

class ChartSurfaceTest : public QObject {
    Q_OBJECT
private slots:
    // The reduction to pixel columns changes the picture by at most a pixel at its rim, and
    // leaves gaps open.
    void samePictureAsStrokedSegments_data()
    {
        QTest::addColumn<int>("xStep");
        QTest::addColumn<int>("jump");
        QTest::addColumn<QList<int>>("breaks");
        QTest::newRow("dense, smooth") << 1 << 5 << QList<int>{};
        QTest::newRow("dense, jagged") << 1 << 400 << QList<int>{};
        QTest::newRow("dense with a gap") << 1 << 30 << QList<int>{5000, 5001, 12000};
        QTest::newRow("a few twips apart") << 7 << 200 << QList<int>{};
        QTest::newRow("wide steps") << 360 << 2000 << QList<int>{20};
    }
    void samePictureAsStrokedSegments()
    {
        QFETCH(int, xStep);
        QFETCH(int, jump);
        QFETCH(QList<int>, breaks);
        const std::vector<QPoint> points = jagged(19440 / xStep + 2, xStep, jump);
        const std::vector<int> b(breaks.begin(), breaks.end());
        const QImage want = strokedSegment(points, b), got = painted(points, b);
        QCOMPARE(strays(want, got), 0);
        QCOMPARE(strays(got, want), 0);
        const double ink = double(inkedCount(got)) / inkedCount(want);
        QVERIFY2(ink > 0.9 && ink < 1.25, qPrintable(QString::number(ink)));
    }

    void clearEmptiesTheSurface()
    {
        ChartSurface surface;
        surface.addCurve(Qt::red, 2, {QPoint(960, 0), QPoint(1320, 9360)}, {});
        surface.addCurve(Qt::red, 2, {QPoint(960, 0)}, {}); // a lone point draws nothing
        QCOMPARE(surface.curves().size(), std::size_t(1));
        surface.clear();
        QVERIFY(surface.isEmpty());
        QImage image = blank();
        image.fill(Qt::white);
        QPainter painter(&image);
        surface.paint(painter, Scale);
        painter.end();
        QCOMPARE(inkedCount(image), 0);
    }
};

LUMARO_TEST_MAIN(ChartSurfaceTest)
#include "tst_chartsurface.moc"
