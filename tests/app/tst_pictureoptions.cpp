/*
 * Checks the parsers that turn the texts of the picture options into values, each through a Qt
 * data-driven pair: the _data slot lists rows of input text and expected result, and the slot of
 * the same name fetches each row and compares what the parser returns. A refused text is expected
 * as an empty optional, an empty tick string or a format of -1. The last slot feeds whole argument
 * lists to readCommandLine and checks the chosen action, the picture fields, the defaults when
 * options are left out, and refusals, which must give exit status 2.
 */
#include "app/commandline.h"
#include "export/pictureoptions.h"
#include "testsupport.h"

#include <QDir>
#include <QTest>

// QTest columns and QFETCH can only carry types known to the meta-type system, so these
// declarations are what let the rows hold std::optional values.
Q_DECLARE_METATYPE(std::optional<RangeTexts>)
Q_DECLARE_METATYPE(std::optional<RecordSpan>)
Q_DECLARE_METATYPE(std::optional<QSize>)

// The option values of "lumaro --picture OUT FILE", read from their texts.
class PictureOptionsTest : public QObject {
    Q_OBJECT
private slots:
    void range_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<std::optional<RangeTexts>>("range");
        QTest::newRow("default") << "-60:200" << std::optional(RangeTexts{"-60", "200"});
        QTest::newRow("fractions") << "2.5:7.5" << std::optional(RangeTexts{"2.5", "7.5"});
        // A side longer than three characters is refused even when it is a valid number: "-60"
        // passes but "-100" does not.
        QTest::newRow("more than three characters") << "-100:200" << std::optional<RangeTexts>();
        QTest::newRow("no number") << "low:200" << std::optional<RangeTexts>();
        QTest::newRow("one value") << "200" << std::optional<RangeTexts>();
        QTest::newRow("three values") << "1:2:3" << std::optional<RangeTexts>();
        QTest::newRow("empty side") << ":200" << std::optional<RangeTexts>();
        QTest::newRow("not a number") << "nan:200" << std::optional<RangeTexts>();
        // nan and inf are refused in any letter case, while a large finite exponent such as "9e9"
        // passes and is kept as the text written, not as a converted number.
        QTest::newRow("infinite") << "0:inf" << std::optional<RangeTexts>();
        QTest::newRow("infinite, any case") << "-60:INF" << std::optional<RangeTexts>();
        QTest::newRow("large but finite") << "0:9e9" << std::optional(RangeTexts{"0", "9e9"});
    }
    void range()
    {
        QFETCH(QString, text);
        QFETCH(std::optional<RangeTexts>, range);
        QCOMPARE(readRange(text), range);
    }

    void records_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<std::optional<RecordSpan>>("span");
        QTest::newRow("span") << "1:1000" << std::optional(RecordSpan{1, 1000});
        QTest::newRow("one record") << "7:7" << std::optional(RecordSpan{7, 7});
        // 2147483647 is the largest 32-bit signed int; one past it is expected to be refused.
        QTest::newRow("largest") << "1:2147483647" << std::optional(RecordSpan{1, 2147483647});
        QTest::newRow("beyond 32 bits") << "1:2147483648" << std::optional<RecordSpan>();
        // Spans are inclusive and count from 1: the start must be at least 1 and not above the
        // end, so "7:7" is one record, and a leading plus sign is refused.
        QTest::newRow("backwards") << "9:3" << std::optional<RecordSpan>();
        QTest::newRow("from 0") << "0:3" << std::optional<RecordSpan>();
        QTest::newRow("sign") << "+1:3" << std::optional<RecordSpan>();
        QTest::newRow("no colon") << "13" << std::optional<RecordSpan>();
    }
    void records()
    {
        QFETCH(QString, text);
        QFETCH(std::optional<RecordSpan>, span);
        QCOMPARE(readRecordSpan(text), span);
    }

    void curves_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("ticked"); // one letter a slot, HSV HPV TSV TPV; empty: refused
        QTest::newRow("two") << "HSV,TPV" << "1001";
        // Letter case and repeats are accepted: "tpv,Hpv,TPV" ticks the second and fourth slots
        // only, giving "0101".
        QTest::newRow("any case, any order, twice") << "tpv,Hpv,TPV" << "0101";
        QTest::newRow("all") << "HSV,HPV,TSV,TPV" << "1111";
        QTest::newRow("unknown") << "HSV,XYZ" << "";
        QTest::newRow("empty") << "" << "";
        // An empty name after a trailing comma refuses the whole list rather than being skipped.
        QTest::newRow("trailing comma") << "HSV," << "";
    }
    void curves()
    {
        QFETCH(QString, text);
        QFETCH(QString, ticked);
        const auto read = readCurveNames(text);
        // An empty ticked string stands for refusal, so has_value must match its non-emptiness;
        // only for an accepted list is slot i compared with character i.
        QCOMPARE(read.has_value(), !ticked.isEmpty());
        if (read)
            for (std::size_t slot = 0; slot < read->size(); ++slot)
                QCOMPARE((*read)[slot], ticked[int(slot)] == QLatin1Char('1'));
    }

    void size_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<std::optional<QSize>>("size");
        QTest::newRow("size") << "1920x1080" << std::optional(QSize(1920, 1080));
        QTest::newRow("capital X") << "640X480" << std::optional(QSize(640, 480));
        // Each side must lie between 1 and 8000, and the separator may be "x" or "X".
        QTest::newRow("largest") << "8000x8000" << std::optional(QSize(8000, 8000));
        QTest::newRow("too large") << "8001x100" << std::optional<QSize>();
        QTest::newRow("zero") << "0x100" << std::optional<QSize>();
        QTest::newRow("negative") << "-5x100" << std::optional<QSize>();
        QTest::newRow("one side") << "1920" << std::optional<QSize>();
    }
    void size()
    {
        QFETCH(QString, text);
        QFETCH(std::optional<QSize>, size);
        QCOMPARE(readPictureSize(text), size);
    }

    void format_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("format"); // -1: refused
        QTest::newRow("png") << "a.png" << int(PictureFormat::Png);
        QTest::newRow("BMP") << "dir.d/a.BMP" << int(PictureFormat::Bmp);
        QTest::newRow("jpeg") << "a.jpeg" << int(PictureFormat::Jpeg);
        QTest::newRow("svg") << "a.svg" << int(PictureFormat::Svg);
        QTest::newRow("pdf") << "a.pdf" << int(PictureFormat::Pdf);
        QTest::newRow("gif") << "a.gif" << -1;
        QTest::newRow("none") << "a" << -1;
        // Only the extension of the file's own name counts, in any case: ".png" on a folder gives
        // nothing, and the dot in "dir.d" does not hide ".BMP".
        QTest::newRow("only in the folder") << "x.png/a" << -1;
    }
    void format()
    {
        QFETCH(QString, name);
        QFETCH(int, format);
        const auto read = pictureFormatOfName(name);
        // A refused name maps to -1 so that both outcomes compare in one QCOMPARE against the int
        // column.
        QCOMPARE(read ? int(*read) : -1, format);
    }

    // The command line: --picture with its options, and the options refused without it.
    void commandLine()
    {
        // The input file comes back made absolute against the current directory, while the
        // picture's output path stays as written.
        const QString here = QDir::currentPath();
        CommandLine line = readCommandLine({"lumaro", "--picture", "out.svg", "--range", "-20:80", "--curves", "TSV",
                                            "--size", "800x600", "--records", "5:50", "rec.csv"});
        QCOMPARE(int(line.action), int(CommandLine::Action::Picture));
        QCOMPARE(line.file, here + "/rec.csv");
        QCOMPARE(line.picture.out, QStringLiteral("out.svg"));
        QCOMPARE(int(line.picture.format), int(PictureFormat::Svg));
        QCOMPARE(line.picture.range, (RangeTexts{"-20", "80"}));
        // "TSV" ticks only the third of the slots, ordered HSV, HPV, TSV, TPV.
        QCOMPARE(line.picture.curves, (TickedCurves{false, false, true, false}));
        QCOMPARE(line.picture.size, std::optional(QSize(800, 600)));
        QCOMPARE(line.picture.records, std::optional(RecordSpan{5, 50}));

        line = readCommandLine({"lumaro", "--picture", "out.png", "rec.csv"});
        QCOMPARE(int(line.action), int(CommandLine::Action::Picture));
        // Without --range the range is a default RangeTexts, without --curves all four curves are
        // ticked, and size and records stay empty.
        QCOMPARE(line.picture.range, RangeTexts{});
        QCOMPARE(line.picture.curves, (TickedCurves{true, true, true, true}));
        QVERIFY(!line.picture.records && !line.picture.size);

        // Refused lists: --range without --picture, a range that fails readRange, no input file,
        // two input files, and an output extension with no known format.
        for (const QStringList& refused :
             {QStringList{"lumaro", "--range", "0:100", "rec.csv"},
              QStringList{"lumaro", "--picture", "out.png", "--range", "nan:inf", "rec.csv"},
              QStringList{"lumaro", "--picture", "out.png"},
              QStringList{"lumaro", "--picture", "out.png", "a.csv", "b.csv"},
              QStringList{"lumaro", "--picture", "out.tif", "a.csv"}}) {
            line = readCommandLine(refused);
            QCOMPARE(int(line.action), int(CommandLine::Action::Refuse));
            QCOMPARE(line.exitStatus(), 2);
        }
        // --columns, with the window or a picture: four names or letters.
        line = readCommandLine({"lumaro", "--columns", "F1_T, F1_pH ,E,F", "rec.csv"});
        QCOMPARE(int(line.action), int(CommandLine::Action::Run));
        // Names are kept with their surrounding spaces, not trimmed; exactly four non-empty
        // entries are accepted.
        QCOMPARE(line.columns, (QStringList{"F1_T", " F1_pH ", "E", "F"}));
        for (const char* columns : {"C,D,E", "C,D,,F", "C,D,E,F,G"}) {
            line = readCommandLine({"lumaro", "--columns", columns, "rec.csv"});
            QCOMPARE(int(line.action), int(CommandLine::Action::Refuse));
        }
        line = readCommandLine({"lumaro", "--help"});
        // The help text must name every option tested above; the failure message shows which one
        // is missing.
        for (const char* option : {"--picture", "--range", "--records", "--curves", "--size", "--columns"})
            QVERIFY2(line.text.contains(QLatin1String(option)), option);
    }
};

LUMARO_TEST_MAIN(PictureOptionsTest)
#include "tst_pictureoptions.moc"
