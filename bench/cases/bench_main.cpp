// The benchmark runner: generates the shop, opens it through the program, runs every pair of
// cases and prints (and, when asked, writes) the table of medians.
//
//   zento_bench [--dataset=full|quick] [--seed=N] [--results=FILE] [--benchmark_...]
#include "bench_context.h"
#include "bench_pairs.h"

#include "database/base_database_helper.h"
#include "services/platform/platform_folders.h"
#include "support/await.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QThread>

#include <sqlite3.h>

#include <cstdio>
#include <cstring>
#include <iostream>
#include <string>
#include <vector>

BenchContext& bench() {
    static BenchContext context;
    return context;
}

namespace {

struct Options {
    bool quick = false;
    quint64 seed = 1;
    QString results;
};

// Takes our own flags out of argv, leaving Google Benchmark's.
Options takeOptions(int& argc, char** argv) {
    Options options;
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--dataset=quick") {
            options.quick = true;
        } else if (arg == "--dataset=full") {
            options.quick = false;
        } else if (arg.rfind("--seed=", 0) == 0) {
            options.seed = std::stoull(arg.substr(7));
        } else if (arg.rfind("--results=", 0) == 0) {
            options.results = QString::fromStdString(arg.substr(10));
        } else {
            argv[kept++] = argv[i];
        }
    }
    argc = kept;
    return options;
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

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const Options options = takeOptions(argc, argv);

    QTemporaryDir root(QDir::tempPath() + QStringLiteral("/zento-bench-XXXXXX"));
    if (!root.isValid()) {
        std::cerr << "Cannot make a temporary folder\n";
        return 1;
    }
    const QString documents = root.filePath(QStringLiteral("Documents"));
    QDir().mkpath(documents);
    PlatformFolders::setOverride({documents, root.filePath(QStringLiteral("Downloads")),
                                  root.filePath(QStringLiteral("ApplicationSupport"))});

    BenchContext& context = bench();
    context.databasePath = BaseDatabaseHelper::databasePath();
    context.size = options.quick ? DatasetSize::quick() : DatasetSize::full();
    context.summary = Dataset::generate(context.databasePath, context.size, options.seed);
    const std::string dataset = datasetLine(context.summary);
    std::cout << "Dataset (" << (options.quick ? "quick" : "full") << "): " << dataset << "\n";

    // The program's first open runs its schema step (and so creates its indexes) untimed.
    await(BaseDatabaseHelper::instance().database());
    context.raw = std::make_unique<RawDatabase>(context.databasePath);

    registerReadCases();
    registerWriteCases();

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    BenchPairs::Collector collector;
    benchmark::RunSpecifiedBenchmarks(&collector);
    benchmark::Shutdown();

    std::string table;
    const bool met = BenchPairs::table(collector, table);
    const std::string notes = BenchPairs::notes(collector);
    std::cout << "\n"
              << table << "\n"
              << notes << "\n"
              << (met ? "Every target met." : "Some targets missed.") << "\n";

    if (!options.results.isEmpty()) {
        QFile out(options.results);
        if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            std::cerr << "Cannot write " << options.results.toStdString() << "\n";
            return 1;
        }
        std::string text = "# Benchmark results\n\n";
        text += "Measured on " + QDate::currentDate().toString(Qt::ISODate).toStdString() +
                ", release build, " + std::to_string(QThread::idealThreadCount()) + " cores (" +
                cpuModel().toStdString() + "), SQLite " + std::string(sqlite3_libversion()) +
                ".\n\n";
        text += "Dataset: " + dataset + ".\n\n";
        text +=
            "Medians; ours goes through the repositories (queue, worker thread, records), "
            "the baseline runs the same SQL straight through sqlite3_prepare_v2/sqlite3_step "
            "reading every column. Targets: reads within 1.5× and writes within 1.3× of "
            "their baseline.\n\n";
        text += table;
        if (!notes.empty())
            text += "\n" + notes;
        out.write(text.data(), static_cast<qint64>(text.size()));
    }

    context.raw.reset();
    BaseDatabaseHelper::instance().closeConnection();
    PlatformFolders::clearOverride();
    return 0;
}
