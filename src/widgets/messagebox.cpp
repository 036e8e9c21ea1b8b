#include "widgets/messagebox.h"

#include <QMessageBox>
#include <QPushButton>

namespace {
// A function-local static exists on first use, whatever order static objects are set up in;
// setScript and show share this one.
std::function<void(const QString&)>& script()
{
    static std::function<void(const QString&)> instance;
    return instance;
}

std::function<bool(const QString&)>& questionScript()
{
    static std::function<bool(const QString&)> instance;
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
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

bool MessageBox::ask(QWidget* parent, const QString& text)
{
    if (questionScript())
        return questionScript()(text);
    QMessageBox box(QMessageBox::NoIcon, QString::fromUtf8(Title), text, QMessageBox::NoButton, parent);
    box.setTextFormat(Qt::PlainText);
    const QPushButton* yes = box.addButton(QStringLiteral("是"), QMessageBox::YesRole);
    QPushButton* no = box.addButton(QStringLiteral("否"), QMessageBox::NoRole);
    // Enter and Escape both answer "否". Anything but a click on "是", including no click at all,
    // returns false.
    box.setDefaultButton(no);
    box.setEscapeButton(no);
    box.exec();
    return box.clickedButton() == yes;
}

void MessageBox::setScript(std::function<void(const QString&)> stand_in)
{
    script() = std::move(stand_in);
}

void MessageBox::setQuestionScript(std::function<bool(const QString&)> stand_in)
{
    questionScript() = std::move(stand_in);
}
