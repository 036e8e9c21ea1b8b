#include "model/columnsearch.h"
#include "model/curvecolumns.h"

#include <QTest>

Q_DECLARE_METATYPE(QList<int>)

// Which columns the search of a curve switch's menu finds, over a header row of columns A to
// J named as a panel export names them.
class ColumnSearchTest : public QObject {
    Q_OBJECT

    const QStringList m_header{"MCGS_Time", "MCGS_TIMEMS", "F1Time", "F1_T",  "F1_pH",
                               "F1_DO",     "F2Time",      "F2_T",   "F2_pH", "Remark"};

private slots:
    void columnsFound_data()
    {
        QTest::addColumn<QString>("search");
        QTest::addColumn<QList<int>>("columns");
        QTest::newRow("empty: all") << "" << QList<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
        QTest::newRow("blank is empty") << "  " << QList<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
        QTest::newRow("a name's part, any case") << "_ph" << QList<int>{4, 8};
        QTest::newRow("letters and names") << "h" << QList<int>{4, 7, 8}; // H, and two names
        QTest::newRow("letters, any case") << "j" << QList<int>{9};
        QTest::newRow("letters past the header") << "zz" << QList<int>{};
        QTest::newRow("spaces around") << " remark " << QList<int>{9};
        QTest::newRow("nothing found") << "pressure" << QList<int>{};
        QTest::newRow("digits are no letters") << "F2" << QList<int>{6, 7, 8};
    }
    void columnsFound()
    {
        QFETCH(QString, search);
        QFETCH(QList<int>, columns);
        QCOMPARE(::columnsFound(m_header, search), columns);
    }

    // A header of a million columns: a column far out is found by its name and by its
    // letters, which count as a spreadsheet counts them.
    void aMillionColumns()
    {
        QStringList header;
        header.reserve(1'000'000);
        for (int column = 0; column < 1'000'000; ++column)
            header << QStringLiteral("c%1").arg(column);
        QCOMPARE(::columnsFound(header, u"").size(), 1'000'000);
        QCOMPARE(::columnsFound(header, u"c777777"), QList<int>{777777});
        // AAA follows A .. Z and AA .. ZZ: column 26 + 26 * 26 from 0.
        QCOMPARE(::columnsFound(header, u"aaa"), QList<int>{26 + 26 * 26});
        QCOMPARE(columnLetters(26 + 26 * 26), QStringLiteral("AAA"));
    }
};

QTEST_GUILESS_MAIN(ColumnSearchTest)
#include "tst_columnsearch.moc"
