#pragma once

#include "database/database_worker.h"
#include "database/sqlite/sqlite_connection.h"
#include "utils/interest.h"

#include <QFuture>
#include <QPromise>

#include <exception>
#include <memory>
#include <type_traits>

// Owns the one connection to the shop's database file ("tillbase.db" in the documents folder)
// and the one worker thread that uses it. Every data-store operation is a task queued here, in
// order; each answers a QFuture that completes with the task's result or its exception.
//
// The connection opens lazily inside the first task: the file is created at schema version 7
// or brought up to it. A file this version does not understand (a newer version's, another
// program's, one without a table or column this version reads) is refused unchanged with a
// StoreFailure. A failed open caches nothing, so the next task tries again. Because every task
// runs on one thread, two first calls at once open the file once.
class BaseDatabaseHelper {
  public:
    static BaseDatabaseHelper& instance();

    // Prepares SQLite for the process; effective once.
    static void initializeDatabaseFactory();

    // Completes when the connection is open (opening it if needed).
    QFuture<void> database();

    // Queues work(connection) and answers its result. It runs to its end once queued, whoever
    // still waits for it: for work that writes, or whose end someone relies on.
    template <typename Work>
    auto run(Work work) -> QFuture<std::invoke_result_t<Work&, SqliteConnection&>>;

    // Queues work(connection) that only reads, and answers its result, while someone waits for
    // it: nobody does once its future is cancelled or the interest current when it was asked
    // for (Interest::current) is gone. Then it is skipped when it has not started, and stopped
    // between steps of its statements when it has (see SqliteStopCheck); either way its future
    // ends cancelled, with no result and no failure. Work it asks for while it runs or answers
    // joins the same interest.
    template <typename Work>
    auto read(Work work) -> QFuture<std::invoke_result_t<Work&, SqliteConnection&>>;

    // Queues work(connection) inside BEGIN IMMEDIATE ... COMMIT; an exception rolls the whole
    // of it back and reaches the caller.
    template <typename Work>
    auto transaction(Work work) -> QFuture<std::invoke_result_t<Work&, SqliteConnection&>>;

    // Waits for every queued task and every task those ask for in turn, then closes the connection;
    // the next task opens the file again from the documents folder of that moment. For tests; never
    // call it from the worker.
    void closeConnection();

    // The end of the data store, which main calls before it returns (while every table class
    // and everything else the tasks use still stands): every task already queued runs to its
    // end, in order, reads and writes alike, then the connection closes and the thread ends.
    // A task asked for afterwards never runs; its future fails with "The shop's database is
    // closed". Never call it from the worker.
    void shutdown();

    // The file the connection uses (or will use): documents folder + "tillbase.db".
    static QString databasePath();

    // Building missing indexes over at least this many rows takes long enough (about a tenth of
    // a second, and seconds on a large shop) that the opening says so (StoreStatus).
    static constexpr qint64 kAnnouncedIndexRows = 50000;

    // SQL that holds for a time stored in the program's own form ("2026-03-05T13:07:09.123", or
    // with six digits after the point, not ending in 000) that is a real date and time: the
    // form whose order as text is its order in time. Such times are compared as text by the
    // indexes; the rest (a blank before, a zone, no seconds) are read apart by their partial
    // index (unusualTime) and judged by the time read.
    static QString usualTime(const QString& column);
    static QString unusualTime(const QString& column) {
        return QStringLiteral("NOT ") + usualTime(column);
    }

  private:
    BaseDatabaseHelper() = default;

    // Runs on the worker: the cached connection, opening it first when there is none.
    SqliteConnection& _database();
    std::unique_ptr<SqliteConnection> _initDatabase();
    static void openSchema(SqliteConnection& db);
    // Throws a StoreFailure for a version this program does not make: above its own, below 0, or
    // 0 in a file that already holds tables.
    static void refuseUnknownFile(SqliteConnection& db, int version);
    // Throws a StoreFailure naming the first table or column of the schema that the file lacks.
    static void requireColumns(SqliteConnection& db);
    static void createIndexes(SqliteConnection& db);

