// Reads that nobody waits for any more stop on the database worker instead of running to their
// end in front of the next reads, and work that writes always runs to its end and commits.
// A long read here is a statement that calls a test-only SQL function once per row; the
// function counts the rows and can hold the read at its first row until the test has let go of
// it, so every test follows events (rows counted, latches), never the clock.
#include "data_store_fixture.h"

#include "utils/future_watch.h"
#include "utils/interest.h"
#include "utils/load_generation.h"
#include "utils/reads_into.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QObject>

#include <sqlite3.h>

#include <atomic>
#include <future>
#include <memory>

namespace {

// Far more rows than any stopped read reaches: the rows a read still steps after it was let go
// of are a handful of the worker's checks (one per SqliteStopCheck::kEvery machine steps).
constexpr qint64 kLongRows = 20'000'000;
constexpr qint64 kRowsAfterStopAtMost = 10'000;

// "passing(x)" answers x and counts its calls. At its first call it says the statement has
// begun stepping and, when held, waits until released.
struct Passing {
    std::atomic<qint64> calls{0};
    bool hold = false;
    std::promise<void> begun;
    std::promise<void> release;

    // As new, for the next case of a table.
    void reset() {
        calls = 0;
        hold = false;
        begun = {};
        release = {};
    }

    static void call(sqlite3_context* context, int, sqlite3_value** values) {
        auto* self = static_cast<Passing*>(sqlite3_user_data(context));
        if (self->calls.fetch_add(1) == 0) {
            self->begun.set_value();
            if (self->hold)
                self->release.get_future().wait();
        }
        sqlite3_result_value(context, values[0]);
    }
};

// rows numbers through passing(), one per row, counted.
QString longCount(qint64 rows) {
    return QStringLiteral(
               "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
               "SELECT COUNT(passing(i)) FROM n")
        .arg(rows);
}

class ReadStopTest : public DataStoreTest {
  protected:
    void SetUp() override {
        await(BaseDatabaseHelper::instance().run([this](SqliteConnection& db) {
            sqlite3_create_function_v2(db.handle(), "passing", 1, SQLITE_UTF8, &passing,
                                       &Passing::call, nullptr, nullptr, nullptr);
        }));
    }
    void TearDown() override {
        await(BaseDatabaseHelper::instance().run([](SqliteConnection& db) {
            sqlite3_create_function_v2(db.handle(), "passing", 1, SQLITE_UTF8, nullptr, nullptr,
                                       nullptr, nullptr, nullptr);
        }));
    }

    // A read of rows rows through passing(), asked for under interest.
    static QFuture<qint64> longRead(const std::shared_ptr<Interest>& interest,
                                    qint64 rows = kLongRows) {
        const Interest::Scope scope(interest);
        return BaseDatabaseHelper::instance().read(
            [rows](SqliteConnection& db) { return sqlToInt(db.queryValue(longCount(rows))); });
    }
    // Holds the read that calls passing() at its first row until released.
    void holdFirstRow() { passing.hold = true; }
    void waitUntilStepping() { passing.begun.get_future().wait(); }
    void release() { passing.release.set_value(); }

    // A future that ended cancelled: no result, no failure.
    template <typename T>
    static void expectStopped(QFuture<T> future) {
        future.waitForFinished();  // would rethrow a failure
        EXPECT_TRUE(future.isCanceled());
        EXPECT_EQ(future.resultCount(), 0);
    }

