// Ending the data store: what is queued when the program quits runs to its end or never
// starts, before anything it uses is destroyed; and a task that waits long is reported while it
// is still waiting.
#include "database/base_database_helper.h"
#include "database/category_database_helper.h"
#include "database/database_worker.h"
#include "support/await.h"
#include "support/test_folders.h"

#include <QFuture>
#include <QPromise>

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <cstdlib>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

using namespace std::chrono_literals;

namespace {

// A task that holds the worker until released, and says when it has begun.
class Blocker {
  public:
    std::function<void()> task() {
        return [this] {
            _started.set_value();
            _release.get_future().wait();
        };
    }
    void waitUntilStarted() { _started.get_future().wait(); }
    void release() { _release.set_value(); }

  private:
    std::promise<void> _started;
    std::promise<void> _release;
};

// A task whose QFuture tells whether it ran. The task alone holds the promise, so a task
// destroyed unrun cancels the future.
struct Recorded {
    std::shared_ptr<QPromise<int>> promise = std::make_shared<QPromise<int>>();
    QFuture<int> future = promise->future();
    std::function<void()> task(int value) {
        promise->start();
        return [promise = std::move(promise), value] {
            promise->addResult(value);
            promise->finish();
        };
    }
};

// Console lines the worker warns with, and a wait for the first of them.
class WarningLog {
  public:
    DatabaseWorker::Warn sink() {
        return [this](const QString& line) {
            std::lock_guard lock(_mutex);
            _lines.append(line);
            _changed.notify_all();
        };
    }
    // False only if none comes in a minute: a test that would otherwise never end.
    bool waitForLine() {
        std::unique_lock lock(_mutex);
        return _changed.wait_for(lock, 60s, [this] { return !_lines.isEmpty(); });
    }
    QStringList lines() {
        std::lock_guard lock(_mutex);
        return _lines;
    }

  private:
    std::mutex _mutex;
    std::condition_variable _changed;
    QStringList _lines;
};

// The time a worker's watch reads, moved only by the test.
class HandClock {
  public:
    DatabaseWorker::Clock clock() {
        return [this] {
            return std::chrono::steady_clock::time_point(
                std::chrono::steady_clock::duration(_sinceStart.load()));
        };
    }
    void advance(std::chrono::milliseconds by) {
        _sinceStart += std::chrono::duration_cast<std::chrono::steady_clock::duration>(by).count();
    }

  private:
    std::atomic<std::chrono::steady_clock::rep> _sinceStart{0};
};

QString waitedLine(int seconds) {
    return QStringLiteral("⚠️ Database operation waited %1 s for the operations before it")
        .arg(seconds);
}

}  // namespace

TEST(DatabaseWorkerStop, FinishesTheRunningTaskAndEveryQueuedOneThenRefusesNewOnes) {
    DatabaseWorker worker;
    Blocker blocker;
    worker.post(blocker.task());
    blocker.waitUntilStarted();
    std::vector<Recorded> queued(3);
    for (int i = 0; i < 3; ++i)
        worker.post(queued[i].task(i));

    auto stopped = std::async(std::launch::async, [&worker] { worker.stop(); });
    blocker.release();
    stopped.wait();
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(queued[i].future.isFinished());
        EXPECT_FALSE(queued[i].future.isCanceled());
        EXPECT_EQ(queued[i].future.result(), i);
    }

    Recorded late;
    EXPECT_FALSE(worker.post(late.task(9)));
    EXPECT_TRUE(late.future.isCanceled());
    worker.drain();  // answers at once: nothing will run any more
    worker.stop();   // a second stop does nothing
}

TEST(DatabaseWorkerStop, NeverStoppedDropsTheQueuedTasksUnrunWithCancelledFutures) {
    Recorded queued;
    Blocker blocker;
    std::future<void> release;
    {
        DatabaseWorker worker;
        worker.post(blocker.task());
        blocker.waitUntilStarted();
        worker.post(queued.task(1));
        // The running task goes on until the destructor has begun (posting is refused from
        // then on): it must still finish, and the queued one must not run.
        release = std::async(std::launch::async, [&worker, &blocker] {
            while (worker.post([] {}))
                std::this_thread::sleep_for(1ms);
            blocker.release();
        });
    }
    release.wait();
    EXPECT_TRUE(queued.future.isCanceled());
    EXPECT_EQ(queued.future.resultCount(), 0);
}

// The worker's watch on a clock moved by hand: each look sees exactly the waits the test made.
TEST(DatabaseWorkerWait, ATaskStuckBehindALongOneIsReportedOnceWhileItStillWaits) {
    WarningLog log;
    HandClock clock;
    DatabaseWorker worker(100ms, log.sink(), clock.clock());
    Blocker blocker;
    worker.post(blocker.task());
    blocker.waitUntilStarted();
    Recorded waiting;
    worker.post(waiting.task(1));

    clock.advance(99ms);
    worker.lookAtWaits();
    EXPECT_TRUE(log.lines().isEmpty());  // not yet the limit
    // At the limit, while the long task still runs: the warning does not wait for it to end.
    clock.advance(1ms);
    worker.lookAtWaits();
    EXPECT_EQ(log.lines(), QStringList{waitedLine(0)});
    EXPECT_FALSE(waiting.future.isFinished());
    // Long past it: still one line for that task; one queued later has a line of its own, with
    // its own wait.
    clock.advance(2500ms);
    Recorded later;
    worker.post(later.task(2));
    worker.lookAtWaits();
    clock.advance(1900ms);
    worker.lookAtWaits();
    EXPECT_EQ(log.lines(), (QStringList{waitedLine(0), waitedLine(1)}));
    blocker.release();
    worker.drain();
    EXPECT_EQ(later.future.result(), 2);
}

