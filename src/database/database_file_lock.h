#pragma once

#include <QLockFile>
#include <QString>

// One copy of the program per database file: a lock file beside the database file in the
// documents folder ("tillbase.db.lock" next to "tillbase.db"), held for as long as the program
// runs, so that two users (or two homes) whose documents folder is one folder still run one
// copy on it. A second copy on the same file would have every save of one wait on the other's
// reads and writes. A lock left by a process that has died (a crash, a power cut) is taken over:
// QLockFile sees that the process named in it no longer runs.
class DatabaseFileLock {
  public:
    enum class Result {
        Acquired,       // this copy holds it
        HeldElsewhere,  // a running copy holds it
        Unavailable,    // the lock file cannot be written: nothing proves another copy runs
    };

    DatabaseFileLock();
    DatabaseFileLock(const DatabaseFileLock&) = delete;
    DatabaseFileLock& operator=(const DatabaseFileLock&) = delete;

    // Takes the lock without waiting; released when this object goes.
    Result tryLock();
    // The lock file: the database file's path + ".lock".
    static QString lockPath();

  private:
    QLockFile _lock;
};
