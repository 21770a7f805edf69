// The benchmark runner: generates the shop, opens it through the program, runs every pair of
// cases and prints (and, when asked, writes) the table of medians.
//
//   zento_bench [--dataset=full|quick] [--scale=N] [--seed=N] [--results=FILE] [--benchmark_...]
//   (--scale multiplies the shop: 10 for the ten-times one)
#include "bench_context.h"
#include "bench_pairs.h"

#include "database/base_database_helper.h"
#include "support/await.h"
#include "utils/platform_folders.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QThread>

#include <sqlite3.h>

#include <pthread.h>
#include <sched.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <string>
#include <thread>
#include <vector>

// Function-local static, so every case shares the one context made on first call; main fills its
// fields before any case is registered.
BenchContext& bench() {
    static BenchContext context;
    return context;
}

namespace {

// Defaults when no flag is given: the full dataset, unscaled, seed 1, and no results file.
struct Options {
    bool quick = false;
    double scale = 1;
    quint64 seed = 1;
    QString results;
};

// Takes our own flags out of argv, leaving Google Benchmark's.
Options takeOptions(int& argc, char** argv) {
    Options options;
    // Next free slot for an argument that is not ours; compacting argv in place keeps argv[0] and
    // leaves Google Benchmark's flags in their order for benchmark::Initialize.
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--dataset=quick") {
            options.quick = true;
        } else if (arg == "--dataset=full") {
            options.quick = false;
        } else if (arg.rfind("--scale=", 0) == 0) {
            // rfind(prefix, 0) == 0 is a starts-with test. The scale is clamped to at least 0.01,
            // so --scale=0 or a negative value gives 0.01; text that is not a number makes
            // std::stod throw and ends the run.
            options.scale = std::max(0.01, std::stod(arg.substr(8)));
        } else if (arg.rfind("--seed=", 0) == 0) {
            // substr(7) skips the seven characters of "--seed="; std::stoull throws on text that
            // is not a number.
            options.seed = std::stoull(arg.substr(7));
        } else if (arg.rfind("--results=", 0) == 0) {
            options.results = QString::fromStdString(arg.substr(10));
        } else {
            argv[kept++] = argv[i];
        }
    }
    // Only the kept arguments are counted from here on; the later slots of argv still hold old
    // pointers but lie beyond argc.
    argc = kept;
    return options;
}

// The load average when the run began: others' builds on a shared machine move every figure.
QString loadAverage() {
    QFile loadavg(QStringLiteral("/proc/loadavg"));
    if (!loadavg.open(QIODevice::ReadOnly))
        return QStringLiteral("unknown");
    // /proc/loadavg starts with the 1, 5 and 15 minute averages separated by spaces; sections 0 to
    // 2 keep just those three.
    return QString::fromUtf8(loadavg.readAll()).section(QLatin1Char(' '), 0, 2);
}

QString cpuModel() {
    QFile cpuinfo(QStringLiteral("/proc/cpuinfo"));
    if (!cpuinfo.open(QIODevice::ReadOnly))
        return QSysInfo::currentCpuArchitecture();
    for (const QByteArray& line : cpuinfo.readAll().split('\n')) {
        if (line.startsWith("model name"))
            return QString::fromUtf8(line.mid(line.indexOf(':') + 1).trimmed());
    }
    return QSysInfo::currentCpuArchitecture();
}

std::string datasetLine(const DatasetSummary& summary) {
    const DatasetSize& n = summary.written;
    // snprintf cuts the text to fit the 512-byte buffer if the counts ever made it longer, rather
    // than writing past it.
    char text[512];
    std::snprintf(text, sizeof text,
                  "%d products in %d categories and %d units, %d customers, %d sales with %d "
                  "lines, %d debt lines (%d credit sales, %d opening debts, %d payments), %d "
                  "expenses, %d stock adjustments; written in %.2f s",
                  n.products, n.categories, n.units, n.customers, n.sales, n.saleItems, n.debtLines,
                  summary.creditSales, summary.openingDebts, summary.payments, n.expenses,
                  n.stockAdjustments, summary.seconds);
    return text;
}

// Keeps the caller and the database worker each on a processor of its own for the whole run:
// the first two this process may use. Left to the scheduler, the two threads swapped processors
// between cases, and on a shared machine two processors can differ in speed by half, which moved
// single figures by that much. Answers what was done, for the console.
std::string pinThreads() {
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    if (sched_getaffinity(0, sizeof allowed, &allowed) != 0)
        return "threads left to the scheduler";
    std::vector<int> cpus;
    // Takes the first two allowed processors in number order: an allowed set of {3, 5, 7} puts the
    // caller on 3 and the worker on 5.
    for (int cpu = 0; cpu < CPU_SETSIZE && cpus.size() < 2; ++cpu) {
        if (CPU_ISSET(cpu, &allowed))
            cpus.push_back(cpu);
    }
    if (cpus.size() < 2)
        return "one processor: threads left to the scheduler";
    auto pin = [](int cpu) {
        cpu_set_t one;
        CPU_ZERO(&one);
        CPU_SET(cpu, &one);
        return pthread_setaffinity_np(pthread_self(), sizeof one, &one) == 0;
    };
    const bool caller = pin(cpus[0]);
    // The same lambda runs as a task on the database worker, so pthread_self there names the
    // worker thread; await blocks until that task has answered.
    const bool worker =
        await(BaseDatabaseHelper::instance().run([&](SqliteConnection&) { return pin(cpus[1]); }));
    // Either failure gives this message, though a thread whose own pinning succeeded stays pinned.
    if (!caller || !worker)
        return "threads left to the scheduler";
    return "caller on processor " + std::to_string(cpus[0]) + ", database worker on processor " +
           std::to_string(cpus[1]);
}

}  // namespace

