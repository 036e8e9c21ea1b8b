/*
 * Tests the pure arithmetic of the view: how far apart axis labels fall for a spacing and a number
 * of records per twip, how zoom steps move between scales, where a far-out view is aligned, which
 * scale shows a whole recording, and what the pan and drag commands return. Each command gives a
 * ViewMove whose optional bool switches the back buttons on, switches them off, or leaves them as
 * they are. LastIndex is passed to every forward move and drag as the highest start allowed.
 */
#include "model/viewsteps.h"

#include <QTest>

// Registering the type lets std::optional<bool> serve as a QTest data column.
Q_DECLARE_METATYPE(std::optional<bool>)

namespace {
constexpr std::int32_t LastIndex = 99999; // the store's: 99,999 records and the end entry
}

// The arithmetic of the view: label strides and the pan commands' moves, with PageCount as a
// previous pass left it. (The zoom buttons' sequences, with their buttons, are tested on the
// window.)
class ViewStepsTest : public QObject {
    Q_OBJECT
private slots:
    void labelStride_data()
    {
        QTest::addColumn<int>("xStep");
        QTest::addColumn<int>("stride");
        // 19420 / xStep / 54 x 12, rounded half to even
        const std::pair<int, int> rows[] = {{360, 12}, {330, 13}, {300, 14}, {270, 16}, {240, 18}, {180, 24},
                                            {120, 36}, {60, 72},  {28, 154}, {2, 2158}, {1, 4316}};
        // For 360: 19420 / 360 / 54 × 12 = 11.99, rounded to 12; for 1: 19420 / 54 × 12 = 4315.6,
        // rounded to 4316.
        for (auto [xStep, stride] : rows)
            QTest::addRow("%d", xStep) << xStep << stride;
    }
    void labelStride()
    {
        QFETCH(int, xStep);
        QFETCH(int, stride);
        // Here labelStrideFor takes a bare int16_t XStep; levelSpans calls it with a whole
        // ViewScale.
        QCOMPARE(labelStrideFor(std::int16_t(xStep)), stride);
    }

    void zoomInAndOutAreNotInverse()
    {
        // The round trip from 60 ends at 30, while 30 and 1 survive out then in, so the two
        // directions are not mirror steps.
        QCOMPARE(zoomedIn(zoomedOut(360)), 360);
        QCOMPARE(zoomedIn(zoomedOut(60)), 30);
        QCOMPARE(zoomedOut(zoomedIn(30)), 30);
        QCOMPARE(zoomedOut(zoomedIn(1)), 1);
    }

    // Beyond XStep 1 each zoom out doubles the records on a twip; zoom in halves them back to
    // XStep 1, then follows the spacings.
    void overviewLevels()
    {
        QCOMPARE(zoomedOut(ViewScale{2, 1}), (ViewScale{1, 1}));
        QCOMPARE(zoomedOut(ViewScale{1, 1}), (ViewScale{1, 2}));
        QCOMPARE(zoomedOut(ViewScale{1, 2}), (ViewScale{1, 4}));
        QCOMPARE(zoomedIn(ViewScale{1, 4}), (ViewScale{1, 2}));
        QCOMPARE(zoomedIn(ViewScale{1, 2}), (ViewScale{1, 1}));
        // Leaving the overview, XStep 1 at one record a twip zooms in to XStep 3.
        QCOMPARE(zoomedIn(ViewScale{1, 1}), (ViewScale{3, 1}));
        QCOMPARE(zoomedOut(ViewScale{60, 1}), (ViewScale{28, 1}));
    }

