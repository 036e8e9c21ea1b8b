#include "app/splashwindow.h"

#include "app/desktopopen.h"
#include "app/mainwindow.h"
#include "import/recordingloader.h"
#include "widgets/syscolour.h"
#include "widgets/twips.h"
#include "widgets/windowframe.h"

#include <QLabel>
#include <QScreen>
#include <QTimer>

namespace {
constexpr int ClientWidth = 8820;  // twips
constexpr int ClientHeight = 5535; // twips
constexpr quint32 WindowTextColour = 0x80000008;
} // namespace

// No title bar, system menu or buttons, but the window keeps its resizable border: a window
// that customises its frame and asks for none of the title bar's parts. On X11 these flags
// alone would give no frame at all; the show event asks the window manager for the border.
SplashWindow::SplashWindow(QWidget* parent) : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint)
{
    setObjectName(QStringLiteral("SplashWindow"));
    setAttribute(Qt::WA_DeleteOnClose);

    QPalette colours = palette();
    colours.setColor(QPalette::Window, systemColour(WindowTextColour));
    setPalette(colours);
    setAutoFillBackground(true);

    // The picture keeps its place and size when the window is resized; a larger window shows
    // the background beyond it. It is stretched to the element without keeping its aspect.
    const TwipScale scale = TwipScale::of(*this);
    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(scale.rect(0, 0, ClientWidth, ClientHeight));
    Image1->setScaledContents(true);
    Image1->setPixmap(QPixmap(QStringLiteral(":/splash.jpg")));

    resize(scale.px(ClientWidth), scale.px(ClientHeight));
    if (const QScreen* shown = screen())
        move(shown->geometry().center() - rect().center());

    splashTimer = new QTimer(this);
    splashTimer->setObjectName(QStringLiteral("splashTimer"));
    splashTimer->setInterval(1000);
    connect(splashTimer, &QTimer::timeout, this, &SplashWindow::splashTick);
    splashTimer->start();
    // Once the splash is on screen, the memory of the first load is made ready in its second.
    QTimer::singleShot(100, this, [this] { m_loadMemory = prepareLoadMemory(); });
}

void SplashWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    askForBorderWithoutTitleBar(*this);
}

// The main window is shown before the splash goes, so there is always a window on screen.
// The tick runs once: closing the splash destroys it, and its timer with it, only once the
// event loop is back at its top level, but the open that follows may show a message box
// whose own event loop would deliver the next tick and make another main window.
void SplashWindow::splashTick()
{
    splashTimer->stop();
    auto* mainWindow = new MainWindow;
    if (m_loadMemory) {
        mainWindow->loader().adoptLoadMemory(std::move(*m_loadMemory));
        m_loadMemory.reset();
    }
    mainWindow->setAttribute(Qt::WA_DeleteOnClose);
    mainWindow->show();
    mainWindow->loader().setCurveColumnNames(ColumnsToRead);
    if (!FileToOpen.isEmpty())
        openSoon(*mainWindow, FileToOpen);
    close();
}
