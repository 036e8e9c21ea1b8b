/*
 * Runs drawingPass over a StoredRecords built from a fresh ChartState and checks its PassResult:
 * yUnit, pageCount, one PassCurve per ticked curve, and the NavigationChanges for ">", "<" and
 * zoom out. The PassInputs come from four curve switches, the range texts, the ">" state, a view
 * start and a pan step. Recording fills curve columns C to F through fillColumn. ticks and inputs
 * turn short strings and defaults into those inputs. described turns the optional changes into a
 * three-character string, so each data row states its expected outcome compactly.
 */
#include "model/pass.h"
#include "model/storedrecords.h"
#include "storefill.h"

#include <QTest>

namespace {

// A store whose curve columns C, D, E, F hold the given numbers of records of one value.
struct Recording {
    // counts needs four entries, in C, D, E, F order. Each column is passed to fillColumn with its
    // own count field and counts[i] copies of value.
    Recording(const QList<int>& counts, const QString& value = QStringLiteral("70"))
    {
        std::int32_t* ends[] = {&state.CountC, &state.CountD, &state.CountE, &state.CountF};
        RecordColumn* columns[] = {&state.ColC, &state.ColD, &state.ColE, &state.ColF};
        for (int i = 0; i < 4; ++i)
            fillColumn(*columns[i], *ends[i], QStringList(counts[i], value));
    }
    // Constructed before records, which is built over it.
    ChartState state;
    StoredRecords records{state};
};

// Any character but '1' leaves that curve off; the text needs at least four characters.
TickedCurves ticks(const QString& text) // "1011": HSV, HPV, TSV, TPV
{
    return {text[0] == u'1', text[1] == u'1', text[2] == u'1', text[3] == u'1'};
}

// The defaults give the range -60..200, so yUnit is 260 / 9360 unless a row sets rangeMin or
// rangeMax itself.
PassInputs inputs(const QString& ticked = QStringLiteral("1111"), std::int32_t viewStart = 0, int xStep = 360,
                  bool forwardEnabled = true)
{
    return {ticks(ticked), QStringLiteral("-60"), QStringLiteral("200"), forwardEnabled,
            viewStart,     std::int16_t(xStep)};
}

// A change as "1" (switched on), "0" (off) or "-" (left as it stands), for ">" / "<" / zoom out.
QString described(const NavigationChanges& changes)
{
    QString text;
    for (const std::optional<bool>& change : {changes.forward, changes.back, changes.zoomOut})
        text += !change ? u'-' : *change ? u'1' : u'0';
    return text;
}

} // namespace

// The drawing pass without a window: curves, pan step and the navigation buttons' changes
// from the record store, the switches and the range texts.
class PassTest : public QObject {
    Q_OBJECT
private slots:
    void passOverEnoughData()
    {
        const Recording recording({100, 100, 100, 100});
        const PassResult result = drawingPass(recording.records, inputs());
        QCOMPARE(result.yUnit, 260.0 / 9360);
        // As in the curve tests, 100 records at 360 give 56 points from 960 to 20760, the last
        // past the edge at 20400, and a span of 54, hence 6 pages.
        QCOMPARE(result.pageCount, 6);
        QCOMPARE(result.curves.size(), std::size_t(4));
        for (std::size_t i = 0; i < 4; ++i) {
            const PassCurve& curve = result.curves[i];
            QCOMPARE(curve.slot, i);
            QCOMPARE(curve.plot.points.size(), std::size_t(56));
            QCOMPARE(curve.plot.points.front(), QPoint(960, 4680));
            QCOMPARE(curve.plot.points.back(), QPoint(20760, 4680));
        }
        // slot keeps the curve's place among the four switches, not its place in curves. With only
        // the second switch on, the one curve has slot 1.
        const PassResult one = drawingPass(recording.records, inputs("0100"));
        QCOMPARE(one.curves.size(), std::size_t(1));
        QCOMPARE(one.curves[0].slot, std::size_t(1));
    }

