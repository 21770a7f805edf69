// The backup of the whole shop: the export beside the sqlite3 shell writing the same ten tables
// as JSON, and the restore (reading the file once, checking every key and value, replacing every
// row in one transaction) beside the sqlite3 shell running the same rows as INSERT statements in
// one transaction. Both baselines run on the calling thread: the work is the sqlite3 shell's,
// another process, and the restore's preparation makes its backup through the worker. Each of ours
// also reports its peak resident size ("peak_MB": the process's high-water mark, reset before each
// run, so the shop's dataset is in it as well).
#include "bench_bodies.h"
#include "bench_pairs.h"

#include "services/backup_content.h"
#include "services/database_export_service.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <algorithm>
#include <stdexcept>

using BenchPairs::Baseline;
using BenchPairs::Kind;

namespace {

constexpr double kRestoreLimitMs = 3000.0;

// The tables of a backup, as one text of SQL for the sqlite3 shell.
QString everyTable(const char* format) {
    QString sql;
    for (const QString& table : BackupContent::tableNames())
        sql += QString::fromLatin1(format).arg(table);
    return sql;
}

// Runs the sqlite3 shell on the shop's file with the arguments, its output going to outFile
// (or nowhere) and its input coming from inFile (or nothing).
void sqliteShell(const QStringList& arguments, const QString& inFile, const QString& outFile) {
    QProcess shell;
    if (!inFile.isEmpty())
        shell.setStandardInputFile(inFile);
    shell.setStandardOutputFile(outFile.isEmpty() ? QProcess::nullDevice() : outFile);
    shell.start(QStringLiteral("sqlite3"), QStringList{bench().databasePath} + arguments);
    if (!shell.waitForFinished(-1) || shell.exitStatus() != QProcess::NormalExit ||
        shell.exitCode() != 0)
        throw std::runtime_error("sqlite3 failed: " +
                                 QString::fromUtf8(shell.readAllStandardError()).toStdString());
}

QString scratch(const QString& name) {
    return QFileInfo(bench().databasePath).absolutePath() + QStringLiteral("/../") + name;
}

// The high-water mark of resident memory, in megabytes, and its reset to the present size.
void resetPeak() {
    QFile refs(QStringLiteral("/proc/self/clear_refs"));
    if (refs.open(QIODevice::WriteOnly))
        refs.write("5");
}
double peakMegabytes() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0.0;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
    }
    return 0.0;
}

// Runs one operation per iteration, each with the peak reset first; what comes after an
// iteration (removing its file) is untimed.
template <typename Run, typename After>
BenchPairs::Body measured(Run run, After after) {
    return [run, after](benchmark::State& state) {
        double peak = 0.0;
        for (auto _ : state) {
            state.PauseTiming();
            resetPeak();
            state.ResumeTiming();
            run();
            state.PauseTiming();
            peak = std::max(peak, peakMegabytes());
            after();
            state.ResumeTiming();
        }
        state.counters["peak_MB"] = peak;
    };
}

}  // namespace

void registerBackupCases() {
    auto& service = DatabaseExportService::instance();

    BenchPairs::add(
        {"backup export (full shop)", Kind::Read, std::nullopt, Baseline::OnCaller},
        measured([&service] { QFile::remove(BenchBodies::settle(service.exportToDownloads())); },
                 [] {}),
        [](benchmark::State& state) {
            const QString out = scratch(QStringLiteral("sqlite3.json"));
            const QStringList arguments{QStringLiteral("-json"),
                                        everyTable("SELECT * FROM \"%1\";")};
            for (auto _ : state)
                sqliteShell(arguments, QString(), out);
            QFile::remove(out);
        });

    // One backup of the shop, made once and restored again and again (each restore writes the
    // same rows back, so every iteration meets the same shop).
    static QString backup;
    static QString inserts;
    auto prepare = [&service] {
        if (!backup.isEmpty())
            return;
        backup = BenchBodies::settle(service.exportToDownloads());
        inserts = scratch(QStringLiteral("inserts.sql"));
        QFile script(inserts);
        script.open(QIODevice::WriteOnly);
        script.write("BEGIN IMMEDIATE;\n");
        for (const QString& table : BackupContent::tableNames())
            script.write(QStringLiteral("DELETE FROM \"%1\";\n").arg(table).toUtf8());
        script.close();
        for (const QString& table : BackupContent::tableNames()) {
            const QString part = inserts + QStringLiteral(".part");
            sqliteShell({QStringLiteral("-cmd"), QStringLiteral(".mode insert \"%1\"").arg(table),
                         QStringLiteral("SELECT * FROM \"%1\"").arg(table)},
                        QString(), part);
            QFile from(part);
            from.open(QIODevice::ReadOnly);
            script.open(QIODevice::Append);
            script.write(from.readAll());
            script.close();
            from.remove();
        }
        script.open(QIODevice::Append);
        script.write("COMMIT;\n");
    };
    BenchPairs::add(
        {"backup restore (full shop)", Kind::Write, kRestoreLimitMs, Baseline::OnCaller},
        [prepare,
         measure = measured([&service] { BenchBodies::settle(service.importFromFile(backup)); },
                            [] {
                                // The restore put a new file in the shop's place: the
                                // baseline's connection still reads the old one.
                                bench().raw = std::make_unique<RawDatabase>(bench().databasePath);
                            })](benchmark::State& state) mutable {
            prepare();
            measure(state);
        },
        [prepare](benchmark::State& state) {
            prepare();
            for (auto _ : state)
                sqliteShell({}, inserts, QString());
        });
}
