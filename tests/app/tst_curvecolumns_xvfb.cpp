#include "app/curveswitches.h"
#include "app/mainwindow.h"
#include "import/recordingloader.h"
#include "model/rulervalues.h"
#include "scripteduser.h"
#include "testsupport.h"

#include "chart/ruleroverlay.h"
#include "widgets/twips.h"
#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QListView>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWindow>

// The columns of any export feed the curves: chosen from a switch's menu by their header
// names, kept across F5 and files with the same header row, or named on the command line.
// Row i of the fixture: F1Time i / 100, F1_T 28 + i mod 5, F1_pH 7.1.
namespace {

const QByteArray ExportHeader = "MCGS_Time,MCGS_TIMEMS,F1Time,F1_T,F1_pH,F1_DO,F1_ZS";

QString writeExport(const QTemporaryDir& dir, const QString& name, const QByteArray& header = ExportHeader)
{
    const QString path = dir.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return {};
    file.write(header + "\r\n");
    for (int i = 0; i < 50; ++i)
        file.write("t" + QByteArray::number(i) + ",0," + QByteArray::number(i / 100.0) + ','
                   + QByteArray::number(28 + i % 5) + ",7.1,8,1\r\n");
    return path;
}

constexpr int HsvColumn = 2, HpvColumn = 3; // where the chart reads the HSV and HPV curves

} // namespace

class CurveColumnsTest : public QObject {
    Q_OBJECT

private slots:
    // On a real X server, an export of 26 columns as the panels write them: a right click on
    // the HPV switch, F1_T chosen from its menu.
    void rightClickOnTheSwitch()
    {
        QByteArray header = "MCGS_Time,MCGS_TIMEMS,F1Time,F1_T,F1_pH,F1_DO,F1_ZS";
        for (int panel = 2; panel <= 4; ++panel)
            for (const char* name : {"Time", "_T", "_pH", "_DO", "_ZS", "_LV"})
                header += ",F" + QByteArray::number(panel) + name;
        header += ",Remark";
        QCOMPARE(header.count(',') + 1, 26);
        QTemporaryDir dir;
        ScriptedUser user;
        MainWindow form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        form.loader().openRecording(writeExport(dir, QStringLiteral("panel.csv"), header));

        QString listedLast;
        QTimer::singleShot(0, [&] {
            QTRY_VERIFY(qobject_cast<QMenu*>(QApplication::activePopupWidget()));
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            listedLast = menu->actions().last()->text();
            for (QAction* action : menu->actions())
                if (action->text() == QStringLiteral("D  F1_T"))
                    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
        });
        const QPoint onSwitch = form.hpvSwitch->mapTo(&form, form.hpvSwitch->rect().center());
        QTest::mouseClick(form.windowHandle(), Qt::RightButton, {}, onSwitch);
        QTRY_COMPARE(form.hpvSwitch->text(), QStringLiteral("F1_T"));
        QCOMPARE(listedLast, QStringLiteral("Z  Remark"));

        // The black curve at F1_T's values: record 2 is 30 degrees.
        const TwipScale scale = TwipScale::of(form);
        const QImage image = form.grab().toImage();
        const int x = scale.px(960 + 2 * 360), y = scale.px(9360 - (30 + 60) * 9360 / 260.0);
        bool black = false;
        for (int dy = -2; dy <= 2; ++dy)
            black = black || image.pixelColor(x, y + dy) == QColor(0, 0, 0);
        QVERIFY(black);
        QCOMPARE(valueBoxLines(form.records(), {false, true, false, false}, 2, std::nullopt).at(1).text,
                 QStringLiteral("F1_T 30"));
        form.loader().reloadRecording();
        QCOMPARE(form.hpvSwitch->text(), QStringLiteral("F1_T"));
        form.loader().openRecording(writeExport(dir, QStringLiteral("other.csv")));
        QCOMPARE(form.hpvSwitch->text(), QStringLiteral("HPV 黑"));
        QVERIFY(user.messages.isEmpty());
    }

