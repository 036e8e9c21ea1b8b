/*
 * Checks that CsvPieceReader, stopped after some rows and called again, builds the same
 * CsvCellIndex as a single read. Each case writes one file. Then, for every piece size and every
 * first row count, it reads that many rows, reads the rest with AllCsvRows and compares all cells.
 */
#include "platform/csvcellindex.h"
#include "platform/csvpiecereader.h"
#include "platform/csvsizes.h"
#include "recordingwriter.h"
#include "testsupport.h"

#include <QTemporaryDir>
#include <QTest>

namespace {

// Rows are 1-based and columns 0-based in cell(), and the index is read together with the reader's
// text. The column just past each expected row must read empty, so a row with extra cells fails.
void compareRows(const CsvCellIndex& index, QByteArrayView text, const QList<QStringList>& rows)
{
    QCOMPARE(index.rowCount(), rows.size());
    for (int r = 0; r < rows.size(); ++r) {
        for (int c = 0; c < rows[r].size(); ++c)
            QCOMPARE(QString::fromUtf8(index.cell(text, r + 1, c)), rows[r][c]);
        QVERIFY(index.cell(text, r + 1, int(rows[r].size())).isEmpty());
    }
}

} // namespace

class CsvPieceReaderTest : public QObject {
    Q_OBJECT
private slots:
    // A read that stopped after some rows goes on where it stopped: rows, quotes, CRLFs and
    // UTF-16 characters cut by the stop or by a piece read the same as in one read.
    void resumes_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QList<QStringList>>("rows");
        const QList<QStringList> rows{{"MCGS_Time", "温度"}, {"1", "a\r\nb"}, {"2", ""}, {"3", "x"}};
        const QString text = QStringLiteral("MCGS_Time,温度\r\n1,\"a\r\nb\"\r\n2,\r\n3,x");
        QTest::newRow("UTF-8") << text.toUtf8() << rows;
        // The UTF-16 LE byte-order mark, then each UTF-16 unit as its low byte followed by its
        // high byte.
        QByteArray utf16le("\xFF\xFE");
        for (const QChar c : text)
            utf16le += char(c.unicode() & 0xff) + QByteArray(1, char(c.unicode() >> 8));
        QTest::newRow("UTF-16") << utf16le << rows;
    }
    void resumes()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QList<QStringList>, rows);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("rec.csv"));
        writeFile(path, bytes);
        // Piece sizes of 1, 2 and 5 bytes cut CRLFs, quoted line breaks and two-byte units at
        // different offsets; 1 << 20 takes this small file in one piece.
        for (const qint64 piece : {qint64(1), qint64(2), qint64(5), qint64(1) << 20}) {
            for (int firstRows = 1; firstRows <= rows.size(); ++firstRows) {
                CsvPieceReader reader(1 << 20, piece);
                CsvCellIndex index;
                reader.open(path);
                reader.readRows(index, firstRows);
                QCOMPARE(index.rowCount(), firstRows);
                reader.readRows(index, AllCsvRows);
                QVERIFY(reader.atEnd());
                compareRows(index, reader.text(), rows);
            }
        }
    }
};

LUMARO_TEST_MAIN(CsvPieceReaderTest)
#include "tst_csvpiecereader.moc"
