#include "../export/picturesave.h"
#include "app/mainwindow.h"
#include "chart/ruleroverlay.h"
#include "import/recordingloader.h"
#include "loadedform.h"
#include "recordingload.h"
#include "recordingwriter.h"
#include "storefill.h"
#include "testsupport.h"
#include "widgets/twips.h"

#include <QCheckBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QMessageBox>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>

// The ruler over a loaded recording: the line at the record nearest the pointer, the value
// box with that record's texts, mark A and the differences from it, and when they go. The
// fixture's record i has the time stamp 2:12:16 + i seconds and HSV 20.0 + i / 10, HPV, TSV
// and TPV 15, 30 and 45 above it (for i below 97).
namespace {

const QColor RulerColour(0, 128, 128);
const QColor Blue(0, 0, 255), Black(0, 0, 0), Purple(255, 0, 255), Red(255, 0, 0);
const QColor FrameColour = systemColour(0x80000008); // mark A's dashes
constexpr int QuietRow = 50; // pixels from the top: above every curve of the fixture

struct Shown {
    QStringList texts;
    QList<QColor> colours;
};

// What the value box shows, read from the window's object tree.
Shown valueBox(const MainWindow& form)
{
    const auto* overlay = form.findChild<RulerOverlay*>(QStringLiteral("rulerOverlay"));
    return {overlay->property("valueBoxTexts").toStringList(), overlay->valueBoxColours()};
}

QString markLabel(const MainWindow& form)
{
    return form.findChild<RulerOverlay*>(QStringLiteral("rulerOverlay"))->property("markLabel").toString();
}

// The pointer's position in the window over a record at the given view.
QPoint overRecord(const MainWindow& form, int record, int y = 300)
{
    const TwipScale scale = TwipScale::of(form);
    return {scale.px(960 + (record - form.state.ViewStart) * form.state.XStep), y};
}

// The pixel column of the window where a record's line stands.
int columnOf(const MainWindow& form, int record)
{
    return TwipScale::of(form).px(960 + (record - form.state.ViewStart) * form.state.XStep);
}

int pixelsOfColour(const QImage& image, int column, const QColor& colour, int fromRow, int toRow)
{
    int count = 0;
    for (int y = fromRow; y < toRow; ++y)
        count += image.pixelColor(column, y) == colour;
    return count;
}

// The contrast ratio of two colours, 1 to 21, from their relative luminance in sRGB.
double contrast(const QColor& a, const QColor& b)
{
    const auto luminance = [](const QColor& c) {
        const auto linear = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
        return 0.2126 * linear(c.redF()) + 0.7152 * linear(c.greenF()) + 0.0722 * linear(c.blueF());
    };
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The scalar fields of the state record, which the ruler must leave as they are.
QList<qint64> stateFields(const MainWindow& form)
{
    const ChartState& s = form.state;
    return {s.chartShown, s.ViewStart,           s.CountA, s.CountC,      s.CountD,    s.CountE,
            s.CountF,     qint64(s.YUnit * 1e9), s.XStep,  s.LabelStride, s.axisReady, s.PageCount};
}

} // namespace

class RulerOverlayTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<MainWindow> m_form;

    MainWindow& loadedForm()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        m_form = std::make_unique<MainWindow>();
        m_form->show();
        if (!QTest::qWaitForWindowExposed(m_form.get()))
            qFatal("no window");
        loadRecording(*m_form, *m_dir, 200);
        // Qt drops a move to where the pointer last was: start each test from elsewhere.
        QTest::mouseMove(m_form.get(), QPoint(2, 2));
        return *m_form;
    }

