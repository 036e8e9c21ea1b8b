/*
 * Runs one recording-index scan at a time on a thread of its own and hands its outcome back on the
 * owner's thread. A generation counter tells the reports of the current scan from those of a
 * stopped one, and a shared atomic flag asks the running scan to stop. The thread is joined either
 * by cancel or inside the final report, just before the finished or failed callback runs. The file
 * helpers give a scan a second handle onto the same file and check that a path still names it.
 */
#include "import/recordingscanner.h"

#include "platform/errors.h"
#include "platform/filecopy.h"

#include <QDir>
#include <QThread>

RecordingScanner::RecordingScanner(QObject* parent) : QObject(parent) {}

RecordingScanner::~RecordingScanner()
{
    cancel();
}

void RecordingScanner::cancel()
{
    // Raised before the thread is told to stop, so any report it already queued is dropped when it
    // arrives.
    ++m_generation;
    if (m_thread)
        m_cancel->store(true);
    endThread();
}

void RecordingScanner::endThread()
{
    if (!m_thread)
        return;
    // Blocks the owner's thread until the thread body returns, so the scan must heed the cancel
    // flag to end early.
    m_thread->wait();
    delete m_thread;
    m_thread = nullptr;
}

void RecordingScanner::start(std::unique_ptr<QFile> file, RecordingIndex from, bool finishedRowsOnly, Finished finished,
                             Failed failed)
{
    // Cancelling first raises the generation, so the value read next belongs to this scan alone.
    cancel();
    const unsigned generation = m_generation;
    m_cancel = std::make_shared<std::atomic<bool>>(false);
    // Shared, because the thread fills the index and the queued report later moves it out.
    auto result = std::make_shared<Result>(Result{std::move(from), std::move(file)});
    auto cancelFlag = m_cancel;
    // The scan's reports are queued to this object, on the window's thread; a report of a scan
    // that was stopped or replaced meanwhile is dropped there.
    const auto report = [this, generation](auto&& deliver) {
        QMetaObject::invokeMethod(
            this,
            [this, generation, deliver = std::move(deliver)]() mutable {
                if (generation == m_generation)
                    deliver();
            },
            Qt::QueuedConnection);
    };
    m_thread = QThread::create([=, this, finished = std::move(finished), failed = std::move(failed)]() mutable {
        ScanControl control;
        control.cancel = cancelFlag.get();
        control.finishedRowsOnly = finishedRowsOnly;
        // Only a change of the per-mille value is reported, so the event loop gets at most about a
        // thousand progress events.
        int lastShown = -1;
        control.progress = [&](qint64 done, qint64 total) {
            // For example, done 500 of total 2000 gives 250; done beyond total stays at 1000, and
            // a total of 0 counts as done.
            const int perMille = total > 0 ? int(std::min<qint64>(1000, done * 1000 / total)) : 1000;
            if (perMille != lastShown)
                report([this, perMille] { emit progressed(perMille); });
            lastShown = perMille;
        };
        try {
            // A false return sends no report, so neither finished nor failed runs.
            if (!scanRecording(*result->file, result->index, control))
                return;
        } catch (const FileError& error) {
            report([this, failed, reason = error.reason()] {
                // Joining here makes isRunning false before the callback runs, so the callback may
                // start another scan.
                endThread();
                failed(reason);
            });
            return;
        }
        report([this, result, finished] {
            endThread();
            finished(std::move(*result));
        });
    });
    m_thread->start();
}

#ifdef Q_OS_LINUX
namespace {

// The path through which the system names the file an open handle reads, whatever name it
// has now.
QString pathOfHandle(const QFile& file)
{
    return QStringLiteral("/proc/self/fd/%1").arg(file.handle());
}

} // namespace
#endif

std::unique_ptr<QFile> reopened(const QFile& file)
{
    std::unique_ptr<QFile> again;
#ifdef Q_OS_LINUX
    // Opening the handle's link reaches the very file being read, even after its name was given to
    // another file.
    again = std::make_unique<QFile>(pathOfHandle(file));
    if (again->open(QIODevice::ReadOnly))
        return again;
#endif
    // Elsewhere, or when the link cannot be opened, the name is opened again, and it may now name
    // a different file.
    again = std::make_unique<QFile>(file.fileName());
    if (!again->open(QIODevice::ReadOnly))
        throw FileError(
            QStringLiteral("无法读取“%1”：%2").arg(QDir::toNativeSeparators(file.fileName()), again->errorString()));
    return again;
}

bool namesFileRead(const QString& path, const QFile& file)
{
#ifdef Q_OS_LINUX
    return isSameFile(pathOfHandle(file), path);
#else
    (void)path, (void)file;
    // With no way to compare, the path is taken to still name the file.
    return true;
#endif
}
