#include "app/form1.h"
#include "storefill.h"
#include "testsupport.h"

#include <QCheckBox>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

QStringList repeated(const QString& text, int n) { return QStringList(n, text); }

// Fills the value columns with the given number of records of one value, and sets the view.
void fill(Form1& form, int c, int d, int e, int f, const QString& value = QStringLiteral("70"))
{
    ChartState& s = form.state;
    fillColumn(s.ColC, s.CountC, repeated(value, c));
    fillColumn(s.ColD, s.CountD, repeated(value, d));
    fillColumn(s.ColE, s.CountE, repeated(value, e));
    fillColumn(s.ColF, s.CountF, repeated(value, f));
    s.XStep = 360;
}

void tick(Form1& form, const QString& ticks) // "1011": Check1 .. Check4
{
    QCheckBox* boxes[] = {form.Check1, form.Check2, form.Check3, form.Check4};
    for (int i = 0; i < 4; ++i)
        boxes[i]->setChecked(ticks[i] == u'1');
}

// The navigation buttons that a pass may change, and Command6, which it never touches:
// ">" "<" zoom-out zoom-in ">>" "<<" as 1 (enabled) or 0.
QList<QPushButton*> navigation(Form1& form)
{
    return {form.Command2, form.Command3, form.Command5, form.Command6, form.Command7, form.Command8};
}
void setButtons(Form1& form, const QString& states)
{
    const auto buttons = navigation(form);
    for (int i = 0; i < buttons.size(); ++i)
        buttons[i]->setEnabled(states[i] == u'1');
}
QString buttons(Form1& form)
{
    QString states;
    for (QPushButton* button : navigation(form))
        states += button->isEnabled() ? u'1' : u'0';
    return states;
}

QImage picture(Form1& form)
{
    QImage image(form.size(), QImage::Format_RGB32);
    form.render(&image);
    return image;
}

} // namespace

class DrawingPassTest : public QObject {
    Q_OBJECT
private slots:
    void passOverEnoughData()
    {
        Form1 form;
        fill(form, 100, 100, 100, 100);
        form.state.AxisReady = False;
        form.DrawCurves();

        const ChartState& s = form.state;
        QCOMPARE(s.YUnit, 260.0 / 9360);
        QCOMPARE(s.PageCount, 6);
        QCOMPARE(s.DDFF, True);
        QCOMPARE(s.NavReady, False);
        QCOMPARE(s.AxisReady, True);
        const auto& curves = form.surface().curves();
        QCOMPARE(curves.size(), std::size_t(4));
        const QColor colours[] = {QColor(0, 0, 255), QColor(0, 0, 0), QColor(255, 0, 255), QColor(255, 0, 0)};
        for (int i = 0; i < 4; ++i) {
            QCOMPARE(curves[i].colour, colours[i]);
            QCOMPARE(curves[i].penWidth, 2);
            QCOMPARE(curves[i].points.size(), std::size_t(56));
            QCOMPARE(curves[i].points.front(), QPoint(960, 4680));
            QCOMPARE(curves[i].points.back(), QPoint(20760, 4680));
        }

        // A second pass starts from a cleared surface.
        tick(form, "0100");
        form.DrawCurves();
        QCOMPARE(form.surface().curves().size(), std::size_t(1));
        QCOMPARE(form.surface().curves()[0].colour, QColor(0, 0, 0));
    }

    void pageCount_data()
    {
        QTest::addColumn<int>("xStep");
        QTest::addColumn<int>("records");
        QTest::addColumn<QString>("ticks");
        QTest::addColumn<int>("pageCount");
        QTest::newRow("330") << 330 << 100 << "1111" << 6;
        QTest::newRow("300") << 300 << 100 << "1111" << 7;
        QTest::newRow("1") << 1 << 20000 << "0001" << 2160;
        QTest::newRow("short data") << 360 << 5 << "1111" << 1;
        QTest::newRow("no curve ticked") << 360 << 100 << "0000" << 1;
    }
    void pageCount()
    {
        QFETCH(int, xStep);
        QFETCH(int, records);
        QFETCH(QString, ticks);
        QFETCH(int, pageCount);
        Form1 form;
        fill(form, records, records, records, records);
        form.state.XStep = std::int16_t(xStep);
        tick(form, ticks);
        form.DrawCurves();
        QCOMPARE(form.state.PageCount, pageCount);
    }

    // The widest curve sets the pan step, whichever column it is.
    void pageCountFromTheWidestCurve()
    {
        Form1 form;
        fill(form, 10, 100, 20, 5);
        form.DrawCurves();
        QCOMPARE(form.state.PageCount, 6);
        QCOMPARE(form.surface().curves()[0].points.size(), std::size_t(10));
    }

