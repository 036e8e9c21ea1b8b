#include "filedialoguser.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

namespace {
constexpr int StepMs = 20;
constexpr int FocusWaitSteps = 50; // 1 s for the dialog to take the focus, then type anyway
} // namespace

FileDialogUser::FileDialogUser(QString typed) : m_typed(std::move(typed))
{
    QTimer::singleShot(StepMs, this, &FileDialogUser::step);
}

void FileDialogUser::step()
{
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal && m_entered)
        return; // the dialog took the name and closed
    // The next look is booked first: the button pressed below may open another modal window
    // in a nested event loop, and this step does not return before that loop ends.
    QTimer::singleShot(StepMs, this, &FileDialogUser::step);
    if (!modal)
        return;
    auto* dialog = qobject_cast<QFileDialog*>(modal);
    if (!dialog) {
        const auto* box = qobject_cast<QMessageBox*>(modal);
        otherWindows << (box ? box->text() : QString::fromLatin1(modal->metaObject()->className()));
        modal->close();
        return;
    }
    if (m_entered) {
        refused = true;
        dialog->reject();
        return;
    }
    sawDialog = true;
    options = dialog->options();
    directory = dialog->directory().absolutePath();
    auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    auto* buttons = dialog->findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
    QAbstractButton* accept = nullptr;
    for (QAbstractButton* button : buttons ? buttons->buttons() : QList<QAbstractButton*>{})
        if (buttons->buttonRole(button) == QDialogButtonBox::AcceptRole)
            accept = button;
    if (!name || !accept) { // not the toolkit's own dialog: nothing to type into
        refused = true;
        dialog->reject();
        return;
    }
    // The user types into the name box of the active dialog: the dialog follows the typing
    // (selecting the file of that name in its list) only while the box has the focus.
    if (!name->hasFocus() && ++m_focusSteps < FocusWaitSteps) {
        dialog->activateWindow();
        name->setFocus();
        return;
    }
    m_entered = true;
    if (!m_typed.isNull()) {
        name->clear();
        QTest::keyClicks(name, m_typed);
    }
    accept->click(); // a disabled button does nothing: the dialog then counts as refusing
}
