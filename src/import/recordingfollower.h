#pragma once

#include "import/readtail.h"

#include <QObject>
#include <QString>
#include <QTimer>

class RecordingLoader;
struct ChartState;

// Follows a recording that is still being written. Once a second it looks at the opened
// file: when it has grown and the bytes read before are still there, the window reads on
// without a word (RecordingLoader::readGrownRecording), and a view that showed the last record moves
// with the end; when it has shrunk or those bytes changed (a file rewritten in place, of any
// size), it is read again as F5 reads it. Nothing happens while a file loads, a message or
// dialog is open, or the window shows no chart.
class RecordingFollower : public QObject {
    Q_OBJECT

public:
    static constexpr int IntervalMs = 1000;

    RecordingFollower(RecordingLoader& loader, const ChartState& state);

    // A read took path as `tail` describes it, taken before the read.
    void loaded(const QString& path, const ReadTail& tail);
    // Whether path is still being written: it has grown since a load first read it. Its last
    // row may then be unfinished.
    bool isBeingWritten(const QString& path, qint64 size) const
    {
        return path == m_path && (m_grown || size > m_read.size);
    }

private:
    void look();

    RecordingLoader& m_loader;
    const ChartState& m_state;
    QTimer m_timer;
    QString m_path; // the file last read, and what the read took of it
    ReadTail m_read;
    bool m_grown = false; // it grew between two reads
};
