/*
 * Shows each text through the stored function when setScript has set one, else in a modal box
 * titled Title with one OK button; an empty function restores the box.
 */
#include "platform/messagebox.h"

#include <QMessageBox>

namespace {
std::function<void(const QString&)>& script()
{
    static std::function<void(const QString&)> instance;
    return instance;
}
} // namespace

void MessageBox::show(QWidget* parent, const QString& text)
{
    if (script()) {
        script()(text);
        return;
    }
    QMessageBox box(QMessageBox::NoIcon, QString::fromUtf8(Title), text, QMessageBox::Ok, parent);
    box.exec();
}

void MessageBox::setScript(std::function<void(const QString&)> stand_in)
{
    script() = std::move(stand_in);
}