    void pageCount_data()
    {
        QTest::addColumn<int>("xStep");
        QTest::addColumn<QList<int>>("counts");
        QTest::addColumn<QString>("ticks");
        QTest::addColumn<int>("pageCount");
        // The widest span drawn over 9, rounded half to even, at least 1.
        QTest::newRow("330") << 330 << QList<int>{100, 100, 100, 100} << "1111" << 6;
        QTest::newRow("300") << 300 << QList<int>{100, 100, 100, 100} << "1111" << 7;
        // At step 1 the view spans 19440 twips, which 20000 records fill, and 19440 / 9 = 2160.
        QTest::newRow("1") << 1 << QList<int>{20000, 20000, 20000, 20000} << "0001" << 2160;
        // Five records at 360 span 4; 4 / 9 rounds to 0 and is raised to 1.
        QTest::newRow("short data") << 360 << QList<int>{5, 5, 5, 5} << "1111" << 1;
        QTest::newRow("no curve ticked") << 360 << QList<int>{100, 100, 100, 100} << "0000" << 1;
        // The 100-record column decides wherever it stands among the four.
        QTest::newRow("the widest curve, whichever column") << 360 << QList<int>{10, 100, 20, 5} << "1111" << 6;
    }
    void pageCount()
    {
        QFETCH(int, xStep);
        QFETCH(QList<int>, counts);
        QFETCH(QString, ticks);
        QFETCH(int, pageCount);
        const Recording recording(counts);
        QCOMPARE(drawingPass(recording.records, inputs(ticks, 0, xStep)).pageCount, pageCount);
    }

    void navigation_data()
    {
        QTest::addColumn<QList<int>>("counts"); // records in C, D, E, F
        QTest::addColumn<int>("viewStart");
        QTest::addColumn<QString>("ticks");
        QTest::addColumn<bool>("forwardEnabled");
        QTest::addColumn<QString>("changes"); // ">" "<" zoom out
        const QList<int> short10{10, 10, 10, 10}, long100{100, 100, 100, 100};
        // Ten records end inside the view, so ">" and zoom out go off. At the start "<" goes off
        // too; from record 5 it is left as it stands.
        QTest::newRow("all fits at the start") << short10 << 0 << "1111" << true << "000";
        QTest::newRow("all fits further on") << short10 << 5 << "1111" << true << "0--";
        // With records beyond the right edge, zoom out is switched on. ">" is switched on only
        // when forwardEnabled says it is off.
        QTest::newRow("more to the right") << long100 << 0 << "1111" << false << "1-1";
        QTest::newRow("> switched on only when it is off") << long100 << 0 << "1111" << true << "--1";
        // A view starting at 200, past all 100 records, gets the same changes as more data to the
        // right.
        QTest::newRow("first cell empty: view past the data") << long100 << 200 << "1111" << false << "1-1";
        // Only the first ticked curve decides. C's 100 records win although D, E and F end inside
        // the view; with C off, D's 10 records decide.
        QTest::newRow("first ticked curve decides") << QList<int>{100, 10, 10, 10} << 0 << "1111" << true << "--1";
        QTest::newRow("unticked curves do not decide") << QList<int>{100, 10, 10, 10} << 0 << "0111" << true << "000";
        QTest::newRow("only the last curve ticked") << QList<int>{100, 100, 100, 10} << 0 << "0001" << true << "000";
        QTest::newRow("no curve ticked") << short10 << 0 << "0000" << true << "---";
        // An empty store counts as all fitting, even with ">" off.
        QTest::newRow("empty store") << QList<int>{0, 0, 0, 0} << 0 << "1111" << false << "000";
    }
    void navigation()
    {
        QFETCH(QList<int>, counts);
        QFETCH(int, viewStart);
        QFETCH(QString, ticks);
        QFETCH(bool, forwardEnabled);
        QFETCH(QString, changes);
        const Recording recording(counts);
        QCOMPARE(described(drawingPass(recording.records, inputs(ticks, viewStart, 360, forwardEnabled)).navigation),
                 changes);
    }

