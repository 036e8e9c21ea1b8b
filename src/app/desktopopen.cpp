#include "app/desktopopen.h"

#include "app/mainwindow.h"
#include "import/reloadcommand.h"
#include "model/recordingformat.h"
#include "platform/messagebox.h"

#include <QDropEvent>
#include <QLineEdit>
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

void openSoon(MainWindow& form, const QString& path)
{
    // The window as context: a window closed before then opens nothing.
    QTimer::singleShot(0, &form, [&form, path] { form.openRecording(path); });
}

DesktopOpen::DesktopOpen(MainWindow& form)
    : QObject(&form), m_form(form)
{
    form.setAcceptDrops(true);
    form.installEventFilter(this);
    for (QLineEdit* box : {form.rangeBottomBox, form.rangeTopBox})
        box->setAcceptDrops(false);

    auto* reload = new QShortcut(QKeySequence(Qt::Key_F5), &form);
    connect(reload, &QShortcut::activated, this, [this] { reloadRecording(m_form); });
}

bool DesktopOpen::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != &m_form)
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
            openSoon(m_form, *path);
        else
            QTimer::singleShot(0, &m_form, [this] { MessageBox::show(&m_form, WrongFormatText); });
        return true;
    }
    default:
        return false;
    }
}
