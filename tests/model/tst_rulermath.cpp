/*
 * Tests the ruler's arithmetic with data-driven Qt slots. It covers the twip geometry that maps a
 * pointer to a record and back, where the value box is placed, how export time stamps are read,
 * and the texts the box shows. Geometry tests call the ruler:: functions directly, with LastIndex
 * as the upper clamp. Text tests build a five-record ChartState with recording(), wrap it in
 * StoredRecords and compare the lines that valueBoxLines or columnBoxLines return. Each _data slot
 * fills rows that the test runner hands one at a time to the slot of the same name, which reads
 * them with QFETCH by column name.
 */
#include "model/chartstate.h"
#include "model/rulergeometry.h"
#include "model/rulervalues.h"
#include "model/storedrecords.h"
#include "model/timestamps.h"
#include "storefill.h"

#include <QRegularExpression>
#include <QTest>

// Lets a data row carry a whole list of RulerLine, as QTest::addColumn<Lines> and QFETCH(Lines,
// lines) in the value box tests require.
Q_DECLARE_METATYPE(std::vector<RulerLine>)

namespace {
// Lines as "text colour", so that a failure shows them.
QStringList described(const std::vector<RulerLine>& lines)
{
    QStringList texts;
    for (const RulerLine& line : lines)
        texts << line.text + u' ' + (line.colour ? QString::number(*line.colour, 16) : QStringLiteral("text"));
    return texts;
}
} // namespace

// The arithmetic behind the ruler: which record stands under the pointer, where a drag
// leaves the view, where the value box goes, how time stamps of real exports are read and
// what the value box says.
class RulerMathTest : public QObject {
    Q_OBJECT

    using Lines = std::vector<RulerLine>;
    static constexpr std::int32_t LastIndex = 99999; // the store's: 99,999 records and the end entry

    // A small recording: five stamps, HSV with a cell that is no number, HPV two records
    // short, TSV and TPV full.
    static ChartState recording(const QStringList& stamps)
    {
        ChartState s;
        fillColumn(s.ColA, s.CountA, stamps);
        fillColumn(s.ColC, s.CountC, {"5", "5", "err", "150", "150"});
        // HPV has three entries, so records 3 and 4 have no HPV line and no HPV difference in the
        // tests below.
        fillColumn(s.ColD, s.CountD, {"50", "50.5", "51"});
        fillColumn(s.ColE, s.CountE, {"110", "110", "110", "109.9", "110.3"});
        fillColumn(s.ColF, s.CountF, {"-50", "-49", "-48", "-47", "-46"});
        return s;
    }
    static QStringList stamps()
    {
        // The stamps cross midnight: from the first to the last is 21:47:45, the gap the tests
        // expect for mark A at record 0 and the ruler at record 4.
        return {"2022-7-7 2:12:16", "2022-7-7 2:12:17", "2022-7-7 2:13:21", "2022-7-8 0:00:00", "2022-7-8 0:00:01"};
    }

    // The curves' colours as 0xAARRGGBB.
    static constexpr std::uint32_t blue = 0xff0000ff, black = 0xff000000, purple = 0xffff00ff, red = 0xffff0000;

private slots:
    void nearestRecord_data()
    {
        QTest::addColumn<double>("x");
        QTest::addColumn<int>("viewStart");
        QTest::addColumn<int>("xStep");
        QTest::addColumn<int>("record");
        // twips; a record stands at 960 + (record - viewStart) * xStep
        QTest::newRow("left edge") << 960.0 << 0 << 360 << 0;
        QTest::newRow("just before halfway") << 1139.9 << 0 << 360 << 0;
        // Halfway rounds to the later record: 1140 is 180 twips past record 0, half of 360, so
        // record 1 is chosen, while 1139.9 stays on record 0.
        QTest::newRow("halfway takes the later") << 1140.0 << 0 << 360 << 1;
        QTest::newRow("on a record, view moved on") << 960.0 + 7 * 360 << 100 << 360 << 107;
        QTest::newRow("right edge at 360") << 20400.0 << 0 << 360 << 54;
        // Rounding 19440 / 330 = 58.9 would give 59, but record 59 would stand at 960 + 59 * 330 =
        // 20430, past the right edge at 20400, so the result is the last record inside the area.
        QTest::newRow("right edge at 330: 58 fits, 59 does not") << 20400.0 << 0 << 330 << 58;
        QTest::newRow("right edge at 1") << 20400.0 << 0 << 1 << 19440;
        // Outside the area the result is clamped: left of 960 gives the view start, right of 20400
        // the last record in view.
        QTest::newRow("left of the area") << 100.0 << 10 << 360 << 10;
        QTest::newRow("right of the area") << 21000.0 << 0 << 360 << 54;
        // From view start 99990 at one twip a record, x = 20000 would be record 119030; it is held
        // to the store's last index.
        QTest::newRow("end of the store") << 20000.0 << 99990 << 1 << 99999;
    }
    void nearestRecord()
    {
        QFETCH(double, x);
        QFETCH(int, viewStart);
        QFETCH(int, xStep);
        QFETCH(int, record);
        // The step is an int in the data rows and is narrowed to std::int16_t for the call.
        QCOMPARE(ruler::nearestRecord(x, viewStart, std::int16_t(xStep), LastIndex), record);
    }

