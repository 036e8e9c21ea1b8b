#include "chart/helperthread.h"

#include <chrono>
#include <utility>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

void HelperThread::relax()
{
#ifdef __SSE2__
    _mm_pause();
#else
    std::this_thread::yield();
#endif
}

HelperThread::~HelperThread()
{
    if (!m_thread.joinable())
        return;
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_quit = true;
    }
    m_changed.notify_all();
    m_thread.join();
}

void HelperThread::start(std::function<void()> job)
{
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_job = std::move(job);
        m_busy = true;
        m_offered = true;
    }
    if (!m_thread.joinable())
        m_thread = std::thread(&HelperThread::run, this);
    else
        m_changed.notify_all();
}

void HelperThread::wait()
{
    // The job is most often nearly done: being woken by the helper takes a tenth of a
    // millisecond or more on a virtual machine, so the end is watched for a while first.
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(1);
    while (m_running.load() && std::chrono::steady_clock::now() < until)
        relax();
    std::unique_lock<std::mutex> lock(m_mutex);
    m_changed.wait(lock, [this] { return !m_busy; });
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
    m_offered = false;
    return true;
}

void HelperThread::run()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    for (;;) {
        m_changed.wait(lock, [this] { return m_quit || (m_busy && m_job); });
        if (m_quit)
            return;
        std::function<void()> job = std::move(m_job);
        m_job = nullptr;
        m_offered = false;
        m_running = true;
        lock.unlock();
        std::exception_ptr thrown;
        try {
            job();
        } catch (...) {
            thrown = std::current_exception();
        }
        lock.lock();
        m_thrown = thrown;
        m_busy = false;
        m_running = false;
        m_changed.notify_all();
        // A paint hands its jobs some tens of microseconds apart.
        lock.unlock();
        const auto until = std::chrono::steady_clock::now() + std::chrono::microseconds(500);
        while (!m_offered.load() && std::chrono::steady_clock::now() < until)
            relax();
        lock.lock();
    }
}
