/*
 * Checks the curve geometry of a bare record store, with no window. curveY turns a value into a
 * twip y within the 9360-twip chart height. plotCurve turns one column's stored texts into points
 * and line breaks from a view start and a ViewScale. pageCountOf turns a drawn span into a page
 * count. Each row builds a fresh Recording and compares the plot through describe, which flattens
 * points and breaks into one string. The rows cover gaps from empty or non-numeric cells, the
 * right edge at x 20400, overview levels where several records share a twip column, and rounding
 * and clamping of y.
 */
#include "model/curveplot.h"
#include "model/storedrecords.h"

#include <QTest>
#include <algorithm>
#include <limits>

namespace {

// A store whose column C holds the cells, separated by "|" (an empty field is an empty cell),
// with the count of records a load reported for it.
struct Recording {
    // The cells are loaded between beginLoad and endLoad, and only then is CountC set. The
    // reported count can therefore differ from the cells held: "text past the count" keeps three
    // cells with a count of 1, and the last plot row claims INT_MAX records over two.
    Recording(const QStringList& cells, int count)
    {
        state.ColC.beginLoad();
        for (const QString& cell : cells)
            state.ColC.append(cell);
        state.ColC.endLoad();
        state.CountC = count;
    }
    // Declared before records so it is constructed first. records is built over it, and swapping
    // the two fields would hand records a state not yet constructed.
    ChartState state;
    StoredRecords records{state};
};
// Index of column C counting A as 0, the column the Recording fills.
constexpr int C = 2;

// "x,y x,y / x,y": the points, "/" where a line breaks.
QString describe(const CurvePlot& plot)
{
    QStringList parts;
    // A point whose index is listed in breaks starts a new line, so "/" goes before it. For
    // example, breaks {1} over three points gives "960,9360 / 1680,9340 2040,9330".
    for (std::size_t i = 0; i < plot.points.size(); ++i) {
        if (std::find(plot.breaks.begin(), plot.breaks.end(), int(i)) != plot.breaks.end())
            parts << QStringLiteral("/");
        parts << QStringLiteral("%1,%2").arg(plot.points[i].x()).arg(plot.points[i].y());
    }
    return parts.join(u' ');
}

} // namespace