    void recordsInView()
    {
        QCOMPARE(ruler::recordX(107, 100, 360), 960 + 7 * 360);
        // The area runs from 960 to 20400 twips inclusive: record 154 from start 100 stands at 960
        // + 54 * 360 = 20400 and counts, 155 at 20760 does not, nor does any record before the
        // view start.
        QVERIFY(ruler::isInView(154, 100, 360, LastIndex));
        QVERIFY(!ruler::isInView(155, 100, 360, LastIndex));
        QVERIFY(!ruler::isInView(99, 100, 360, LastIndex));
        QVERIFY(ruler::isInView(19440, 0, 1, LastIndex));
        QVERIFY(!ruler::isInView(19441, 0, 1, LastIndex));
    }

    void draggedViewStart_data()
    {
        QTest::addColumn<double>("anchor");
        QTest::addColumn<double>("x");
        QTest::addColumn<int>("xStep");
        QTest::addColumn<int>("viewStart");
        // The anchor record stays under the pointer: it stands at x afterwards.
        QTest::newRow("dragged left ten records") << 20.0 << 960.0 + 10 * 360 << 360 << 10;
        // 20 - 25 = -5 is clamped to 0, as is 3 - 10 in the next row.
        QTest::newRow("dragged right") << 20.0 << 960.0 + 25 * 360 << 360 << 0;
        QTest::newRow("not below the first record") << 3.0 << 960.0 + 10 * 360 << 360 << 0;
        // The anchor may be a fractional record; 20.4 - 10 = 10.4 rounds to 10.
        QTest::newRow("to the nearest record") << 20.4 << 960.0 + 10 * 360 << 360 << 10;
        QTest::newRow("fine zoom") << 5000.0 << 960.0 + 1000 << 1 << 4000;
        QTest::newRow("not beyond the store") << 99990.0 << 960.0 << 1 << 99990;
        // x = 0 lies 960 twips left of the area, which would make 99999.5 + 960 the start; it is
        // held to 99999.
        QTest::newRow("held to the last index") << 99999.5 << 0.0 << 1 << 99999;
    }
    void draggedViewStart()
    {
        QFETCH(double, anchor);
        QFETCH(double, x);
        QFETCH(int, xStep);
        QFETCH(int, viewStart);
        QCOMPARE(ruler::draggedViewStart(anchor, x, std::int16_t(xStep), LastIndex), viewStart);
    }

    void viewStartKeeping_data()
    {
        QTest::addColumn<int>("record");
        QTest::addColumn<double>("x");
        QTest::addColumn<int>("xStep");
        QTest::addColumn<int>("viewStart");
        QTest::newRow("exactly on a record") << 150 << 960.0 + 10 * 360 << 360 << 140;
        // x lies 10.3 records from the edge, so the exact start 139.7 rounds to the nearer 140.
        QTest::newRow("between: the nearer start") << 150 << 960.0 + 10.3 * 360 << 360 << 140;
        // 27.5 records from the edge: start 122 puts record 150 half a record left of x,
        // where the later of the two is 150; start 123 would give 151.
        QTest::newRow("halfway") << 150 << 960.0 + 27.5 * 360 << 360 << 122;
        QTest::newRow("held to the first record") << 3 << 960.0 + 10 * 360 << 360 << 0;
        QTest::newRow("held to the last index") << 99999 << 960.0 << 1 << 99999;
    }
    void viewStartKeeping()
    {
        QFETCH(int, record);
        QFETCH(double, x);
        QFETCH(int, xStep);
        QFETCH(int, viewStart);
        QCOMPARE(ruler::viewStartKeeping(record, x, std::int16_t(xStep), LastIndex), viewStart);
        // Where the start is not clamped, the round trip must hold: nearestRecord at x from the
        // returned start gives the record back. The rows clamped to 0 or to 99999 skip this check.
        if (viewStart > 0 && viewStart < LastIndex)
            QCOMPARE(ruler::nearestRecord(x, viewStart, std::int16_t(xStep), LastIndex), record);
    }

