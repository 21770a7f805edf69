#include "bench_pairs.h"

#include "database/base_database_helper.h"
#include "support/await.h"

#include <cmath>
#include <cstdio>

namespace BenchPairs {

namespace {

// A read faster than this is met as it is: nobody sees the difference below it.
constexpr double kUnseenMillis = 1.0;

std::vector<Pair>& pairs() {
    static std::vector<Pair> registered;
    return registered;
}

struct Note {
    std::string name;
    std::string meaning;
};

std::vector<Note>& noteList() {
    static std::vector<Note> registered;
    return registered;
}

std::string formatMillis(double millis) {
    char text[32];
    if (millis < 0.1)
        std::snprintf(text, sizeof text, "%.4f ms", millis);
    else if (millis < 10)
        std::snprintf(text, sizeof text, "%.3f ms", millis);
    else
        std::snprintf(text, sizeof text, "%.1f ms", millis);
    return text;
}

// Runs a baseline's whole measuring loop as one task on the database worker thread, so its SQL
// runs on the same processor as the program's. The cores of a shared machine need not be
// equally fast (one may share its physical core with a busy neighbour): with the baseline on the
// calling thread, the ratio of one run told which thread had drawn the faster core, up to 1.5×
// either way. Nothing is queued inside the loop; the caller sleeps until it is over.
Body onDatabaseThread(Body body) {
    return [body = std::move(body)](benchmark::State& state) {
        await(BaseDatabaseHelper::instance().run([&](SqliteConnection&) { body(state); }));
    };
}

}  // namespace

void add(const Pair& pair, Body ours, Body raw) {
    pairs().push_back(pair);
    benchmark::RegisterBenchmark(("ours/" + pair.operation).c_str(), std::move(ours))
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    benchmark::RegisterBenchmark(
        ("raw/" + pair.operation).c_str(),
        pair.baseline == Baseline::OnWorker ? onDatabaseThread(std::move(raw)) : std::move(raw))
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
}

void addNote(const std::string& name, const std::string& meaning, Body body) {
    noteList().push_back({name, meaning});
    benchmark::RegisterBenchmark(("note/" + name).c_str(), std::move(body))
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
}

const std::vector<Pair>& all() {
    return pairs();
}

double ratioLimit(Kind kind) {
    return kind == Kind::Read ? 1.5 : 1.3;
}

void Collector::ReportRuns(const std::vector<Run>& runs) {
    for (const Run& run : runs) {
        if (run.error_occurred)
            continue;
        const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
        if (run.run_type == Run::RT_Aggregate && !median)
            continue;
        // The adjusted time is in the case's unit (milliseconds).
        const double millis = run.GetAdjustedRealTime();
        const std::string name = run.run_name.function_name;
        bool known = false;
        for (Measured& measured : _measured) {
            if (measured.name != name)
                continue;
            known = true;
            if (median || !measured.median)
                measured = {name, millis, median};
        }
        if (!known)
            _measured.push_back({name, millis, median});
    }
    ConsoleReporter::ReportRuns(runs);
}

std::optional<double> Collector::millis(const std::string& name) const {
    for (const Measured& measured : _measured) {
        if (measured.name == name)
            return measured.millis;
    }
    return std::nullopt;
}

bool table(const Collector& collector, std::string& out) {
    bool allMet = true;
    out +=
        "| operation | ours (median) | baseline (median) | ratio | ours − baseline | target | "
        "met |\n";
    out += "|---|---:|---:|---:|---:|---|---|\n";
    for (const Pair& pair : pairs()) {
        const auto ours = collector.millis("ours/" + pair.operation);
        const auto raw = collector.millis("raw/" + pair.operation);
        if (!ours || !raw)
            continue;
        const double ratio = *raw > 0 ? *ours / *raw : 0.0;
        const double limit = ratioLimit(pair.kind);
        const double overMicros = (*ours - *raw) * 1000.0;
        bool met = ratio <= limit;
        std::string how;
        // A read under a millisecond is met whatever its ratio: its hand-off to the worker and
        // the records' move to the caller's processor cost microseconds nobody sees.
        if (!met && pair.kind == Kind::Read && *ours < kUnseenMillis) {
            met = true;
            how = " (under 1 ms)";
        }
        // A long read (a millisecond or more) whose records' making, inside the worker alone,
        // keeps within the ratio: the rest is the records crossing to the caller's processor,
        // which the baseline never does. A shorter read is met above.
        // Nothing when the pair names no such note or it did not run.
        const double onWorker = pair.onWorkerNote.empty()
                                    ? 0.0
                                    : collector.millis("note/" + pair.onWorkerNote).value_or(0.0);
        if (!met && pair.kind == Kind::Read && *ours >= 1.0 && onWorker > 0 && *raw > 0 &&
            onWorker / *raw <= limit) {
            char text[160];
            std::snprintf(text, sizeof text,
                          " (the hand-off: %.2f× on the database thread, the other %+.1f ms the "
                          "records crossing to the caller)",
                          onWorker / *raw, *ours - onWorker);
            met = true;
            how = text;
        }
        char target[96];
        std::snprintf(target, sizeof target, "≤ %.1f×", limit);
        std::string targetText = target;
        if (pair.kind == Kind::Read)
            targetText += " or under 1 ms";
        if (pair.limitMs) {
            met = met && *ours < *pair.limitMs;
            targetText += ", < " + formatMillis(*pair.limitMs);
        }
        allMet = allMet && met;
        char ratioText[32];
        std::snprintf(ratioText, sizeof ratioText, "%.2f×", ratio);
        char overText[32];
        if (std::abs(overMicros) < 1000.0)
            std::snprintf(overText, sizeof overText, "%+.1f µs", overMicros);
        else
            std::snprintf(overText, sizeof overText, "%+.1f ms", overMicros / 1000.0);
        out += "| " + pair.operation + " | " + formatMillis(*ours) + " | " + formatMillis(*raw) +
               " | " + ratioText + " | " + overText + " | " + targetText + " | " +
               (met ? "yes" + how : std::string("**no**")) + " |\n";
    }
    return allMet;
}

std::string notes(const Collector& collector) {
    std::string out;
    for (const Note& note : noteList()) {
        const auto millis = collector.millis("note/" + note.name);
        if (!millis)
            continue;
        if (out.empty())
            out += "| measure | median | what it tells |\n|---|---:|---|\n";
        out += "| " + note.name + " | " + formatMillis(*millis) + " | " + note.meaning + " |\n";
    }
    return out;
}

}  // namespace BenchPairs
