// Inputs the fuzzer once broke the CSV reader with, kept as they were found: each must open,
// and every cell must read the same as text and as UTF-8. A ".csv" finding is a whole file;
// an ".input" finding is one byte that chooses the rows read and the size of the first piece
// read (as the fuzz target takes it), then the file, which must read the same in those
// pieces as in one.
#include "platform/csvworkbook.h"
#include "platform/errors.h"
#include "testsupport.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

class FuzzFindingsTest : public QObject {
    Q_OBJECT
private slots:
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
                const QString text = whole.cell(row, column);
                QCOMPARE(text.toUtf8(), whole.cellUtf8(row, column).toByteArray());
                QCOMPARE(pieces.cellUtf8(row, column).toByteArray(), whole.cellUtf8(row, column).toByteArray());
            }
        }
    }
};

LUMARO_TEST_MAIN(FuzzFindingsTest)
#include "tst_fuzzfindings.moc"
