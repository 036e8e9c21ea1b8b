#include "platform/csvworkbook.h"
#include "platform/errors.h"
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
    return QStringLiteral(LUMARO_TEST_DATA "/") + relative;
}

QString withoutCsv(const QString& path)
{
    return path.chopped(4);
}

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
        QCOMPARE(book.rowCount(), expected.size() + 1);
        QStringList header;
        for (int c = 0; !book.cell(1, c).isEmpty(); ++c)
            header << book.cell(1, c);
        for (int r = 0; r < expected.size(); ++r) {
            const QJsonObject row = expected[r].toObject();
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
        QTest::newRow("GB18030") << "gb18030.csv"
                                 << QList<QStringList>{{"时间", "温度"}, {"2022-7-7 2:12:16", "25.3"}};
        QTest::newRow("blank lines") << "blank_lines.csv" << QList<QStringList>{{"a", "b"}, {""}, {"1", "2"}, {""}};
        QTest::newRow("CR line ends") << "cr_only.csv" << QList<QStringList>{{"a", "b"}, {"1", "2"}, {"3", "4"}};
        QTest::newRow("trailing commas") << "trailing_commas.csv"
                                         << QList<QStringList>{{"a", "b", ""}, {"1", "2", "", ""}};
        QTest::newRow("ragged rows") << "ragged.csv" << QList<QStringList>{{"a", "b", "c", "d"}, {"1"}, {"2", "3"}};
        QTest::newRow("unclosed quote") << "unclosed_quote.csv"
                                        << QList<QStringList>{{"a", "b"}, {"1", "open\nstill, \"open\"\n"}};
        QTest::newRow("cut off mid-row") << "cut_mid_row.csv"
                                         << QList<QStringList>{{"a", "b", "c"}, {"1", "2", "3"}, {"4", "5"}};
        QTest::newRow("empty file") << "empty.csv" << QList<QStringList>{};
        QTest::newRow("byte-order mark inside") << "../fuzz/inner_bom.csv"
                                                << QList<QStringList>{{"a", QStringLiteral("\uFEFFb")}, {QStringLiteral("\uFEFF")}};
        QTest::newRow("text around quotes") << "quote_tails.csv"
                                            << QList<QStringList>{{"a\"b", "xyz", "q\"r", ""}};
    }
    void fixtures()
    {
        QFETCH(QString, file);
        QFETCH(QList<QStringList>, rows);
        CsvWorkbook book;
        book.Open(withoutCsv(dataPath(QStringLiteral("csv/") + file)));
        compareSheet(book, rows);
    }

    // The buffers are reused: a smaller file after a larger one shows only its own cells.
    void reopenReplacesEverything()
    {
        CsvWorkbook book;
        book.Open(withoutCsv(dataPath(QStringLiteral("csv/ragged.csv"))));
        book.Open(withoutCsv(dataPath(QStringLiteral("csv/quote_tails.csv"))));
        compareSheet(book, {{"a\"b", "xyz", "q\"r", ""}});
        book.Close();
        QCOMPARE(book.rowCount(), 0);
        QVERIFY(book.cell(1, 0).isEmpty());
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
            if (geteuid() == 0)
                QSKIP("the super-user reads every file");
            QFile file(base + QStringLiteral(".csv"));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("MCGS_Time\n");
            file.close();
            QVERIFY(file.setPermissions({}));
        }

        CsvWorkbook book;
        book.Open(withoutCsv(dataPath(QStringLiteral("csv/ragged.csv"))));
        try {
            book.Open(base);
            QFAIL("no error");
        } catch (const FileError& error) {
            QVERIFY2(error.reason().contains(QStringLiteral("rec.csv")), qPrintable(error.reason()));
        }
        QCOMPARE(book.rowCount(), 0);
    }
};

LUMARO_TEST_MAIN(CsvWorkbookTest)
#include "tst_csvworkbook.moc"