    // Far out a view starts on whole blocks (64 records) or, from 1024 a twip on, whole
    // groups (1024 records): less than a twip from the start asked for.
    void alignedStart_data()
    {
        QTest::addColumn<int>("viewStart");
        QTest::addColumn<int>("perTwip");
        QTest::addColumn<int>("start");
        QTest::newRow("a record a twip") << 5000 << 1 << 5000;
        QTest::newRow("32 a twip") << 5000 << 32 << 5000;
        // 5000 rounded down to a multiple of 64 is 78 × 64 = 4992; to a multiple of 1024 it is 4 ×
        // 1024 = 4096.
        QTest::newRow("64 a twip") << 5000 << 64 << 4992;
        QTest::newRow("512 a twip") << 5000 << 512 << 4992;
        QTest::newRow("1024 a twip") << 5000 << 1024 << 4096;
        QTest::newRow("8192 a twip") << 5000 << 8192 << 4096;
    }
    void alignedStart()
    {
        QFETCH(int, viewStart);
        QFETCH(int, perTwip);
        QFETCH(int, start);
        QCOMPARE(blockAlignedStart(viewStart, ViewScale{1, perTwip}), start);
    }

    void levelSpans_data()
    {
        QTest::addColumn<int>("xStep");
        QTest::addColumn<int>("perTwip");
        // afterFirst is a qint64 because the 19440 twips are multiplied by up to 1024 records a
        // twip.
        QTest::addColumn<qint64>("afterFirst"); // records after the first in view
        QTest::addColumn<int>("labelStride");
        // 19440 twips across; the labels 19420 x perTwip / xStep / 54 x 12 records apart
        QTest::newRow("360") << 360 << 1 << qint64(54) << 12;
        // 19440 / 7 = 2777.1 is cut down to 2777 records, while the label stride 616.5 rounds up
        // to 617.
        QTest::newRow("7") << 7 << 1 << qint64(2777) << 617;
        QTest::newRow("1") << 1 << 1 << qint64(19440) << 4316;
        QTest::newRow("2 a twip") << 1 << 2 << qint64(38880) << 8631;
        QTest::newRow("8 a twip") << 1 << 8 << qint64(155520) << 34524;
        QTest::newRow("1024 a twip") << 1 << 1024 << qint64(19906560) << 4419129;
    }
    void levelSpans()
    {
        QFETCH(int, xStep);
        QFETCH(int, perTwip);
        QFETCH(qint64, afterFirst);
        QFETCH(int, labelStride);
        const ViewScale scale{std::int16_t(xStep), perTwip};
        QCOMPARE(scale.recordsAfterFirst(), afterFirst);
        QCOMPARE(labelStrideFor(scale), labelStride);
    }

    void wholeRecording_data()
    {
        QTest::addColumn<int>("records");
        QTest::addColumn<int>("xStep");
        QTest::addColumn<int>("perTwip");
        QTest::addColumn<int>("endStart"); // "End" at that scale
        // 55 records are 54 after the first, exactly what XStep 360 shows; 56 need the next
        // spacing, 330.
        QTest::newRow("fits at 360") << 55 << 360 << 1 << 0;
        QTest::newRow("one more: 330") << 56 << 330 << 1 << 0;
        QTest::newRow("19,441 at 1 twip") << 19441 << 1 << 1 << 0;
        // 19441 records are 19440 after the first, one a twip; one more forces two records a twip.
        QTest::newRow("19,442: two a twip") << 19442 << 1 << 2 << 0;
        // 99999 records are 99998 after the first: 4 a twip hold only 77760, 8 hold 155520.
        QTest::newRow("99,999: eight a twip") << 99999 << 1 << 8 << 0;
        // 512 a twip hold 9953280, short of ten million, so 1024 a twip are needed.
        QTest::newRow("ten million") << 10000000 << 1 << 1024 << 0;
    }
    void wholeRecording()
    {
        QFETCH(int, records);
        QFETCH(int, xStep);
        QFETCH(int, perTwip);
        QFETCH(int, endStart);
        const ViewScale scale = scaleHoldingAll(records);
        QCOMPARE(scale, (ViewScale{std::int16_t(xStep), perTwip}));
        QVERIFY(holdsAll(scale, records));
        // The chosen scale is the closest one that still holds everything: either the top zoom, or
        // one zoom in no longer holds all.
        QVERIFY(scale == (ViewScale{360, 1}) || !holdsAll(zoomedIn(scale), records));
        QCOMPARE(endViewStart(records, scale), endStart);
        // At XStep 360 the end view starts 54 records before the last, held at 0 when the
        // recording is shorter.
        QCOMPARE(endViewStart(records, ViewScale{360, 1}), std::max(records - 1 - 54, 0));
    }