    // Bad data or a bad range draws nothing but still sets the pan step and the buttons.
    void faultsDoNotStopThePass_data()
    {
        QTest::addColumn<QString>("minText");
        QTest::addColumn<QString>("maxText");
        QTest::addColumn<QString>("value");
        QTest::addColumn<int>("viewStart");
        QTest::addColumn<int>("drawn"); // curves with at least two points
        QTest::newRow("empty range") << "5" << "5" << "70" << 0 << 0;
        QTest::newRow("non-numeric range") << "a" << "b" << "70" << 0 << 0;
        QTest::newRow("cells not numbers") << "-60" << "200" << "n/a" << 0 << 0;
        // Values of 1e300 are still drawn, with y held in int range as curveY shows, so all four
        // curves have points.
        QTest::newRow("values far outside") << "-60" << "200" << "1e300" << 0 << 4;
        QTest::newRow("view past the store") << "-60" << "200" << "70" << 100000 << 0;
    }
    void faultsDoNotStopThePass()
    {
        QFETCH(QString, minText);
        QFETCH(QString, maxText);
        QFETCH(QString, value);
        QFETCH(int, viewStart);
        QFETCH(int, drawn);
        const Recording recording({100, 100, 100, 100}, value);
        // forwardEnabled is false, so every row expects ">" and zoom out switched on.
        PassInputs in = inputs(QStringLiteral("1111"), viewStart, 360, false);
        in.rangeMin = minText;
        in.rangeMax = maxText;
        const PassResult result = drawingPass(recording.records, in);
        QCOMPARE(std::count_if(result.curves.begin(), result.curves.end(),
                               [](const PassCurve& curve) { return curve.plot.points.size() >= 2; }),
                 drawn);
        QCOMPARE(described(result.navigation), QStringLiteral("1-1"));
        // Rows that draw nothing at view start 0 still get 6 pages, so the page count does not
        // wait on drawn points. A view past the store gets the minimum of 1.
        QCOMPARE(result.pageCount, viewStart == 0 ? 6 : 1);
    }

    // A point's y is 9360 - (value - min) / YUnit with the pass's own YUnit, an exact half
    // rounded to the even twip.
    void pointYRoundsHalfToEven_data()
    {
        QTest::addColumn<QString>("minText");
        QTest::addColumn<QString>("maxText");
        QTest::addColumn<QString>("value");
        QTest::addColumn<int>("y");
        // For 10..90 the unit is 80 / 9360, so 37.5 above min is 37.5 × 117 = 4387.5 twips and y =
        // 4972.5, rounded to the even 4972. For 0..936 the unit is 0.1.
        QTest::newRow("10..90, 47.5: 4972.5 to 4972") << "10" << "90" << "47.5" << 4972;
        QTest::newRow("0..936, .15: 9358.5 to 9358") << "0" << "936" << ".15" << 9358;
        QTest::newRow("0..936, .25: 9357.5 to 9358") << "0" << "936" << ".25" << 9358;
        QTest::newRow("-60..200, 70: 4680") << "-60" << "200" << "70" << 4680;
    }
    void pointYRoundsHalfToEven()
    {
        QFETCH(QString, minText);
        QFETCH(QString, maxText);
        QFETCH(QString, value);
        QFETCH(int, y);
        // Only C holds records and only it is ticked, so curves.at(0) is its curve. Its first
        // point is the record at view start 0, x 960.
        const Recording recording({3, 0, 0, 0}, value);
        PassInputs in = inputs(QStringLiteral("1000"));
        in.rangeMin = minText;
        in.rangeMax = maxText;
        QCOMPARE(drawingPass(recording.records, in).curves.at(0).plot.points.front(), QPoint(960, y));
    }
};

QTEST_GUILESS_MAIN(PassTest)
#include "tst_pass.moc"