    void boxBeside_data()
    {
        QTest::addColumn<QPoint>("pointer");
        QTest::addColumn<QPoint>("topLeft");
        // A box of 100 x 50 pixels in bounds 0,0 .. 399,299 with a gap of 10.
        QTest::newRow("right of and below the pointer") << QPoint(50, 50) << QPoint(60, 60);
        // To the right the box would cover 360 .. 459, past the bound 399, so it goes to the
        // pointer's left: 350 - 10 - 100 = 240.
        QTest::newRow("flips left near the right edge") << QPoint(350, 50) << QPoint(240, 60);
        // Below, it would cover 290 .. 339, past 299, so it goes above: 280 - 10 - 50 = 220.
        QTest::newRow("flips up near the bottom edge") << QPoint(50, 280) << QPoint(60, 220);
        QTest::newRow("flips both in the corner") << QPoint(390, 290) << QPoint(280, 230);
        // 300 + 100 ends the box at 399, the bounds' last pixel, so it stays on the right.
        QTest::newRow("just fits on the right") << QPoint(290, 50) << QPoint(300, 60);
        QTest::newRow("near the top-left corner") << QPoint(0, 0) << QPoint(10, 10);
    }
    void boxBeside()
    {
        QFETCH(QPoint, pointer);
        QFETCH(QPoint, topLeft);
        QCOMPARE(ruler::boxBeside(pointer, QSize(100, 50), QRect(0, 0, 400, 300), 10), topLeft);
    }

    // Right of the pointer needs 70 .. 169 and left of it -50 .. 49, neither inside 0 .. 119, so x
    // takes the bounds' left edge while y still goes below: 20 + 10 = 30.
    void boxInNarrowBounds()
    {
        // Wider than the room on either side: it stays at the left edge of the bounds.
        QCOMPARE(ruler::boxBeside(QPoint(60, 20), QSize(100, 50), QRect(0, 0, 120, 300), 10), QPoint(0, 30));
    }

