#pragma once

#include <QObject>
#include <QString>

class MainWindow;
class RecordingLoader;
class QWidget;

// The ways into the main window from the desktop besides its open dialog: a recording dropped
// on the window, and F5, which reads the shown recording again. Both take the open
// command's road after its dialog. Made by the window for itself; it changes nothing of
// the window's own controls apart from keeping the boxes in noDrops (the range boxes) from
// taking drops, so that a file dropped on them opens like one dropped anywhere else.
class DesktopOpen : public QObject {
public:
    DesktopOpen(QWidget& window, RecordingLoader& loader, const QList<QWidget*>& noDrops);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget& m_window;
    RecordingLoader& m_loader;
};

// Opens path as the open command does after its dialog, once the event loop runs again: a
// drop is answered before the load and its messages, and a file named at start-up opens
// after the splash window has gone.
void openSoon(MainWindow& window, const QString& path);
