#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

// One background thread that runs queued tasks one at a time, in the order they were posted.
// It is the only thread that ever touches the SQLite connection, so no statement of one task
// can interleave with another's, and a transaction that is one task needs no further lock.
class DatabaseWorker {
  public:
    DatabaseWorker();
    ~DatabaseWorker();
    DatabaseWorker(const DatabaseWorker&) = delete;
    DatabaseWorker& operator=(const DatabaseWorker&) = delete;

    void post(std::function<void()> task);
    // Blocks until every task posted before this call has run. Never call it on the worker.
    void drain();
    bool isWorkerThread() const { return std::this_thread::get_id() == _thread.get_id(); }

  private:
    struct Queued {
        std::function<void()> task;
        std::chrono::steady_clock::time_point postedAt;
    };
    void loop();
    // Watches the queue for a short while without sleeping (see the .cpp).
    void watchBriefly() const;

    std::mutex _mutex;
    std::condition_variable _wake;
    std::deque<Queued> _queue;
    std::atomic<std::size_t> _queued{0};  // _queue.size(), readable without the lock
    bool _stopping = false;
    std::thread _thread;
};
