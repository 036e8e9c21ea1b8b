/*
 * Reads CSV files through CsvWorkbook and checks them cell by cell. The files are the csv-spectrum
 * suite against its JSON, and hand-made fixtures read in pieces as small as one byte. Further
 * cases cover row limits, encoding choice, size limits, blank rows, reopening and files that
 * cannot be read. Each test writes or picks a file whose name ends in .csv and hands Open the path
 * without that extension. compareSheet holds the common cell checks, and a failed Open must throw
 * FileError and leave the book with no rows.
 */
#include "platform/csvworkbook.h"
#include "platform/errors.h"
#include "recordingwriter.h"
#include "testsupport.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString dataPath(const QString& relative)
{
    // LUMARO_TEST_DATA must be a string literal, since it is joined to "/" inside QStringLiteral
    // at compile time.
    return QStringLiteral(LUMARO_TEST_DATA "/") + relative;
}

QString withoutCsv(const QString& path)
{
    // Drops the last four characters, the ".csv", giving the path form Open takes:
    // "csv/ragged.csv" becomes "csv/ragged".
    return path.chopped(4);
}

// Checks every expected cell through both the QString and the UTF-8 accessor, then probes the
// edges. Past a short row, one row below the table, row 0 and column -1 must all read empty, since
// rows start at 1 and columns at 0.
void compareSheet(const CsvWorkbook& book, const QList<QStringList>& rows)
{
    QCOMPARE(book.rowCount(), rows.size());
    for (int r = 0; r < rows.size(); ++r) {
        for (int c = 0; c < rows[r].size(); ++c) {
            QCOMPARE(book.cell(r + 1, c), rows[r][c]);
            QCOMPARE(book.cellUtf8(r + 1, c), rows[r][c].toUtf8());
        }
        QVERIFY(book.cell(r + 1, int(rows[r].size())).isEmpty()); // beyond a short row
    }
    QVERIFY(book.cell(int(rows.size()) + 1, 0).isEmpty()); // below the table
    QVERIFY(book.cell(0, 0).isEmpty());
    QVERIFY(book.cell(1, -1).isEmpty());
}

} // namespace

class CsvWorkbookTest : public QObject {
    Q_OBJECT
private slots:
    void conformance_data()
    {
        QTest::addColumn<QString>("name");
        const QDir csvs(dataPath(QStringLiteral("conformance/csv-spectrum/csvs")));
        // Sorted by name so the data rows come in a fixed order; an empty list means the suite is
        // absent and fails the test.
        const QStringList names = csvs.entryList({QStringLiteral("*.csv")}, QDir::Files, QDir::Name);
        QVERIFY(!names.isEmpty());
        for (const QString& file : names) {
            const QString name = file.chopped(4);
            QTest::newRow(qPrintable(name)) << name;
        }
    }
    // Every case of the public suite, cell by cell against its JSON.
    void conformance()
    {
        QFETCH(QString, name);
        const QString base = dataPath(QStringLiteral("conformance/csv-spectrum/"));
        QFile json(base + QStringLiteral("json/") + name + QStringLiteral(".json"));
        QVERIFY(json.open(QIODevice::ReadOnly));
        const QJsonDocument document = QJsonDocument::fromJson(json.readAll());
        QJsonArray expected;
        if (document.isArray()) {
            expected = document.array();
        } else {
            // This case of the suite is a single object whose phone number disagrees with
            // its own CSV; the CSV holds 2095257564.
            QJsonObject only = document.object();
            only[QStringLiteral("Contact Phone Number")] = QStringLiteral("2095257564");
            expected.append(only);
        }

        CsvWorkbook book;
        book.Open(base + QStringLiteral("csvs/") + name);
        // One JSON object per data row plus the header row: a case with 3 objects must give 4
        // rows.
        QCOMPARE(book.rowCount(), expected.size() + 1);
        QStringList header;
        // The header is read up to its first empty cell, so a header with an empty name would be
        // cut short there.
        for (int c = 0; !book.cell(1, c).isEmpty(); ++c)
            header << book.cell(1, c);
        for (int r = 0; r < expected.size(); ++r) {
            const QJsonObject row = expected[r].toObject();
            // Each object must have exactly as many keys as the header has cells.
            QCOMPARE(row.size(), header.size());
            for (int c = 0; c < header.size(); ++c)
                QCOMPARE(book.cell(r + 2, c), row.value(header[c]).toString());
        }
    }

