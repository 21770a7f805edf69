#include "database/database_worker.h"

#include "utils/console.h"

#include <QString>

#include <future>

namespace {
// An operation that waited this long behind others is worth a warning on the console.
constexpr auto kWaitWarning = std::chrono::seconds(10);
}  // namespace

DatabaseWorker::DatabaseWorker() : _thread([this] { loop(); }) {}

DatabaseWorker::~DatabaseWorker() {
    {
        std::lock_guard lock(_mutex);
        _stopping = true;
    }
    _wake.notify_one();
    _thread.join();
}

void DatabaseWorker::post(std::function<void()> task) {
    {
        std::lock_guard lock(_mutex);
        _queue.push_back({std::move(task), std::chrono::steady_clock::now()});
    }
    _wake.notify_one();
}

void DatabaseWorker::drain() {
    std::promise<void> done;
    std::future<void> finished = done.get_future();
    post([&done] { done.set_value(); });
    finished.wait();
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
        const auto waited = std::chrono::steady_clock::now() - next.postedAt;
        if (waited >= kWaitWarning) {
            const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(waited).count();
            consoleLine(
                QStringLiteral("⚠️ Database operation waited %1 s for the operations before it")
                    .arg(seconds));
        }
        next.task();  // tasks report their own failures through their promise
    }
}
