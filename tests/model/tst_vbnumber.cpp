/*
 * Table-driven tests pin four number routines down to the last bit. rangeValue reads a leading
 * number and ignores what follows. cellValue and cellNumber accept a cell only when the whole
 * trimmed text is a number in the default locale. roundHalfEven sends ties to the even neighbour,
 * and formatOneDecimal prints one decimal. Each slot takes its rows from the matching _data slot,
 * and cellNumber reuses cellValue's rows so the text and byte readers must agree. The cell tests
 * change the process-wide default QLocale and restore it before any comparison, so a failing row
 * cannot leave later rows in the wrong locale.
 */
#include "model/cellbytes.h"
#include "platform/vbnumber.h"

#include <QLocale>
#include <QTest>

class VbNumberTest : public QObject {
    Q_OBJECT
private slots:
    void rangeValue_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("value");
        QTest::newRow("whole") << "200" << 200.0;
        QTest::newRow("negative") << "-60" << -60.0;
        QTest::newRow("plus") << "+5" << 5.0;
        QTest::newRow("decimal point") << "1.5" << 1.5;
        QTest::newRow("leading point") << ".5" << 0.5;
        QTest::newRow("trailing point") << "5." << 5.0;
        // Blanks, tabs and newlines are skipped even between digits and after a sign, unlike
        // cellValue, which rejects a space inside.
        QTest::newRow("blanks anywhere") << " 1 2\t3\n" << 123.0;
        QTest::newRow("sign then blank") << "- 5" << -5.0;
        QTest::newRow("letters after") << "200abc" << 200.0;
        // The comma is never a decimal point here, whatever the locale: reading stops at it and
        // keeps 1.
        QTest::newRow("comma stops") << "1,5" << 1.0;
        QTest::newRow("letters only") << "abc" << 0.0;
        QTest::newRow("empty") << "" << 0.0;
        QTest::newRow("sign only") << "-" << 0.0;
        // A second sign ends the text before any digit, so nothing is read and the result is 0,
        // not 5.
        QTest::newRow("two signs") << "--5" << 0.0;
        QTest::newRow("exponent") << "1e4" << 10000.0;
        QTest::newRow("D exponent") << "1D2" << 100.0;
        QTest::newRow("negative exponent") << "25e-1" << 2.5;
        // An exponent marker with no digits after it is dropped and the mantissa 3 stands.
        QTest::newRow("exponent without digits") << "3e" << 3.0;
        QTest::newRow("hex") << "&H1F" << 31.0;
        // Up to four hex digits are read as a signed 16-bit value, so FFFF is -1; a fifth digit
        // gives a wider value and 10000 stays positive.
        QTest::newRow("hex 16-bit") << "&HFFFF" << -1.0;
        QTest::newRow("hex 32-bit") << "&H10000" << 65536.0;
        QTest::newRow("octal") << "&o17" << 15.0;
        // 8 is no octal digit, so only the 7 is read.
        QTest::newRow("octal stops at 8") << "&O78" << 7.0;
        QTest::newRow("ampersand alone") << "&" << 0.0;
        // Both overflow and underflow give 0 here; cellValue refuses the first and accepts the
        // second as 0.
        QTest::newRow("beyond a double") << "1e400" << 0.0;
        QTest::newRow("below a double") << "1e-400" << 0.0;
        // The full-width zero is not an ASCII digit and ends the number.
        QTest::newRow("non-ASCII stops") << "12０" << 12.0;
    }
    void rangeValue()
    {
        QFETCH(QString, text);
        QFETCH(double, value);
        // The leading :: picks the free function over this slot of the same name.
        QCOMPARE(::rangeValue(text), value);
    }

    void cellValue_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("isNumber");
        QTest::addColumn<double>("value");
        QTest::newRow("whole") << "C" << "70" << true << 70.0;
        QTest::newRow("decimal") << "C" << "-12.25" << true << -12.25;
        QTest::newRow("exponent") << "C" << "1.5e2" << true << 150.0;
        QTest::newRow("plus") << "C" << "+3" << true << 3.0;
        QTest::newRow("spaces around") << "C" << "  4.5\t" << true << 4.5;
        QTest::newRow("empty") << "C" << "" << false << 0.0;
        QTest::newRow("blank") << "C" << "   " << false << 0.0;
        // Trailing text rejects the whole cell rather than being cut off as in rangeValue.
        QTest::newRow("trailing letters") << "C" << "12abc" << false << 0.0;
        QTest::newRow("space inside") << "C" << "1 2" << false << 0.0;
        QTest::newRow("two signs") << "C" << "+-1" << false << 0.0;
        // Neither a 0x prefix nor the words nan and inf, which C's strtod would take, count as a
        // cell number.
        QTest::newRow("hex is no cell number") << "C" << "0x10" << false << 0.0;
        QTest::newRow("nan") << "C" << "nan" << false << 0.0;
        QTest::newRow("inf") << "C" << "inf" << false << 0.0;
        QTest::newRow("beyond a double") << "C" << "1e400" << false << 0.0;
        QTest::newRow("below a double") << "C" << "1e-400" << true << 0.0;
        QTest::newRow("point in German locale") << "de_DE" << "1.5" << true << 1.5;
        QTest::newRow("comma in German locale") << "de_DE" << "1,5" << true << 1.5;
        // Under de_DE both marks work: a lone point or a lone comma is the decimal mark, and with
        // both present the point groups thousands.
        QTest::newRow("grouping in German locale") << "de_DE" << "1.234,5" << true << 1234.5;
        QTest::newRow("comma in C locale") << "C" << "1,5" << false << 0.0;
        // Cells of hundreds of digits read the same in every locale.
        const QString fives = QString(300, u'5');
        // 1 followed by 300 fives lies nearest 14/9 = 1.555…, so the result must equal 14.0 / 9
        // exactly.
        QTest::newRow("long decimal") << "C" << "1." + fives << true << 14.0 / 9;
        QTest::newRow("long decimal in German locale") << "de_DE" << "-1." + fives << true << -14.0 / 9;
        QTest::newRow("long whole number beyond a double") << "de_DE" << "1" + QString(400, u'0') << false << 0.0;
        QTest::newRow("long decimal below a double") << "de_DE" << "0." + QString(400, u'0') + "1" << true << 0.0;
        // Past two thousand characters only the first digits are read, and whether a later
        // one is not 0: 2^-53 and a 1 far behind it rounds up, 2^-53 alone to even.
        const QString halfUlp = QStringLiteral("1.00000000000000011102230246251565404236316680908203125");
        // A mebibyte of threes after 8. must still give the double nearest 25/3.
        QTest::newRow("megabyte decimal") << "de_DE" << "8." + QString(1 << 20, u'3') << true << 25.0 / 3;
        // halfUlp is 1 + 2^-53 written out in full, the exact midpoint between 1.0 and
        // 1.0000000000000002.
        QTest::newRow("half way, then a 1 far behind")
            << "C" << halfUlp + QString(5000, u'0') + "1" << true << 1.0000000000000002;
        QTest::newRow("half way, then zeros") << "C" << halfUlp + QString(5000, u'0') << true << 1.0;
        // Even a very long cell is checked to its end: one letter after 5000 digits rejects it.
        QTest::newRow("long digits with a letter at the end")
            << "C" << "1." + QString(5000, u'0') + "x" << false << 0.0;
        const QString threes = QString(5000, u'3');
        QTest::newRow("long decimal, blanks around") << "C" << " \t-8." + threes + "  " << true << -25.0 / 3;
        // A second point, a sign or a non-ASCII digit far past the digits that are read still
        // rejects the cell, so the tail is checked for validity, not only for a nonzero digit.
        QTest::newRow("long decimal, a second point") << "C" << "8." + threes + ".3" << false << 0.0;
        QTest::newRow("long decimal, a sign inside") << "C" << "8." + threes + "-3" << false << 0.0;
        QTest::newRow("long decimal, a non-ASCII digit")
            << "C" << "8." + threes + QStringLiteral("\u0663") << false << 0.0;
        // The point past the first thousand characters: read whole, as a number beyond a double.
        QTest::newRow("long whole part") << "C" << "8" + threes + ".3" << false << 0.0;
    }
    void cellValue()
    {
        QFETCH(QString, locale);
        QFETCH(QString, text);
        QFETCH(bool, isNumber);
        QFETCH(double, value);
        // A default-built QLocale is the current default, kept here to be set back.
        const QLocale before;
        QLocale::setDefault(QLocale(locale));
        const std::optional<double> result = ::cellValue(text);
        QLocale::setDefault(before);
        QCOMPARE(result.has_value(), isNumber);
        // Exact equality instead of QCOMPARE's fuzzy double compare; the message gives 17
        // significant digits so a one-ulp miss shows.
        if (isNumber) // to the last bit
            QVERIFY2(*result == value, qPrintable(QString::number(*result, 'g', 17)));
    }

    // A cell's bytes read as its text does, in either 8-bit encoding: a long decimal is cut
    // before it is decoded.
    void cellNumber_data() { cellValue_data(); }
    void cellNumber()
    {
        QFETCH(QString, locale);
        QFETCH(QString, text);
        QFETCH(bool, isNumber);
        QFETCH(double, value);
        const QLocale before;
        QLocale::setDefault(QLocale(locale));
        const QByteArray bytes = text.toUtf8();
        const double utf8 = ::cellNumber(bytes, TextEncoding::Utf8);
        // GB18030 is tried only when the UTF-8 byte count equals the text's UTF-16 length, that is
        // for ASCII text; otherwise it takes the UTF-8 result and passes the same checks.
        const double gb18030 = text.size() == bytes.size() ? ::cellNumber(bytes, TextEncoding::Gb18030) : utf8;
        QLocale::setDefault(before);
        // cellNumber returns a plain double, so a non-number is detected as NaN, the only value
        // where x == x is false.
        QCOMPARE(utf8 == utf8, isNumber);
        QCOMPARE(gb18030 == gb18030, isNumber);
        if (isNumber) { // to the last bit
            QVERIFY2(utf8 == value, qPrintable(QString::number(utf8, 'g', 17)));
            QVERIFY2(gb18030 == value, qPrintable(QString::number(gb18030, 'g', 17)));
        }
    }

    void roundHalfEven_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<double>("rounded");
        // Exact halves go to the even neighbour in both signs: 0.5 to 0, 2.5 to 2, -3.5 to -4.
        QTest::newRow("0.5") << 0.5 << 0.0;
        QTest::newRow("1.5") << 1.5 << 2.0;
        QTest::newRow("2.5") << 2.5 << 2.0;
        QTest::newRow("-2.5") << -2.5 << -2.0;
        QTest::newRow("-3.5") << -3.5 << -4.0;
        QTest::newRow("2.4999") << 2.4999 << 2.0;
        QTest::newRow("2.5001") << 2.5001 << 3.0;
        QTest::newRow("-0.7") << -0.7 << -1.0;
        // 100 / 1.3 is about 76.92, no tie, so it goes to the nearest, 77.
        QTest::newRow("76.92") << 100 / 1.3 << 77.0;
    }
    void roundHalfEven()
    {
        QFETCH(double, value);
        QFETCH(double, rounded);
        QCOMPARE(::roundHalfEven(value), rounded);
    }

    // The classic "0.0": the 15-digit decimal form decides, halves go away from zero.
    void formatOneDecimal_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("zero") << 0.0 << "0.0";
        QTest::newRow("whole") << 180.0 << "180.0";
        QTest::newRow("negative whole") << -100.0 << "-100.0";
        // 0.35 - 0.1 is stored as 0.24999999999999997; its 15-digit form 0.250000000000000 is a
        // half and goes away from zero to 0.3.
        QTest::newRow("binary just below a half") << 0.35 - 0.1 << "0.3";
        QTest::newRow("negative half") << -0.25 << "-0.3";
        // 0.15 is stored slightly below 0.15, yet its 15-digit form is an exact half, so it rounds
        // up.
        QTest::newRow("0.15 held below its half") << 0.15 << "0.2";
        // At 15 digits this is 0.0500000000000000, a half, so it becomes 0.1 instead of 0.0.
        QTest::newRow("15 digits round up first") << 0.049999999999999996 << "0.1";
        QTest::newRow("below a half") << 0.0449 << "0.0";
        QTest::newRow("negative to zero keeps its sign") << -0.04 << "-0.0";
        QTest::newRow("tiny negative") << -2.5e-7 << "-0.0";
        // 99.95 at 15 digits is a half whose carry runs through both nines into a new digit.
        QTest::newRow("carry into a new digit") << 99.95 << "100.0";
        QTest::newRow("carry to one") << 0.96 << "1.0";
        QTest::newRow("more than 15 digits") << 1.23456789012345678 << "1.2";
        // Large values are printed in full with no exponent form, all 21 digits.
        QTest::newRow("large") << 1e20 << "100000000000000000000.0";
    }
    void formatOneDecimal()
    {
        QFETCH(double, value);
        QFETCH(QString, text);
        QCOMPARE(::formatOneDecimal(value), text);
    }
};

QTEST_GUILESS_MAIN(VbNumberTest)
#include "tst_vbnumber.moc"
