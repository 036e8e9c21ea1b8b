/*
 * Scripted users form a stack threaded through `current` and m_outer. Construction pushes one and
 * installs its closures into the CommonDialog and MessageBox script hooks. Destruction pops it and
 * either reinstalls the outer user's closures or clears every hook. The closures capture `this`
 * and read its members when a dialog or box appears, so changing an answer later takes effect
 * without reinstalling.
 */
#include "scripteduser.h"

#include "app/mainwindow.h"
#include "widgets/messagebox.h"

#include <QAbstractButton>
#include <QTest>

namespace {
ScriptedUser* current = nullptr; // the innermost living scripted user
} // namespace

ScriptedUser::ScriptedUser() : m_outer(current)
{
    current = this;
    choose(std::nullopt); // installs the scripts: every dialog is cancelled until told otherwise
}

ScriptedUser::~ScriptedUser()
{
    current = m_outer;
    if (m_outer) {
        m_outer->install();
    } else {
        CommonDialog::setScript({});
        MessageBox::setScript({});
        MessageBox::setQuestionScript({});
    }
}

void ScriptedUser::install()
{
    if (m_answer) {
        CommonDialog::setScript([this](const CommonDialog& dialog, CommonDialog::Mode mode) {
            // The dialog is recorded before the answer runs, so an answer or beforeAnswer already
            // finds it in dialogs.last().
            dialogs << Dialog{mode, dialog.FileName, dialog.Filter, dialog.CancelError};
            return m_answer(dialogs.last());
        });
    } else {
        CommonDialog::setScript({});
    }
    MessageBox::setScript([this](const QString& text) {
        messages << text;
        if (m_whileMessage)
            m_whileMessage();
    });
    MessageBox::setQuestionScript([this](const QString& text) {
        questions << text;
        return m_yes;
    });
}

void ScriptedUser::choose(std::optional<QString> path, std::function<void()> beforeAnswer)
{
    answerWith([path = std::move(path), beforeAnswer = std::move(beforeAnswer)](const Dialog&) {
        if (beforeAnswer)
            beforeAnswer();
        return path;
    });
}

void ScriptedUser::answerWith(std::function<std::optional<QString>(const Dialog&)> answer)
{
    // A reinstall is needed only when the file-dialog hook was cleared; an installed closure
    // already reads m_answer through `this`. An outer user's changes wait until it becomes
    // innermost again.
    const bool wasReal = !m_answer;
    m_answer = std::move(answer);
    if (wasReal && current == this)
        install();
}

void ScriptedUser::showRealDialogs()
{
    // An empty m_answer makes install clear only the file-dialog hook; the message and question
    // hooks stay scripted.
    m_answer = {};
    if (current == this)
        install();
}

void ScriptedUser::whileMessageStands(std::function<void()> action)
{
    m_whileMessage = std::move(action);
}

void click(MainWindow& form, const QString& caption)
{
    // The first control in findChildren order whose text matches exactly is the one clicked; later
    // duplicates are never reached.
    for (QAbstractButton* button : form.findChildren<QAbstractButton*>()) {
        if (button->text() == caption) {
            button->click(); // does nothing while the button is disabled
            return;
        }
    }
    QTest::qFail(qPrintable(QStringLiteral("no control is captioned \"%1\"").arg(caption)), __FILE__, __LINE__);
}
