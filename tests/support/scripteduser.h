#pragma once

#include "widgets/commondialog.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class MainWindow;

// A scripted user for the suites: answers every file dialog and closes every message box
// in place of a person, records what each showed, and puts back what stood before it (the
// real dialogs and boxes, or an outer scripted user) when it goes out of scope. One per
// test (a helper's own stands in for the test's while it lives); a test never blocks on a
// modal window.
class ScriptedUser {
public:
    // A dialog as the command set it up before showing it.
    struct Dialog {
        CommonDialog::Mode mode;
        QString fileName;
        QString filter;
        bool cancelError;
    };

    ScriptedUser();
    ~ScriptedUser();
    ScriptedUser(const ScriptedUser&) = delete;
    ScriptedUser& operator=(const ScriptedUser&) = delete;

    // Every dialog from now on answers `path`; no path is Cancel. beforeAnswer runs while
    // the dialog stands (a test may change the file there).
    void choose(std::optional<QString> path, std::function<void()> beforeAnswer = {});
    // Every dialog from now on is answered by `answer`, which sees the dialog as set up.
    void answerWith(std::function<std::optional<QString>(const Dialog&)> answer);
    // The file dialogs from now on are the real ones, for a test that works a real dialog;
    // message boxes stay scripted. choose() or answerWith() scripts them again.
    void showRealDialogs();
    // Runs while each message box stands, after its text is recorded (a repaint arriving
    // during the modal box, say).
    void whileMessageStands(std::function<void()> action);

    // Every question from now on is answered "是" (true) or "否" (false); until then "否",
    // the default button.
    void answerQuestions(bool yes) { m_yes = yes; }

    QStringList messages; // the texts of the message boxes, in order
    QStringList questions; // the texts of the questions, in order
    QList<Dialog> dialogs; // the dialogs shown, in order

private:
    void install();

    ScriptedUser* m_outer; // the scripted user this one stands in for while it lives
    std::function<std::optional<QString>(const Dialog&)> m_answer;
    std::function<void()> m_whileMessage;
    bool m_yes = false;
};

// Clicks the control of `form` whose caption is `caption` (">", "放大", "HSV 蓝", …), as a
// user would: a disabled control does nothing. Fails the test when no control has it.
void click(MainWindow& form, const QString& caption);
