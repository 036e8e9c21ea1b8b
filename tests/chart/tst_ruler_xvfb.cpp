#include "../export/picturesave.h"
#include "app/mainwindow.h"
#include "chart/chartview.h"
#include "chart/navigation.h"
#include "chart/ruleroverlay.h"
#include "recordingload.h"
#include "storefill.h"
#include "testsupport.h"
#include "widgets/twips.h"

#include <QApplication>
#include <QCheckBox>
#include <QCursor>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <cmath>
#include <random>

// On a real X server, with the real pointer: the ruler line on the screen at the pixel
// column of the record under the pointer, the value box's texts, mark A and the
// differences, and pointer moves that neither run a pass nor arm repaintTimer. The fixture's record
// i has the time stamp 2:12:16 + i seconds and HSV 20.0 + i / 10, HPV, TSV and TPV 15, 30 and
// 45 above it (for i below 97).
namespace {

const QColor RulerColour(0, 128, 128);
const QColor FrameColour = systemColour(0x80000008); // mark A's dashes

// What the value box shows, read from the window's object tree.
QStringList valueBoxTexts(const MainWindow& form)
{
    return form.findChild<QObject*>(QStringLiteral("rulerOverlay"))->property("valueBoxTexts").toStringList();
}

// The window pixel column of a record, at the view shown.
int columnOf(const MainWindow& form, int record)
{
    return TwipScale::of(form).px(960 + (record - form.state.ViewStart) * form.state.XStep);
}

QImage screenShot(const MainWindow& form)
{
    return form.screen()->grabWindow(0).toImage();
}

int pixelsOfColour(const QImage& image, int column, const QColor& colour, int fromRow, int toRow)
{
    int count = 0;
    for (int y = fromRow; y < toRow; ++y)
        count += image.pixelColor(column, y) == colour;
    return count;
}

// The window as the screen shows it.
QImage windowShot(const MainWindow& form)
{
    return screenShot(form).copy(QRect(form.mapToGlobal(QPoint(0, 0)), form.size()));
}

// A screen shot once `shows` holds for it, else the last one at the deadline: what the window
// paints reaches the screen a turn or more of the event loop later, later still on a loaded
// machine. The checks on it then tell what is missing.
template <class Shows>
QImage screenShowing(const MainWindow& form, Shows shows)
{
    QImage screen;
    QTest::qWaitFor([&] { return shows(screen = screenShot(form)); }, 10000);
    return screen;
}

// Whether the window has been painted with the ruler gone: that paint, and the screen after
// it, take away the ruler line and its box, whose updates it gathers. A grab of the screen
// by this process's own connection to the X server follows the pixels the paint sent.
class PaintWithoutRuler : public QObject {
public:
    explicit PaintWithoutRuler(MainWindow& form) : m_form(form) { form.installEventFilter(this); }
    bool painted = false;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        painted |= event->type() == QEvent::Paint && !m_form.ruler().rulerRecord();
        return false;
    }

private:
    MainWindow& m_form;
};

// Shows a recording whose channels barely move, as real temperatures near 30, 45, 60 and
// 75 degrees do at fine zoom in the range -60 .. 200: a few hundredths of a degree from record
// to record, so that neighbouring records zigzag within one pixel row. TPV also swings by
// +-swing degrees, out of the window and back for a swing of 200. The view starts at the first
// record, xStep twips a record.
void showNearFlat(MainWindow& form, std::int16_t xStep, double swing)
{
    constexpr int Records = 20000; // beyond the 19,441 that XStep 1 shows
    std::mt19937 random(3);
    std::uniform_int_distribution<int> move(-3, 3);
    ChartState& s = form.state;
    RecordColumn* columns[] = {&s.ColC, &s.ColD, &s.ColE, &s.ColF};
    std::int32_t* counts[] = {&s.CountC, &s.CountD, &s.CountE, &s.CountF};
    for (int c = 0; c < 4; ++c) {
        int hundredths = 3000 + 1500 * c;
        QStringList texts;
        for (int i = 0; i < Records; ++i) {
            hundredths += move(random);
            const double value = hundredths / 100.0 + (c == 3 ? swing * std::sin(i / 40.0) : 0.0);
            texts << QString::number(value, 'f', 2);
        }
        fillColumn(*columns[c], *counts[c], texts);
    }
    QStringList times;
    for (int i = 0; i < Records; ++i)
        times << recordingTime(i);
    fillColumn(s.ColA, s.CountA, times);
    s.ViewStart = 0;
    s.XStep = xStep;
    form.chart().computeLabelStride();
    form.chart().drawCurves();
    form.state.actions.loadShown();
    form.navigation().showActions();
    form.repaint();
}

} // namespace

