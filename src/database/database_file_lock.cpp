#include "database/database_file_lock.h"

#include "database/base_database_helper.h"
#include "utils/console.h"

#include <QDir>
#include <QFileInfo>

DatabaseFileLock::DatabaseFileLock() : _lock(lockPath()) {
    // Never stale by age: a copy may run for weeks. Only a dead process's lock is stale.
    _lock.setStaleLockTime(0);
}

QString DatabaseFileLock::lockPath() {
    return BaseDatabaseHelper::databasePath() + QStringLiteral(".lock");
}

DatabaseFileLock::Result DatabaseFileLock::tryLock() {
    QDir().mkpath(QFileInfo(lockPath()).absolutePath());
    if (_lock.tryLock(0))
        return Result::Acquired;
    if (_lock.error() == QLockFile::LockFailedError)
        return Result::HeldElsewhere;
    // Keeping the shop out of its own program on a folder that cannot be written would be
    // worse than the rare second copy.
    consoleLine(QStringLiteral("⚠️ The lock file %1 cannot be written; starting without it")
                    .arg(lockPath()));
    return Result::Unavailable;
}