class CurvePlotTest : public QObject {
    Q_OBJECT
private slots:
    void curveY_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<double>("min");
        QTest::addColumn<double>("max");
        QTest::addColumn<int>("y");
        // y is 9360 - (value - min) / unit, with unit = (max - min) / 9360. For 70 in -60..200,
        // 130 / (260 / 9360) = 4680, so y = 4680. A reversed range only flips the unit's sign, so
        // 200 lands at 9360.
        QTest::newRow("70 in -60..200") << 70.0 << -60.0 << 200.0 << 4680;
        QTest::newRow("maximum") << 200.0 << -60.0 << 200.0 << 0;
        QTest::newRow("minimum") << -60.0 << -60.0 << 200.0 << 9360;
        QTest::newRow("reversed range") << 200.0 << 200.0 << -60.0 << 9360;
        // With unit 1, 0.5 gives 9359.5 and 1.5 gives 9358.5. Both round to the even twip, 9360
        // and 9358.
        QTest::newRow("half to even, down") << 0.5 << 0.0 << 9360.0 << 9360;
        QTest::newRow("half to even, up") << 1.5 << 0.0 << 9360.0 << 9358;
        // A y beyond int range is expected pinned at -1,000,000,000 above and 1,000,000,000 below.
        QTest::newRow("far above") << 1e300 << -60.0 << 200.0 << -1000000000;
        QTest::newRow("far below") << -1e300 << -60.0 << 200.0 << 1000000000;
    }
    void curveY()
    {
        QFETCH(double, value);
        QFETCH(double, min);
        QFETCH(double, max);
        QFETCH(int, y);
        QCOMPARE(::curveY(value, min, (max - min) / 9360), y);
    }

    void plot_data()
    {
        // Range 0 .. 9360, so a value v is drawn at y = 9360 - v.
        QTest::addColumn<QString>("cells");
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("viewStart");
        QTest::addColumn<int>("xStep");
        QTest::addColumn<double>("max");
        QTest::addColumn<QString>("points");
        QTest::addColumn<int>("stop");
        // x starts at 960 for the record at viewStart and grows by xStep per record. No row here
        // passes the right edge, so stop equals the count when the view starts inside it, and 0
        // when viewStart is at or past the count.
        QTest::newRow("whole column") << "0|10|20" << 3 << 0 << 360 << 9360.0 << "960,9360 1320,9350 1680,9340" << 3;
        QTest::newRow("from the view start") << "0|10|20|30" << 4 << 2 << 100 << 9360.0 << "960,9340 1060,9330" << 4;
        QTest::newRow("first cell empty: a gap") << "|10|20" << 3 << 0 << 360 << 9360.0 << "1320,9350 1680,9340" << 3;
        QTest::newRow("last record only") << "0|10|20" << 3 << 2 << 360 << 9360.0 << "960,9340" << 3;
        QTest::newRow("text past the count") << "0|10|20" << 1 << 2 << 360 << 9360.0 << "" << 0;
        QTest::newRow("past the store") << "0|10" << 2 << 100000 << 360 << 9360.0 << "" << 0;
        // An empty or non-numeric cell gives no point, and the next number opens a new line. A
        // lone number between two gaps still gets its own point.
        QTest::newRow("text in the stretch")
            << "0|x|20|30" << 4 << 0 << 360 << 9360.0 << "960,9360 / 1680,9340 2040,9330" << 4;
        QTest::newRow("empty cell in the stretch")
            << "0|10||30|40" << 5 << 0 << 360 << 9360.0 << "960,9360 1320,9350 / 2040,9330 2400,9320" << 5;
        QTest::newRow("isolated point") << "x|10|y|30" << 4 << 0 << 360 << 9360.0 << "1320,9350 / 2040,9330" << 4;
        // Max 0 makes the unit 0: nothing is drawn, yet the stop still reaches the count.
        QTest::newRow("empty range") << "0|10|20" << 3 << 0 << 360 << 0.0 << "" << 3;
        // A negative step is followed as given, so x moves left from 960.
        QTest::newRow("backwards step") << "0|10|20" << 3 << 0 << -100 << 9360.0 << "960,9360 860,9350 760,9340" << 3;
        // With step 0 every point sits at x 960, so the edge is never passed. Only the two stored
        // cells give points, while the stop reports INT_MAX.
        QTest::newRow("count far past the store, no step")
            << "0|10" << std::numeric_limits<int>::max() << 0 << 0 << 9360.0 << "960,9360 960,9350"
            << std::numeric_limits<int>::max();
    }
    void plot()
    {
        QFETCH(QString, cells);
        QFETCH(int, count);
        QFETCH(int, viewStart);
        QFETCH(int, xStep);
        QFETCH(double, max);
        QFETCH(QString, points);
        QFETCH(int, stop);
        const Recording recording(cells.split(u'|'), count);
        // Min 0 and unit max / 9360 put a value v at y 9360 - v whenever max is 9360.
        const CurvePlot plot = plotCurve(recording.records, C, viewStart, ViewScale{std::int16_t(xStep)}, 0.0,
                                         max / 9360);
        QCOMPARE(describe(plot), points);
        QCOMPARE(plot.stopIndex, stop);
    }

    // The curve stops at the first record beyond the right edge, after the segment to it.
    void rightEdge_data()
    {
        QTest::addColumn<int>("xStep");
        QTest::addColumn<int>("stop");
        QTest::addColumn<int>("lastX");
        // The right edge is x 20400. At 360, 960 + 360 × 54 lands exactly on it and is kept, so
        // record 55 at 20760 is the stop. At 362, 960 + 362 × 53 = 20146 is inside, and record 54
        // at 20508 is the first beyond.
        QTest::newRow("360: point on the edge goes on") << 360 << 55 << 20760;
        QTest::newRow("362") << 362 << 54 << 20508;
        QTest::newRow("330") << 330 << 59 << 20430;
        QTest::newRow("1") << 1 << 19441 << 20401;
    }
    void rightEdge()
    {
        QFETCH(int, xStep);
        QFETCH(int, stop);
        QFETCH(int, lastX);
        // Every cell is 70 in -60..200, so every y is 4680 and only x varies. 30000 records pass
        // the edge even at step 1, which needs 19441.
        const Recording recording(QStringList(30000, QStringLiteral("70")), 30000);
        const CurvePlot plot = plotCurve(recording.records, C, 0, ViewScale{std::int16_t(xStep)}, -60, 260.0 / 9360);
        QCOMPARE(plot.stopIndex, stop);
        // Points number stop + 1, because the record past the edge is drawn as the last segment's
        // end.
        QCOMPARE(int(plot.points.size()), stop + 1);
        QCOMPARE(plot.points.back(), QPoint(lastX, 4680));
    }

    // At the overview levels the records of a twip column are drawn as the span of their values
    // (y = 9360 - value here): first, the extremes beyond first and last, last.
    void overview_data()
    {
        QTest::addColumn<QString>("cells");
        QTest::addColumn<int>("perTwip");
        QTest::addColumn<QString>("points");
        // Min 0 and unit 1 give y = 9360 - value, and each perTwip records share one x column,
        // starting at 960.
        QTest::newRow("two a twip, rising") << "0|10|20|30" << 2 << "960,9360 960,9350 961,9340 961,9330";
        QTest::newRow("a one-record spike is kept") << "0|100|0|0" << 4 << "960,9360 960,9260 960,9360";
        // In these rows a twip's points go first, larger value, smaller value, last: 50, 100, 0,
        // 50 here, though the 0 comes earlier.
        QTest::newRow("a spike and a dip") << "50|0|100|50" << 4 << "960,9310 960,9260 960,9360 960,9310";
        QTest::newRow("a lone record") << "0|10|20" << 2 << "960,9360 960,9350 961,9340";
        QTest::newRow("no number breaks the line") << "0|x|20|30" << 2 << "960,9360 / 961,9340 961,9330";
        QTest::newRow("no number inside a twip") << "0|10|x|30|40|50" << 3 << "960,9360 960,9350 / 961,9330 961,9310";
        QTest::newRow("whole twips around a gap") << "0|10|20|30|40|x|60|70|80|90|100|110" << 4
                                                  << "960,9360 960,9330 961,9320 / 961,9300 961,9290 962,9280 962,9250";
        // Records 0 to 15 fill twip 960 with first 5, highest 9, lowest 1 and last 7. The
        // seventeenth record, 8, stands alone at 961.
        QTest::newRow("sixteen a twip") << "5|1|9|5|5|5|5|5|5|5|5|5|5|5|5|7|8" << 16
                                        << "960,9355 960,9351 960,9359 960,9353 961,9352";
    }
    void overview()
    {
        QFETCH(QString, cells);
        QFETCH(int, perTwip);
        QFETCH(QString, points);
        const QStringList texts = cells.split(u'|');
        const Recording recording(texts, int(texts.size()));
        const CurvePlot plot = plotCurve(recording.records, C, 0, ViewScale{1, perTwip}, 0.0, 1.0);
        QCOMPARE(describe(plot), points);
        // Every record lies inside the view, so the stop is the number of records.
        QCOMPARE(plot.stopIndex, int(texts.size()));
    }

    // At two records a twip the view holds 38,881 records; the curve stops at the one after.
    void overviewRightEdge()
    {
        // Twips 960 to 20400 make 19441 columns. With every value 70, each column gives only its
        // first and last point, hence 2 × 19441 points ending at 20400, 4680.
        const Recording recording(QStringList(50000, QStringLiteral("70")), 50000);
        const CurvePlot plot = plotCurve(recording.records, C, 0, ViewScale{1, 2}, -60, 260.0 / 9360);
        QCOMPARE(plot.stopIndex, 2 * 19440 + 1);
        QCOMPARE(int(plot.points.size()), 2 * 19441);
        QCOMPARE(plot.points.back(), QPoint(20400, 4680));
    }

    void pageCount_data()
    {
        QTest::addColumn<int>("span");
        QTest::addColumn<int>("pages");
        // Pages are span / 9 rounded: 54 gives 6, 58 gives 6.44 and so 6, and 64 gives 7.11 and so
        // 7. The spans 54, 58 and 19440 are one less than the stops rightEdge finds at 360, 330
        // and 1.
        QTest::newRow("360") << 54 << 6;
        QTest::newRow("330") << 58 << 6;
        QTest::newRow("300") << 64 << 7;
        QTest::newRow("1") << 19440 << 2160;
        QTest::newRow("half to even") << 45 << 5;
        // 4 / 9 rounds to 0, and the count is raised to 1, as it is when nothing is drawn.
        QTest::newRow("short data") << 4 << 1;
        QTest::newRow("nothing drawn") << 0 << 1;
    }
    void pageCount()
    {
        QFETCH(int, span);
        QFETCH(int, pages);
        QCOMPARE(pageCountOf(span), pages);
    }
};

QTEST_GUILESS_MAIN(CurvePlotTest)
#include "tst_curveplot.moc"
