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
    void fittedRange_data()
    {
        QTest::addColumn<double>("low");
        QTest::addColumn<double>("high");
        QTest::addColumn<QString>("min");
        QTest::addColumn<QString>("max");
        QTest::newRow("whole degrees") << 28.3 << 31.7 << "28" << "32";
        QTest::newRow("tenths below 10") << 6.23 << 7.47 << "6.2" << "7.5";
        QTest::newRow("exact texts") << 6.2 << 7.5 << "6.2" << "7.5";
        QTest::newRow("hundredths below 1") << 0.123 << 0.456 << ".12" << ".46";
        QTest::newRow("a tenth, shortest text") << 0.5 << 0.75 << ".5" << ".75";
        QTest::newRow("just below zero") << -0.35 << 0.2 << "-.4" << ".2";
        QTest::newRow("below -1: whole degrees") << -5.5 << -1.2 << "-6" << "-1";
        QTest::newRow("the default range") << -60.0 << 200.0 << "-60" << "200";
        QTest::newRow("clipped below -99") << -150.0 << 20.0 << "-99" << "20";
        QTest::newRow("clipped above 999") << 500.0 << 2000.0 << "500" << "999";
        QTest::newRow("a flat curve steps out") << 30.0 << 30.0 << "29" << "31";
        QTest::newRow("a flat curve between texts") << 30.5 << 30.5 << "30" << "31";
        QTest::newRow("flat at a tenth") << 6.2 << 6.2 << "6.1" << "6.3";
        QTest::newRow("all above 999") << 1500.0 << 1600.0 << "998" << "999";
    }
    void fittedRange()
    {
        QFETCH(double, low);
        QFETCH(double, high);
        QFETCH(QString, min);
        QFETCH(QString, max);
        QCOMPARE(::fittedRange(low, high), (std::optional<RangeTexts>(RangeTexts{min, max})));
    }

    void nothingToFit()
    {
        QCOMPARE(::fittedRange(NAN, 3), std::optional<RangeTexts>());
    }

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
