/*
 * Tests the run-list operations unitedRuns and uncoveredRuns and the CoverageFill painter. Fixed
 * cases are written as "row:left-right" text, parsed by runsOf and printed back by describe, so a
 * failure shows the runs themselves. Random cases compare results with sets of (row, column)
 * pixels. The CoverageFill case passes three layers to fill or fillColumns after begin, top layer
 * first, and compares the image with QPainter filling the same layers bottom first under the same
 * clip.
 */
#include "chart/coveragefill.h"
#include "chart/hiddenfills.h"
#include "testsupport.h"

#include <QImage>
#include <QPainter>
#include <QRandomGenerator>
#include <QTest>
#include <set>
#include <utility>

namespace {

// "y:left-right y:left-right": runs one row high, sorted by row, then column.
std::vector<QRect> runsOf(const QString& text)
{
    std::vector<QRect> runs;
    for (const QString& part : text.split(u' ', Qt::SkipEmptyParts)) {
        const QStringList yx = part.split(u':');
        const QStringList columns = yx[1].split(u'-');
        // The right end is inclusive, so "3:0-4" gives left 0, top 3 and width 4 - 0 + 1 = 5.
        runs.emplace_back(columns[0].toInt(), yx[0].toInt(), columns[1].toInt() - columns[0].toInt() + 1, 1);
    }
    return runs;
}

QString describe(const std::vector<QRect>& runs)
{
    QStringList parts;
    // A run more than one row high gets a "!" that no expected text holds, so such a result can
    // never match.
    for (const QRect& r : runs)
        parts << QStringLiteral("%1:%2-%3").arg(r.top()).arg(r.left()).arg(r.right()) + (r.height() != 1 ? "!" : "");
    return parts.join(u' ');
}

using Pixels = std::set<std::pair<int, int>>; // row, column

// Only each rect's top row is read, so a run's height goes unchecked here and is left to
// wellFormed.
Pixels pixelsOf(const std::vector<QRect>& runs)
{
    Pixels pixels;
    for (const QRect& r : runs)
        for (int x = r.left(); x <= r.right(); ++x)
            pixels.emplace(r.top(), x);
    return pixels;
}

// Runs apart from each other, sorted by row, then column, some rows empty; around the
// origin, so that rows and columns below zero come too.
std::vector<QRect> randomRuns(QRandomGenerator& random)
{
    std::vector<QRect> runs;
    for (int y = -6; y < 6; ++y)
        for (int x = -30 + random.bounded(4); x < 30; x += 2 + random.bounded(6)) {
            const int width = 1 + random.bounded(5);
            // Two of the three values keep the slot's run, so about a third of the slots are
            // dropped, leaving uneven gaps and sometimes empty rows.
            if (random.bounded(3) > 0)
                runs.emplace_back(x, y, width, 1);
            x += width;
        }
    return runs;
}

// Sorted by row, then column, one row high, no two overlapping or touching in a row.
bool wellFormed(const std::vector<QRect>& runs)
{
    for (std::size_t i = 0; i < runs.size(); ++i) {
        if (runs[i].height() != 1 || runs[i].width() < 1)
            return false;
        // A left at most one past the previous right means overlapping or touching runs: 0:1-2
        // followed by 0:3-4 fails, since they should have been merged into 0:1-4.
        if (i > 0 && runs[i - 1].top() == runs[i].top() && runs[i].left() <= runs[i - 1].right() + 1)
            return false;
        // Rows must not go down; within a row, the check above already forces columns to rise.
        if (i > 0 && runs[i - 1].top() > runs[i].top())
            return false;
    }
    return true;
}

} // namespace

class HiddenFillsTest : public QObject {
    Q_OBJECT
private slots:
    void united_data()
    {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<QString>("united");
        QTest::newRow("both empty") << "" << "" << "";
        QTest::newRow("one empty") << "" << "2:1-1 3:0-4" << "2:1-1 3:0-4";
        QTest::newRow("apart in a row") << "0:1-2" << "0:5-6" << "0:1-2 0:5-6";
        // Runs that touch, with no column between 2 and 3, merge into one.
        QTest::newRow("touching") << "0:1-2" << "0:3-4" << "0:1-4";
        QTest::newRow("overlapping") << "0:1-5" << "0:3-8" << "0:1-8";
        QTest::newRow("within") << "0:1-9" << "0:3-4" << "0:1-9";
        QTest::newRow("rows apart") << "0:1-2 2:0-0" << "1:3-4" << "0:1-2 1:3-4 2:0-0";
        // Neither list alone joins: 0:0-1, 0:2-5 and 0:6-7 touch in turn and give the single run
        // 0:0-7.
        QTest::newRow("joined through the other list") << "0:0-1 0:6-7" << "0:2-5" << "0:0-7";
        // Touching counts only within a row, so column 4 of row 0 and column 3 of row 1 stay
        // separate.
        QTest::newRow("same column, next row") << "0:4-9" << "1:0-3" << "0:4-9 1:0-3";
    }
    void united()
    {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(QString, united);
        // A 3x3 rect would print with "!", so any of it left in out fails the comparison.
        std::vector<QRect> out{QRect(7, 7, 3, 3)}; // what it held is no state
        unitedRuns(runsOf(a), runsOf(b), out);
        QCOMPARE(describe(out), united);
        // The union must not depend on which list comes first.
        unitedRuns(runsOf(b), runsOf(a), out);
        QCOMPARE(describe(out), united);
    }

