#pragma once

#include <QString>
#include <functional>

class QWidget;

// The program's message box: modal, titled "提示!", one OK button.
namespace MessageBox {

inline constexpr const char* Title = "提示!";

// The text is shown as written, never read as markup: it may hold a file's name or cells.
void show(QWidget* parent, const QString& text);

// A question with the buttons "是" and "否", "否" the default: true for "是".
bool ask(QWidget* parent, const QString& text);

// Tests put a stand-in in place of the modal box: it receives every text instead.
// An empty function restores the real box.
void setScript(std::function<void(const QString& text)> script);
// The same for questions: the stand-in gives the answer.
void setQuestionScript(std::function<bool(const QString& text)> script);

} // namespace MessageBox
