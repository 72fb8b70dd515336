/*
 * Runs posted jobs in order on one worker thread started by the first post; a mutex guards the
 * queue, busy_ and stop_, wake_ rouses the worker and idle_ releases wait(). The function-local
 * Worker lives until program exit, and its destructor lets the worker drain the queue before
 * joining it.
 */
#include "engine/Background.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <system_error>
#include <thread>

namespace {

class Worker
{
public:
    void post(std::function<void()> job)
    {
        std::unique_lock<std::mutex> lock(mutex_);
        if (!thread_.joinable()) {
            try {
                thread_ = std::thread([this] { run(); });
            } catch (const std::system_error &) {
                // No thread can start now: the job is done here, as it would be there.
                lock.unlock();
                // Such an inline job never sets busy_; it has already finished when post returns.
                job();
                return;
            }
        }
        queue_.push_back(std::move(job));
        busy_ = true;
        lock.unlock();
        wake_.notify_one();
    }
    void wait()
    {
        std::unique_lock<std::mutex> lock(mutex_);
        idle_.wait(lock, [this] { return !busy_; });
    }
    ~Worker()
    {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            stop_ = true;
        }
        wake_.notify_one();
        if (thread_.joinable())
            thread_.join();
    }

private:
    void run()
    {
        std::unique_lock<std::mutex> lock(mutex_);
        for (;;) {
            wake_.wait(lock, [this] { return stop_ || !queue_.empty(); });
            // The queue is empty here only once stop_ is set, so jobs still queued at shutdown run
            // first.
            if (queue_.empty())
                return;
            std::function<void()> job = std::move(queue_.front());
            queue_.pop_front();
            lock.unlock();
            job();
            job = nullptr; // what it held goes before the job counts as done
            lock.lock();
            // busy_ stays true while jobs remain, so wait() returns only after the last queued job
            // and its captures are gone.
            busy_ = !queue_.empty();
            idle_.notify_all();
        }
    }

    std::mutex mutex_;
    std::condition_variable wake_, idle_;
    std::deque<std::function<void()>> queue_;
    bool stop_ = false, busy_ = false;
    std::thread thread_;
};

Worker &worker()
{
    static Worker w;
    return w;
}

} // namespace

void Background::post(std::function<void()> job) { worker().post(std::move(job)); }

void Background::wait() { worker().wait(); }
