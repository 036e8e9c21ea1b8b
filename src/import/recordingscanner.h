#pragma once

#include "model/recordingindex.h"

#include <QFile>
#include <QObject>
#include <QString>
#include <atomic>
#include <functional>
#include <memory>

class QThread;

// Reads a recording's index (model/recordingindex.h) on a thread of its own while the window
// answers the user. One scan at a time: starting another, or cancel, stops the one running.
// What it tells comes on the window's thread, through the event loop; nothing of a stopped
// scan comes after it stopped.
class RecordingScanner : public QObject {
    Q_OBJECT

public:
    struct Result {
        RecordingIndex index;
        std::unique_ptr<QFile> file; // the file read, open: what the index describes
    };
    using Finished = std::function<void(Result&&)>;
    using Failed = std::function<void(const QString& reason)>;

    explicit RecordingScanner(QObject* parent = nullptr);
    ~RecordingScanner() override;

    // Scans `file` (open for reading) on from where `from` stops.
    void start(std::unique_ptr<QFile> file, RecordingIndex from, bool finishedRowsOnly, Finished finished,
               Failed failed);
    void cancel();
    bool isRunning() const { return m_thread != nullptr; }

signals:
    // How far the scan running has read, in per mille of the file.
    void progressed(int perMille);

private:
    void endThread(); // waits for the thread, whose scan has ended or been told to stop

    QThread* m_thread = nullptr;
    std::shared_ptr<std::atomic<bool>> m_cancel;
    unsigned m_generation = 0; // the scan whose reports count
};

// The same file opened once more, with a reading position of its own: a scan reads it on
// another thread while the window reads the first handle. On Linux the file opened is the one
// the handle reads even after its name was given to another file.
std::unique_ptr<QFile> reopened(const QFile& file);

// Whether path still names the file that `file` reads, rather than another file put in its
// place. Where the system cannot tell (not Linux), it does.
bool namesFileRead(const QString& path, const QFile& file);