    Passing passing;
};

// Every way of letting go of a read that is stepping ends it early: the next read runs long
// before the left one would have ended, and it runs whole (the check ended with its read).
TEST_F(ReadStopTest, ReadLetGoOfWhileItStepsStopsAndTheNextRunsWhole) {
    struct Case {
        const char* name;
        bool dropInterest;  // else: the future is cancelled
    };
    for (const Case& c : {Case{"interest gone", true}, Case{"future cancelled", false}}) {
        SCOPED_TRACE(c.name);
        passing.reset();
        holdFirstRow();
        const auto interest = Interest::make();
        QFuture<qint64> left = longRead(interest);
        waitUntilStepping();
        if (c.dropInterest)
            interest->drop();
        else
            left.cancel();
        // Asked for after the let-go, without an interest of its own: always awaited.
        QFuture<qint64> next = BaseDatabaseHelper::instance().read([](SqliteConnection& db) {
            return sqlToInt(db.queryValue(QStringLiteral(
                "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 50000) "
                "SELECT COUNT(*) FROM n")));
        });
        release();
        EXPECT_EQ(await(next), 50000);
        expectStopped(left);
        EXPECT_LT(passing.calls.load(), kRowsAfterStopAtMost);
    }
}

TEST_F(ReadStopTest, ReadLetGoOfBeforeItStartsNeverRuns) {
    std::promise<void> release;
    auto held = release.get_future().share();
    BaseDatabaseHelper::instance().run([held](SqliteConnection&) { held.wait(); });
    const auto interest = Interest::make();
    std::atomic<bool> ran{false};
    QFuture<int> skipped;
    {
        const Interest::Scope scope(interest);
        skipped = BaseDatabaseHelper::instance().read([&ran](SqliteConnection&) {
            ran = true;
            return 1;
        });
    }
    interest->drop();
    release.set_value();
    EXPECT_EQ(await(BaseDatabaseHelper::instance().read([](SqliteConnection&) { return 2; })), 2);
    expectStopped(skipped);
    EXPECT_FALSE(ran.load());
}

// A write asked for under an interest that goes, and whose future is cancelled, while its
// statement steps, still inserts every row and commits; so does one asked for afterwards.
TEST_F(ReadStopTest, WriteLetGoOfWhileItStepsRunsToItsEndAndCommits) {
    holdFirstRow();
    const auto interest = Interest::make();
    QFuture<void> write;
    {
        const Interest::Scope scope(interest);
        write = BaseDatabaseHelper::instance().transaction([](SqliteConnection& db) {
            db.executeScript(QStringLiteral(
                "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 20000) "
                "INSERT INTO categories (name, created_at, updated_at) "
                "SELECT 'c' || passing(i), '2026-01-01', '2026-01-01' FROM n"));
        });
    }
    waitUntilStepping();
    interest->drop();
    write.cancel();
    release();
    EXPECT_EQ(sqlToInt(queryValue(QStringLiteral("SELECT COUNT(*) FROM categories"))), 20000);
    EXPECT_EQ(sqlToInt(queryValue(QStringLiteral("SELECT COUNT(DISTINCT name) FROM categories"))),
              20000);
}

// The widgets' side: a load overtaken by a newer one, and one whose widget closed, stop their
// reads; what a stopped read answers reaches no handler, and a newer load still shows its own.
class LoadStopTest : public ReadStopTest {
  protected:
    // Runs the event loop until done() holds, or fails after a generous bound.
    template <typename Done>
    static void processUntil(Done done) {
        for (int i = 0; i < 100000 && !done(); ++i)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        ASSERT_TRUE(done());
    }
};

TEST_F(LoadStopTest, OvertakenLoadStopsItsReadsAndTheNewerOneShows) {
    holdFirstRow();
    QObject widget;
    LoadGeneration loads;
    QStringList seen;
    auto record = [&seen](const QString& what) {
        return [&seen, what](auto&&...) { seen << what; };
    };
    // The older load gathers two reads, as the screens do; the long one is stepping when the
    // newer load begins.
    loads.load(
        &widget,
        [] {
            return ReadsInto<qint64>()
                .add(longRead(Interest::current()), [](qint64& sum, qint64 n) { sum += n; })
                .add(longRead(Interest::current(), 10), [](qint64& sum, qint64 n) { sum += n; })
                .gathered();
        },
        record(QStringLiteral("old value")), record(QStringLiteral("old error")),
        record(QStringLiteral("old overtaken")));
    waitUntilStepping();
    loads.load(
        &widget, [] { return longRead(Interest::current(), 1000); },
        [&seen](qint64 n) { seen << QStringLiteral("new %1").arg(n); },
        record(QStringLiteral("new error")));
    release();
    processUntil([&seen] { return seen.contains(QStringLiteral("new 1000")); });
    EXPECT_LT(passing.calls.load(), kRowsAfterStopAtMost);
    processUntil([&seen] { return seen.size() == 2; });
    EXPECT_EQ(seen, (QStringList{QStringLiteral("old overtaken"), QStringLiteral("new 1000")}));
}

TEST_F(LoadStopTest, ClosedWidgetStopsItsReads) {
    struct Case {
        const char* name;
        bool underGeneration;  // else: a plain whenDone on the read's own future
    };
    for (const Case& c : {Case{"load of a generation", true}, Case{"plain answer", false}}) {
        SCOPED_TRACE(c.name);
        passing.reset();
        holdFirstRow();
        bool reached = false;
        {
            QObject widget;
            LoadGeneration loads;
            auto reach = [&reached](auto&&...) { reached = true; };
            if (c.underGeneration)
                loads.load(
                    &widget, [] { return longRead(Interest::current()); }, reach, reach);
            else
                whenDone(&widget, longRead(nullptr), reach, reach);
            waitUntilStepping();
        }
        QFuture<int> next =
            BaseDatabaseHelper::instance().read([](SqliteConnection&) { return 3; });
        release();
        EXPECT_EQ(await(next), 3);
        EXPECT_LT(passing.calls.load(), kRowsAfterStopAtMost);
        QCoreApplication::processEvents();
        EXPECT_FALSE(reached);
    }
}

}  // namespace
