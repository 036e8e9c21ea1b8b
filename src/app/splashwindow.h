#pragma once

#include "import/loadmemory.h"

#include <QString>
#include <QStringList>
#include <QWidget>
#include <optional>

class QLabel;
class QTimer;

// The splash window, the first window of every run. A second after it is created it shows
// the main window and closes, destroying itself (and its timer with it).
class SplashWindow : public QWidget {
    Q_OBJECT

public:
    explicit SplashWindow(QWidget* parent = nullptr);

    QLabel* Image1;  // the splash picture, stretched over the whole client area
    QTimer* splashTimer;  // 1000 ms from creation to the main window
    QString FileToOpen; // a recording named on the command line, opened in the main window
    QStringList ColumnsToRead; // --columns: the columns that feed the curves of that file

    void splashTick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    // The memory of the main window's first load, prepared while the splash stands and
    // handed to the main window it makes.
    std::optional<PreparedLoadMemory> m_loadMemory;
};
