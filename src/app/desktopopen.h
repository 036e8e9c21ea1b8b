#pragma once

#include <QObject>
#include <QString>

class MainWindow;

// The ways into the main window from the desktop besides its open dialog: a recording dropped
// on the window, and F5, which reads the shown recording again. Both take the open
// command's road after its dialog. Made by the window for itself; it changes nothing of
// the window's own controls apart from keeping the range boxes from taking drops, so that
// a file dropped on them opens like one dropped anywhere else.
class DesktopOpen : public QObject {
public:
    explicit DesktopOpen(MainWindow& form);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    MainWindow& m_form;
};

// Opens path as the open command does after its dialog, once the event loop runs again: a
// drop is answered before the load and its messages, and a file named at start-up opens
// after the splash window has gone.
void openSoon(MainWindow& form, const QString& path);
