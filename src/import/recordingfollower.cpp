#include "import/recordingfollower.h"

#include "app/form1.h"
#include "import/reloadcommand.h"

#include <QApplication>
#include <QFileInfo>

RecordingFollower::RecordingFollower(Form1& form) : QObject(&form), m_form(form)
{
    m_timer.setInterval(IntervalMs);
    connect(&m_timer, &QTimer::timeout, this, &RecordingFollower::look);
}

void RecordingFollower::loaded(const QString& path, qint64 size)
{
    m_grown = isBeingWritten(path, size);
    m_path = path;
    m_size = size;
    m_timer.start();
}

void RecordingFollower::look()
{
    const ChartState& state = m_form.state;
    if (state.DDFF != True || m_form.loadRunning() || QApplication::activeModalWidget() || state.OpenedFile != m_path)
        return;
    const QFileInfo file(m_path);
    if (!file.isFile())
        return; // gone for now: F5 says so when asked
    if (file.size() > m_size)
        m_form.readGrownRecording();
    else if (file.size() < m_size)
        reloadRecording(m_form); // shortened or replaced
}
