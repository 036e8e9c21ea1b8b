#include "app/mainwindow.h"
#include "chart/chartview.h"
#include "chart/navigation.h"
#include "loadedform.h"
#include "model/viewsteps.h"
#include "storefill.h"
#include "testsupport.h"
#include "widgets/textlabel.h"

#include <QCheckBox>
#include <QImage>
#include <QPushButton>
#include <QTest>

namespace {

// The pass leaves the buttons alone when no curve is ticked, so the commands' own rules
// show undisturbed.
void untickAllCurves(MainWindow& form)
{
    for (QCheckBox* box : {form.hsvSwitch, form.hpvSwitch, form.tsvSwitch, form.tpvSwitch})
        box->setChecked(false);
}

void click(MainWindow& form, const QString& command)
{
    if (command == ">")
        form.navigation().stepForward();
    else if (command == ">>")
        form.navigation().leapForward();
    else if (command == "<")
        form.navigation().stepBack();
    else if (command == "<<")
        form.navigation().leapBack();
    else if (command == "out")
        form.navigation().zoomOut();
    else if (command == "in")
        form.navigation().zoomIn();
    else
        QFAIL("unknown command");
}

QList<int> range(int from, int to, int by)
{
    QList<int> values;
    for (int v = from; by > 0 ? v <= to : v >= to; v += by)
        values << v;
    return values;
}

} // namespace

