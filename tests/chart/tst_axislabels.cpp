/*
 * Checks the texts the chart writes: the twelve value labels of the vertical scale, computed from
 * the two range boxes, and the five time labels under the chart, read from the time column at a
 * stride. scaleTexts tests scaleLabelTexts directly on fixed rows, scaleFromTheBoxes checks that
 * drawAxisScale puts the same texts into the window's labels, and timeLabels fills the time column
 * and checks what updateTimeLabels shows at several view positions.
 */
#include "app/mainwindow.h"
#include "chart/chartview.h"
#include "model/axisscale.h"
#include "platform/vbnumber.h"
#include "storefill.h"
#include "testsupport.h"
#include "widgets/textlabel.h"

#include <QLineEdit>
#include <QTest>

namespace {

// Gives n texts prefix0 to prefix(n-1), so each shown label tells which record it came from:
// stamps("t", 3) is t0, t1, t2.
QStringList stamps(const QString& prefix, int n)
{
    QStringList texts;
    for (int i = 0; i < n; ++i)
        texts << prefix + QString::number(i);
    return texts;
}

QStringList shownTimeLabels(const MainWindow& form)
{
    return {form.timeLabels[0]->text(), form.timeLabels[1]->text(), form.timeLabels[2]->text(),
            form.timeLabels[3]->text(), form.timeLabels[4]->text()};
}

} // namespace

class AxisLabelsTest : public QObject {
    Q_OBJECT
private slots:
    void scaleTexts_data()
    {
        QTest::addColumn<QString>("minText");
        QTest::addColumn<QString>("maxText");
        QTest::addColumn<QString>("labels"); // label 1 (top) to label 12
        // Label k, 1 to 12, is the second value less k steps, a step being a thirteenth of the
        // range: 260 / 13 = 20 gives 200 - 20 = 180 down to 200 - 240 = -40.
        QTest::newRow("default") << "-60" << "200"
                                 << "180.0 160.0 140.0 120.0 100.0 80.0 60.0 40.0 20.0 0.0 -20.0 -40.0";
        // The step is rounded to one decimal first: 1 / 13, about 0.077, becomes 0.1, so label 12
        // is 1 - 1.2 = -0.2 although the range starts at 0.
        QTest::newRow("range 1") << "0" << "1" << "0.9 0.8 0.7 0.6 0.5 0.4 0.3 0.2 0.1 0.0 -0.1 -0.2";
        QTest::newRow("range 100") << "0" << "100"
                                   << "92.3 84.6 76.9 69.2 61.5 53.8 46.1 38.4 30.7 23.0 15.3 7.6";
        // With the values swapped the step is negative: -60 + 20 = -40, climbing to 180.
        QTest::newRow("reversed") << "200" << "-60"
                                  << "-40.0 -20.0 0.0 20.0 40.0 60.0 80.0 100.0 120.0 140.0 160.0 180.0";
        // Values on binary near-halves round by their decimal form, away from zero.
        QTest::newRow("halves, .35 down to -1") << "-1" << ".35"
                                                << "0.3 0.2 0.1 -0.1 -0.2 -0.3 -0.4 -0.5 -0.6 -0.7 -0.8 -0.9";
        // .15 / 13 rounds to a zero step, so every label is .15 itself, shown as 0.2.
        QTest::newRow("no step, .15") << "0" << ".15" << "0.2 0.2 0.2 0.2 0.2 0.2 0.2 0.2 0.2 0.2 0.2 0.2";
        // 1.06 / 13 rounds to 0.1, and 0.06 - 0.1 = -0.04 shows as -0.0.
        QTest::newRow("negative zero keeps its sign") << "-1" << "0.06"
                                                      << "-0.0 -0.1 -0.2 -0.3 -0.4 -0.5 -0.6 -0.7 -0.8 -0.9 -1.0 -1.1";
        QTest::newRow("empty range") << "5" << "5" << "5.0 5.0 5.0 5.0 5.0 5.0 5.0 5.0 5.0 5.0 5.0 5.0";
        QTest::newRow("non-numeric") << "x" << "y" << "0.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0";
        QTest::newRow("cut after the point")
            << "-99" << "999"
            << "914.5 830.0 745.5 661.0 576.5 492.0 407.5 323.0 238.5 154.0 69.5 -15.0";
        // Texts are cut to five characters without rounding: -100 - 69.2 = -169.2 shows as
        // "-169.".
        QTest::newRow("negative cut") << "-999" << "-100"
                                      << "-169. -238. -307. -376. -446. -515. -584. -653. -722. -792. -861. -930.";
        // 16-bit products would wrap from label 5 on
        QTest::newRow("wide 1e4") << "0" << "1e4"
                                  << "9230. 8461. 7692. 6923. 6154. 5384. 4615. 3846. 3077. 2308. 1538. 769.6";
        QTest::newRow("beyond any step") << "0" << "1e300"
                                         << "10000 10000 10000 10000 10000 10000 10000 10000 10000 10000 10000 10000";
    }
    void scaleTexts()
    {
        QFETCH(QString, minText);
        QFETCH(QString, maxText);
        QFETCH(QString, labels);
        // rangeValue turns each box text into a number; texts that are not numbers count as 0, as
        // the non-numeric row shows.
        QCOMPARE(scaleLabelTexts(rangeValue(minText), rangeValue(maxText)).join(u' '), labels);
    }

