/*
 * Tests RowRuns::convert, which turns one-column spans within an area into one-row runs.
 * columnSpans parses "x:top-bottom" text, and describeRows sorts the results and prints them as
 * rows, marking any taller than one row with "!". The fixed cases check merging across
 * neighbouring columns; the random case paints the results translucently, so a pixel filled twice
 * or missed shows in the image.
 */
#include "chart/rowruns.h"
#include "testsupport.h"

#include <QImage>
#include <QPainter>
#include <QRandomGenerator>
#include <QTest>

namespace {

// "x:top-bottom x:top-bottom": runs one pixel column wide.
std::vector<QRect> columnSpans(const QString& text)
{
    std::vector<QRect> spans;
    for (const QString& part : text.split(u' ', Qt::SkipEmptyParts)) {
        const QStringList xy = part.split(u':');
        const QStringList rows = xy[1].split(u'-');
        // The bottom is inclusive: "3:5-6" gives x 3, y 5 and height 2.
        spans.emplace_back(xy[0].toInt(), rows[0].toInt(), 1, rows[1].toInt() - rows[0].toInt() + 1);
    }
    return spans;
}

// "y:left-right ...", one row each, sorted by row then column.
QString describeRows(std::vector<QRect> rows)
{
    // Sorting makes the text independent of the order in which convert emits runs.
    std::sort(rows.begin(), rows.end(), [](const QRect& a, const QRect& b) {
        return std::pair(a.top(), a.left()) < std::pair(b.top(), b.left());
    });
    QStringList parts;
    for (const QRect& r : rows)
        parts << QStringLiteral("%1:%2-%3").arg(r.top()).arg(r.left()).arg(r.right()) + (r.height() != 1 ? "!" : "");
    return parts.join(u' ');
}

QImage filled(const QRect& area, const std::vector<QRect>& rects)
{
    // The image reaches from the origin to the area's bottom-right, so a run outside the area
    // shows against the white.
    QImage image(area.right() + 1, area.bottom() + 1, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    // With translucent black, a pixel filled twice comes out darker than one filled once.
    for (const QRect& r : rects)
        painter.fillRect(r, QColor(0, 0, 0, 100)); // overlapping fills show darker
    return image;
}

} // namespace

class RowRunsTest : public QObject {
    Q_OBJECT
private slots:
    void rows_data()
    {
        QTest::addColumn<QString>("spans");
        QTest::addColumn<QString>("rows");
        QTest::newRow("one span") << "3:5-6" << "5:3-3 6:3-3";
        QTest::newRow("flat line") << "2:4-5 3:4-5 4:4-5" << "4:2-4 5:2-4";
        // Column 2 holds rows 4-5, column 3 rows 2-5 and column 4 rows 2-3, so rows 2 and 3 run
        // over columns 3-4 and rows 4 and 5 over columns 2-3.
        QTest::newRow("step up") << "2:4-5 3:2-5 4:2-3" << "2:3-4 3:3-4 4:2-3 5:2-3";
        QTest::newRow("gap between columns") << "1:0-0 3:0-0" << "0:1-1 0:3-3";
        QTest::newRow("spans in any order") << "4:0-0 2:0-0 3:0-0" << "0:2-4";
        QTest::newRow("overlapping in a column") << "5:1-3 5:2-6" << "1:5-5 2:5-5 3:5-5 4:5-5 5:5-5 6:5-5";
        QTest::newRow("touching in a column") << "5:1-1 5:2-2 6:1-2" << "1:5-6 2:5-6";
        // Row 2 lies between column 5's two spans, so it holds column 6 alone.
        QTest::newRow("apart in a column") << "5:1-1 5:3-3 6:1-3" << "1:5-6 2:6-6 3:5-6";
        // Column 9 is the last of the 10-wide area.
        QTest::newRow("last column of the area") << "9:0-0 8:0-0" << "0:8-9";
        QTest::newRow("nothing") << "" << "";
    }
    void rows()
    {
        QFETCH(QString, spans);
        QFETCH(QString, rows);
        RowRuns runs;
        std::vector<QRect> out;
        runs.convert(QRect(0, 0, 10, 8), columnSpans(spans), out);
        QCOMPARE(describeRows(out), rows);
    }

    // Random runs of every length in an area away from the origin: the row runs fill each pixel
    // that some span fills, and fill it once.
    void samePixelsOnce()
    {
        const QRect area(40, 30, 200, 120);
        QRandomGenerator random(11);
        std::vector<QRect> spans;
        std::vector<bool> inked(std::size_t((area.right() + 1) * (area.bottom() + 1)));
        for (int i = 0; i < 600; ++i) {
            const int x = area.left() + random.bounded(area.width());
            const int top = area.top() + random.bounded(area.height());
            // The height stops at the area's bottom, so each span stays inside the area.
            const int height = 1 + random.bounded(area.bottom() + 1 - top);
            spans.emplace_back(x, top, 1, height);
            for (int y = top; y < top + height; ++y)
                inked[std::size_t(y * (area.right() + 1) + x)] = true;
        }
        std::vector<QRect> out;
        RowRuns runs;
        runs.convert(area, spans, out);
        // The same RowRuns and out are used again, so anything kept from the first call would
        // double the fills.
        runs.convert(area, spans, out); // what the first call left behind is no state

        // The colour of a pixel filled once, taken from the same kind of fill.
        const QRgb once = filled(QRect(0, 0, 1, 1), {QRect(0, 0, 1, 1)}).pixel(0, 0);
        QImage want = filled(area, {});
        for (int y = 0; y < want.height(); ++y)
            for (int x = 0; x < want.width(); ++x)
                if (inked[std::size_t(y * want.width() + x)])
                    want.setPixel(x, y, once);
        QCOMPARE(filled(area, out), want);
    }
};

LUMARO_TEST_MAIN(RowRunsTest)
#include "tst_rowruns.moc"