    void uncovered_data()
    {
        QTest::addColumn<QString>("runs");
        QTest::addColumn<QString>("covering");
        QTest::addColumn<QString>("uncovered");
        QTest::newRow("nothing covers") << "0:0-9" << "" << "0:0-9";
        QTest::newRow("a hole") << "0:0-9" << "0:3-5" << "0:0-2 0:6-9";
        QTest::newRow("covered whole") << "0:2-4" << "0:0-9" << "";
        QTest::newRow("covering in other rows") << "1:0-3" << "0:0-9 2:0-9" << "1:0-3";
        // Row 0's 0-9 minus 0-1, 4-4 and 8-9 leaves 2-3 and 5-7; row 1's covering 5-6 misses its
        // run 0-1.
        QTest::newRow("several holes") << "0:0-9 1:0-1" << "0:0-1 0:4-4 0:8-9 1:5-6" << "0:2-3 0:5-7 1:0-1";
    }
    void uncovered()
    {
        QFETCH(QString, runs);
        QFETCH(QString, covering);
        QFETCH(QString, uncovered);
        std::vector<QRect> out;
        uncoveredRuns(runsOf(runs), runsOf(covering), out);
        QCOMPARE(describe(out), uncovered);
    }

    // Random lists against sets of pixels: the union, and what covering leaves.
    void randomRunsAgainstPixels()
    {
        // A fixed seed makes a failing trial repeat.
        QRandomGenerator random(5);
        std::vector<QRect> out;
        for (int trial = 0; trial < 200; ++trial) {
            const std::vector<QRect> a = randomRuns(random), b = randomRuns(random);
            const Pixels pa = pixelsOf(a), pb = pixelsOf(b);
            unitedRuns(a, b, out);
            Pixels both = pa;
            both.insert(pb.begin(), pb.end());
            // out is reused from the last trial and from uncoveredRuns, so stale runs would show
            // here.
            QVERIFY(wellFormed(out));
            QCOMPARE(pixelsOf(out), both);
            // What is left must be exactly the pixels of a that b does not hold.
            uncoveredRuns(a, b, out);
            Pixels left;
            for (const auto& pixel : pa)
                if (!pb.count(pixel))
                    left.insert(pixel);
            QCOMPARE(pixelsOf(out), left);
        }
    }

    // Three layers of random runs, given from the top one down, each pixel written once:
    // the picture of filling them in order, bottom layer first. Runs cross the 64-pixel words
    // of the coverage and the clip; the image starts elsewhere than the area. The middle layer
    // may be given as runs one pixel wide, as a curve's pieces with short runs are.
    void coverageFillAsInOrder_data()
    {
        QTest::addColumn<QRect>("clip");
        QTest::addColumn<bool>("columns");
        QTest::newRow("whole") << QRect(0, 0, 200, 20) << false;
        QTest::newRow("cut") << QRect(37, 3, 100, 10) << false;
        QTest::newRow("whole, columns between") << QRect(0, 0, 200, 20) << true;
        QTest::newRow("cut, columns between") << QRect(37, 3, 100, 10) << true;
    }
    void coverageFillAsInOrder()
    {
        QFETCH(QRect, clip);
        QFETCH(bool, columns);
        // The area spans columns -40 to 229 and rows -8 to 15, past the 200 x 20 image on every
        // side.
        const QRect area(-40, -8, 270, 24); // the runs' columns and rows
        const QRgb colours[] = {qRgb(200, 0, 0), qRgb(0, 150, 0), qRgb(0, 0, 255)};
        QRandomGenerator random(3);
        CoverageFill fill;
        for (int trial = 0; trial < 20; ++trial) {
            std::vector<QRect> layers[3];
            for (std::vector<QRect>& runs : layers)
                for (int y = area.top(); y <= area.bottom(); ++y)
                    for (int x = area.left() + random.bounded(30); x < area.right() - 80; x += 2 + random.bounded(90)) {
                        const int width = 1 + random.bounded(80);
                        runs.emplace_back(x, y, width, 1);
                        x += width;
                    }
            if (columns) {
                layers[1].clear();
                for (int x = area.left(); x <= area.right(); ++x)
                    for (int y = area.top() + random.bounded(6); y <= area.bottom(); y += 2 + random.bounded(8)) {
                        // Heights are clamped to the area: at y 14 a height of 10 becomes min(10,
                        // 16 - 14) = 2.
                        const int height = std::min(1 + random.bounded(10), area.bottom() + 1 - y);
                        layers[1].emplace_back(x, y, 1, height);
                        y += height;
                    }
            }
            QImage want(200, 20, QImage::Format_RGB32), got = want;
            want.fill(Qt::white);
            got.fill(Qt::white);
            {
                // The painter's scope closes before fill and the comparison, so its painting is
                // finished.
                QPainter painter(&want);
                painter.setClipRect(clip);
                for (int layer = 0; layer < 3; ++layer)
                    for (const QRect& run : layers[layer])
                        painter.fillRect(run, QColor::fromRgb(colours[layer]));
            }
            fill.begin(got, area, clip);
            // The loop runs layers 2, 1 and 0, the reverse of QPainter's order above, so a pixel
            // written by a higher layer must stay as it is when lower layers reach it.
            for (int layer = 3; layer-- > 0;) {
                if (columns && layer == 1)
                    fill.fillColumns(layers[layer], colours[layer]);
                else
                    fill.fill(layers[layer], colours[layer]);
            }
            QCOMPARE(got, want);
        }
    }
};

LUMARO_TEST_MAIN(HiddenFillsTest)
#include "tst_hiddenfills.moc"
