#include "app/desktopopen.h"

#include "app/form1.h"
#include "import/recordingformat.h"
#include "import/reloadcommand.h"
#include "platform/messagebox.h"

#include <QDropEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QPointer>
#include <QShortcut>
#include <QTimer>

std::optional<QString> droppedFile(const QMimeData& data)
{
    const QList<QUrl> urls = data.urls();
    if (urls.size() != 1 || !urls.first().isLocalFile())
        return std::nullopt;
    return urls.first().toLocalFile();
}

void openSoon(Form1& form, const QString& path)
{
    QTimer::singleShot(0, &form, [form = QPointer<Form1>(&form), path] {
        if (form)
            form->openRecording(path);
    });
}

DesktopOpen::DesktopOpen(Form1& form)
    : QObject(&form), m_form(form)
{
    form.setAcceptDrops(true);
    form.installEventFilter(this);
    for (QLineEdit* box : {form.Text16, form.Text17})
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
