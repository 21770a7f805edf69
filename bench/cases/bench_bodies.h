#pragma once

#include "bench_context.h"

#include "support/await.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif

namespace BenchBodies {

// Waits for an answer the way a busy caller meets it: watching the future for up to 200 µs
// before sleeping on it. A short read is answered while the caller watches; a caller that
// sleeps on it would pay the system's wake-up of its own thread on top, tens of microseconds on
// this machine and no cost of the data store (the hand-off notes measure it). Longer operations
// are slept on, as any caller would, so the watching never competes with the worker for long.
// Refused on the database worker itself: the answer would be queued behind the waiting task,
// and the run would hang.
template <typename T>
T settle(QFuture<T> future) {
    if (std::this_thread::get_id() == bench().workerThread)
        throw std::logic_error("a case waits on the database worker from the worker itself");
    using Clock = std::chrono::steady_clock;
    const auto until = Clock::now() + std::chrono::microseconds(200);
    while (!future.isFinished() && Clock::now() < until) {
#if defined(__x86_64__) || defined(__i386__)
        _mm_pause();
#endif
    }
    return await(std::move(future));
}

// The program's half of a read pair: a repository call and its answer.
template <typename Call>
auto ours(Call call) {
    return [call](benchmark::State& state) mutable {
        benchmark::DoNotOptimize(settle(call()));  // warm-up, untimed
        for (auto _ : state)
            benchmark::DoNotOptimize(settle(call()));
    };
}

using Statements = std::vector<std::pair<std::string, RawParams>>;

// The baseline's half: the same statements through the baseline connection.
inline auto raw(Statements statements) {
    return [statements](benchmark::State& state) {
        RawDatabase& db = *bench().raw;
        std::vector<sqlite3_stmt*> prepared;
        for (const auto& [sql, params] : statements)
            prepared.push_back(db.prepare(sql));
        for (std::size_t i = 0; i < prepared.size(); ++i)  // warm-up, untimed
            benchmark::DoNotOptimize(db.readAll(prepared[i], statements[i].second));
        for (auto _ : state) {
            for (std::size_t i = 0; i < prepared.size(); ++i)
                benchmark::DoNotOptimize(db.readAll(prepared[i], statements[i].second));
        }
    };
}

}  // namespace BenchBodies
