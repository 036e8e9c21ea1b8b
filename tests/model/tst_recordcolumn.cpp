#include "model/recordcolumn.h"
#include "platform/vbnumber.h"

#include <QTest>
#include <climits>
#include <cmath>

namespace {

// A load as the loader makes it: the texts, then the empty end entry.
void load(RecordColumn& column, const QStringList& texts, bool finished = true)
{
    column.beginLoad();
    for (const QString& text : texts)
        column.append(text);
    if (finished) {
        column.append(QString());
        column.endLoad();
    }
}

QStringList firstEntries(const RecordColumn& column, int count)
{
    QStringList texts;
    for (int i = 0; i < count; ++i)
        texts << column[i].toString();
    return texts;
}

// Reads the numbers of the first entries, as a pass does and one by one (so that they are
// kept), and checks each against a fresh conversion of its text: a kept number must never
// outlive its text.
void checkNumbers(const RecordColumn& column, int count)
{
    const double* const span = column.numbers(0, count);
    for (int i = 0; i < count; ++i) {
        const std::optional<double> fresh = cellValue(column[i]);
        for (const double kept : {span[i], column.number(i)}) {
            if (fresh)
                QCOMPARE(kept, *fresh);
            else
                QVERIFY2(std::isnan(kept),
                         qPrintable(QStringLiteral("entry %1 \"%2\" reads %3").arg(i).arg(column[i]).arg(kept)));
        }
    }
}

} // namespace

class RecordColumnTest : public QObject {
    Q_OBJECT
private slots:
    void outsideTheStoreReadsEmpty_data()
    {
        QTest::addColumn<qsizetype>("index");
        QTest::newRow("-1") << qsizetype(-1);
        QTest::newRow("100000") << qsizetype(100000);
        QTest::newRow("INT_MAX") << qsizetype(INT_MAX);
        QTest::newRow("most negative") << std::numeric_limits<qsizetype>::min();
    }

    void outsideTheStoreReadsEmpty()
    {
        QFETCH(qsizetype, index);
        RecordColumn column;
        column.beginLoad();
        for (int i = 0; i < RecordColumn::Size + 5; ++i) // writes past the end are dropped
            column.appendUtf8("7", 1);
        column.endLoad();
        QCOMPARE(column[99999].toString(), QStringLiteral("7"));
        QVERIFY(column[index].isEmpty());
    }

    // Successive loads write over the front of the column; entries after the new end read
    // as empty, never as the texts of the earlier, longer file.
    void loads_data()
    {
        QTest::addColumn<QStringList>("first");
        QTest::addColumn<QStringList>("second");
        QTest::addColumn<QStringList>("expected"); // entries 0 .. 5 after both loads

        QTest::newRow("shorter after longer")
            << QStringList{"a", "b", "c", "d"} << QStringList{"x"} << QStringList{"x", "", "", "", "", ""};
        QTest::newRow("longer after shorter")
            << QStringList{"a"} << QStringList{"x", "y", "z"} << QStringList{"x", "y", "z", "", "", ""};
        QTest::newRow("empty file after a file")
            << QStringList{"a", "b"} << QStringList{} << QStringList{"", "", "", "", "", ""};
        QTest::newRow("non-ASCII texts") << QStringList{"温度", "1,5"} << QStringList{"℃"}
                                         << QStringList{"℃", "", "", "", "", ""};
    }

    void loads()
    {
        QFETCH(QStringList, first);
        QFETCH(QStringList, second);
        QFETCH(QStringList, expected);
        RecordColumn column;
        load(column, first);
        load(column, second);
        QCOMPARE(firstEntries(column, 6), expected);
    }

    void utf8TextsDecode()
    {
        RecordColumn column;
        column.beginLoad();
        const QByteArray ascii = "2024-05-01 12:00:00", chinese = "温度";
        column.appendUtf8(ascii.constData(), ascii.size());
        column.appendUtf8(chinese.constData(), chinese.size());
        column.endLoad();
        QCOMPARE(firstEntries(column, 2), (QStringList{QString::fromUtf8(ascii), QString::fromUtf8(chinese)}));
    }

    // While a load runs, the entries written so far read new and the rest read empty.
    void readsDuringLoad()
    {
        RecordColumn column;
        load(column, {"a", "b", "c"});
        column.beginLoad();
        column.append(u"x");
        QCOMPARE(column.written(), 1);
        QCOMPARE(firstEntries(column, 4), (QStringList{"x", "", "", ""}));
        column.append(u"y");
        QCOMPARE(firstEntries(column, 4), (QStringList{"x", "y", "", ""}));
    }

    // A load that stopped part-way leaves its texts; the next load writes over them.
    void loadAfterStoppedLoad()
    {
        RecordColumn column;
        load(column, {"a", "b", "c", "d"});
        load(column, {"p", "q", "r"}, false);
        QCOMPARE(firstEntries(column, 5), (QStringList{"p", "q", "r", "", ""}));
        load(column, {"z"});
        QCOMPARE(firstEntries(column, 5), (QStringList{"z", "", "", "", ""}));
    }

    // Memory prepared ahead holds the texts of the first load.
    void firstLoadWritesIntoAdoptedMemory()
    {
        std::vector<char16_t> prepared = RecordColumn::prepareTextMemory(64);
        const char16_t* const where = prepared.data();
        RecordColumn column;
        column.adoptTextMemory(std::move(prepared));
        load(column, {QStringLiteral("12.5"), QStringLiteral("13")});
        QCOMPARE(firstEntries(column, 3), (QStringList{"12.5", "13", ""}));
        QVERIFY(column[0].utf16() == where);
    }

    void clearEmptiesEverything()
    {
        RecordColumn column;
        load(column, {"a", "b", "c"});
        column.clear();
        QCOMPARE(firstEntries(column, 4), (QStringList{"", "", "", ""}));
        load(column, {"x"});
        QCOMPARE(firstEntries(column, 3), (QStringList{"x", "", ""}));
    }

    // The numbers kept beside the texts follow every change of the texts: loads longer and
    // shorter than the last, a load read while it runs, one that stopped part-way, a clear.
    void numbersFollowTheTexts()
    {
        RecordColumn column;
        checkNumbers(column, 6);
        load(column, {"1.5", "x", "-3", "1e2", "7"});
        checkNumbers(column, 6);
        load(column, {"8", "2.25"});
        checkNumbers(column, 6);
        QVERIFY(std::isnan(column.number(3))); // nothing of the longer file before
        column.beginLoad();
        column.append(u"abc");
        checkNumbers(column, 6);
        column.append(u"9");
        column.append(u"4");
        checkNumbers(column, 6);
        load(column, {"6"}, false);
        checkNumbers(column, 6);
        column.clear();
        checkNumbers(column, 6);
        QVERIFY(std::isnan(column.number(-1)) && std::isnan(column.number(RecordColumn::Size)));
        column.beginLoad();
        column.appendUtf8("12", 2);
        column.endLoad();
        checkNumbers(column, 6);
        QCOMPARE(column.number(0), 12.0);
    }
};

QTEST_GUILESS_MAIN(RecordColumnTest)
#include "tst_recordcolumn.moc"
