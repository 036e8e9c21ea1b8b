#include "import/recordingfollower.h"

#include "import/recordingloader.h"
#include "model/chartstate.h"

#include <QApplication>
#include <QFileInfo>

RecordingFollower::RecordingFollower(RecordingLoader& loader, const ChartState& state)
    : QObject(&loader), m_loader(loader), m_state(state)
{
    m_timer.setInterval(IntervalMs);
    connect(&m_timer, &QTimer::timeout, this, &RecordingFollower::look);
}

void RecordingFollower::loaded(const QString& path, const ReadTail& tail)
{
    m_grown = isBeingWritten(path, tail.size);
    m_path = path;
    m_read = tail;
    m_timer.start();
}

void RecordingFollower::look()
{
    const ChartState& state = m_state;
    if (!state.chartShown || m_loader.loadRunning() || QApplication::activeModalWidget() || state.OpenedFile != m_path)
        return;
    const QFileInfo file(m_path);
    if (!file.isFile())
        return; // gone for now: F5 says so when asked
    // The bytes read are checked before reading on: records read at the old offsets of a file
    // given other text would mix two recordings.
    if (rewrittenSince(m_path, m_read))
        m_loader.reloadRecording();
    else if (file.size() > m_read.size)
        m_loader.readGrownRecording();
}