TEST(DatabaseWorkerWait, QuickTasksAreNotReported) {
    WarningLog log;
    HandClock clock;
    DatabaseWorker worker(100ms, log.sink(), clock.clock());
    for (int i = 0; i < 100; ++i)
        worker.post([] {});
    worker.drain();
    clock.advance(1s);  // long after they all ran
    worker.lookAtWaits();
    EXPECT_TRUE(log.lines().isEmpty());
}

// The program's worker watches on its own thread by the steady clock: the line comes by itself.
TEST(DatabaseWorkerWait, TheProgramsWorkerWarnsFromItsOwnThread) {
    WarningLog log;
    DatabaseWorker worker(100ms, log.sink());
    Blocker blocker;
    worker.post(blocker.task());
    blocker.waitUntilStarted();
    Recorded waiting;
    worker.post(waiting.task(1));
    ASSERT_TRUE(log.waitForLine());
    EXPECT_TRUE(
        log.lines().front().startsWith(QStringLiteral("⚠️ Database operation waited ")));
    EXPECT_FALSE(waiting.future.isFinished());
    blocker.release();
    worker.drain();
}

// A test's end closes the connection while its screen's last reads may still be under way, some
// of them asked for by an earlier read's answer (an undo reads the product once its adjustment is
// read). Those must run before the close: run after it, they would open the file of a folder that
// is about to go, and the next test would write through that connection.
TEST(DatabaseClose, ReadsThatAnswersAskForRunBeforeTheConnectionCloses) {
    TestFolders folders;
    auto& helper = BaseDatabaseHelper::instance();
    // Each read's answer asks for the next one, on the worker, as a continuation without a
    // context does; the futures are written there and read only after the close.
    std::vector<QFuture<int>> reads(4);
    std::function<void(int)> ask = [&](int step) {
        reads[step] = helper.run([step](SqliteConnection&) { return step; });
        if (step + 1 < static_cast<int>(reads.size()))
            reads[step].then([&ask, step](int) { ask(step + 1); });
    };
    ask(0);
    helper.closeConnection();
    for (int step = 0; step < static_cast<int>(reads.size()); ++step) {
        ASSERT_TRUE(reads[step].isFinished()) << "read " << step << " ran after the close";
        EXPECT_EQ(reads[step].result(), step);
    }
}

// Quitting the program the way main does while the screens still wait for thousands of reads,
// the first of which opens a new file: in a process of its own, whose exit destroys the table
// classes, the schema's texts and then the data store. Under AddressSanitizer a task that
// outlives what it uses ends that process with an error (without the shutdown it did: a
// heap-use-after-free of the schema's table list, read by the opening on the worker).
TEST(DatabaseShutdown, QuittingWithThousandsOfReadsQueuedRunsThemAllAndExitsCleanly) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            std::optional<TestFolders> folders(std::in_place);
            std::vector<QFuture<QList<Category>>> reads;
            for (int i = 0; i < 3000; ++i)
                reads.push_back(CategoryDatabaseHelper::instance().getAll(-1));

            BaseDatabaseHelper::instance().shutdown();  // what main does before it returns

            bool allRead = true;
            for (const auto& read : reads)
                allRead =
                    allRead && read.isFinished() && !read.isCanceled() && read.result().isEmpty();
            // Past the end: refused with a clear error, never run.
            bool refused = false;
            try {
                await(CategoryDatabaseHelper::instance().getCount());
            } catch (const std::exception& error) {
                refused = QString::fromUtf8(error.what()) == "The shop's database is closed";
            }
            folders.reset();
            std::fprintf(stderr, "all read: %d, refused: %d\n", allRead, refused);
            std::exit(allRead && refused ? 0 : 3);
        },
        ::testing::ExitedWithCode(0), "all read: 1, refused: 1");
}

// A sale accepted just before quitting is committed, however much waits before it.
TEST(DatabaseShutdown, AWriteQueuedBehindReadsIsCommittedBeforeTheEnd) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            std::optional<TestFolders> folders(std::in_place);
            const QString path = folders->databasePath();
            for (int i = 0; i < 500; ++i)
                CategoryDatabaseHelper::instance().getAll(-1);
            CategoryDatabaseHelper::instance().insert(Category{.name = "Saved at the end"});
            BaseDatabaseHelper::instance().shutdown();

            QString name;
            {
                SqliteConnection db(path);
                name = sqlToText(db.queryValue("SELECT name FROM categories"));
            }
            std::fprintf(stderr, "stored: %s\n", name.toUtf8().constData());
            folders.reset();
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "stored: Saved at the end");
}
