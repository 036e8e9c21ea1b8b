#include "scripteduser.h"

#include "app/form1.h"
#include "platform/messagebox.h"

#include <QAbstractButton>
#include <QTest>

ScriptedUser::ScriptedUser()
{
    choose(std::nullopt);
    CommonDialog::setScript([this](const CommonDialog& dialog, CommonDialog::Mode mode) {
        dialogs << Dialog{mode, dialog.FileName, dialog.Filter, dialog.CancelError};
        return m_answer(dialogs.last());
    });
    MessageBox::setScript([this](const QString& text) {
        messages << text;
        if (m_whileMessage)
            m_whileMessage();
    });
}

ScriptedUser::~ScriptedUser()
{
    CommonDialog::setScript({});
    MessageBox::setScript({});
}

void ScriptedUser::choose(std::optional<QString> path, std::function<void()> beforeAnswer)
{
    m_answer = [path = std::move(path), beforeAnswer = std::move(beforeAnswer)](const Dialog&) {
        if (beforeAnswer)
            beforeAnswer();
        return path;
    };
}

void ScriptedUser::answerWith(std::function<std::optional<QString>(const Dialog&)> answer)
{
    m_answer = std::move(answer);
}

void ScriptedUser::whileMessageStands(std::function<void()> action)
{
    m_whileMessage = std::move(action);
}

void click(Form1& form, const QString& caption)
{
    for (QAbstractButton* button : form.findChildren<QAbstractButton*>()) {
        if (button->text() == caption) {
            button->click(); // does nothing while the button is disabled
            return;
        }
    }
    QTest::qFail(qPrintable(QStringLiteral("no control is captioned \"%1\"").arg(caption)), __FILE__, __LINE__);
}
