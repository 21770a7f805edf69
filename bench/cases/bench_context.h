#pragma once

#include "dataset/dataset.h"
#include "raw_database.h"

#include <QString>

#include <memory>
#include <thread>

// What every case shares: the generated shop, already opened once by the program (so its
// schema step has run), and the baseline's own connection to the same file.
struct BenchContext {
    QString databasePath;
    DatasetSize size;
    DatasetSummary summary;
    std::unique_ptr<RawDatabase> raw;
    // The database worker's thread: a case running there must never wait for another task,
    // which would be queued behind itself.
    std::thread::id workerThread;
};

BenchContext& bench();

// Registers the cases; each file of cases has one.
void registerReadCases();
void registerWriteCases();
void registerReportCases();
void registerCatalogueCases();
void registerBackupCases();
