#include "database/database_worker.h"

#include <QString>

#include <future>
#include <vector>

DatabaseWorker::DatabaseWorker(std::chrono::milliseconds waitWarning, Warn warn, Clock clock)
    : _waitWarning(waitWarning),
      _warn(std::move(warn)),
      _watchThread(!clock),
      _clock(clock ? std::move(clock) : Clock(&std::chrono::steady_clock::now)),
      _thread([this] { loop(); }) {
    if (_watchThread)
        _watcher = std::thread([this] { watchWaits(); });
}

DatabaseWorker::~DatabaseWorker() {
    std::deque<Queued> dropped;
    {
        std::lock_guard lock(_mutex);
        _stopping = true;
        dropped.swap(_queue);
    }
    _wake.notify_one();
    if (_thread.joinable())
        _thread.join();
    stopWatching();
    // dropped goes here, on this thread: each task's promise cancels its future.
}

bool DatabaseWorker::post(std::function<void()> task) {
    {
        std::lock_guard lock(_mutex);
        if (_stopping)
            return false;
        _queue.push_back({std::move(task), _clock(), ++_posted});
    }
    _wake.notify_one();
    return true;
}

void DatabaseWorker::drain() {
    std::promise<void> done;
    std::future<void> finished = done.get_future();
    if (post([&done] { done.set_value(); }))
        finished.wait();
}

void DatabaseWorker::settle() {
    for (;;) {
        std::uint64_t before = 0;
        {
            std::lock_guard lock(_mutex);
            before = _posted;
        }
        drain();
        std::lock_guard lock(_mutex);
        // The drain's own task is the one post expected; any other came while the queue ran.
        if (_stopping || _posted <= before + 1)
            return;
    }
}

void DatabaseWorker::stop() {
    {
        std::lock_guard lock(_mutex);
        _stopping = true;
    }
    _wake.notify_one();
    if (_thread.joinable())
        _thread.join();  // the loop ends once the queue is empty
    stopWatching();
}

void DatabaseWorker::loop() {
    for (;;) {
        Queued next;
        {
            std::unique_lock lock(_mutex);
            _wake.wait(lock, [this] { return _stopping || !_queue.empty(); });
            if (_queue.empty())
                return;  // stopping, and nothing left to run
            next = std::move(_queue.front());
            _queue.pop_front();
        }
        next.task();  // tasks report their own failures through their promise
    }
}

// A task stuck behind a long one is still in the queue when its wait passes the limit, and the
// worker is busy with the long one, so a second thread looks at the queue a few times per limit
// (a tenth of it). Posting a task costs the watcher nothing.
void DatabaseWorker::watchWaits() {
    const auto tick = std::max(_waitWarning / 10, std::chrono::milliseconds(1));
    for (;;) {
        {
            std::unique_lock lock(_watchMutex);
            if (_watchWake.wait_for(lock, tick, [this] { return _watchStopping; }))
                return;
        }
        lookAtWaits();
    }
}

void DatabaseWorker::lookAtWaits() {
    std::vector<qint64> waits;  // seconds, one per task to warn about
    {
        std::lock_guard lock(_mutex);
        const auto now = _clock();
        for (const Queued& queued : _queue) {
            const auto waited = now - queued.postedAt;
            if (waited < _waitWarning)
                break;  // the later ones were posted later still
            if (queued.number <= _warnedThrough)
                continue;
            _warnedThrough = queued.number;
            waits.push_back(std::chrono::duration_cast<std::chrono::seconds>(waited).count());
        }
    }
    for (const qint64 seconds : waits)
        _warn(QStringLiteral("⚠️ Database operation waited %1 s for the operations before it")
                  .arg(seconds));
}

void DatabaseWorker::stopWatching() {
    {
        std::lock_guard lock(_watchMutex);
        _watchStopping = true;
    }
    _watchWake.notify_one();
    if (_watcher.joinable())
        _watcher.join();
}
