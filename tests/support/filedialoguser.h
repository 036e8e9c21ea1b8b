#pragma once

#include <QFileDialog>
#include <QObject>
#include <QStringList>

// A user at the next real file dialog this thread shows. Once the dialog is up, it types
// `typed` into the dialog's file name box (a null text keeps the name the dialog proposes)
// and presses its Open or Save button. Whatever is still modal after that (a question, a
// "not found" box, the dialog itself because it refused the name) is noted and closed, so a
// dialog that does not take the name fails the test instead of waiting for a person.
class FileDialogUser : public QObject {
public:
    explicit FileDialogUser(QString typed);

    bool sawDialog = false;             // a QFileDialog came up
    QFileDialog::Options options;       // its options when it came up
    QString directory;                  // the folder it showed when the name was typed
    QStringList otherWindows;           // texts of the modal windows that followed the button
    bool refused = false;               // the dialog stayed open after the button and was cancelled

private:
    void step();

    QString m_typed;
    bool m_entered = false;
    int m_focusSteps = 0;
};