    // The boxes as typed: the window shows the default scale from the start, and a new
    // range once drawAxisScale runs.
    void scaleFromTheBoxes()
    {
        MainWindow form;
        // Before any redraw the labels already hold the default -60 to 200 row.
        QCOMPARE(form.scaleLabels[0]->text(), QStringLiteral("180.0"));
        QCOMPARE(form.scaleLabels[11]->text(), QStringLiteral("-40.0"));
        form.rangeBottomBox->setText(QStringLiteral("0"));
        form.rangeTopBox->setText(QStringLiteral("1e4"));
        form.chart().drawAxisScale();
        QCOMPARE(form.scaleLabels[0]->text(), QStringLiteral("9230."));
        QCOMPARE(form.scaleLabels[11]->text(), QStringLiteral("769.6"));
        form.rangeBottomBox->setText(QStringLiteral("-1"));
        form.rangeTopBox->setText(QStringLiteral(".35"));
        form.chart().drawAxisScale();
        // scaleLabels is zero-based: index 3 is the fourth label, the first below zero in the
        // halves row.
        QCOMPARE(form.scaleLabels[0]->text(), QStringLiteral("0.3"));
        QCOMPARE(form.scaleLabels[3]->text(), QStringLiteral("-0.1"));
        QCOMPARE(form.scaleLabels[10]->text(), QStringLiteral("-0.8"));
    }

    void timeLabels_data()
    {
        QTest::addColumn<int>("viewStart");
        QTest::addColumn<int>("labelStride");
        QTest::addColumn<QString>("shown");
        // Label i shows the record at ViewStart + i times LabelStride: 0, 12, 24, 36, 48.
        QTest::newRow("first records") << 0 << 12 << "t0|t12|t24|t36|t48";
        // Nothing of the longer file loaded before: blank past the end.
        QTest::newRow("end entry, then older file") << 40 << 5 << "t40|t45|||";
        QTest::newRow("past the older file") << 80 << 12 << "||||";
        QTest::newRow("past the store") << 99990 << 12 << "||||";
    }
    void timeLabels()
    {
        QFETCH(int, viewStart);
        QFETCH(int, labelStride);
        QFETCH(QString, shown);
        MainWindow form;
        // A 100-entry fill followed by a 50-entry one stands for a longer file loaded before a
        // shorter one.
        fillColumn(form.state.ColA, form.state.CountA, stamps(QStringLiteral("u"), 100));
        fillColumn(form.state.ColA, form.state.CountA, stamps(QStringLiteral("t"), 50));
        form.state.ViewStart = viewStart;
        form.state.LabelStride = std::int16_t(labelStride);
        form.chart().updateTimeLabels();
        QCOMPARE(shownTimeLabels(form).join(u'|'), shown);
    }
};

LUMARO_TEST_MAIN(AxisLabelsTest)
#include "tst_axislabels.moc"
