/*
 * One worker thread, started by the first job, takes jobs one at a time under m_mutex: start hands
 * over a job and sets m_busy, run clears m_busy once the job ends, and wait sleeps until then.
 */
#include "chart/helperthread.h"

#include <utility>

HelperThread::~HelperThread()
{
    if (!m_thread.joinable())
        return;
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_quit = true;
    }
    m_offered.notify_one();
    m_thread.join();
}

void HelperThread::start(std::function<void()> job)
{
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_job = std::move(job);
        m_busy = true;
    }
    if (!m_thread.joinable())
        m_thread = std::thread(&HelperThread::run, this);
    else
        m_offered.notify_one();
}

void HelperThread::wait()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    m_done.wait(lock, [this] { return !m_busy; });
    // A job's exception is rethrown once and cleared, so a later wait does not throw it again.
    if (m_thrown)
        std::rethrow_exception(std::exchange(m_thrown, nullptr));
}

bool HelperThread::withdraw()
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    if (!m_job)
        return false;
    m_job = nullptr;
    m_busy = false;
    return true;
}

void HelperThread::run()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    for (;;) {
        // Needs a job as well as m_busy, so a job withdrawn before the thread woke is not run.
        m_offered.wait(lock, [this] { return m_quit || (m_busy && m_job); });
        if (m_quit)
            return;
        std::function<void()> job = std::move(m_job);
        m_job = nullptr;
        // Unlocked while the job runs, so start, wait and withdraw are not held up by it.
        lock.unlock();
        std::exception_ptr thrown;
        try {
            job();
        } catch (...) {
            thrown = std::current_exception();
        }
        job = nullptr; // what it holds goes before wait() returns
        lock.lock();
        m_thrown = thrown;
        m_busy = false;
        m_done.notify_one();
    }
}