private slots:
    void cleanup()
    {
        m_form.reset();
        m_dir.reset();
    }

    void lineAndValuesOfTheNearestRecord()
    {
        MainWindow& form = loadedForm();
        RulerOverlay& overlay = form.ruler();
        QVERIFY(exposePassesDone(form));
        form.state.PageCount = -1; // a pass would set it
        const QList<qint64> before = stateFields(form);

        // A few pixels right of record 10, nearer to it than to 11.
        QTest::mouseMove(&form, overRecord(form, 10) + QPoint(3, 0));
        QCOMPARE(overlay.rulerRecord(), 10);
        const Shown shown = valueBox(form);
        QCOMPARE(shown.texts, (QStringList{"2022-7-7 2:12:26", "HSV 21.0", "HPV 36.0", "TSV 51.0", "TPV 66.0"}));
        QCOMPARE(shown.colours, (QList<QColor>{FrameColour, Blue, Black, Purple, Red}));

        const QImage image = form.grab().toImage();
        const int column = columnOf(form, 10);
        QCOMPARE(image.pixelColor(column, QuietRow), RulerColour);
        QCOMPARE(image.pixelColor(column, 0), RulerColour);
        QVERIFY(image.pixelColor(column - 1, QuietRow) != RulerColour);
        QVERIFY(image.pixelColor(column + 1, QuietRow) != RulerColour);

        // Moving on: another record, and still nothing of the state record touched.
        QTest::mouseMove(&form, overRecord(form, 30));
        QCOMPARE(valueBox(form).texts.value(1), QStringLiteral("HSV 23.0"));
        QApplication::processEvents();
        QCOMPARE(stateFields(form), before);
        QVERIFY(!form.repaintTimer->isActive());
    }

    // Every line of the box reads at 4.5:1 or more against the note's background; each curve
    // is still told by its colour, in a mark at the line's left end.
    void valueBoxReadable()
    {
        MainWindow& form = loadedForm();
        QTest::mouseMove(&form, overRecord(form, 10) + QPoint(3, 0));
        const QRect box = form.ruler().valueBoxRect();
        const QList<QColor> colours = valueBox(form).colours;
        QCOMPARE(colours.size(), 5);
        const QImage image = form.grab().toImage();
        const QColor background = image.pixelColor(box.topLeft() + QPoint(2, 2));
        const int inner = box.height() - 8; // the note's padding, 4 pixels above and below
        const int marks = box.left() + box.width() / 4; // left of it the marks, right of it only text
        for (int line = 0; line < colours.size(); ++line) {
            const int top = box.top() + 4 + line * inner / colours.size();
            const int bottom = box.top() + 4 + (line + 1) * inner / colours.size();
            double darkest = 1;
            int marked = 0;
            for (int y = top; y < bottom; ++y) {
                for (int x = box.left() + 1; x < box.right(); ++x) {
                    const QColor pixel = image.pixelColor(x, y);
                    if (x < marks)
                        marked += pixel == colours[line];
                    else
                        darkest = std::max(darkest, contrast(pixel, background));
                }
            }
            QVERIFY2(darkest >= 4.5, qPrintable(QStringLiteral("line %1: %2:1").arg(line).arg(darkest)));
            if (line > 0) // the curves' lines
                QVERIFY2(marked > 10, qPrintable(QStringLiteral("line %1: no mark").arg(line)));
        }
    }

    void uncheckedCurvesAreLeftOut()
    {
        MainWindow& form = loadedForm();
        QTest::mouseClick(form.hpvSwitch, Qt::LeftButton);
        QTest::mouseClick(form.tpvSwitch, Qt::LeftButton);
        QTest::mouseMove(&form, overRecord(form, 0));
        QCOMPARE(valueBox(form).texts, (QStringList{"2022-7-7 2:12:16", "HSV 20.0", "TSV 50.0"}));
    }

    void boxStaysInsideTheWindow()
    {
        MainWindow& form = loadedForm();
        RulerOverlay& overlay = form.ruler();
        // The curve area left of the strip over its right edge (20395 twips), in the window.
        const TwipScale scale = TwipScale::of(form);
        const QRect room =
            QRect(scale.point(960, 0), QPoint(scale.px(20395) - 1, scale.px(9360))).intersected(form.rect());

        const QPoint middle(300, 200);
        QTest::mouseMove(&form, middle);
        QVERIFY(overlay.valueBoxRect().left() > middle.x());
        QVERIFY(overlay.valueBoxRect().top() > middle.y());

        const QPoint corner(room.right() - 4, room.bottom() - 4);
        QTest::mouseMove(&form, corner);
        QVERIFY(!valueBox(form).texts.isEmpty());
        QVERIFY(overlay.valueBoxRect().right() < corner.x());
        QVERIFY(overlay.valueBoxRect().bottom() < corner.y());
        QVERIFY(room.contains(overlay.valueBoxRect()));
    }

    void goesWhenThePointerLeaves()
    {
        MainWindow& form = loadedForm();
        QTest::mouseMove(&form, overRecord(form, 10));
        QVERIFY(form.ruler().rulerRecord());
        QTest::mouseMove(&form, QPoint(20, 300)); // over the scale labels, left of the chart
        QVERIFY(!form.ruler().rulerRecord());
        QVERIFY(valueBox(form).texts.isEmpty());
        const QImage image = form.grab().toImage();
        QCOMPARE(pixelsOfColour(image, columnOf(form, 10), RulerColour, 0, 200), 0);
    }

    void goesWhileADialogIsOpen()
    {
        MainWindow& form = loadedForm();
        QTest::mouseMove(&form, overRecord(form, 10));
        QMessageBox box(QMessageBox::NoIcon, QStringLiteral("提示!"), QStringLiteral("…"), QMessageBox::Ok, &form);
        box.setWindowModality(Qt::ApplicationModal);
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        QTRY_VERIFY(!form.ruler().rulerRecord());
        QVERIFY(valueBox(form).texts.isEmpty());
    }

    void markAAndTheDifferences()
    {
        MainWindow& form = loadedForm();
        RulerOverlay& overlay = form.ruler();
        QTest::mouseClick(&form, Qt::LeftButton, {}, overRecord(form, 4));
        QCOMPARE(overlay.markRecord(), 4);
        QCOMPARE(markLabel(form), QStringLiteral("A 2022-7-7 2:12:20"));

        QTest::mouseMove(&form, overRecord(form, 10));
        QCOMPARE(valueBox(form).texts.mid(5, 5),
                 (QStringList{"Δt +0:00:06", "ΔHSV +0.6", "ΔHPV +0.6", "ΔTSV +0.6", "ΔTPV +0.6"}));
        QTest::mouseMove(&form, overRecord(form, 1));
        QCOMPARE(valueBox(form).texts.mid(5, 5),
                 (QStringList{"Δt -0:00:03", "ΔHSV -0.3", "ΔHPV -0.3", "ΔTSV -0.3", "ΔTPV -0.3"}));
        // Ctrl+Shift+C: the box's lines as tab-separated text.
        QTest::keyClick(&form, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
        const QStringList copied = QGuiApplication::clipboard()->text().split(u'\n');
        QCOMPARE(copied.mid(5, 2), (QStringList{"Δt\t-0:00:03", "ΔHSV\t-0.3"}));
        QCOMPARE(copied.size(), valueBox(form).texts.size() + 1);

        // A dashed line in the frame colour: some of its pixels, not all.
        QImage image = form.grab().toImage();
        const int dashes = pixelsOfColour(image, columnOf(form, 4), FrameColour, 0, 200);
        QVERIFY2(dashes > 40 && dashes < 190, qPrintable(QString::number(dashes)));

        // A new click moves the mark; it stays on its record through pan and zoom.
        QTest::mouseClick(&form, Qt::LeftButton, {}, overRecord(form, 8));
        QCOMPARE(overlay.markRecord(), 8);
        click(form, QStringLiteral(">")); // ViewStart 6
        QCOMPARE(overlay.markRecord(), 8);
        image = form.grab().toImage();
        QVERIFY(pixelsOfColour(image, columnOf(form, 8), FrameColour, 0, 200) > 40);
        click(form, QStringLiteral(">")); // ViewStart 12: the mark lies left of the view
        QCOMPARE(overlay.markRecord(), 8);
        QVERIFY(markLabel(form).isEmpty());
        image = form.grab().toImage();
        for (int column = overlay.area().left() + 3; column < overlay.area().left() + 20; ++column) // inside the frame
            QCOMPARE(pixelsOfColour(image, column, FrameColour, 10, 200), 0);
        click(form, QStringLiteral("<"));
        click(form, QStringLiteral("缩小")); // ViewStart 6, XStep 330
        QCOMPARE(markLabel(form), QStringLiteral("A 2022-7-7 2:12:24"));
        image = form.grab().toImage();
        QVERIFY(pixelsOfColour(image, columnOf(form, 8), FrameColour, 0, 200) > 40);

        QTest::keyClick(&form, Qt::Key_Escape);
        QVERIFY(!overlay.markRecord());
        QVERIFY(markLabel(form).isEmpty());
        QTest::mouseClick(&form, Qt::LeftButton, {}, overRecord(form, 8));
        QVERIFY(overlay.markRecord());
        QTest::mouseClick(&form, Qt::RightButton, {}, overRecord(form, 20));
        QVERIFY(!overlay.markRecord());
        QVERIFY(valueBox(form).texts.size() == 5); // no differences without a mark
    }

    void aLoadClearsTheMarkAndTheRuler()
    {
        MainWindow& form = loadedForm();
        QTest::mouseClick(&form, Qt::LeftButton, {}, overRecord(form, 4));
        QTest::mouseMove(&form, overRecord(form, 10));
        loadRecording(form, *m_dir, 50);
        QVERIFY(!form.ruler().markRecord());
        QVERIFY(!form.ruler().rulerRecord());
        QVERIFY(valueBox(form).texts.isEmpty());
        QVERIFY(markLabel(form).isEmpty());
    }

    // Zoomed out to the whole recording a pixel column holds many records: the ruler stands on
    // the pointer's column and the box gives their span and each ticked curve's lowest and
    // highest value, so a one-record spike is read.
    void manyRecordsInAColumn()
    {
        m_form = std::make_unique<MainWindow>();
        MainWindow& form = *m_form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        loadRecordsWithSpike(form, 70000, QStringLiteral("185.5"));
        QTest::keyClick(&form, Qt::Key_Home);
        QCOMPARE(form.state.RecordsPerTwip, 8);

        const int column = TwipScale::of(form).px(960 + 70000 / 8.0); // the spike's
        QTest::mouseMove(&form, QPoint(2, 2));
        QTest::mouseMove(&form, QPoint(column, 300));
        const Shown shown = valueBox(form);
        QCOMPARE(shown.texts.size(), 2);
        QCOMPARE(shown.texts[1], QStringLiteral("HSV 30 … 185.5"));
        QVERIFY(shown.texts[0].contains(QStringLiteral(" … ")));
        QCOMPARE(form.grab().toImage().pixelColor(column, QuietRow), RulerColour);

        QTest::mouseMove(&form, QPoint(column + 20, 300)); // a column of flat records
        QCOMPARE(valueBox(form).texts.value(1), QStringLiteral("HSV 30"));
    }

    // With mark A set, zoomed out: the statistics take every record of the pointer's column,
    // as the box's first line names them, and the count from A ends where that line ends.
    // The spike lies past the column's middle record, the one nearest the pointer.
    void statisticsOverTheWholeColumn()
    {
        m_form = std::make_unique<MainWindow>();
        MainWindow& form = *m_form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        loadRecordsWithSpike(form, 70000, QStringLiteral("185.5"));
        QTest::keyClick(&form, Qt::Key_Home);
        QCOMPARE(form.state.RecordsPerTwip, 8);
        RulerOverlay& overlay = form.ruler();
        QTest::mouseMove(&form, QPoint(2, 2));
        QTest::mouseClick(&form, Qt::LeftButton, {}, QPoint(overlay.area().left(), 300));
        QCOMPARE(overlay.markRecord(), 0);

        const int column = TwipScale::of(form).px(960 + 70000 / 8.0); // the spike's
        QTest::mouseMove(&form, QPoint(column, 300));
        QVERIFY(overlay.rulerRecord());
        QVERIFY(*overlay.rulerRecord() < 70000);
        const QStringList texts = valueBox(form).texts;
        const auto line = [&](const QString& start) { return texts.filter(QRegularExpression(u'^' + start)).value(0); };
        QCOMPARE(line(QStringLiteral("HSV ")), QStringLiteral("HSV 30 … 185.5"));
        QVERIFY2(line(QStringLiteral("HSV 最小")).startsWith(QStringLiteral("HSV 最小 30 最大 185.5 平均 ")),
                 qPrintable(texts.join(QStringLiteral(" | "))));
        // "12/01 08:MM:00 … 12/01 08:MM:00", record r at minute r mod 60; "Δ +r 条记录" from A at 0.
        const QRegularExpressionMatch count =
            QRegularExpression(QStringLiteral("^Δ \\+(\\d+) 条记录$")).match(line(QStringLiteral("Δ ")));
        QVERIFY2(count.hasMatch(), qPrintable(texts.join(QStringLiteral(" | "))));
        const int end = count.captured(1).toInt();
        QVERIFY(end >= 70000);
        QVERIFY(texts[0].endsWith(QStringLiteral(" … 12/01 08:%1:00").arg(end % 60, 2, 10, QLatin1Char('0'))));
    }

    // Right of the last record the ruler stands on it, and a click there sets mark A on it:
    // neither the box nor the count from A names a record the file lacks. Where the view lies
    // wholly past the last record, there is neither.
    void pastTheLastRecord()
    {
        MainWindow& form = loadedForm(); // 200 records: the last, 199, at 2:12:16 + 199 s
        RulerOverlay& overlay = form.ruler();
        QTest::keyClick(&form, Qt::Key_Home); // a view that holds more than 200 records
        // Dragged to the left, so that the end stands well inside the screen.
        const auto dragLeft = [&] {
            QTest::mousePress(&form, Qt::LeftButton, {}, QPoint(700, 300));
            QTest::mouseMove(&form, QPoint(100, 300));
            QTest::mouseRelease(&form, Qt::LeftButton, {}, QPoint(100, 300));
        };
        dragLeft();
        const int first = form.state.ViewStart;
        QVERIFY(first > 0 && first < 199);
        const QPoint beyond = overRecord(form, 210);
        QVERIFY(overlay.area().contains(beyond) && beyond.x() < 790);
        QTest::mouseClick(&form, Qt::LeftButton, {}, overRecord(form, 190));
        QCOMPARE(overlay.markRecord(), 190);

        QTest::mouseMove(&form, beyond);
        QCOMPARE(overlay.rulerRecord(), 199);
        const QStringList texts = valueBox(form).texts;
        QCOMPARE(texts.value(0), QStringLiteral("2022-7-7 2:15:35"));
        QVERIFY2(texts.contains(QStringLiteral("Δt +0:00:09")), qPrintable(texts.join(QStringLiteral(" | "))));
        QCOMPARE(form.grab().toImage().pixelColor(columnOf(form, 199), QuietRow), RulerColour);
        QTest::mouseClick(&form, Qt::LeftButton, {}, beyond);
        QCOMPARE(overlay.markRecord(), 199);
        QCOMPARE(markLabel(form), QStringLiteral("A 2022-7-7 2:15:35"));

        dragLeft(); // by as many records again: the view starts past the last
        QVERIFY(form.state.ViewStart > 199);
        QTest::mouseMove(&form, QPoint(400, 300));
        QVERIFY(!overlay.rulerRecord());
        QVERIFY(valueBox(form).texts.isEmpty());
        QTest::mouseClick(&form, Qt::LeftButton, {}, QPoint(400, 300));
        QCOMPARE(overlay.markRecord(), 199);
    }

    // Cells at the limits of a double: differences show no digit a double does not hold, one
    // beyond the largest double is told as too large, and a mean whose sum went beyond it is
    // left out; never "inf".
    void numbersAtTheirLimits()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        m_form = std::make_unique<MainWindow>();
        MainWindow& form = *m_form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        const QString stem = m_dir->filePath(QStringLiteral("limits"));
        writeFile(stem + QStringLiteral(".csv"),
                  "MCGS_Time,,HSV,HPV,TSV,TPV\r\n"
                  "2022-7-7 2:12:16,,1e308,-1e308,12345678901234567890123456789,1e308\r\n"
                  "2022-7-7 2:12:17,,-1e308,1e308,0,1e308\r\n");
        form.state.workbookPath = stem;
        form.loader().loadRecords();
        QVERIFY(form.state.chartShown);
        QTest::mouseMove(&form, QPoint(2, 2));
        QTest::mouseClick(&form, Qt::LeftButton, {}, overRecord(form, 0));
        QTest::mouseMove(&form, overRecord(form, 1));
        QCOMPARE(valueBox(form).texts.mid(5),
                 (QStringList{"Δt +0:00:01", "ΔHSV -过大", "ΔHPV +过大", "ΔTSV -1.23456789012346e+28", "ΔTPV 0",
                              "HSV 最小 -1e+308 最大 1e+308 平均 0", "HPV 最小 -1e+308 最大 1e+308 平均 0",
                              "TSV 最小 0 最大 1.2345678901234568e+28 平均 6.17284e+27", "TPV 最小 1e+308 最大 1e+308",
                              "HPV−HSV 最大 -过大（2022-7-7 2:12:16）", "TPV−TSV 最大 +1e+308（2022-7-7 2:12:16）"}));
    }

    void savedPictureHoldsNoRuler()
    {
        MainWindow& form = loadedForm();
        QTest::mouseClick(&form, Qt::LeftButton, {}, overRecord(form, 4));
        // Far enough from the mark that its label leaves the ruler's line uncovered.
        QTest::mouseMove(&form, overRecord(form, 14, 100));
        QCOMPARE(pixelsOfColour(form.grab().toImage(), columnOf(form, 14), RulerColour, 0, 200), 200);

        QTemporaryDir dir;
        const QString target = dir.filePath(QStringLiteral("chart.bmp"));
        const PictureSave run = savePicture(form, target);
        QVERIFY(run.messages.isEmpty());
        const QImage picture(target, "BMP");
        QVERIFY(!picture.isNull());
        QCOMPARE(pixelsOfColour(picture, columnOf(form, 14), RulerColour, 0, 200), 0);
        QCOMPARE(pixelsOfColour(picture, columnOf(form, 4), FrameColour, 0, 200), 0);
        // Where the box stood, right of and below the pointer: the chart's white.
        const QPoint boxInside = overRecord(form, 14, 100) + QPoint(20, 20);
        QCOMPARE(picture.pixelColor(boxInside), QColor(Qt::white));

        // The mark is back afterwards.
        QVERIFY(pixelsOfColour(form.grab().toImage(), columnOf(form, 4), FrameColour, 0, 200) > 40);
    }
};

LUMARO_TEST_MAIN(RulerOverlayTest)
#include "tst_ruleroverlay.moc"