class NavigationTest : public QObject {
    Q_OBJECT
private slots:
    // Each click of a zoom button moves XStep to the next value of the row; the button of
    // the row is switched off exactly at the last one.
    void zoomSequence_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<int>("start");
        QTest::addColumn<QList<int>>("steps");
        QTest::newRow("out from 360") << "out" << 360 << range(330, 60, -30) + range(28, 2, -2) + QList<int>{1};
        QTest::newRow("in from 1") << "in" << 1 << range(3, 31, 2) + range(61, 361, 30);
        QTest::newRow("in from 28") << "in" << 28 << QList<int>{30} + range(32, 362, 30);
        QTest::newRow("in from 60") << "in" << 60 << range(90, 360, 30);
        QTest::newRow("in from 330, out, in") << "in" << 330 << QList<int>{360};
    }
    void zoomSequence()
    {
        QFETCH(QString, command);
        QFETCH(int, start);
        QFETCH(QList<int>, steps);
        MainWindow form;
        untickAllCurves(form);
        form.state.XStep = std::int16_t(start);
        QPushButton* own = command == "out" ? form.zoomOutButton : form.zoomInButton;
        (command == "out" ? form.state.actions.zoomOut : form.state.actions.zoomIn) = true;
        form.navigation().showActions();
        for (qsizetype i = 0; i < steps.size(); ++i) {
            click(form, command);
            QCOMPARE(form.state.XStep, steps[i]);
            QCOMPARE(form.state.LabelStride, labelStrideFor(form.state.XStep));
            QCOMPARE(own->isEnabled(), i + 1 < steps.size());
            if (command == "out")
                QVERIFY2(form.zoomInButton->isEnabled(), "zoom out makes room to zoom in again");
        }
        QCOMPARE(form.state.ViewStart, 0);
    }

    // Past XStep 1 zoom out goes on while records lie beyond the view, doubling the records on a
    // twip: 99,999 records need 8 a twip (155,520 records across), and there it stops. Zoom
    // in comes back the same way.
    void zoomBeyondOneTwip()
    {
        MainWindow form;
        loadRecords(form, 99999);
        int clicks = 0;
        for (; form.zoomOutButton->isEnabled() && clicks < 100; ++clicks)
            form.zoomOutButton->click();
        QCOMPARE(clicks, 25 + 3); // 360 to 1 twip, then 2, 4 and 8 records a twip
        QCOMPARE(form.state.XStep, 1);
        QCOMPARE(form.state.RecordsPerTwip, 8);
        QVERIFY(!form.forwardButton->isEnabled()); // the last record is in view
        QVERIFY(form.zoomInButton->isEnabled());
        // 19420 x 8 / 54 x 12 records apart; record 34,524 is 08:24, the fourth label lies
        // past the last record.
        QCOMPARE(form.state.LabelStride, 34524);
        QCOMPARE(form.timeLabels[1]->text(), QStringLiteral("12/01 08:24:00"));
        QCOMPARE(form.timeLabels[3]->text(), QString());
        QCOMPARE(form.state.PageCount, 11111); // the span drawn, 99,998 records, / 9

        const QList<std::pair<int, int>> back{{1, 4}, {1, 2}, {1, 0}, {3, 0}};
        for (auto [xStep, perTwip] : back) {
            form.zoomInButton->click();
            QCOMPARE(int(form.state.XStep), xStep);
            QCOMPARE(form.state.RecordsPerTwip, perTwip);
            QVERIFY(form.zoomOutButton->isEnabled());
        }
    }

    // Home shows the whole recording: a one-record spike far past the first view is drawn.
    void homeShowsAOneRecordSpike()
    {
        MainWindow form;
        loadRecordsWithSpike(form, 70000, QStringLiteral("190"));
        QTest::keyClick(&form, Qt::Key_Home);
        QCOMPARE(form.state.ViewStart, 0);
        QCOMPARE(form.state.RecordsPerTwip, 8);
        QVERIFY(!form.backButton->isEnabled());
        QVERIFY(!form.zoomOutButton->isEnabled());
        QVERIFY(form.zoomInButton->isEnabled());

        QImage image(form.size(), QImage::Format_RGB32);
        form.render(&image);
        // Record 70,000 stands at 960 + 70000 / 8 twips; 190 on -60 .. 200 at 360 twips, 30 at
        // 6120. Blue at the spike's top in its column only.
        const double k = form.logicalDpiX() / 1440.0;
        const auto blueNear = [&](int xTwips, int yTwips) {
            for (int dx = -1; dx <= 1; ++dx)
                for (int dy = -1; dy <= 1; ++dy)
                    if (image.pixelColor(int(xTwips * k) + dx, int(yTwips * k) + dy) == QColor(0, 0, 255))
                        return true;
            return false;
        };
        QVERIFY(blueNear(960 + 70000 / 8, 400));
        QVERIFY(blueNear(960 + 70000 / 8, 6120));
        QVERIFY(!blueNear(960 + 60000 / 8, 400));
        QVERIFY(blueNear(960 + 60000 / 8, 6120));
    }

    // Clicks after a load, with the passes the commands run deciding the buttons.
    void panOverData_data()
    {
        QTest::addColumn<int>("records");
        QTest::addColumn<int>("start");
        QTest::addColumn<QStringList>("clicks");
        QTest::addColumn<int>("viewStart");
        QTest::addColumn<bool>("forward");
        QTest::addColumn<bool>("back");
        QTest::addColumn<bool>("zoomOut");
        QTest::addColumn<bool>("chartEmpty");
        // The loader enables ">" even though the 30 records end inside the area; the step is
        // 29 / 9 = 3, and the pass at 3 finds the end and switches ">" and ">>" off.
        QTest::newRow("30 records, >") << 30 << 0 << QStringList{">"} << 3 << false << true << true << false;
        // Step 4 / 9 rounds to 0, raised to 1: ">>" moves six records, past the data.
        QTest::newRow("5 records, >> past the data")
            << 5 << 0 << QStringList{">>"} << 6 << true << true << true << true;
        QTest::newRow("> then << back to 0")
            << 100 << 0 << QStringList{">", "<<"} << 0 << true << false << true << false;
        QTest::newRow("forward stops at the end of the store")
            << 5 << 99990 << QStringList{">>", ">>", ">"} << 99999 << true << true << true << true;
    }
    void panOverData()
    {
        QFETCH(int, records);
        QFETCH(int, start);
        QFETCH(QStringList, clicks);
        QFETCH(int, viewStart);
        QFETCH(bool, forward);
        QFETCH(bool, back);
        QFETCH(bool, zoomOut);
        QFETCH(bool, chartEmpty);
        MainWindow form;
        loadRecords(form, records);
        QVERIFY(form.forwardButton->isEnabled());
        QVERIFY(!form.backButton->isEnabled());
        form.state.ViewStart = start;
        for (const QString& command : clicks)
            click(form, command);
        QCOMPARE(form.state.ViewStart, viewStart);
        QCOMPARE(form.forwardButton->isEnabled(), forward);
        QCOMPARE(form.leapForwardButton->isEnabled(), forward);
        QCOMPARE(form.backButton->isEnabled(), back);
        QCOMPARE(form.leapBackButton->isEnabled(), back);
        QCOMPARE(form.zoomOutButton->isEnabled(), zoomOut);
        QCOMPARE(form.chart().surface().isEmpty(), chartEmpty);
        QVERIFY(form.state.chartShown);
    }
};

LUMARO_TEST_MAIN(NavigationTest)
#include "tst_navigation.moc"
