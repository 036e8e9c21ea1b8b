// Inputs the fuzzer once broke the CSV reader with, kept as they were found. Both were about
// U+FEFF inside the file: there it is an ordinary character, so a cell that starts with it
// keeps it, and a cell holding only that character is not empty (an empty cell would end
// its column in the loader).
#include "platform/csvworkbook.h"
#include "platform/errors.h"
#include "testsupport.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

class FuzzFindingsTest : public QObject {
    Q_OBJECT
private slots:
    void byteOrderMarkInsideTheFile_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("text");
        QTest::newRow("only the mark, mid-row") << "bom-only-cell.csv" << 1 << 1 << QStringLiteral("\uFEFF");
        QTest::newRow("only the mark, row start") << "inner_bom.csv" << 2 << 0 << QStringLiteral("\uFEFF");
        QTest::newRow("mark before text") << "inner_bom.csv" << 1 << 1 << QStringLiteral("\uFEFFb");
        QTest::newRow("cell after the mark") << "bom-only-cell.csv" << 1 << 3 << QStringLiteral("b");
    }
    void byteOrderMarkInsideTheFile()
    {
        QFETCH(QString, file);
        QFETCH(int, row);
        QFETCH(int, column);
        QFETCH(QString, text);
        QTemporaryDir dir;
        QVERIFY(QFile::copy(QStringLiteral(LUMARO_TEST_DATA "/fuzz/") + file, dir.filePath(QStringLiteral("finding.csv"))));
        CsvWorkbook workbook;
        workbook.Open(dir.filePath(QStringLiteral("finding")));
        QCOMPARE(workbook.cell(row, column), text);
        // The loader reads the store and finds a column's end through the UTF-8 form.
        QCOMPARE(workbook.cellUtf8(row, column).toByteArray(), text.toUtf8());
    }
};

LUMARO_TEST_MAIN(FuzzFindingsTest)
#include "tst_fuzzfindings.moc"
