// Inputs the fuzzer once broke the CSV reader with, kept as they were found.
// - U+FEFF inside the file is an ordinary character: a cell that starts with it keeps it, and
//   a cell holding only that character is not empty (an empty cell would end its column in
//   the loader).
// - Every finding must open and read the same in pieces as in one. A ".csv" finding is a
//   whole file; an ".input" finding is one byte that chooses the rows read and the size of
//   the first piece read (as the fuzz target takes it), then the file.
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
        QVERIFY(QFile::copy(QStringLiteral(LUMARO_TEST_DATA "/fuzz/") + file,
                            dir.filePath(QStringLiteral("finding.csv"))));
        CsvWorkbook workbook;
        workbook.Open(dir.filePath(QStringLiteral("finding")));
        QCOMPARE(workbook.cell(row, column), text);
        // The loader reads the store and finds a column's end through the UTF-8 form.
        QCOMPARE(workbook.cellUtf8(row, column).toByteArray(), text.toUtf8());
    }

    void readsBack_data()
    {
        QTest::addColumn<QString>("path");
        const QDir dir(QStringLiteral(LUMARO_TEST_DATA "/fuzz"));
        for (const QString& name : dir.entryList(QDir::Files))
            QTest::newRow(qPrintable(name)) << dir.filePath(name);
    }
    void readsBack()
    {
        QFETCH(QString, path);
        QFile finding(path);
        QVERIFY(finding.open(QIODevice::ReadOnly));
        QByteArray bytes = finding.readAll();
        int maxRows = CsvWorkbook::AllRows;
        qint64 firstPiece = CsvWorkbook::DefaultFirstReadBytes;
        if (path.endsWith(QLatin1String(".input"))) {
            QVERIFY(!bytes.isEmpty());
            const auto choice = quint8(bytes[0]);
            maxRows = choice >> 4 ? choice >> 4 : CsvWorkbook::AllRows;
            firstPiece = (choice & 0x0f) + 1;
            bytes.remove(0, 1);
        }
        QTemporaryDir dir;
        QFile file(dir.filePath(QStringLiteral("finding.csv")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        file.close();

        CsvWorkbook whole, pieces(CsvWorkbook::DefaultMaxTextBytes, firstPiece);
        whole.Open(dir.filePath(QStringLiteral("finding")), maxRows);
        pieces.Open(dir.filePath(QStringLiteral("finding")), maxRows);
        QCOMPARE(pieces.rowCount(), whole.rowCount());
        QVERIFY(whole.rowCount() <= maxRows);
        for (int row = 0; row <= whole.rowCount() + 1; ++row) {
            QCOMPARE(pieces.lineOfBlankRow(row), whole.lineOfBlankRow(row));
            for (int column = -1; column < 8; ++column) {
                QCOMPARE(pieces.cellUtf8(row, column).toByteArray(), whole.cellUtf8(row, column).toByteArray());
            }
        }
    }
};

LUMARO_TEST_MAIN(FuzzFindingsTest)
#include "tst_fuzzfindings.moc"
