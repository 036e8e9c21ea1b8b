#include "platform/commondialog.h"
#include "platform/errors.h"
#include "platform/messagebox.h"
#include "testsupport.h"

#include <QTest>

class CommonDialogTest : public QObject {
    Q_OBJECT
private slots:
    void cleanup()
    {
        CommonDialog::setScript({});
        MessageBox::setScript({});
    }

    // The script sees the dialog as the command set it up; the answer becomes FileName and
    // Filter reads back exactly as it was set.
    void scriptAnswers_data()
    {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<int>("mode");
        QTest::newRow("picture") << "*.BMP|*.BMP" << int(CommonDialog::Mode::Save);
        QTest::newRow("data copy") << ".csv" << int(CommonDialog::Mode::Save);
        QTest::newRow("open, no filter") << "" << int(CommonDialog::Mode::Open);
    }
    void scriptAnswers()
    {
        QFETCH(QString, filter);
        QFETCH(int, mode);
        CommonDialog dialog;
        dialog.CancelError = true;
        dialog.FileName = QStringLiteral("proposed");
        dialog.Filter = filter;
        CommonDialog::setScript([&](const CommonDialog& seen, CommonDialog::Mode shownAs) -> std::optional<QString> {
            [&] {
                QCOMPARE(int(shownAs), mode);
                QCOMPARE(seen.FileName, QStringLiteral("proposed"));
                QCOMPARE(seen.Filter, filter);
            }();
            return QStringLiteral("/home/u/chosen");
        });
        if (mode == int(CommonDialog::Mode::Open))
            dialog.ShowOpen();
        else
            dialog.ShowSave();
        QCOMPARE(dialog.FileName, QStringLiteral("/home/u/chosen"));
        QCOMPARE(dialog.Filter, filter);
    }

    void cancel()
    {
        CommonDialog dialog;
        dialog.FileName = QStringLiteral("before");
        CommonDialog::setScript([](const CommonDialog&, CommonDialog::Mode) { return std::optional<QString>(); });
        dialog.ShowSave(); // without CancelError, Cancel just returns
        QCOMPARE(dialog.FileName, QStringLiteral("before"));
        dialog.CancelError = true;
        QVERIFY_THROWS_EXCEPTION(CancelError, dialog.ShowOpen());
        QCOMPARE(dialog.FileName, QStringLiteral("before"));
    }

    void nameFilters_data()
    {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("label and pattern") << "*.BMP|*.BMP" << QStringList{"*.BMP (*.BMP)"};
        QTest::newRow("label without pattern") << ".csv" << QStringList{".csv (*)"};
        QTest::newRow("none") << "" << QStringList{};
        QTest::newRow("two entries, two patterns")
            << "Pictures|*.bmp;*.jpg|All|*.*" << QStringList{"Pictures (*.bmp *.jpg)", "All (*.*)"};
    }
    void nameFilters()
    {
        QFETCH(QString, filter);
        QFETCH(QStringList, expected);
        QCOMPARE(CommonDialog::nameFilters(filter), expected);
    }

    void messageBoxScript()
    {
        QStringList seen;
        MessageBox::setScript([&](const QString& text) { seen << text; });
        MessageBox::show(nullptr, QStringLiteral("文件格式不正确！"));
        QCOMPARE(seen, QStringList{QStringLiteral("文件格式不正确！")});
        QCOMPARE(QString::fromUtf8(MessageBox::Title), QStringLiteral("提示!"));
    }
};

LUMARO_TEST_MAIN(CommonDialogTest)
#include "tst_commondialog.moc"
