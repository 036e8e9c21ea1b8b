// Inputs the fuzzer once broke the CSV reader with, kept as they were found: each must open,
// and every cell must read the same as text and as UTF-8.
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
        QTemporaryDir dir;
        QVERIFY(QFile::copy(path, dir.filePath(QStringLiteral("finding.csv"))));
        CsvWorkbook workbook;
        workbook.Open(dir.filePath(QStringLiteral("finding")));
        for (int row = 0; row <= workbook.rowCount() + 1; ++row)
            for (int column = -1; column < 8; ++column) {
                const QString text = workbook.cell(row, column);
                QCOMPARE(text.toUtf8(), workbook.cellUtf8(row, column).toByteArray());
            }
    }
};

LUMARO_TEST_MAIN(FuzzFindingsTest)
#include "tst_fuzzfindings.moc"