int main(int argc, char** argv) {
    // Built from the untouched arguments; our flags are taken out only afterwards.
    QCoreApplication app(argc, argv);
    const Options options = takeOptions(argc, argv);

    // The XXXXXX becomes a unique suffix; the folder and all in it are removed when root is
    // destroyed at the end of main.
    QTemporaryDir root(QDir::tempPath() + QStringLiteral("/zento-bench-XXXXXX"));
    if (!root.isValid()) {
        std::cerr << "Cannot make a temporary folder\n";
        return 1;
    }
    const QString documents = root.filePath(QStringLiteral("Documents"));
    QDir().mkpath(documents);
    // Set before databasePath() is asked and before any export, so the program's folders are the
    // temporary ones.
    PlatformFolders::setOverride({documents, root.filePath(QStringLiteral("Downloads")),
                                  root.filePath(QStringLiteral("ApplicationSupport"))});

    BenchContext& context = bench();
    context.databasePath = BaseDatabaseHelper::databasePath();
    context.size = (options.quick ? DatasetSize::quick() : DatasetSize::full());
    // Applied only for a scale other than 1, so the default keeps the preset's own counts.
    if (options.scale != 1)
        context.size = context.size.scaled(options.scale);
    context.summary = Dataset::generate(context.databasePath, context.size, options.seed);
    const std::string dataset = datasetLine(context.summary);
    std::cout << "Dataset (" << (options.quick ? "quick" : "full") << "): " << dataset << "\n";

    // The program's first open runs its schema step (and so creates its indexes) untimed.
    await(BaseDatabaseHelper::instance().database());
    // The worker's id, taken from a task run on it, lets settle refuse to wait from that thread.
    context.workerThread = await(BaseDatabaseHelper::instance().run(
        [](SqliteConnection&) { return std::this_thread::get_id(); }));
    // Opened after the program's first open, so the baseline reads the schema and indexes that
    // step made.
    context.raw = std::make_unique<RawDatabase>(context.databasePath);
    const int cores = QThread::idealThreadCount();  // before pinning narrows it to one
    const std::string threads = pinThreads();
    std::cout << "Threads: " << threads << "\n";

    const QString load = loadAverage();
    // The order of registration here is the order of the pairs in the table.
    registerReadCases();
    registerWriteCases();
    registerReportCases();
    registerCatalogueCases();
    registerBackupCases();

    benchmark::Initialize(&argc, argv);
    // An argument that is neither ours nor Google Benchmark's ends the run with status 1 before
    // anything is measured.
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    BenchPairs::Collector collector;
    benchmark::RunSpecifiedBenchmarks(&collector);
    benchmark::Shutdown();

    std::string table;
    // Appends the Markdown table and answers false when any target is missed; only the printed
    // verdict uses it, and the exit status stays 0 either way.
    const bool met = BenchPairs::table(collector, table);
    const std::string notes = BenchPairs::notes(collector);
    std::cout << "\n"
              << table << "\n"
              << notes << "\n"
              << (met ? "Every target met." : "Some targets missed.") << "\n";

    if (!options.results.isEmpty()) {
        QFile out(options.results);
        // Truncate replaces an earlier results file instead of appending to it.
        if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            std::cerr << "Cannot write " << options.results.toStdString() << "\n";
            return 1;
        }
        std::string text = "# Benchmark results\n\n";
        text += "Measured on " + QDate::currentDate().toString(Qt::ISODate).toStdString() +
                ", release build, " + std::to_string(cores) + " cores (" +
                cpuModel().toStdString() + "), SQLite " + std::string(sqlite3_libversion()) +
                "; load average " + load.toStdString() + " when the run began.\n\n";
        text += "Dataset: " + dataset + ".\n\n";
        text +=
            "Medians of interleaved repetitions. Ours goes through the repositories (queue, "
            "worker thread, records; the caller watches the future, see the hand-off notes "
            "below); the baseline runs the same SQL on its own connection straight through "
            "sqlite3_prepare_v2/sqlite3_step, reading every column, its measuring loop one task "
            "on the database worker so both run their SQL on the same processor (" +
            threads +
            "). Writes are durable (default "
            "synchronous, a real COMMIT) and undone untimed. Targets: reads within 1.5× and "
            "writes within 1.3× of their baseline. A read under a millisecond is met as it "
            "stands, whatever its ratio: ours also hands the task to the worker and the records "
            "to the caller's processor (see the hand-off notes), microseconds nobody sees; such "
            "a row says so.\n\n";
        text += table;
        if (!notes.empty())
            text += "\n" + notes;
        out.write(text.data(), static_cast<qint64>(text.size()));
    }

    // The baseline connection closes first, then the program's, then the folder override is
    // cleared; the temporary folder goes last, when root is destroyed on return.
    context.raw.reset();
    BaseDatabaseHelper::instance().closeConnection();
    PlatformFolders::clearOverride();
    return 0;
}
