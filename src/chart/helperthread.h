#pragma once

#include <condition_variable>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>

// A second thread kept for work that a paint splits in two: starting a thread for every paint
// took a quarter of a millisecond before it ran, a tenth of a dense paint. Between jobs it
// sleeps on a condition variable, taking no processor from the painting thread or the pass.
class HelperThread {
public:
    HelperThread() = default;
    HelperThread(const HelperThread&) = delete;
    HelperThread& operator=(const HelperThread&) = delete;
    ~HelperThread();

    // Runs job on the helper thread; wait() returns once it is done, and throws what it threw.
    // One job at a time.
    void start(std::function<void()> job);
    void wait();
    // Takes back the job started where the helper has not begun it yet (waking the thread takes
    // a tenth of a millisecond or more); returns false where it has, and wait() must follow.
    bool withdraw();

private:
    void run();

    std::mutex m_mutex;
    std::condition_variable m_offered; // a job waits to be taken, or the thread is to end
    std::condition_variable m_done;    // the job taken is done
    std::function<void()> m_job;
    std::exception_ptr m_thrown;
    bool m_busy = false, m_quit = false;
    std::thread m_thread; // started with the first job
};
