#pragma once

#include <QLockFile>
#include <QString>

// One copy of the program per database file: a lock file beside the program's other files in
// the application-support folder ("tillbase.db.lock"), held for as long as the program runs.
// A second copy on the same file would have every save of one wait on the other's reads and
// writes. A lock left by a process that has died (a crash, a power cut) is taken over: QLockFile
// sees that the process named in it no longer runs.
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
    // The lock file: application-support folder + "tillbase.db.lock".
    static QString lockPath();

  private:
    QLockFile _lock;
};