    void fixtures_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QList<QStringList>>("rows");
        QTest::newRow("byte-order mark") << "bom.csv" << QList<QStringList>{{"MCGS_Time", "x"}, {"1", "2"}};
        QTest::newRow("GB18030") << "gb18030.csv" << QList<QStringList>{{"时间", "温度"}, {"2022-7-7 2:12:16", "25.3"}};
        // A blank line reads as a row holding one empty cell, not as a skipped line.
        QTest::newRow("blank lines") << "blank_lines.csv" << QList<QStringList>{{"a", "b"}, {""}, {"1", "2"}, {""}};
        QTest::newRow("CR line ends") << "cr_only.csv" << QList<QStringList>{{"a", "b"}, {"1", "2"}, {"3", "4"}};
        QTest::newRow("trailing commas") << "trailing_commas.csv"
                                         << QList<QStringList>{{"a", "b", ""}, {"1", "2", "", ""}};
        QTest::newRow("ragged rows") << "ragged.csv" << QList<QStringList>{{"a", "b", "c", "d"}, {"1"}, {"2", "3"}};
        // An unclosed quote takes the rest of the file into its cell, line breaks and quotes
        // included.
        QTest::newRow("unclosed quote") << "unclosed_quote.csv"
                                        << QList<QStringList>{{"a", "b"}, {"1", "open\nstill, \"open\"\n"}};
        QTest::newRow("cut off mid-row") << "cut_mid_row.csv"
                                         << QList<QStringList>{{"a", "b", "c"}, {"1", "2", "3"}, {"4", "5"}};
        QTest::newRow("empty file") << "empty.csv" << QList<QStringList>{};
        QTest::newRow("byte-order mark inside")
            << "../fuzz/inner_bom.csv"
            << QList<QStringList>{{"a", QStringLiteral("\uFEFFb")}, {QStringLiteral("\uFEFF")}};
        QTest::newRow("text around quotes") << "quote_tails.csv" << QList<QStringList>{{"a\"b", "xyz", "q\"r", ""}};
        QTest::newRow("UTF-16 LE") << "utf16le.csv"
                                   << QList<QStringList>{{"MCGS_Time", "温度"}, {"2022-7-7 2:12:16", "25.3"}};
        QTest::newRow("UTF-16 BE") << "utf16be.csv"
                                   << QList<QStringList>{{"MCGS_Time", "温度"}, {"2022-7-7 2:12:16", "25.3"}};
    }
    // The file is read in pieces: however small they are, rows, quotes and characters that
    // span two pieces read the same.
    void fixtures()
    {
        QFETCH(QString, file);
        QFETCH(QList<QStringList>, rows);
        // Piece sizes of 1, 2, 3 and 7 bytes cut multi-byte characters, CRLFs and quotes at
        // different offsets.
        for (qint64 piece : {qint64(1), qint64(2), qint64(3), qint64(7), CsvWorkbook::DefaultFirstReadBytes}) {
            CsvWorkbook book(CsvWorkbook::DefaultMaxTextBytes, piece);
            book.Open(withoutCsv(dataPath(QStringLiteral("csv/") + file)));
            compareSheet(book, rows);
        }
    }

    // Only the rows asked for are read, and their bytes alone decide the encoding: the
    // GB18030 text below them is never seen, nor the gigabytes after it.
    void readsOnlyTheRowsWanted()
    {
        QTemporaryDir dir;
        const QString base = dir.filePath(QStringLiteral("rec"));
        QFile file(base + QStringLiteral(".csv"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("MCGS_Time,\xE6\xB8\xA9\xE5\xBA\xA6\r\n1,\"a\r\nb\"\r\n2,x\r\n");
        file.write("3,\xCE\xC2\xB6\xC8\r\n"); // "温度" in GB18030: no UTF-8
        // 3 << 30 is 3 GiB, so the test stays quick only if reading stops after the rows asked
        // for.
        QVERIFY(file.resize(qint64(3) << 30)); // a hole: reads as NUL bytes without a line end
        file.close();

        CsvWorkbook book;
        // The second argument caps the rows read: 3 stops before the GB18030 row, so only UTF-8
        // bytes are seen and UTF-8 is chosen.
        book.Open(base, 3);
        compareSheet(book, {{"MCGS_Time", "温度"}, {"1", "a\r\nb"}, {"2", "x"}});
        // With 4 rows the GB18030 row is read too, and the whole text is then decoded as GB18030,
        // header included.
        book.Open(base, 4);
        QCOMPARE(book.rowCount(), 4);
        QCOMPARE(book.cell(4, 1), QStringLiteral("温度"));
        QCOMPARE(book.cell(1, 1), QStringLiteral("娓╁害")); // the UTF-8 bytes read as GB18030
    }

    // A UTF-8 export with one cell in GBK stays UTF-8: only that cell shows replacement
    // characters. Text mostly in GB18030 is read as GB18030.
    void encodingOfTheRowsRead_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("cells"); // column A of rows 2 on
        const QByteArray afternoonUtf8 = "2024-2-26 \xE4\xB8\x8B\xE5\x8D\x88 3:35:53"; // 下午
        const QByteArray afternoonGbk = "2024-2-26 \xCF\xC2\xCE\xE7 3:35:53";
        const QString afternoon = QStringLiteral("2024-2-26 下午 3:35:53");
        QByteArray oneGbkCell = "MCGS_Time,B\r\n";
        QStringList oneGbkCellRead;
        // Ten UTF-8 time rows. The one with row == 5 carries the GBK cell in column B, which is
        // sheet row 7, after the header and rows 2 to 6.
        for (int row = 0; row < 10; ++row) {
            oneGbkCell += afternoonUtf8 + (row == 5 ? ",\xCE\xC2\xB6\xC8\r\n" : ",x\r\n"); // 温度 in GBK
            oneGbkCellRead << afternoon;
        }
        QTest::newRow("UTF-8 with one GBK cell") << oneGbkCell << oneGbkCellRead;
        QTest::newRow("GBK throughout") << "MCGS_Time,B\r\n" + afternoonGbk + ",\xCE\xC2\xB6\xC8\r\n"
                                        << QStringList{afternoon};
        // The header bytes happen to form valid UTF-8, yet the GBK time that follows must still
        // make the text read as GB18030.
        QTest::newRow("GBK with a pair that passes as UTF-8") << "MCGS_Time,\xCA\xB1\xBC\xE4\r\n" + afternoonGbk
                + "\r\n" << QStringList{afternoon}; // 时间
    }
    void encodingOfTheRowsRead()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, cells);
        QTemporaryDir dir;
        const QString base = dir.filePath(QStringLiteral("rec"));
        QFile file(base + QStringLiteral(".csv"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        file.close();
        CsvWorkbook book;
        book.Open(base);
        QStringList read;
        // Rows start at 2 to skip the header; column A of each is compared with the expected list.
        for (int row = 2; row <= book.rowCount(); ++row)
            read << book.cell(row, 0);
        QCOMPARE(read, cells);
        // Only the first case has ",x" rows; its GBK cell is in sheet row 7, column B.
        if (bytes.contains(",x\r\n")) // the GBK cell among UTF-8 ones
            QCOMPARE(book.cell(7, 1), QStringLiteral("\uFFFD¶\uFFFD")); // CE, C2 B6, C8 (cut off)
    }

    // Rows that take more text than the reader holds are refused, and said to be too large.
    void rowsTooLarge()
    {
        QTemporaryDir dir;
        const QString base = dir.filePath(QStringLiteral("rec"));
        writeFile(base + QStringLiteral(".csv"), "MCGS_Time\n" + QByteArray(100, '7') + "\n1\n");
        // At most 64 bytes of text, read in 16-byte pieces: the 10-byte header fits, the 100-byte
        // second row does not.
        CsvWorkbook book(64, 16);
        book.Open(base, 1);
        QCOMPARE(book.cell(1, 0), QStringLiteral("MCGS_Time"));
        try {
            book.Open(base, 2);
            QFAIL("no error");
        } catch (const FileError& error) {
            QVERIFY2(error.reason().contains(QStringLiteral("太大")), qPrintable(error.reason()));
        }
        // A refused Open leaves the book empty, not holding the row read by the earlier Open.
        QCOMPARE(book.rowCount(), 0);
    }

    void blankRows_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QList<int>>("lines"); // per row, the line of a blank row or 0
        QTest::newRow("blank line") << QByteArray("a\n\nb\n") << QList<int>{0, 2, 0};
        QTest::newRow("separators only") << QByteArray("a\r\n,,,\r\nb") << QList<int>{0, 2, 0};
        QTest::newRow("a quoted empty cell") << QByteArray("a\n\"\",\nb") << QList<int>{0, 2, 0};
        QTest::newRow("line breaks in quotes") << QByteArray("a\n\"x\r\ny\rz\"\n\nb") << QList<int>{0, 0, 5, 0};
        QTest::newRow("CR line ends") << QByteArray("a\r\r\rb") << QList<int>{0, 2, 3, 0};
        QTest::newRow("a space is text") << QByteArray("a\n \nb") << QList<int>{0, 0, 0};
        QTest::newRow("after a byte-order mark") << QByteArray("\xEF\xBB\xBF\n\na") << QList<int>{1, 2, 0};
    }
    void blankRows()
    {
        QFETCH(QByteArray, text);
        QFETCH(QList<int>, lines);
        QTemporaryDir dir;
        writeFile(dir.filePath(QStringLiteral("rec.csv")), text);
        CsvWorkbook book;
        book.Open(dir.filePath(QStringLiteral("rec")));
        QCOMPARE(book.rowCount(), lines.size());
        for (int row = 1; row <= lines.size(); ++row) {
            // lineOfBlankRow gives 0 for a row with text, and isBlankRow must agree with it on
            // every row.
            QCOMPARE(book.lineOfBlankRow(row), lines[row - 1]);
            QCOMPARE(book.isBlankRow(row), lines[row - 1] > 0);
        }
    }

    // The buffers are reused: a smaller file after a larger one shows only its own cells.
    void reopenReplacesEverything()
    {
        CsvWorkbook book;
        book.Open(withoutCsv(dataPath(QStringLiteral("csv/ragged.csv"))));
        book.Open(withoutCsv(dataPath(QStringLiteral("csv/quote_tails.csv"))));
        compareSheet(book, {{"a\"b", "xyz", "q\"r", ""}});
        // Close empties the book as well: no rows and no cell left to read.
        book.Close();
        QCOMPARE(book.rowCount(), 0);
        QVERIFY(book.cell(1, 0).isEmpty());
    }

    // Memory prepared ahead holds the first file read.
    void firstOpenReadsIntoAdoptedMemory()
    {
        CsvWorkbook::PreparedMemory memory = CsvWorkbook::prepareMemory();
        const char* const prepared = memory.fileBuffer.constData();
        CsvWorkbook book;
        book.adoptMemory(std::move(memory));
        book.Open(withoutCsv(dataPath(QStringLiteral("csv/ragged.csv"))));
        QCOMPARE(book.cell(1, 0), QStringLiteral("a"));
        // Same address: cell A1 of ragged.csv points at the first byte of the prepared buffer, so
        // the file was read there and the cell was not copied out.
        QVERIFY(book.cellUtf8(1, 0).data() == prepared);
    }

    void unreadable_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("missing") << "missing";
        QTest::newRow("directory") << "directory";
        QTest::newRow("pipe") << "pipe";
        QTest::newRow("no read permission") << "unreadable";
    }
    void unreadable()
    {
        QFETCH(QString, kind);
        QTemporaryDir dir;
        const QString base = dir.filePath(QStringLiteral("rec"));
        const QByteArray path = QFile::encodeName(base + QStringLiteral(".csv"));
        if (kind == QLatin1String("directory")) {
            QVERIFY(QDir().mkdir(base + QStringLiteral(".csv")));
        } else if (kind == QLatin1String("pipe")) {
            QCOMPARE(mkfifo(path.constData(), 0600), 0);
        } else if (kind == QLatin1String("unreadable")) {
            // A process with effective user 0 could still open the file, so the case is skipped.
            if (geteuid() == 0)
                QSKIP("the super-user reads every file");
            QFile file(base + QStringLiteral(".csv"));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("MCGS_Time\n");
            file.close();
            QVERIFY(file.setPermissions({}));
        }

        CsvWorkbook book;
        // A good file is opened first, so the checks below show that the failed Open clears it.
        book.Open(withoutCsv(dataPath(QStringLiteral("csv/ragged.csv"))));
        try {
            book.Open(base);
            QFAIL("no error");
        } catch (const FileError& error) {
            // The reason must name the file with the .csv extension, though Open was given only
            // its base.
            QVERIFY2(error.reason().contains(QStringLiteral("rec.csv")), qPrintable(error.reason()));
        }
        QCOMPARE(book.rowCount(), 0);
    }
};

LUMARO_TEST_MAIN(CsvWorkbookTest)
#include "tst_csvworkbook.moc"