    void navigation_data()
    {
        QTest::addColumn<QString>("counts");   // records in C, D, E, F
        QTest::addColumn<int>("viewStart");
        QTest::addColumn<QString>("ticks");
        QTest::addColumn<QString>("before");   // > < zoom-out zoom-in >> <<
        QTest::addColumn<QString>("after");
        QTest::newRow("N1 N3: all fits at the start") << "10 10 10 10" << 0 << "1111" << "111111" << "000100";
        QTest::newRow("N1: all fits further on") << "10 10 10 10" << 5 << "1111" << "111111" << "011101";
        QTest::newRow("N2 N4: more to the right") << "100 100 100 100" << 0 << "1111" << "000000" << "101010";
        QTest::newRow("N2 only when > is disabled") << "100 100 100 100" << 0 << "1111" << "100000" << "101000";
        QTest::newRow("first cell empty: window past the data") << "100 100 100 100" << 200 << "1111" << "000000"
                                                                << "101010";
        QTest::newRow("first ticked curve decides") << "100 10 10 10" << 0 << "1111" << "111111" << "111111";
        QTest::newRow("unticked curves do not decide") << "100 10 10 10" << 0 << "0111" << "111111" << "000100";
        QTest::newRow("only the last curve ticked") << "100 100 100 10" << 0 << "0001" << "111111" << "000100";
        QTest::newRow("no curve ticked") << "10 10 10 10" << 0 << "0000" << "111111" << "111111";
        QTest::newRow("empty store") << "0 0 0 0" << 0 << "1111" << "000000" << "000000";
    }
    void navigation()
    {
        QFETCH(QString, counts);
        QFETCH(int, viewStart);
        QFETCH(QString, ticks);
        QFETCH(QString, before);
        QFETCH(QString, after);
        Form1 form;
        const QStringList n = counts.split(u' ');
        fill(form, n[0].toInt(), n[1].toInt(), n[2].toInt(), n[3].toInt());
        form.state.ViewStart = viewStart;
        tick(form, ticks);
        setButtons(form, before);
        form.DrawCurves();
        QCOMPARE(buttons(form), after);
        QCOMPARE(form.state.NavReady, False);
        QCOMPARE(form.state.DDFF, True);
    }

    // Passes that would fail on bad data or a bad range complete, draw what they can and
    // still evaluate the buttons.
    void faultsDoNotStopThePass_data()
    {
        QTest::addColumn<QString>("minText");
        QTest::addColumn<QString>("maxText");
        QTest::addColumn<QString>("value");
        QTest::addColumn<int>("viewStart");
        QTest::addColumn<int>("curves");
        QTest::newRow("empty range") << "5" << "5" << "70" << 0 << 0;
        QTest::newRow("non-numeric range") << "a" << "b" << "70" << 0 << 0;
        QTest::newRow("cells not numbers") << "-60" << "200" << "n/a" << 0 << 0;
        QTest::newRow("values far outside") << "-60" << "200" << "1e300" << 0 << 4;
        QTest::newRow("view past the store") << "-60" << "200" << "70" << 100000 << 0;
    }
    void faultsDoNotStopThePass()
    {
        QFETCH(QString, minText);
        QFETCH(QString, maxText);
        QFETCH(QString, value);
        QFETCH(int, viewStart);
        QFETCH(int, curves);
        Form1 form;
        fill(form, 100, 100, 100, 100, value);
        form.Text16->setText(minText);
        form.Text17->setText(maxText);
        form.state.ViewStart = viewStart;
        setButtons(form, "000000");
        form.DrawCurves();
        QCOMPARE(form.state.DDFF, True);
        QCOMPARE(int(form.surface().curves().size()), curves);
        QCOMPARE(buttons(form), QStringLiteral("101010"));
        QCOMPARE(form.state.PageCount, viewStart == 0 ? 6 : 1);
        // Nothing of these passes reaches the window: it shows the chart without curves.
        const QImage drawn = picture(form);
        form.surface().clear();
        QCOMPARE(drawn, picture(form));
    }

    // A point's y is 9360 - (value - min) / YUnit with the pass's own YUnit, an exact half
    // rounded to the even twip.
    void pointYRoundsHalfToEven_data()
    {
        QTest::addColumn<QString>("minText");
        QTest::addColumn<QString>("maxText");
        QTest::addColumn<QString>("value");
        QTest::addColumn<int>("y");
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
        Form1 form;
        fill(form, 3, 0, 0, 0, value);
        form.Text16->setText(minText);
        form.Text17->setText(maxText);
        form.DrawCurves();
        QCOMPARE(form.surface().curves().at(0).points.front(), QPoint(960, y));
    }

    // A value far above the range draws as a steep line up and out of the window.
    void valueFarOutsideDrawsTheVisiblePart()
    {
        Form1 form;
        ChartState& s = form.state;
        fillColumn(s.ColC, s.CountC, {"70", "70", "1e300", "70", "70"});
        s.XStep = 360;
        tick(form, "1000");
        form.DrawCurves();
        const QImage image = picture(form);
        // x = 1320 twips is pixel 88 at 96 dpi; y = 1500 twips (pixel 100) is off the grid.
        const double k = form.logicalDpiX() / 1440.0;
        QCOMPARE(image.pixelColor(int(1320 * k), int(1500 * k)), QColor(0, 0, 255));
        QCOMPARE(image.pixelColor(int(1320 * k), int(4680 * k)), QColor(0, 0, 255));
    }
};

LUMARO_TEST_MAIN(DrawingPassTest)
#include "tst_drawingpass.moc"
