#pragma once

#include <atomic>
#include <condition_variable>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>

// A second thread kept for work that a paint splits in two: starting a thread for every paint
// took a quarter of a millisecond before it ran, a tenth of a dense paint, and waking a waiting
// one a tenth. So after a job it looks out for the next a little while before it waits.
class HelperThread {
public:
    // A moment's pause in a loop that waits for the other thread, without a system call: on
    // a virtual machine each one costs microseconds, and the other thread's as well.
    static void relax();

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

    std::atomic<bool> m_offered{false}; // a job waits to be taken
    std::atomic<bool> m_running{false}; // a job has been taken and is not done
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::function<void()> m_job;
    std::exception_ptr m_thrown;
    bool m_busy = false, m_quit = false;
    std::thread m_thread; // started with the first job
};
