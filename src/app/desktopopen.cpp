#include "app/desktopopen.h"

#include "app/mainwindow.h"
#include "import/recordingloader.h"
#include "model/recordingformat.h"
#include "widgets/messagebox.h"

#include <QDropEvent>
#include <QMimeData>
#include <QShortcut>
#include <QTimer>
#include <optional>

namespace {

// The one local file a drop carries; nothing for several files or something that is no
// local file.
std::optional<QString> droppedFile(const QMimeData& data)
{
    const QList<QUrl> urls = data.urls();
    if (urls.size() != 1 || !urls.first().isLocalFile())
        return std::nullopt;
    return urls.first().toLocalFile();
}

} // namespace

void openSoon(MainWindow& window, const QString& path)
{
    // The window as context: a window closed before then opens nothing.
    QTimer::singleShot(0, &window, [&window, path] { window.loader().openRecording(path); });
}

DesktopOpen::DesktopOpen(QWidget& window, RecordingLoader& loader, const QList<QWidget*>& noDrops)
    : QObject(&window), m_window(window), m_loader(loader)
{
    window.setAcceptDrops(true);
    window.installEventFilter(this);
    for (QWidget* box : noDrops)
        box->setAcceptDrops(false);

    auto* reload = new QShortcut(QKeySequence(Qt::Key_F5), &window);
    connect(reload, &QShortcut::activated, &loader, &RecordingLoader::reloadRecording);
}

bool DesktopOpen::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != &m_window)
        return false;
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        // Anything that names files is taken, so that a wrong drop is answered with the
        // format message rather than silently refused.
        auto* drag = static_cast<QDragMoveEvent*>(event);
        if (drag->mimeData()->hasUrls())
            drag->acceptProposedAction();
        return true;
    }
    case QEvent::Drop: {
        auto* drop = static_cast<QDropEvent*>(event);
        drop->acceptProposedAction();
        if (const std::optional<QString> path = droppedFile(*drop->mimeData()))
            QTimer::singleShot(0, &m_window, [this, path = *path] { m_loader.openRecording(path); });
        else
            QTimer::singleShot(0, &m_window, [this] { MessageBox::show(&m_window, WrongFormatText); });
        return true;
    }
    default: return false;
    }
}