    void pan_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<int>("viewStart");
        QTest::addColumn<int>("pageCount");
        QTest::addColumn<int>("expectedStart");
        QTest::addColumn<std::optional<bool>>("back"); // "<" and "<<": switched on, off, or left
        const std::optional<bool> on = true, off = false, left;
        // A forward pan moves by steps of PageCount: 0 + 6 = 6 for ">", 5 + 6 × 1 = 11 for ">>".
        QTest::newRow("> one step") << ">" << 0 << 6 << 6 << on;
        QTest::newRow("> with no step stays at 0") << ">" << 0 << 0 << 0 << left;
        QTest::newRow(">> six steps") << ">>" << 5 << 1 << 11 << on;
        // From 2 a full step of 6 does not fit, so the view stays and the back buttons go off;
        // from 8 it lands on 2 and they go off too, as no further step fits.
        QTest::newRow("< step does not fit") << "<" << 2 << 6 << 2 << off;
        QTest::newRow("< to exactly one step") << "<" << 12 << 6 << 6 << left;
        QTest::newRow("< below one step") << "<" << 8 << 6 << 2 << off;
        QTest::newRow("<< past the start") << "<<" << 10 << 6 << 0 << off;
        // From 50, six steps of 6 give 50 - 36 = 14, still a step or more from 0, so the back
        // buttons are left as they are.
        QTest::newRow("<< six steps") << "<<" << 50 << 6 << 14 << left;
        // 99997 + 6 is held to the last index, 99999, and forward moves always leave the back
        // buttons on.
        QTest::newRow("> at the end of the store") << ">" << 99997 << 6 << 99999 << on;
        QTest::newRow(">> at the end of the store") << ">>" << 99990 << 2160 << 99999 << on;
        QTest::newRow("> on the last index") << ">" << 99999 << 1 << 99999 << on;
    }
    void pan()
    {
        QFETCH(QString, command);
        QFETCH(int, viewStart);
        QFETCH(int, pageCount);
        QFETCH(int, expectedStart);
        QFETCH(std::optional<bool>, back);
        // The back commands get no step count and no last index; only the forward ones and drags
        // are bounded by LastIndex.
        const ViewMove move = command == ">" ? pannedForward(viewStart, pageCount, 1, LastIndex)
            : command == ">>"                ? pannedForward(viewStart, pageCount, 6, LastIndex)
            : command == "<"                 ? steppedBack(viewStart, pageCount)
                                             : pannedBack(viewStart, pageCount);
        QCOMPARE(move, (ViewMove{expectedStart, back}));
    }

    // A drag moves the view to any record: "<" and "<<" as after ">" onwards, as after "<<" back.
    void drag_data()
    {
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("viewStart");
        QTest::addColumn<int>("expectedStart");
        QTest::addColumn<std::optional<bool>>("back");
        const std::optional<bool> on = true, off = false, left;
        QTest::newRow("onwards") << 40 << 10 << 40 << on;
        // With a step of 6, a drag to 3 is within one step of the start and switches back off; 20
        // is far enough to leave it.
        QTest::newRow("back within a step of the start") << 3 << 40 << 3 << off;
        QTest::newRow("back, a step or more from the start") << 20 << 40 << 20 << left;
        // Targets outside 0..LastIndex are clamped, and which side they land on decides the back
        // buttons as for any other drag.
        QTest::newRow("held to the first record") << -5 << 10 << 0 << off;
        QTest::newRow("held to the last index") << 200000 << 10 << 99999 << on;
        QTest::newRow("standing still at 0") << 0 << 0 << 0 << off;
    }
    void drag()
    {
        QFETCH(int, start);
        QFETCH(int, viewStart);
        QFETCH(int, expectedStart);
        QFETCH(std::optional<bool>, back);
        QCOMPARE(pannedTo(start, viewStart, 6, LastIndex), (ViewMove{expectedStart, back}));
    }
};

QTEST_GUILESS_MAIN(ViewStepsTest)
#include "tst_viewsteps.moc"
