#include "app/mainwindow.h"
#include "chart/chartview.h"
#include "chart/navigation.h"
#include "storefill.h"
#include "testsupport.h"

#include <QCheckBox>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

QStringList repeated(const QString& text, int n)
{
    return QStringList(n, text);
}

// Fills the value columns with the given number of records of one value, and sets the view.
void fill(MainWindow& form, int c, int d, int e, int f, const QString& value = QStringLiteral("70"))
{
    ChartState& s = form.state;
    fillColumn(s.ColC, s.CountC, repeated(value, c));
    fillColumn(s.ColD, s.CountD, repeated(value, d));
    fillColumn(s.ColE, s.CountE, repeated(value, e));
    fillColumn(s.ColF, s.CountF, repeated(value, f));
    s.XStep = 360;
}

void tick(MainWindow& form, const QString& ticks) // "1011": hsvSwitch .. tpvSwitch
{
    QCheckBox* boxes[] = {form.hsvSwitch, form.hpvSwitch, form.tsvSwitch, form.tpvSwitch};
    for (int i = 0; i < 4; ++i)
        boxes[i]->setChecked(ticks[i] == u'1');
}

// The navigation buttons that a pass may change, and zoomInButton, which it never touches:
// ">" "<" zoom-out zoom-in ">>" "<<" as 1 (enabled) or 0.
QList<QPushButton*> navigation(MainWindow& form)
{
    return {form.forwardButton, form.backButton,        form.zoomOutButton,
            form.zoomInButton,  form.leapForwardButton, form.leapBackButton};
}
QString buttons(MainWindow& form)
{
    QString states;
    for (QPushButton* button : navigation(form))
        states += button->isEnabled() ? u'1' : u'0';
    return states;
}

// The actions as the buttons would show them; ">>" goes with ">" and "<<" with "<".
void setButtons(MainWindow& form, const QString& states)
{
    NavigationActions& actions = form.state.actions;
    actions.forward = states[0] == u'1';
    actions.back = states[1] == u'1';
    actions.zoomOut = states[2] == u'1';
    actions.zoomIn = states[3] == u'1';
    form.navigation().showActions();
    QCOMPARE(buttons(form), states);
}

QImage picture(MainWindow& form)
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
        MainWindow form;
        fill(form, 100, 100, 100, 100);
        form.state.axisReady = false;
        form.chart().drawCurves();

        const ChartState& s = form.state;
        QCOMPARE(s.YUnit, 260.0 / 9360);
        QCOMPARE(s.PageCount, 6);
        QVERIFY(s.chartShown);
        QVERIFY(s.axisReady);
        const auto& curves = form.chart().surface().curves();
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
        form.chart().drawCurves();
        QCOMPARE(form.chart().surface().curves().size(), std::size_t(1));
        QCOMPARE(form.chart().surface().curves()[0].colour, QColor(0, 0, 0));
    }

    void navigation_data()
    {
        QTest::addColumn<QString>("counts");   // records in C, D, E, F
        QTest::addColumn<int>("viewStart");
        QTest::addColumn<QString>("ticks");
        QTest::addColumn<QString>("before");   // > < zoom-out zoom-in >> <<
        QTest::addColumn<QString>("after");
        // The pass's rules are tested in the model; these show the window applying them: ">"
        // with ">>", "<" with "<<", zoom out, and the buttons a pass leaves alone.
        QTest::newRow("all fits at the start") << "10 10 10 10" << 0 << "1111" << "111111" << "000100";
        QTest::newRow("all fits further on") << "10 10 10 10" << 5 << "1111" << "111111" << "011101";
        QTest::newRow("more to the right") << "100 100 100 100" << 0 << "1111" << "000000" << "101010";
        QTest::newRow("> left on when it is on") << "100 100 100 100" << 0 << "1111" << "100010" << "101010";
        QTest::newRow("no curve ticked") << "10 10 10 10" << 0 << "0000" << "111111" << "111111";
    }
    void navigation()
    {
        QFETCH(QString, counts);
        QFETCH(int, viewStart);
        QFETCH(QString, ticks);
        QFETCH(QString, before);
        QFETCH(QString, after);
        MainWindow form;
        const QStringList n = counts.split(u' ');
        fill(form, n[0].toInt(), n[1].toInt(), n[2].toInt(), n[3].toInt());
        form.state.ViewStart = viewStart;
        tick(form, ticks);
        setButtons(form, before);
        form.chart().drawCurves();
        QCOMPARE(buttons(form), after);
        QVERIFY(form.state.chartShown);
    }

    // Passes over bad data, values far outside or a bad range complete and put nothing on the
    // window: it shows the chart without curves. (What such a pass works out is tested in the
    // model.)
    void faultsDrawNothing_data()
    {
        QTest::addColumn<QString>("minText");
        QTest::addColumn<QString>("maxText");
        QTest::addColumn<QString>("value");
        QTest::addColumn<int>("viewStart");
        QTest::newRow("empty range") << "5" << "5" << "70" << 0;
        QTest::newRow("non-numeric range") << "a" << "b" << "70" << 0;
        QTest::newRow("cells not numbers") << "-60" << "200" << "n/a" << 0;
        QTest::newRow("values far outside") << "-60" << "200" << "1e300" << 0;
        QTest::newRow("view past the store") << "-60" << "200" << "70" << 100000;
    }
    void faultsDrawNothing()
    {
        QFETCH(QString, minText);
        QFETCH(QString, maxText);
        QFETCH(QString, value);
        QFETCH(int, viewStart);
        MainWindow form;
        fill(form, 100, 100, 100, 100, value);
        form.rangeBottomBox->setText(minText);
        form.rangeTopBox->setText(maxText);
        form.state.ViewStart = viewStart;
        setButtons(form, "000000");
        form.chart().drawCurves();
        QVERIFY(form.state.chartShown);
        QCOMPARE(buttons(form), QStringLiteral("101010"));
        const QImage drawn = picture(form);
        form.chart().surface().clear();
        QCOMPARE(drawn, picture(form));
    }

    // A value far above the range draws as a steep line up and out of the window.
    void valueFarOutsideDrawsTheVisiblePart()
    {
        MainWindow form;
        ChartState& s = form.state;
        fillColumn(s.ColC, s.CountC, {"70", "70", "1e300", "70", "70"});
        s.XStep = 360;
        tick(form, "1000");
        form.chart().drawCurves();
        const QImage image = picture(form);
        // x = 1320 twips is pixel 88 at 96 dpi; y = 1500 twips (pixel 100) is off the grid.
        const double k = form.logicalDpiX() / 1440.0;
        QCOMPARE(image.pixelColor(int(1320 * k), int(1500 * k)), QColor(0, 0, 255));
        QCOMPARE(image.pixelColor(int(1320 * k), int(4680 * k)), QColor(0, 0, 255));
    }
};

LUMARO_TEST_MAIN(DrawingPassTest)
#include "tst_drawingpass.moc"