    // A header of a million columns: a right click on the switch opens at once a search
    // field, which has the keys, over a list of every column with the current one marked; a
    // column far out is found by its name and taken with Enter. Rows of six cells and 42 + i
    // in column 777777 (the commas before it are empty cells).
    void aMillionColumns()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("wide.csv"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QByteArray header = "MCGS_Time,ms,HSV,HPV,TSV,TPV";
        for (int column = 6; column < 1'000'000; ++column)
            header += ",c" + QByteArray::number(column);
        file.write(header + "\r\n");
        for (int i = 0; i < 5; ++i)
            file.write("t" + QByteArray::number(i) + ",0,1,2,3,4" + QByteArray(777777 - 5, ',')
                       + QByteArray::number(42 + i) + "\r\n");
        file.close();
        ScriptedUser user;
        MainWindow form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        form.loader().openRecording(path);
        QVERIFY(user.messages.isEmpty());

        int listed = -1;
        QString marked, found;
        QTimer::singleShot(100, [&] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            QVERIFY(menu);
            auto* list = menu->findChild<QListView*>();
            QVERIFY(list);
            listed = list->model()->rowCount();
            marked = list->currentIndex().data().toString();
            QTRY_VERIFY(QApplication::focusWidget() && QApplication::focusWidget()->inherits("QLineEdit"));
            for (const char c : QByteArray("C777777"))
                QTest::keyClick(menu->windowHandle(), c);
            found = list->model()->rowCount() == 1 ? list->currentIndex().data().toString() : QString();
            QTest::keyClick(menu->windowHandle(), Qt::Key_Return);
        });
        const QPoint onSwitch = form.hsvSwitch->mapTo(&form, form.hsvSwitch->rect().center());
        QTest::mouseClick(form.windowHandle(), Qt::RightButton, {}, onSwitch);
        QTRY_COMPARE(form.records().curveName(0), QStringLiteral("c777777"));
        QVERIFY(form.hsvSwitch->text().startsWith(QStringLiteral("c777"))); // cut to fit
        QCOMPARE(listed, 1'000'000);
        QCOMPARE(marked, QStringLiteral("C  HSV"));
        QVERIFY2(found.endsWith(QStringLiteral("  c777777")), qPrintable(found));
        QCOMPARE(form.records().number(HsvColumn, 1), 43.0);
        QVERIFY(user.messages.isEmpty());
    }

    void chosenFromTheSwitchMenu()
    {
        QTemporaryDir dir;
        ScriptedUser user;
        MainWindow form;
        form.loader().openRecording(writeExport(dir, QStringLiteral("a.csv")));
        QCOMPARE(form.hsvSwitch->text(), QStringLiteral("HSV 蓝"));
        QCOMPARE(form.records().number(HsvColumn, 50 - 1), 0.49); // column C, F1Time

        // The menu lists every column by letter and header name, the current one ticked.
        QStringList listed;
        QString ticked;
        QTimer::singleShot(0, [&] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            QVERIFY(menu);
            for (QAction* action : menu->actions()) {
                listed << action->text();
                if (action->isChecked())
                    ticked = action->text();
            }
            menu->close();
        });
        form.curveColumns().showCurveColumnMenu(0, QPoint(10, 10));
        QCOMPARE(listed,
                 (QStringList{"A  MCGS_Time", "B  MCGS_TIMEMS", "C  F1Time", "D  F1_T", "E  F1_pH", "F  F1_DO",
                              "G  F1_ZS"}));
        QCOMPARE(ticked, QStringLiteral("C  F1Time"));

        form.loader().chooseCurveColumn(0, 3); // HSV from F1_T
        QVERIFY(user.messages.isEmpty());
        QCOMPARE(form.records().number(HsvColumn, 2), 30.0);
        QCOMPARE(form.hsvSwitch->text(), QStringLiteral("F1_T"));
        QCOMPARE(form.records().number(HpvColumn, 2), 30.0); // HPV keeps column D
        const auto lines = valueBoxLines(form.records(), {true, false, false, false}, 2, std::nullopt);
        QCOMPARE(lines.at(1).text, QStringLiteral("F1_T 30"));

        form.loader().reloadRecording(); // F5 keeps the choice
        QCOMPARE(form.hsvSwitch->text(), QStringLiteral("F1_T"));
        QCOMPARE(form.records().number(HsvColumn, 3), 31.0);

        form.loader().openRecording(writeExport(dir, QStringLiteral("b.csv"))); // the same header row
        QCOMPARE(form.hsvSwitch->text(), QStringLiteral("F1_T"));
        QCOMPARE(form.records().number(HsvColumn, 4), 32.0);

        // Choosing a curve's own column names it too: HPV from F1_T, column D.
        form.loader().chooseCurveColumn(1, 3);
        QCOMPARE(form.hpvSwitch->text(), QStringLiteral("F1_T"));

        form.loader().openRecording(writeExport(dir, QStringLiteral("c.csv"), "MCGS_Time,ms,HSV,HPV,TSV,TPV,extra"));
        QCOMPARE(form.hsvSwitch->text(), QStringLiteral("HSV 蓝"));
        QCOMPARE(form.hpvSwitch->text(), QStringLiteral("HPV 黑"));
        QCOMPARE(form.records().number(HsvColumn, 49), 0.49);
        QVERIFY(user.messages.isEmpty());
    }

    // A long header name is cut to fit its switch.
    void longNameCut()
    {
        QTemporaryDir dir;
        ScriptedUser user;
        MainWindow form;
        form.loader().openRecording(
            writeExport(dir, QStringLiteral("a.csv"),
                        "MCGS_Time,ms,F1Time,Temperature of the first fermenter in degrees,pH,DO,ZS"));
        form.loader().chooseCurveColumn(0, 3);
        QVERIFY2(form.hsvSwitch->text().endsWith(u'…'), qPrintable(form.hsvSwitch->text()));
        QVERIFY(form.hsvSwitch->text().startsWith(QStringLiteral("Temp")));
    }

    // --columns: the next file read takes them; a name of no column is told and changes nothing.
    void namedOnTheCommandLine()
    {
        QTemporaryDir dir;
        ScriptedUser user;
        MainWindow form;
        form.loader().setCurveColumnNames({"F1_T", "f1_ph", "G", "B"});
        form.loader().openRecording(writeExport(dir, QStringLiteral("a.csv")));
        QVERIFY(user.messages.isEmpty());
        QCOMPARE(form.records().number(HsvColumn, 1), 29.0);
        QCOMPARE(form.records().number(HpvColumn, 1), 7.1);
        QCOMPARE(form.records().curveName(3), QStringLiteral("MCGS_TIMEMS"));
        QVERIFY(form.tpvSwitch->text().startsWith(QStringLiteral("MCGS"))); // cut to fit

        MainWindow other;
        other.loader().setCurveColumnNames({"F1_T", "pressure", "E", "F"});
        other.loader().openRecording(writeExport(dir, QStringLiteral("b.csv")));
        QCOMPARE(user.messages, QStringList{QStringLiteral("文件中没有列“F1_T,pressure,E,F”，曲线读取C、D、E、F列。")});
        QCOMPARE(other.records().number(HsvColumn, 1), 0.01);
    }
};

LUMARO_TEST_MAIN(CurveColumnsTest)
#include "tst_curvecolumns_xvfb.moc"
