#include "testsupport.h"
#include "widgets/commondialog.h"
#include "widgets/messagebox.h"

#include <QAbstractButton>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

// Qt's own texts in the program's dialogs follow the user's language, here Chinese from LANG
// alone: the machine need not have the zh_CN locale generated, since Qt takes the language
// from the variable's name. Lumaro's own texts are the same in every language.
namespace {

// The texts of the next modal window of type Window, read once it is up; then it is closed
// by `close`. Looks again every few milliseconds, so the test never waits on a person.
template <typename Window>
class ModalReader {
public:
    QString title;
    QString text;
    QStringList buttons;     // the texts of its buttons, in the order of the button box
    QString acceptButton;    // the text of the button with the accept role
    bool seen = false;

    void arm()
    {
        QTimer::singleShot(20, [this] {
            auto* window = qobject_cast<Window*>(QApplication::activeModalWidget());
            if (!window) {
                arm();
                return;
            }
            seen = true;
            title = window->windowTitle();
            if (auto* box = qobject_cast<QMessageBox*>(window))
                text = box->text();
            if (auto* buttonBox = window->template findChild<QDialogButtonBox*>()) {
                for (QAbstractButton* button : buttonBox->buttons()) {
                    buttons << button->text();
                    if (buttonBox->buttonRole(button) == QDialogButtonBox::AcceptRole)
                        acceptButton = button->text();
                }
            }
            window->reject();
        });
    }
};

} // namespace

class TranslationsTest : public QObject {
    Q_OBJECT
private slots:
    // The program's message box: its title and text are Lumaro's, its button is Qt's "OK".
    void messageBox()
    {
        ModalReader<QMessageBox> reader;
        reader.arm();
        MessageBox::show(nullptr, QStringLiteral("文件格式不正确！"));
        QVERIFY(reader.seen);
        QCOMPARE(reader.title, QStringLiteral("提示!"));
        QCOMPARE(reader.text, QStringLiteral("文件格式不正确！"));
        QCOMPARE(reader.buttons, QStringList{QStringLiteral("确定")});
    }

    // The open and save dialogs of the commands: Qt's buttons and labels in Chinese.
    void fileDialogs_data()
    {
        QTest::addColumn<bool>("save");
        QTest::addColumn<QString>("accept");
        QTest::newRow("open") << false << QStringLiteral("打开(&O)");
        QTest::newRow("save") << true << QStringLiteral("保存(&S)");
    }
    void fileDialogs()
    {
        QFETCH(bool, save);
        QFETCH(QString, accept);
        ModalReader<QFileDialog> reader;
        reader.arm();
        CommonDialog dialog;
        dialog.Filter = QStringLiteral("记录文件|*.csv;*.vexo");
        save ? dialog.ShowSave() : dialog.ShowOpen();
        QVERIFY(reader.seen);
        QCOMPARE(reader.acceptButton, accept);
        QVERIFY2(reader.buttons.contains(QStringLiteral("取消")), qPrintable(reader.buttons.join(QLatin1Char(' '))));
    }
};

int main(int argc, char* argv[])
{
    qputenv("LANG", "zh_CN.UTF-8");
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANGUAGE"})
        qunsetenv(name);
    QApplication app(argc, argv);
    lumaroTestSetUp(app);
    TranslationsTest suite;
    return QTest::qExec(&suite, argc, argv);
}

#include "tst_translations.moc"
