// What a user can put in front of the program that it must survive: any text the range
// boxes take, cell texts that are no plain numbers, and a file that changes or vanishes
// between the dialog and the load.
#include "app/mainwindow.h"
#include "chart/chartview.h"
#include "import/recordingloader.h"
#include "recordingwriter.h"
#include "scripteduser.h"
#include "testsupport.h"
#include "widgets/textlabel.h"

#include <QFile>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

class BadInputTest : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;

    // Opens a file through the open command, the user choosing it in the dialog; before
    // answering, the user may change the file.
    static void open(ScriptedUser& user, MainWindow& form, const QString& path, std::function<void()> beforeAnswer = {})
    {
        user.choose(path, std::move(beforeAnswer));
        form.loader().openFromDialog();
    }

    QString path(const char* name) const { return m_dir.filePath(QString::fromLatin1(name)); }

private slots:

    // Every text a three-character box can hold draws a chart: the pass completes and the
    // scale labels follow the box's leading number.
    void rangeBoxTexts_data()
    {
        QTest::addColumn<QString>("top");
        QTest::addColumn<QString>("bottom");
        QTest::addColumn<QString>("firstLabel");
        QTest::newRow("1e9") << "1e9" << "-60" << "92307";
        QTest::newRow("&H7") << "&H7" << "-60" << "1.8";
        QTest::newRow("-") << "-" << "-60" << "-4.6";
        QTest::newRow(".") << "." << "-60" << "-4.6";
        QTest::newRow("abc") << "abc" << "-60" << "-4.6";
        QTest::newRow("9e9") << "9e9" << "-60" << "83076";
        QTest::newRow("9e9 at the bottom") << "200" << "9e9" << "69230";
        QTest::newRow("1e9 over -60 reversed") << "-60" << "1e9" << "76923";
        QTest::newRow("both empty range") << "abc" << "." << "0.0";
    }
    void rangeBoxTexts()
    {
        QFETCH(QString, top);
        QFETCH(QString, bottom);
        QFETCH(QString, firstLabel);
        writeFile(path("run.csv"), recordingText(200));
        ScriptedUser user;
        MainWindow form;
        open(user, form, path("run.csv"));
        QVERIFY(user.messages.isEmpty());

        for (auto [box, text] : {std::pair{form.rangeTopBox, top}, std::pair{form.rangeBottomBox, bottom}}) {
            box->selectAll();
            QTest::keyClicks(box, text);
            QCOMPARE(box->text(), text);
        }
        QTest::keyClick(form.rangeTopBox, Qt::Key_Return);

        QVERIFY(form.state.chartShown);
        QVERIFY(form.state.axisReady);
        QCOMPARE(form.scaleLabels[0]->text(), firstLabel);
        for (TextLabel* label : {form.scaleLabels[0], form.scaleLabels[5], form.scaleLabels[11]})
            QVERIFY(!label->text().isEmpty() && label->text().size() <= 5);
        QVERIFY(!form.grab().isNull()); // the window paints whatever the curves became
        QVERIFY(user.messages.isEmpty());
    }

    // Cells that are no plain number leave their point out; the rest of the curve stands.
    // A cell is a number with "." as the decimal point in every locale, and else a number in
    // the user's locale: "1,5" is one and a half where the comma is the decimal point.
    void cellTexts_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QList<int>>("numbered"); // the records that are numbers
        QTest::addColumn<QList<int>>("ys");       // their points, twips
        // Range -60 .. 200 over 9360 twips: 36 twips per unit, 0 at y = 7200.
        const QList<int> pointDecimals = {0, 4, 6, 9};
        const QList<int> pointYs = {7200 - 360, 7200, 7200 - 720, -28800};
        QTest::newRow("English") << "en_US" << pointDecimals << pointYs;
        QTest::newRow("C") << "C" << pointDecimals << pointYs;
        const QList<int> commaDecimals = {0, 4, 5, 6, 9};
        const QList<int> commaYs = {7200 - 360, 7200, 7200 - 54, 7200 - 720, -28800};
        QTest::newRow("German") << "de_DE" << commaDecimals << commaYs;
        QTest::newRow("French") << "fr_FR" << commaDecimals << commaYs;
    }
    void cellTexts()
    {
        QFETCH(QString, locale);
        QFETCH(QList<int>, numbered);
        QFETCH(QList<int>, ys);
        const QLocale userLocale;
        QLocale::setDefault(QLocale(locale));
        const auto restore = qScopeGuard([&] { QLocale::setDefault(userLocale); });

        const QStringList texts = {"10", "nan", "inf", "1e400", "-0", "1,5", " 20 ", "-inf", "0x10", "1e3"};
        QByteArray file = "MCGS_Time,B,HSV,HPV,TSV,TPV\n";
        for (int i = 0; i < texts.size(); ++i)
            file += "t" + QByteArray::number(i) + ",0,\"" + texts[i].toUtf8() + "\",1,2,3\n";
        writeFile(path("cells.csv"), file);
        ScriptedUser user;
        MainWindow form;
        open(user, form, path("cells.csv"));
        QVERIFY(user.messages.isEmpty());
        QCOMPARE(form.state.CountC, texts.size());
        QVERIFY(form.state.chartShown);

        const auto& hsv = form.chart().surface().curves().at(0);
        QCOMPARE(hsv.colour, QColor(0, 0, 255));
        QCOMPARE(int(hsv.points.size()), numbered.size());
        for (int i = 0; i < numbered.size(); ++i) {
            QCOMPARE(hsv.points[i].x(), 960 + numbered[i] * 360);
            QCOMPARE(hsv.points[i].y(), ys[i]);
        }
        QVERIFY(!form.grab().isNull());
    }

    // Between the dialog and the load the file vanishes, or another program rewrites it.
    void fileChangesBeforeTheLoad_data()
    {
        QTest::addColumn<QByteArray>("replacement"); // empty: the file is deleted
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("countA");
        QTest::newRow("vanishes") << QByteArray() << QStringLiteral("文件读取失败：") << 30;
        QTest::newRow("rewritten with another header")
            << QByteArray("TIME,X\n1,2\n") << QStringLiteral("文件格式不正确！") << 30;
        QTest::newRow("emptied") << QByteArray("") << QStringLiteral("文件格式不正确！") << 30;
        QTest::newRow("shortened") << recordingText(3) << QString() << 3;
    }
    void fileChangesBeforeTheLoad()
    {
        QFETCH(QByteArray, replacement);
        QFETCH(QString, message);
        QFETCH(int, countA);
        writeFile(path("first.csv"), recordingText(30));
        writeFile(path("second.csv"), recordingText(80));
        ScriptedUser user;
        MainWindow form;
        open(user, form, path("first.csv"));
        QCOMPARE(form.state.CountA, 30);

        const QString second = path("second.csv");
        open(user, form, second, [&] {
            if (replacement.isNull())
                QFile::remove(second);
            else
                writeFile(second, replacement);
        });
        QCOMPARE(user.messages.size(), message.isEmpty() ? 0 : 1);
        if (!message.isEmpty())
            QVERIFY2(user.messages[0].startsWith(message), qPrintable(user.messages[0]));
        QVERIFY(form.loadingLabel->isHidden());
        QCOMPARE(form.state.CountA, countA);
    }
};

LUMARO_TEST_MAIN(BadInputTest)
#include "tst_badinput.moc"