    static void _onCreate(SqliteConnection& db, int version);
    static void createAllTables(SqliteConnection& db);
    static void _onUpgrade(SqliteConnection& db, int oldVersion, int newVersion);

    template <typename T, typename Body>
    static void fulfil(QPromise<T>& promise, Body& body);
    template <typename T, typename Body, typename Gone>
    static void fulfilRead(QPromise<T>& promise, Body& body, const Gone& gone);
    static std::exception_ptr closedError();
    // Says a StoreFailure's cause (SQLite's English words) on the console; its message goes to
    // the caller.
    static void reportFailure(const std::exception_ptr& failure);

    std::unique_ptr<SqliteConnection> _connection;  // touched only on the worker
    // Destroyed first. Past shutdown() it has nothing left; were shutdown() never called, it
    // drops what is queued and lets the running task finish (see DatabaseWorker).
    DatabaseWorker _worker;
};

template <typename T, typename Body>
void BaseDatabaseHelper::fulfil(QPromise<T>& promise, Body& body) {
    try {
        if constexpr (std::is_void_v<T>) {
            body();
        } else {
            promise.addResult(body());
        }
    } catch (...) {
        reportFailure(std::current_exception());
        promise.setException(std::current_exception());
    }
    promise.finish();
}

template <typename Work>
auto BaseDatabaseHelper::run(Work work) -> QFuture<std::invoke_result_t<Work&, SqliteConnection&>> {
    using T = std::invoke_result_t<Work&, SqliteConnection&>;
    auto promise = std::make_shared<QPromise<T>>();
    QFuture<T> future = promise->future();
    promise->start();
    const bool queued = _worker.post([this, promise, work = std::move(work)]() mutable {
        auto body = [&]() -> T { return work(_database()); };
        fulfil(*promise, body);
    });
    if (!queued) {
        promise->setException(closedError());
        promise->finish();
    }
    return future;
}

// A read nobody waits for any more ends cancelled, its result or failure dropped: an
// interrupted statement's failure is the stop itself.
template <typename T, typename Body, typename Gone>
void BaseDatabaseHelper::fulfilRead(QPromise<T>& promise, Body& body, const Gone& gone) {
    try {
        if constexpr (std::is_void_v<T>) {
            body();
        } else {
            T result = body();
            if (!gone())
                promise.addResult(std::move(result));
        }
    } catch (...) {
        if (!gone()) {
            reportFailure(std::current_exception());
            promise.setException(std::current_exception());
        }
    }
    if (gone())
        promise.future().cancel();
    promise.finish();
}

template <typename Work>
auto BaseDatabaseHelper::read(Work work)
    -> QFuture<std::invoke_result_t<Work&, SqliteConnection&>> {
    using T = std::invoke_result_t<Work&, SqliteConnection&>;
    auto promise = std::make_shared<QPromise<T>>();
    QFuture<T> future = promise->future();
    promise->start();
    const bool queued = _worker.post(
        [this, promise, interest = Interest::current(), work = std::move(work)]() mutable {
            const auto gone = [&promise, &interest] {
                return promise->isCanceled() || (interest && interest->isGone());
            };
            if (gone()) {
                promise->future().cancel();
                promise->finish();
                return;
            }
            const Interest::Scope scope(interest);
            auto body = [&]() -> T {
                // Opening may create or upgrade the file: it runs before the check begins.
                SqliteConnection& db = _database();
                const SqliteStopCheck check(db, gone);
                return work(db);
            };
            fulfilRead(*promise, body, gone);
        });
    if (!queued) {
        promise->setException(closedError());
        promise->finish();
    }
    return future;
}

template <typename Work>
auto BaseDatabaseHelper::transaction(Work work)
    -> QFuture<std::invoke_result_t<Work&, SqliteConnection&>> {
    using T = std::invoke_result_t<Work&, SqliteConnection&>;
    return run([work = std::move(work)](SqliteConnection& db) mutable -> T {
        SqliteTransaction txn(db);
        if constexpr (std::is_void_v<T>) {
            work(db);
            txn.commit();
        } else {
            T result = work(db);
            txn.commit();
            return result;
        }
    });
}
