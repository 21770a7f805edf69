#include "database/database_worker.h"

#include "utils/console.h"

#include <QString>

#include <future>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif

namespace {
// An operation that waited this long behind others is worth a warning on the console.
constexpr auto kWaitWarning = std::chrono::seconds(10);
// How long the worker watches for the next task before it sleeps.
constexpr auto kWatch = std::chrono::microseconds(50);

inline void relax() {
#if defined(__x86_64__) || defined(__i386__)
    _mm_pause();
#endif
}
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
        _queued.store(_queue.size(), std::memory_order_release);
    }
    _wake.notify_one();
}

void DatabaseWorker::drain() {
    std::promise<void> done;
    std::future<void> finished = done.get_future();
    post([&done] { done.set_value(); });
    finished.wait();
}

// Screens ask in bursts: a page and its count, the dashboard's five tables one after another.
// The next request usually comes a few microseconds after the last answer, and waking a
// sleeping thread costs more than most reads, so the worker looks out for it briefly before it
// sleeps. Once the burst is over it sleeps as before.
void DatabaseWorker::watchBriefly() const {
    const auto until = std::chrono::steady_clock::now() + kWatch;
    while (_queued.load(std::memory_order_acquire) == 0 && std::chrono::steady_clock::now() < until)
        relax();
}

void DatabaseWorker::loop() {
    for (;;) {
        Queued next;
        watchBriefly();
        {
            std::unique_lock lock(_mutex);
            _wake.wait(lock, [this] { return _stopping || !_queue.empty(); });
            if (_queue.empty())
                return;  // stopping, and nothing left to run
            next = std::move(_queue.front());
            _queue.pop_front();
            _queued.store(_queue.size(), std::memory_order_release);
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
