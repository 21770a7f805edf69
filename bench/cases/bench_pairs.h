#pragma once

#include <benchmark/benchmark.h>

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// Every operation is measured twice in the same run: "ours/<operation>" through the program's
// repositories (the queue, the worker thread, the records) and "raw/<operation>" with the same
// SQL straight through SQLite. The table pairs them by operation.
namespace BenchPairs {

enum class Kind { Read, Write };

// Where the baseline's measuring loop runs: as one task on the database worker (SQL through
// the baseline's own connection, on the processor ours uses), or on the calling thread (a
// baseline that is another process, or whose preparation needs the worker).
enum class Baseline { OnWorker, OnCaller };

struct Pair {
    Pair(std::string operation, Kind kind, std::optional<double> limitMs = std::nullopt,
         Baseline baseline = Baseline::OnWorker)
        : operation(std::move(operation)), kind(kind), limitMs(limitMs), baseline(baseline) {}

    std::string operation;
    Kind kind = Kind::Read;
    // An absolute limit for ours, in milliseconds, where one is set.
    std::optional<double> limitMs;
    Baseline baseline = Baseline::OnWorker;
    // The note that runs ours's own work (the same reads made into the same records, and freed)
    // inside one task on the worker, for a long read (a millisecond or more) of many records:
    // when ours misses its ratio and that note meets it, what is left is the hand-off (the
    // records read and freed on the caller's processor), and the row says so with its cost.
    std::string onWorkerNote{};
};

using Body = std::function<void(benchmark::State&)>;

// Registers both halves of one operation. Slow operations get fewer, longer iterations from
// Google Benchmark by itself; every case reports milliseconds.
void add(const Pair& pair, Body ours, Body raw);

const std::vector<Pair>& all();

// A single measurement shown beside the pairs, with what it tells.
void addNote(const std::string& name, const std::string& meaning, Body body);

// The ratio each kind must stay within.
double ratioLimit(Kind kind);

// Collects the time of each case (the median when repetitions ran) while printing the usual
// console output.
class Collector : public benchmark::ConsoleReporter {
  public:
    void ReportRuns(const std::vector<Run>& runs) override;
    // Milliseconds per iteration of a case, or nothing when it did not run.
    std::optional<double> millis(const std::string& name) const;

  private:
    struct Measured {
        std::string name;
        double millis;
        bool median;
    };
    std::vector<Measured> _measured;
};

// The table of all pairs, in Markdown: operation, ours, baseline, ratio, and whether the targets
// hold. Answers false when a target is missed.
bool table(const Collector& collector, std::string& out);

// The notes, in Markdown; empty when none ran.
std::string notes(const Collector& collector);

}  // namespace BenchPairs
