// The backup of a shop as the backup screen meets it, each step timed and with its peak
// resident size (the high-water mark reset before it, so the shop's connection is in it too):
// the export, the file chosen → question (the check that reads the file through once) and
// OK → restored (the restore, which reads the file again as it inserts), and the size left once
// the restore is done.
//
//   zento_bench_backup [--dataset=full|quick] [--scale=N] [--results=FILE]
//
// --scale multiplies the shop (DatasetSize::scaled); the ten-times shop is --scale=10. FILE gets
// a line appended. No test runs it: the ten-times shop takes minutes to write.
#include "database/base_database_helper.h"
#include "dataset/dataset.h"
#include "services/backup_content.h"
#include "services/database_export_service.h"
#include "utils/platform_folders.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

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

struct Step {
    double seconds = 0;
    double peakMegabytes = 0;
};

template <typename Run>
Step measured(Run run) {
    resetPeak();
    QElapsedTimer timer;
    timer.start();
    run();
    return {static_cast<double>(timer.nsecsElapsed()) / 1e9, residentMegabytes("VmHWM:")};
}

}  // namespace

int main(int argc, char* argv[]) {
    bool quick = false;
    double scale = 1;
    QString results;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--dataset=quick")
            quick = true;
        else if (arg.rfind("--scale=", 0) == 0)
            scale = std::stod(arg.substr(8));
        else if (arg.rfind("--results=", 0) == 0)
            results = QString::fromStdString(arg.substr(10));
    }
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("zento-pos"));
    QTemporaryDir root(QDir::tempPath() + QStringLiteral("/zento-backup-XXXXXX"));
    const QString documents = root.filePath(QStringLiteral("Documents"));
    QDir().mkpath(documents);
    PlatformFolders::setOverride({documents, root.filePath(QStringLiteral("Downloads")),
                                  root.filePath(QStringLiteral("ApplicationSupport"))});
    const DatasetSize size = (quick ? DatasetSize::quick() : DatasetSize::full()).scaled(scale);
    Dataset::generate(BaseDatabaseHelper::databasePath(), size, 1);

    auto& service = DatabaseExportService::instance();
    QString path;
    std::shared_ptr<const BackupContent> content;
    try {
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
                      "Backup (%s shop x %g, %d sales, a file of %.0f MB): export %.1f s (peak "
                      "%.0f MB); file chosen -> question %.1f s (peak %.0f MB); OK -> restored "
                      "%.1f s (peak %.0f MB); %.0f MB resident after it.\n",
                      quick ? "quick" : "full", scale, size.sales, fileMegabytes, exported.seconds,
                      exported.peakMegabytes, checked.seconds, checked.peakMegabytes,
                      restored.seconds, restored.peakMegabytes, after);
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
