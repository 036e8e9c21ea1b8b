#include "model/axisscale.h"
#include "model/curveplot.h"
#include "model/rangefit.h"
#include "model/storedrecords.h"
#include "storefill.h"

#include <QTest>
#include <cmath>

Q_DECLARE_METATYPE(std::optional<RangeTexts>)

// Fitting the range boxes, which hold three characters, to the values in view.
class RangeFitTest : public QObject {
    Q_OBJECT
private slots:
    // Expectations worked out by hand. Margin: 45 twips of the 9360 are (max - min) / 208, so
    // min <= low - (max - min) / 208 and max >= high + (max - min) / 208. Round: max - min is
    // 13 steps of 0.1, 0.2, 0.5, 1, 2 ... 50, max a multiple of the step; the smallest step
    // with a placing whose texts have three characters, then the placing whose middle is
    // nearest the values' middle (the lower of two as near).
    void fittedRange_data()
    {
        QTest::addColumn<double>("low");
        QTest::addColumn<double>("high");
        QTest::addColumn<QString>("min");
        QTest::addColumn<QString>("max");
        QTest::addColumn<bool>("round"); // whether the scale labels come out round

        // Step 0.1 (range 1.3) below 10, where texts have a tenth.
        QTest::newRow("pH: 6.43 .. 6.56") << 6.43 << 6.56 << "5.8" << "7.1" << true; // max 6.6 .. 7.7
        QTest::newRow("tenths below 10") << 6.23 << 7.47 << "6.2" << "7.5" << true;  // only placing
        QTest::newRow("flat at a tenth") << 6.2 << 6.2 << "5.5" << "6.8" << true;    // 6.8 and 6.9 as near
        QTest::newRow("below 1") << 0.123 << 0.456 << "-.4" << ".9" << true;
        QTest::newRow("zero as its shortest text") << 0.5 << 0.75 << "0" << "1.3" << true;
        QTest::newRow("just below zero") << -0.35 << 0.2 << "-.7" << ".6" << true;
        QTest::newRow("flat at zero") << 0.0 << 0.0 << "-.7" << ".6" << true;
        // 1.3 short of 1.3 * 208 / 206 for 6.2 .. 7.5 itself: step 0.2.
        QTest::newRow("exact texts need the margin") << 6.2 << 7.5 << "5.6" << "8.2" << true;
        // Half steps below -1 need one text such as -6.5, which three characters cannot write.
        QTest::newRow("negative, half steps") << -5.5 << -1.2 << "-7" << "-.5" << true;

        // Whole degrees from 10 on: steps of 0.1 .. 0.5 would need a text such as 30.5.
        QTest::newRow("whole degrees") << 28.3 << 31.7 << "23" << "36" << true; // 36 and 37 as near
        QTest::newRow("a flat curve") << 30.0 << 30.0 << "23" << "36" << true;
        QTest::newRow("a flat curve between texts") << 30.5 << 30.5 << "24" << "37" << true;
        QTest::newRow("exactly 45 twips inside") << 23.0625 << 35.9375 << "23" << "36" << true;
        QTest::newRow("a hair less takes step 2") << 23.05 << 35.9375 << "16" << "42" << true;
        QTest::newRow("big range: step 5") << 417.0 << 454.0 << "405" << "470" << true;
        QTest::newRow("negative: step 2") << -80.0 << -61.0 << "-84" << "-58" << true;
        QTest::newRow("negative: step 5") << -42.0 << -17.0 << "-60" << "5" << true;
        QTest::newRow("wide: step 50") << 100.0 << 480.0 << "-50" << "600" << true;

        // Near the ends: a side at -99 or 999 keeps what margin is left.
        QTest::newRow("near -99") << -98.0 << -90.0 << "-99" << "-86" << true;
        QTest::newRow("near 999") << 990.0 << 995.0 << "986" << "999" << true;
        QTest::newRow("all above 999") << 1500.0 << 1600.0 << "986" << "999" << true;

        // No round range fits: the narrowest texts that keep the margin.
        QTest::newRow("the default range") << -60.0 << 200.0 << "-62" << "202" << false; // step 50 needs -100
        QTest::newRow("from -99: no round range starts there") << -99.0 << -80.0 << "-99" << "-79" << false;
        QTest::newRow("up to 998: 999 ends no wide round range") << 980.0 << 998.0 << "979" << "999" << false;
        QTest::newRow("clipped below -99") << -150.0 << 20.0 << "-99" << "21" << false;
        QTest::newRow("clipped above 999") << 500.0 << 2000.0 << "497" << "999" << false;
        QTest::newRow("clipped both ways") << -200.0 << 2000.0 << "-99" << "999" << false;
    }
    void fittedRange()
    {
        QFETCH(double, low);
        QFETCH(double, high);
        QFETCH(QString, min);
        QFETCH(QString, max);
        QFETCH(bool, round);
        QCOMPARE(::fittedRange(low, high), (std::optional<RangeTexts>(RangeTexts{min, max})));

        // The expectations themselves: where a pass draws the values, and the labels it writes.
        const double minValue = rangeValue(min), maxValue = rangeValue(max);
        const double yUnit = (maxValue - minValue) / curvearea::Bottom;
        if (max != u"999")
            QVERIFY(curveY(high, minValue, yUnit) >= 45);
        if (min != u"-99")
            QVERIFY(curveY(low, minValue, yUnit) <= curvearea::Bottom - 45);
        const std::int64_t step = scaleStepTenths(minValue, maxValue);
        std::int64_t digits = step; // the step in tenths without its trailing zeros
        while (digits > 0 && digits % 10 == 0)
            digits /= 10;
        const bool roundLabels = (digits == 1 || digits == 2 || digits == 5) && std::llround(maxValue * 10) % step == 0;
        QCOMPARE(roundLabels, round);
    }

    void nothingToFit() { QCOMPARE(::fittedRange(NAN, 3), std::optional<RangeTexts>()); }

    // The ticked curves' values from the view's first record to its last, numbers only.
    void valuesInView()
    {
        ChartState state;
        QStringList c(100, QStringLiteral("30")), d(100, QStringLiteral("50"));
        c[10] = QStringLiteral("12.5"); // in view at 360 twips: records 0 .. 54
        c[70] = QStringLiteral("-40");  // beyond it
        d[20] = QStringLiteral("x");
        fillColumn(state.ColC, state.CountC, c);
        fillColumn(state.ColD, state.CountD, d);
        const StoredRecords records(state);
        const ViewScale scale{360, 1};
        using Span = std::optional<std::pair<double, double>>;
        QCOMPARE(::valuesInView(records, {true, true, false, false}, 0, scale), Span({12.5, 50.0}));
        QCOMPARE(::valuesInView(records, {true, false, false, false}, 40, scale), Span({-40.0, 30.0}));
        QCOMPARE(::valuesInView(records, {false, false, true, false}, 0, scale), Span()); // TSV has no records
        QCOMPARE(::valuesInView(records, {false, false, false, false}, 0, scale), Span());
        QCOMPARE(::valuesInView(records, {true, false, false, false}, 99, scale), Span({30.0, 30.0})); // one record
    }
};

QTEST_GUILESS_MAIN(RangeFitTest)
#include "tst_rangefit.moc"
