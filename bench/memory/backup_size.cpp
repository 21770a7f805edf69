// The backup of a shop as the backup screen meets it, each step timed (wall and processor time)
// and with its peak resident size beside the size it started from (freed memory given back to
// the system first, the high-water mark reset, so the shop's connection is in both):
// the shop's opening, the export, the file chosen → question (the check that reads the file
// through once) and OK → restored (the restore, which reads the file again as it inserts), and
// the size left once the restore is done.
//
//   zento_bench_backup [--dataset=full|quick] [--scale=N] [--shop=SHOP] [--results=FILE]
//
// --scale multiplies the shop (DatasetSize::scaled); the ten-times shop is --scale=10. With
// --shop the shop is generated into SHOP once (when it does not exist yet) and copied for each
// run, as zento_bench_ui does. FILE gets a line appended. No test runs it: the ten-times shop
// takes minutes to write.
#include "database/base_database_helper.h"
#include "dataset/dataset.h"
#include "services/backup_content.h"
#include "services/database_export_service.h"
#include "utils/memory_release.h"
#include "utils/platform_folders.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <sys/resource.h>

#include <cstdio>
#include <string>

namespace {

double residentMegabytes(const char* field) {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(field))
            return line.mid(line.indexOf(':') + 1).trimmed().split(' ').first().toDouble() / 1024.0;
    }
    return -1;
}

void resetPeak() {
    QFile refs(QStringLiteral("/proc/self/clear_refs"));
    if (refs.open(QIODevice::WriteOnly))
        refs.write("5");
}

// The processor time of the whole process so far (every thread), in seconds.
double processorSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    auto seconds = [](const timeval& t) {
        return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6;
    };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

struct Step {
    double seconds = 0;
    double processor = 0;
    double startMegabytes = 0;
    double peakMegabytes = 0;

    std::string text() const {
        char out[128];
        std::snprintf(out, sizeof out, "%.1f s (%.1f s of processor), peak %.0f MB from %.0f MB",
                      seconds, processor, peakMegabytes, startMegabytes);
        return out;
    }
};

template <typename Run>
Step measured(Run run) {
    MemoryRelease::releaseFreed();
    resetPeak();
    Step step;
    step.startMegabytes = residentMegabytes("VmRSS:");
    const double processor = processorSeconds();
    QElapsedTimer timer;
    timer.start();
    run();
    step.seconds = static_cast<double>(timer.nsecsElapsed()) / 1e9;
    step.processor = processorSeconds() - processor;
    step.peakMegabytes = residentMegabytes("VmHWM:");
    return step;
}

// The load average as the run ends: others' work on a shared machine moves every figure.
QByteArray loadAverage() {
    QFile loadavg(QStringLiteral("/proc/loadavg"));
    if (!loadavg.open(QIODevice::ReadOnly))
        return "unknown";
    return loadavg.readAll().split(' ').mid(0, 3).join(' ');
}

}  // namespace

int main(int argc, char* argv[]) {
    bool quick = false;
    double scale = 1;
    QString results;
    QString shopFile;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--dataset=quick")
            quick = true;
        else if (arg.rfind("--scale=", 0) == 0)
            scale = std::stod(arg.substr(8));
        else if (arg.rfind("--results=", 0) == 0)
            results = QString::fromStdString(arg.substr(10));
        else if (arg.rfind("--shop=", 0) == 0)
            shopFile = QString::fromStdString(arg.substr(7));
    }
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("zento-pos"));
    QTemporaryDir root(QDir::tempPath() + QStringLiteral("/zento-backup-XXXXXX"));
    const QString documents = root.filePath(QStringLiteral("Documents"));
    QDir().mkpath(documents);
    PlatformFolders::setOverride({documents, root.filePath(QStringLiteral("Downloads")),
                                  root.filePath(QStringLiteral("ApplicationSupport"))});
    const DatasetSize size = (quick ? DatasetSize::quick() : DatasetSize::full()).scaled(scale);
    if (shopFile.isEmpty()) {
        Dataset::generate(BaseDatabaseHelper::databasePath(), size, 1);
    } else {
        if (!QFile::exists(shopFile))
            Dataset::generate(shopFile, size, 1);
        if (!QFile::copy(shopFile, BaseDatabaseHelper::databasePath())) {
            std::fprintf(stderr, "The shop file could not be copied\n");
            return 1;
        }
    }

    auto& service = DatabaseExportService::instance();
    QString path;
    std::shared_ptr<const BackupContent> content;
    try {
        // The shop opened first: a file without the opening's newer indexes has them built then
        // (seconds on the ten-times shop), which is no part of the export.
        const Step opened = measured(
            [] { BaseDatabaseHelper::instance().run([](SqliteConnection&) {}).waitForFinished(); });
        const Step exported = measured([&] { path = service.exportToDownloads().result(); });
        const double fileMegabytes = static_cast<double>(QFileInfo(path).size()) / 1e6;
        const Step checked = measured([&] { content = service.readBackupFile(path).result(); });
        if (!content->restoreProblem().isEmpty()) {
            std::fprintf(stderr, "The backup is refused: %s\n",
                         content->restoreProblem().toUtf8().constData());
            return 1;
        }
        const Step restored = measured([&] { service.importAllData(content).waitForFinished(); });
        content.reset();
        const double after = residentMegabytes("VmRSS:");

        char line[1024];
        std::snprintf(line, sizeof line,
                      "Backup (%s shop x %g, %d sales, a file of %.0f MB; load %s): opening %s; "
                      "export %s; "
                      "file chosen -> question %s; OK -> restored %s; %.0f MB resident after "
                      "it.\n",
                      quick ? "quick" : "full", scale, size.sales, fileMegabytes,
                      loadAverage().constData(), opened.text().c_str(), exported.text().c_str(),
                      checked.text().c_str(), restored.text().c_str(), after);
        std::fputs(line, stdout);
        if (!results.isEmpty()) {
            QFile out(results);
            if (out.open(QIODevice::Append))
                out.write(QByteArray("\n") + line);
        }
    } catch (const std::exception& error) {
        std::fprintf(stderr, "The backup failed: %s\n", error.what());
        return 1;
    }
    QFile::remove(path);
    BaseDatabaseHelper::instance().closeConnection();
    PlatformFolders::clearOverride();
    return 0;
}
