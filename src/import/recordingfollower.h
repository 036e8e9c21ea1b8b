#pragma once

#include <QObject>
#include <QString>
#include <QTimer>

class Form1;

// Follows a recording that is still being written. Once a second it looks at the opened
// file: when it has grown, the window reads it again without a word (Form1::
// readGrownRecording), and a view that showed the last record moves with the end; when it
// has shrunk, it is read again as F5 reads it. Nothing happens while a file loads, a message
// or dialog is open, or the window shows no chart.
class RecordingFollower : public QObject {
    Q_OBJECT

public:
    static constexpr int IntervalMs = 1000;

    explicit RecordingFollower(Form1& form);

    // A load read path as it stood at size bytes.
    void loaded(const QString& path, qint64 size);
    // Whether path is still being written: it has grown since a load first read it. Its last
    // row may then be unfinished.
    bool isBeingWritten(const QString& path, qint64 size) const
    {
        return path == m_path && (m_grown || size > m_size);
    }

private:
    void look();

    Form1& m_form;
    QTimer m_timer;
    QString m_path; // the file last read, and its size then
    qint64 m_size = -1;
    bool m_grown = false; // it grew between two reads
};
