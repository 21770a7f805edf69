#pragma once

#include "bench_context.h"

#include "support/await.h"

#include <benchmark/benchmark.h>

#include <string>
#include <utility>
#include <vector>

// The two halves of a read pair: ours calls a repository and waits for its answer; raw runs
// the same statements through the baseline connection.
namespace BenchBodies {

template <typename Call>
auto ours(Call call) {
    return [call](benchmark::State& state) mutable {
        benchmark::DoNotOptimize(await(call()));  // warm-up, untimed
        for (auto _ : state)
            benchmark::DoNotOptimize(await(call()));
    };
}

using Statements = std::vector<std::pair<std::string, RawParams>>;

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