    void timeBetween_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<QString>("text");
        QTest::newRow("unpadded, one minute on") << "2022-7-7 2:12:16" << "2022-7-7 2:13:21" << "+0:01:05";
        QTest::newRow("back in time") << "2022-7-7 2:13:21" << "2022-7-7 2:12:16" << "-0:01:05";
        // A zero difference carries no sign, and padded and unpadded forms of one time read the
        // same.
        QTest::newRow("the same time") << "2022-7-7 2:12:16" << "2022-07-07 02:12:16" << "0:00:00";
        QTest::newRow("slashes and no seconds") << "2024/2/26 0:00" << "2024/2/26 13:45" << "+13:45:00";
        // 2024 is a leap year, so 29 February lies between the stamps and the gap is 24 + 2 hours.
        QTest::newRow("over a leap day") << "2024/2/28 23:00" << "2024/3/1 1:00" << "+26:00:00";
        QTest::newRow("padded, over midnight") << "2023-03-29 23:59:59" << "2023-03-30 00:00:01" << "+0:00:02";
        QTest::newRow("over a year end") << "2022-12-31 23:00:00" << "2023-01-01 00:30:00" << "+1:30:00";
        // When either stamp has a fraction the text shows three decimals, as in the next row,
        // where only one stamp has one.
        QTest::newRow("milliseconds") << "2023-03-29 00:12:49.750" << "2023-03-29 00:12:51.000" << "+0:00:01.250";
        QTest::newRow("one stamp with milliseconds")
            << "2023-03-29 00:12:49" << "2023-03-29 00:12:49.5" << "+0:00:00.500";
        // Digits past the millisecond are dropped, not rounded: .1239 reads as 123 ms, so the gap
        // to .124 is one millisecond.
        QTest::newRow("finer than milliseconds")
            << "2023-03-29 00:12:49.1239" << "2023-03-29 00:12:49.124" << "+0:00:00.001";
        QTest::newRow("blanks around, T between") << " 2023-03-29T00:12:49 " << "2023-03-29  01:12:49" << "+1:00:00";
        // Days are not split off; ten days show as 240 hours.
        QTest::newRow("days in hours") << "2022-7-1 0:00:00" << "2022-7-11 0:00:00" << "+240:00:00";
    }
    void timeBetween()
    {
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(QString, text);
        const auto a = parseTimeStamp(from), b = parseTimeStamp(to);
        QVERIFY(a);
        QVERIFY(b);
        // The difference is b minus a, from `from` to `to`, and the fraction flag is set if either
        // stamp had one.
        QCOMPARE(timeDifferenceText(b->msecs - a->msecs, a->hasFraction || b->hasFraction), text);
    }

    void noTimeStamp_data()
    {
        QTest::addColumn<QString>("text");
        // Each row must make parseTimeStamp return an empty result; the value box then counts
        // records instead of showing a time, as the rows with unreadable stamps below show.
        QTest::newRow("empty") << "";
        QTest::newRow("no year") << "12/01 08:05:00";
        QTest::newRow("date alone") << "2022-7-7";
        QTest::newRow("time alone") << "2:12:16";
        QTest::newRow("two-digit year") << "22-7-7 2:12:16";
        QTest::newRow("mixed separators") << "2022/7-7 2:12:16";
        QTest::newRow("month 13") << "2022-13-1 0:00";
        // Dates are checked against the calendar, not only against digit ranges: 2023 has no 29
        // February.
        QTest::newRow("29 February of a common year") << "2023-2-29 0:00";
        QTest::newRow("hour 24") << "2022-7-7 24:00";
        QTest::newRow("minute 60") << "2022-7-7 2:60";
        QTest::newRow("second 60") << "2022-7-7 2:12:60";
        QTest::newRow("nothing after the point") << "2022-7-7 2:12:16.";
        QTest::newRow("text after it") << "2022-7-7 2:12:16 PM";
        QTest::newRow("no blank before the time") << "2022-7-72:12:16";
        QTest::newRow("a number") << "44750.25";
    }
    void noTimeStamp()
    {
        QFETCH(QString, text);
        QVERIFY(!parseTimeStamp(text));
    }

    void valueDifference_data()
    {
        QTest::addColumn<double>("from");
        QTest::addColumn<double>("to");
        QTest::addColumn<QString>("text");
        QTest::newRow("up") << 5.0 << 150.0 << "+145";
        QTest::newRow("down") << 150.0 << 5.0 << "-145";
        QTest::newRow("none") << 50.0 << 50.0 << "0";
        QTest::newRow("over zero") << -60.0 << 200.0 << "+260";
        // In double, 70.3 - 70.1 is 0.19999…, yet the expected text is +0.2.
        QTest::newRow("tenths without the float's error") << 70.1 << 70.3 << "+0.2";
        QTest::newRow("large values, small step") << 123456.7 << 123456.6 << "-0.1";
        QTest::newRow("quarters") << 0.5 << 0.25 << "-0.25";
        QTest::newRow("small values keep their digits") << 0.001 << 0.0015 << "+0.0005";
        // At their limits: no digit beyond the 15th of the larger value, and no "inf".
        QTest::newRow("15 digits, whole") << -1e14 << 899999999999999.0 << "+999999999999999";
        QTest::newRow("29 digits") << 0.0 << 12345678901234567890123456789.0 << "+1.23456789012346e+28";
        QTest::newRow("29 digits, back") << 12345678901234567890123456789.0 << 0.0 << "-1.23456789012346e+28";
        // A step of 1e12 on a value near 1.2e28 lies below its 15th significant digit, worth 1e14,
        // so it reads as 0; the next row's step of exactly 1e14 shows.
        QTest::newRow("29 digits, a step below their 15th") << 1.2345678901234e28 << 1.2345678901234e28 + 1e12 << "0";
        QTest::newRow("29 digits, a step of their 15th") << 1.2345678901234e28 << 1.23456789012341e28 << "+1e+14";
        QTest::newRow("16 digits") << 0.0 << 1234567890123456.0 << "+1.23456789012346e+15";
        // 1e308 - (-1e308) is beyond the largest double; the text is a sign and a word, not inf.
        QTest::newRow("beyond the largest double, down") << 1e308 << -1e308 << "-过大";
        QTest::newRow("beyond the largest double, up") << -1e308 << 1e308 << "+过大";
        QTest::newRow("largest doubles, no step") << 1.7976931348623157e308 << 1.7976931348623157e308 << "0";
        // The difference prints in exponent form with 15 significant digits.
        QTest::newRow("largest double from zero") << 0.0 << 1.7976931348623157e308 << "+1.79769313486232e+308";
    }
    void valueDifference()
    {
        QFETCH(double, from);
        QFETCH(double, to);
        QFETCH(QString, text);
        QCOMPARE(valueDifferenceText(from, to), text);
    }

    void valueBox_data()
    {
        QTest::addColumn<int>("record");
        QTest::addColumn<int>("mark");  // -1 for none
        QTest::addColumn<bool>("parsableStamps");
        QTest::addColumn<Lines>("lines");
        // The stamp line has no colour; each curve line has its curve's colour, in the order HSV,
        // HPV, TSV, TPV.
        QTest::newRow("stamp and every curve") << 1 << -1 << true
                                               << Lines{{"2022-7-7 2:12:17", {}},
                                                        {"HSV 5", blue},
                                                        {"HPV 50.5", black},
                                                        {"TSV 110", purple},
                                                        {"TPV -49", red}};
        QTest::newRow("no number shows as stored") << 2 << -1 << true
                                                   << Lines{{"2022-7-7 2:13:21", {}},
                                                            {"HSV err", blue},
                                                            {"HPV 51", black},
                                                            {"TSV 110", purple},
                                                            {"TPV -48", red}};
        QTest::newRow("past the end of HPV")
            << 3 << -1 << true
            << Lines{{"2022-7-8 0:00:00", {}}, {"HSV 150", blue}, {"TSV 109.9", purple}, {"TPV -47", red}};
        // Record 5 is past all five columns, so the box has no lines at all, not even a stamp.
        QTest::newRow("past the end of every column") << 5 << -1 << true << Lines{};
        // With A at record 0 and the ruler at 4, each difference is ruler minus A: HSV 150 - 5 =
        // +145, TPV -46 - (-50) = +4. HPV has no record 4, so there is no ΔHPV line.
        QTest::newRow("differences from A")
            << 4 << 0 << true
            << Lines{{"2022-7-8 0:00:01", {}}, {"HSV 150", blue},   {"TSV 110.3", purple}, {"TPV -46", red},
                     {"Δt +21:47:45", {}},     {"ΔHSV +145", blue}, {"ΔTSV +0.3", purple}, {"ΔTPV +4", red}};
        // A lies after the ruler, so the differences run backwards: time -0:01:05, HPV 50 - 51 =
        // -1, TPV -50 - (-48) = -2. HSV at A is "err", so ΔHSV is left out.
        QTest::newRow("A after the record")
            << 0 << 2 << true << Lines{{"2022-7-7 2:12:16", {}}, {"HSV 5", blue},    {"HPV 50", black},
                                       {"TSV 110", purple},      {"TPV -50", red},   {"Δt -0:01:05", {}},
                                       {"ΔHPV -1", black},       {"ΔTSV 0", purple}, {"ΔTPV -2", red}};
        QTest::newRow("A on the record") << 1 << 1 << true
                                         << Lines{{"2022-7-7 2:12:17", {}}, {"HSV 5", blue},   {"HPV 50.5", black},
                                                  {"TSV 110", purple},      {"TPV -49", red},  {"Δt 0:00:00", {}},
                                                  {"ΔHSV 0", blue},         {"ΔHPV 0", black}, {"ΔTSV 0", purple},
                                                  {"ΔTPV 0", red}};
        // When the stamps cannot be parsed, the time line gives the record count instead, 4 - 1 =
        // +3, while the value differences stay.
        QTest::newRow("records between where the stamps cannot be read")
            << 4 << 1 << false
            << Lines{{"12/01 08:04:00", {}}, {"HSV 150", blue},   {"TSV 110.3", purple}, {"TPV -46", red},
                     {"Δ +3 条记录", {}},    {"ΔHSV +145", blue}, {"ΔTSV +0.3", purple}, {"ΔTPV +3", red}};
        // A at record 7 is past every column: only the record count 1 - 7 = -6 remains, with no
        // value differences.
        QTest::newRow("A past the end of the data")
            << 1 << 7 << true << Lines{{"2022-7-7 2:12:17", {}}, {"HSV 5", blue},  {"HPV 50.5", black},
                                       {"TSV 110", purple},      {"TPV -49", red}, {"Δ -6 条记录", {}}};
    }
    void valueBox()
    {
        QFETCH(int, record);
        QFETCH(int, mark);
        QFETCH(bool, parsableStamps);
        QFETCH(Lines, lines);
        // With parsableStamps false, every stamp has the month/day form with no year that the "no
        // year" row above shows parseTimeStamp rejecting.
        const ChartState s = recording(parsableStamps
                                           ? stamps()
                                           : QStringList{"12/01 08:00:00", "12/01 08:01:00", "12/01 08:02:00",
                                                         "12/01 08:03:00", "12/01 08:04:00"});
        const StoredRecords records(s);
        const auto markA = mark < 0 ? std::nullopt : std::optional<std::int32_t>(mark);
        // With mark A the span's statistics follow (spanLines below).
        const auto shown = valueBoxLines(records, {true, true, true, true}, record, markA);
        // With a mark, only as many leading lines as the row expects are compared, because
        // statistics follow; without a mark the whole list must match.
        QCOMPARE(described(markA ? std::vector<RulerLine>(shown.begin(),
                                                          shown.begin() + std::min(shown.size(), lines.size()))
                                 : shown),
                 described(lines));
    }

    // The statistics of the records from A to the ruler, after the differences: lowest, highest
    // and mean of each ticked curve (cells that are no number counted), and the largest
    // HPV - HSV and TPV - TSV with its time.
    void spanLines_data()
    {
        QTest::addColumn<int>("record");
        QTest::addColumn<int>("mark");
        QTest::addColumn<QList<bool>>("ticked");
        QTest::addColumn<QStringList>("texts");
        // The HSV mean counts only numbers: (5 + 5 + 150 + 150) / 4 = 77.5. TPV - TSV runs from
        // -160 to -156.3 over the records, and the line picks -160, the one farthest from zero,
        // with record 0's stamp. HPV - HSV picks 50.5 - 5 = +45.5 at record 1.
        QTest::newRow("records 0 .. 4, every curve")
            << 4 << 0 << QList<bool>{true, true, true, true}
            << QStringList{"HSV 最小 5 最大 150 平均 77.5，1 个非数值", "HPV 最小 50 最大 51 平均 50.5",
                           "TSV 最小 109.9 最大 110.3 平均 110.04",     "TPV 最小 -50 最大 -46 平均 -48",
                           "HPV−HSV 最大 +45.5（2022-7-7 2:12:17）",    "TPV−TSV 最大 -160（2022-7-7 2:12:16）"};
        // A mark after the ruler still spans records 2 .. 3, and with HPV unticked there is no
        // HPV−HSV line.
        QTest::newRow("A after the ruler, HSV alone") << 2 << 3 << QList<bool>{true, false, false, false}
                                                      << QStringList{"HSV 最小 150 最大 150 平均 150，1 个非数值"};
        // Over record 2 alone HSV has only "err", so its line gives the count and no lowest,
        // highest or mean.
        QTest::newRow("only a cell that is no number")
            << 2 << 2 << QList<bool>{true, false, true, false}
            << QStringList{"HSV 1 个非数值", "TSV 最小 110 最大 110 平均 110"};
    }
    void spanLines()
    {
        QFETCH(int, record);
        QFETCH(int, mark);
        QFETCH(QList<bool>, ticked);
        QFETCH(QStringList, texts);
        const ChartState s = recording(stamps());
        const StoredRecords records(s);
        const TickedCurves curves{ticked[0], ticked[1], ticked[2], ticked[3]};
        const auto withMark = valueBoxLines(records, curves, record, mark);
        const auto without = valueBoxLines(records, curves, record, std::nullopt);
        QStringList shown;
        for (const RulerLine& line : withMark)
            shown << line.text;
        // Dropping as many lines as the box has without a mark leaves the lines that mark A adds.
        shown = shown.mid(qsizetype(without.size()));
        // The differences from A come first: "Δt …" and "ΔHSV …" lines.
        while (!shown.isEmpty() && shown.first().startsWith(u'Δ'))
            shown.removeFirst();
        QCOMPARE(shown, texts);
    }

    // Ctrl+Shift+C: names and values apart, a line of stamps whole.
    void tabText()
    {
        // Each line splits at its first blank into a name and a value with a tab, and the stamp
        // line stays whole. Every line ends in a newline, and an empty list gives an empty string.
        const std::vector<RulerLine> lines{
            {"2022-7-7 2:12:17", {}}, {"HSV 5", blue}, {"Δt +0:00:01", {}}, {"HSV 最小 5 最大 150 平均 77.5", blue}};
        QCOMPARE(valueBoxTabText(lines),
                 QStringLiteral("2022-7-7 2:12:17\nHSV\t5\nΔt\t+0:00:01\nHSV\t最小 5 最大 150 平均 77.5\n"));
        QCOMPARE(valueBoxTabText({}), QString());
    }

    // The box's clock reads the same width whatever the export wrote; the rest stays as written.
    void twoDigitMinutesAndSeconds_data()
    {
        QTest::addColumn<QString>("stamp");
        QTest::addColumn<QString>("shown");
        QTest::newRow("one-digit seconds") << "2024-2-26 3:10:4" << "2024-2-26 3:10:04";
        QTest::newRow("one-digit minutes and seconds") << "2024/2/6 13:1:9.5" << "2024/2/6 13:01:09.5";
        QTest::newRow("already two digits") << "2022-7-7 2:12:16" << "2022-7-7 2:12:16";
        // The clock need not end the text; what follows it is kept.
        QTest::newRow("clock first, afternoon mark after") << "3:4:5 下午" << "3:04:05 下午";
        // Only an h:m:s clock is padded; h:m without seconds and four colon-separated parts stay
        // as written.
        QTest::newRow("no seconds") << "2024-2-26 3:10" << "2024-2-26 3:10";
        QTest::newRow("no clock") << "abc" << "abc";
        QTest::newRow("more colons than a clock") << "1:2:3:4" << "1:2:3:4";
        QTest::newRow("empty") << "" << "";
    }
    void twoDigitMinutesAndSeconds()
    {
        QFETCH(QString, stamp);
        QFETCH(QString, shown);
        QCOMPARE(withTwoDigitMinutesAndSeconds(stamp), shown);
        // The box check runs only for a stamp with text.
        if (stamp.isEmpty())
            return;
        const ChartState s = recording({stamp});
        const StoredRecords records(s);
        // With no curve ticked and no mark, the box's first line is the record's stamp, so it must
        // carry the padded clock.
        QCOMPARE(valueBoxLines(records, {false, false, false, false}, 0, std::nullopt).front().text, shown);
    }

    void unticked()
    {
        const ChartState s = recording(stamps());
        const StoredRecords records(s);
        // Only HPV is ticked and record 4 has no HPV, so the box keeps the stamp, Δt and HPV
        // statistics over records 0 .. 4, which find only HPV's three numbers.
        QCOMPARE(described(valueBoxLines(records, {false, true, false, false}, 4, 0)),
                 described({{"2022-7-8 0:00:01", {}}, {"Δt +21:47:45", {}}, {"HPV 最小 50 最大 51 平均 50.5", black}}));
        QCOMPARE(described(valueBoxLines(records, {true, false, false, false}, 1, std::nullopt)),
                 described({{"2022-7-7 2:12:17", {}}, {"HSV 5", blue}}));
    }

    void recordsInColumn_data()
    {
        QTest::addColumn<int>("column"); // pixels, at 15 twips a pixel
        QTest::addColumn<int>("viewStart");
        QTest::addColumn<double>("xStep");
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("last");
        // Pixel 64 covers twips 952.5 .. 967.5, pixel 65 967.5 .. 982.5.
        QTest::newRow("360: the first record alone") << 64 << 0 << 360.0 << 0 << 0;
        QTest::newRow("360: none") << 65 << 0 << 360.0 << 0 << -1;
        QTest::newRow("7: records 0 to 1") << 64 << 0 << 7.0 << 0 << 1;
        QTest::newRow("7: records 2 to 3") << 65 << 0 << 7.0 << 2 << 3;
        // At one twip a record, pixel 64 counts only from the area's edge at 960 up to 967,
        // records 100 .. 107; pixel 65 takes 968 .. 982, fifteen more.
        QTest::newRow("1: 8 records") << 64 << 100 << 1.0 << 100 << 107;
        QTest::newRow("1: the next 15") << 65 << 100 << 1.0 << 108 << 122;
        // At eight records a twip, 967.5 is record 60 and 982.5 would be 180, which belongs to the
        // next pixel, so the column ends at 179.
        QTest::newRow("8 a twip: 15 twips of 8") << 65 << 0 << 0.125 << 60 << 179;
        QTest::newRow("left of the area") << 10 << 0 << 1.0 << 0 << -1;
        // Pixel 1360 covers 20392.5 .. 20407.5, but the area ends at 20400, which is record 19440.
        QTest::newRow("right edge at 1") << 1360 << 0 << 1.0 << 19433 << 19440;
        QTest::newRow("held to the last index") << 65 << 99990 << 1.0 << 99998 << 99999;
    }
    void recordsInColumn()
    {
        QFETCH(int, column);
        QFETCH(int, viewStart);
        QFETCH(double, xStep);
        QFETCH(int, first);
        QFETCH(int, last);
        // 1 / 15.0 is pixels per twip, from the 15 twips a pixel noted on the column.
        const ruler::RecordRange range = ruler::recordsInColumn(column, 1 / 15.0, viewStart, xStep, LastIndex);
        // An empty range need only have last below first; its exact ends are not checked.
        if (last < first) {
            QVERIFY(range.last < range.first);
            return;
        }
        QCOMPARE(range.first, first);
        QCOMPARE(range.last, last);
    }

    // Several records in one pixel column: their time span, each curve's lowest and highest
    // cell as written; a curve without numbers there says nothing.
    void columnBox()
    {
        const ChartState s = recording(stamps());
        const StoredRecords records(s);
        // Records 1 .. 4 without a mark: each curve shows its lowest and highest number in the
        // column, with "err" skipped, and HPV only from its records 1 .. 2.
        QCOMPARE(described(columnBoxLines(records, {true, true, true, true}, 1, 4, std::nullopt)),
                 described({{"2022-7-7 2:12:17 … 2022-7-8 0:00:01", {}},
                            {"HSV 5 … 150", blue},
                            {"HPV 50.5 … 51", black},
                            {"TSV 109.9 … 110.3", purple},
                            {"TPV -49 … -46", red}}));
        // HSV has only 150 in records 2 .. 3, so one value shows. With A at 0, the differences run
        // to record 3, the column end farthest from A, and the statistics cover 0 .. 3: HSV (5 + 5
        // + 150) / 3 = 53.3333.
        QCOMPARE(described(columnBoxLines(records, {true, false, true, false}, 2, 3, 0)),
                 described({{"2022-7-7 2:13:21 … 2022-7-8 0:00:00", {}},
                            {"HSV 150", blue},
                            {"TSV 109.9 … 110", purple},
                            {"Δt +21:47:44", {}},
                            {"ΔHSV +145", blue},
                            {"ΔTSV -0.1", purple},
                            {"HSV 最小 5 最大 150 平均 53.3333，1 个非数值", blue},
                            {"TSV 最小 109.9 最大 110 平均 109.975", purple}}));
    }

    // With mark A beside or inside a column, the lines from A reach the column's record
    // farthest from A, and the statistics every record of the column: the span its first line
    // names, whichever record lies under the pointer.
    void columnSpanFromA_data()
    {
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("last");
        QTest::addColumn<int>("mark");
        QTest::addColumn<QStringList>("fromA"); // the lines from "Δt" on, HSV and TSV ticked
        const QStringList statistics1to4{"HSV 最小 5 最大 150 平均 101.667，1 个非数值",
                                         "TSV 最小 109.9 最大 110.3 平均 110.05"};
        // Column 1 .. 2 with A at 4: the farther record is 1, so Δt is 2:12:17 minus the next
        // day's 0:00:01, which is -21:47:44, and the statistics cover 1 .. 4.
        QTest::newRow("A right of the column: back to its first record")
            << 1 << 2 << 4 << QStringList{"Δt -21:47:44", "ΔHSV -145", "ΔTSV -0.3"} + statistics1to4;
        // A at 2 inside 1 .. 4: record 4 is two away and record 1 one away, so the differences
        // reach record 4. HSV at A is "err", so there is no ΔHSV.
        QTest::newRow("A inside the column: to its farther end")
            << 1 << 4 << 2 << QStringList{"Δt +21:46:40", "ΔTSV +0.3"} + statistics1to4;
    }
    void columnSpanFromA()
    {
        QFETCH(int, first);
        QFETCH(int, last);
        QFETCH(int, mark);
        QFETCH(QStringList, fromA);
        const ChartState s = recording(stamps());
        const StoredRecords records(s);
        QStringList shown;
        for (const RulerLine& line : columnBoxLines(records, {true, false, true, false}, first, last, mark))
            shown << line.text;
        // The column's own lines before the first Δt line are cut off; indexOf with a regular
        // expression needs the whole line to match.
        QCOMPARE(shown.mid(shown.indexOf(QRegularExpression(QStringLiteral("Δt .*")))), fromA);
    }

    void markLabel()
    {
        const ChartState s = recording(stamps());
        const StoredRecords records(s);
        // The label is A followed by the stamp of the mark's record; past the data, at record 5,
        // it is A alone.
        QCOMPARE(markLabelText(records, 2), QStringLiteral("A 2022-7-7 2:13:21"));
        QCOMPARE(markLabelText(records, 5), QStringLiteral("A"));
    }
};

// Runs the slots under a QCoreApplication, with no GUI; the moc include below supplies the
// Q_OBJECT code for a class declared in this .cpp file.
QTEST_GUILESS_MAIN(RulerMathTest)
#include "tst_rulermath.moc"
