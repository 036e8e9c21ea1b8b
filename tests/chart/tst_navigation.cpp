#include "app/form1.h"
#include "model/viewsteps.h"
#include "loadedform.h"
#include "testsupport.h"

#include <QCheckBox>
#include <QPushButton>
#include <QTest>

namespace {

// The pass leaves the buttons alone when no curve is ticked, so the commands' own rules
// show undisturbed.
void untickAllCurves(Form1& form)
{
    for (QCheckBox* box : {form.Check1, form.Check2, form.Check3, form.Check4})
        box->setChecked(false);
}

void click(Form1& form, const QString& command)
{
    if (command == ">") form.Command2_Click();
    else if (command == ">>") form.Command7_Click();
    else if (command == "<") form.Command3_Click();
    else if (command == "<<") form.Command8_Click();
    else if (command == "out") form.Command5_Click();
    else if (command == "in") form.Command6_Click();
    else QFAIL("unknown command");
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
        QTest::newRow("out from 360") << "out" << 360
            << range(330, 60, -30) + range(28, 2, -2) + QList<int>{1};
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
        Form1 form;
        untickAllCurves(form);
        form.state.XStep = std::int16_t(start);
        QPushButton* own = command == "out" ? form.Command5 : form.Command6;
        own->setEnabled(true);
        for (qsizetype i = 0; i < steps.size(); ++i) {
            click(form, command);
            QCOMPARE(form.state.XStep, steps[i]);
            QCOMPARE(form.state.LabelStride, labelStrideFor(form.state.XStep));
            QCOMPARE(own->isEnabled(), i + 1 < steps.size());
            if (command == "out")
                QVERIFY2(form.Command6->isEnabled(), "zoom out makes room to zoom in again");
        }
        QCOMPARE(form.state.ViewStart, 0);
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
        QTest::newRow("5 records, >> past the data") << 5 << 0 << QStringList{">>"} << 6 << true << true << true << true;
        QTest::newRow("> then << back to 0") << 100 << 0 << QStringList{">", "<<"} << 0 << true << false << true << false;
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
        Form1 form;
        loadRecords(form, records);
        QVERIFY(form.Command2->isEnabled());
        QVERIFY(!form.Command3->isEnabled());
        form.state.ViewStart = start;
        for (const QString& command : clicks)
            click(form, command);
        QCOMPARE(form.state.ViewStart, viewStart);
        QCOMPARE(form.Command2->isEnabled(), forward);
        QCOMPARE(form.Command7->isEnabled(), forward);
        QCOMPARE(form.Command3->isEnabled(), back);
        QCOMPARE(form.Command8->isEnabled(), back);
        QCOMPARE(form.Command5->isEnabled(), zoomOut);
        QCOMPARE(form.surface().isEmpty(), chartEmpty);
        QCOMPARE(form.state.DDFF, True);
    }
};

LUMARO_TEST_MAIN(NavigationTest)
#include "tst_navigation.moc"
