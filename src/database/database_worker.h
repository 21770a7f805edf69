#pragma once

#include "utils/console.h"

#include <QString>

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

// One background thread that runs queued tasks one at a time, in the order they were posted.
// It is the only thread that ever touches the SQLite connection, so no statement of one task
// can interleave with another's, and a transaction that is one task needs no further lock.
//
// Ending it: stop() runs every task already queued, refuses new ones and ends the thread; the
// program calls it (through BaseDatabaseHelper::shutdown) before anything the tasks use is
// destroyed. The destructor, for a worker that was never stopped, lets the running task finish
// and drops the queued ones without running them: by then what they use may already be gone.
// A dropped task is destroyed, so the QPromise it holds cancels its future. Either way no task
// is ever cut off half-way.
class DatabaseWorker {
  public:
    using Warn = std::function<void(const QString&)>;
    using Clock = std::function<std::chrono::steady_clock::time_point()>;
    // A task still waiting after waitWarning gets a line through warn (the console). The waits
    // are measured by the steady clock, and a thread of the worker's own looks at the queue a
    // tenth of waitWarning apart. A worker given a clock (a test's) starts no such thread:
    // lookAtWaits() looks, at the time that clock tells.
    explicit DatabaseWorker(std::chrono::milliseconds waitWarning = std::chrono::seconds(10),
                            Warn warn = consoleLine, Clock clock = {});
    ~DatabaseWorker();
    DatabaseWorker(const DatabaseWorker&) = delete;
    DatabaseWorker& operator=(const DatabaseWorker&) = delete;

    // Queues the task; false (and the task destroyed unrun) once stop() has begun.
    bool post(std::function<void()> task);
    // Blocks until every task posted before this call has run (at once when stopped). Never
    // call it on the worker.
    void drain();
    // Blocks until the queue is at rest: every task posted before this call has run, and every
    // task those posted in turn while they ran (a read an answer asks for). Never call it on the
    // worker.
    void settle();
    // Runs what is queued, then ends the thread; later posts are refused. Never call it on the
    // worker. Calling it again does nothing.
    void stop();
    // Warns once about each task that has waited waitWarning by the clock's now.
    void lookAtWaits();

  private:
    struct Queued {
        std::function<void()> task;
        std::chrono::steady_clock::time_point postedAt;
        std::uint64_t number = 0;  // 1, 2, ... in posting order
    };
    void loop();
    // The second thread: looks at the waits every tick of the steady clock.
    void watchWaits();
    void stopWatching();

    const std::chrono::milliseconds _waitWarning;
    const Warn _warn;
    const bool _watchThread;  // no clock was given: a thread of its own looks at the waits
    const Clock _clock;
    std::mutex _mutex;
    std::condition_variable _wake;
    std::deque<Queued> _queue;
    std::uint64_t _posted = 0;         // tasks ever queued
    std::uint64_t _warnedThrough = 0;  // the last task number warned about
    bool _stopping = false;
    std::thread _thread;

    std::mutex _watchMutex;
    std::condition_variable _watchWake;
    bool _watchStopping = false;
    std::thread _watcher;
};