class RulerXvfbTest : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    std::unique_ptr<MainWindow> m_form;

    // Moves the real pointer over a record's line at a window row and waits for the ruler.
    bool pointTo(int record, int row)
    {
        const QPoint at(columnOf(*m_form, record) + 2, row);
        QCursor::setPos(m_form->mapToGlobal(at));
        return QTest::qWaitFor([&] { return m_form->ruler().rulerRecord() == record; }, 3000);
    }

private slots:
    void initTestCase()
    {
        m_form = std::make_unique<MainWindow>();
        m_form->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
        QCOMPARE(m_form->mapToGlobal(QPoint(0, 0)), QPoint(0, 0));
        loadRecording(*m_form, m_dir, 200);
        QVERIFY(exposePassesDone(*m_form));
    }
    void cleanupTestCase() { m_form.reset(); }

    void lineAtTheRecordsColumn()
    {
        MainWindow& form = *m_form;
        form.state.PageCount = -1; // a pass would set it
        QVERIFY(pointTo(10, 300));
        QVERIFY(pointTo(20, 320));
        QVERIFY(pointTo(10, 300));
        QCOMPARE(valueBoxTexts(form),
                 (QStringList{"2022-7-7 2:12:26", "HSV 21.0", "HPV 36.0", "TSV 51.0", "TPV 66.0"}));

        const int column = columnOf(form, 10);
        const QImage screen = screenShowing(form, [&](const QImage& shot) {
            return pixelsOfColour(shot, column, RulerColour, 0, 100) == 100
                && pixelsOfColour(shot, columnOf(form, 20), RulerColour, 0, 100) == 0;
        });
        QCOMPARE(pixelsOfColour(screen, column, RulerColour, 0, 100), 100);
        QCOMPARE(pixelsOfColour(screen, columnOf(form, 20), RulerColour, 0, 100), 0);
        QVERIFY(screen.pixelColor(column + 1, 50) != RulerColour);
        // Had a pointer move armed repaintTimer, it would still run, or its pass would have
        // set PageCount: the two together need no wait for its delay.
        QVERIFY(!form.repaintTimer->isActive());
        QCOMPARE(form.state.PageCount, -1); // no pass ran
        form.state.PageCount = 6;
    }

    void markAAndDifferences()
    {
        MainWindow& form = *m_form;
        QVERIFY(pointTo(4, 300));
        QTest::mouseClick(&form, Qt::LeftButton, {}, form.mapFromGlobal(QCursor::pos()));
        QCOMPARE(form.ruler().markRecord(), 4);
        QCOMPARE(form.ruler().property("markLabel").toString(), QStringLiteral("A 2022-7-7 2:12:20"));
        QVERIFY(pointTo(50, 300));
        QCOMPARE(valueBoxTexts(form).mid(0, 10),
                 (QStringList{"2022-7-7 2:13:06", "HSV 25.0", "HPV 40.0", "TSV 55.0", "TPV 70.0", "Δt +0:00:46",
                              "ΔHSV +4.6", "ΔHPV +4.6", "ΔTSV +4.6", "ΔTPV +4.6"}));
        // Then the statistics of records 4 .. 50: HSV 20.4 .. 25.0 in steps of 0.1.
        QVERIFY(valueBoxTexts(form).contains(QStringLiteral("HSV 最小 20.4 最大 25 平均 22.7")));
        const auto dashesIn = [&](const QImage& shot) {
            return pixelsOfColour(shot, columnOf(form, 4), FrameColour, 30, 230);
        };
        const int dashes = dashesIn(screenShowing(form, [&](const QImage& shot) {
            const int count = dashesIn(shot);
            return count > 50 && count < 200;
        }));
        QVERIFY2(dashes > 50 && dashes < 200, qPrintable(QString::number(dashes)));
    }

    void savedPictureHoldsNoRuler()
    {
        MainWindow& form = *m_form;
        QVERIFY(pointTo(30, 100));
        QVERIFY(form.ruler().markRecord());
        const auto rulerPixels = [&](const QImage& shot) {
            return pixelsOfColour(shot, columnOf(form, 30), RulerColour, 0, 100);
        };
        QCOMPARE(rulerPixels(screenShowing(form, [&](const QImage& shot) { return rulerPixels(shot) == 100; })), 100);

        QTemporaryDir dir;
        const QString target = dir.filePath(QStringLiteral("chart.bmp"));
        const PictureSave run = savePicture(form, target);
        QVERIFY(run.messages.isEmpty());
        const QImage picture(target, "BMP");
        QVERIFY(!picture.isNull());
        QCOMPARE(pixelsOfColour(picture, columnOf(form, 30), RulerColour, 0, 200), 0);
        QCOMPARE(pixelsOfColour(picture, columnOf(form, 4), FrameColour, 30, 230), 0);
        QCOMPARE(picture.pixelColor(columnOf(form, 30) + 30, 130), QColor(Qt::white)); // where the box stood
    }

    void goesWhenThePointerLeaves()
    {
        MainWindow& form = *m_form;
        QVERIFY(pointTo(10, 300));
        QCursor::setPos(form.mapToGlobal(QPoint(20, 300))); // over the scale, left of the chart
        QTRY_VERIFY(!form.ruler().rulerRecord());
        QVERIFY(valueBoxTexts(form).isEmpty());
    }

    // The strips that the ruler and its value box uncover are painted as a full paint paints
    // them: after a sweep of the pointer across the chart, the window equals its full repaint.
    void sweepLeavesThePixelsOfAFullPaint_data()
    {
        QTest::addColumn<int>("xStep");
        QTest::addColumn<double>("swing");
        QTest::newRow("XStep 1") << 1 << 0.0;
        QTest::newRow("XStep 2") << 2 << 0.0;
        QTest::newRow("XStep 360") << 360 << 0.0;
        QTest::newRow("XStep 60, out of the window and back") << 60 << 200.0;
    }
    void sweepLeavesThePixelsOfAFullPaint()
    {
        QFETCH(int, xStep);
        QFETCH(double, swing);
        MainWindow& form = *m_form;
        showNearFlat(form, std::int16_t(xStep), swing);
        const QRect area = form.ruler().area();
        for (int x = area.left() + 3; x < area.right(); x += 17) {
            QTest::mouseMove(&form, QPoint(x, area.top() + (x * 7) % area.height()));
            QApplication::processEvents();
        }
        PaintWithoutRuler left(form);
        QTest::mouseMove(&form, QPoint(20, 300)); // over the scale, left of the chart
        QTRY_VERIFY(!form.ruler().rulerRecord());
        QTRY_VERIFY_WITH_TIMEOUT(left.painted, 10000);
        const QImage swept = windowShot(form);
        form.repaint(); // paints and sends the pixels to the X server before it returns
        const QImage full = windowShot(form);
        QCOMPARE(differingPixels(swept, full), 0);
    }
};

LUMARO_TEST_MAIN(RulerXvfbTest)
#include "tst_ruler_xvfb.moc"
