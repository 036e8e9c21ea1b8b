#pragma once

#include <QString>
#include <functional>

class QWidget;

// The program's message box: modal, titled "提示!", one OK button.
namespace MessageBox {

inline constexpr const char* Title = "提示!";

void show(QWidget* parent, const QString& text);

// Tests put a stand-in in place of the modal box: it receives every text instead.
// An empty function restores the real box.
void setScript(std::function<void(const QString& text)> script);

} // namespace MessageBox
