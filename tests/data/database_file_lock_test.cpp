// One copy of the program per database file: the lock beside the file that a second copy finds
// taken (from another home too), and the lock of a copy that died, which never keeps the shop
// out.
#include "database/database_file_lock.h"
#include "database/base_database_helper.h"
#include "support/test_folders.h"
#include "utils/platform_folders.h"

#include <QFile>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>

#include <sys/wait.h>
#include <unistd.h>

namespace {

// The id of a process that has ended: one made to end at once, and waited for.
qint64 deadProcessId() {
    const pid_t child = fork();
    if (child == 0)
        _exit(0);
    waitpid(child, nullptr, 0);
    return child;
}

}  // namespace

TEST(DatabaseFileLockTest, ASecondCopyFindsItHeldUntilTheFirstEnds) {
    TestFolders folders;
    EXPECT_EQ(DatabaseFileLock::lockPath(),
              folders.documents() + QStringLiteral("/tillbase.db.lock"));
    auto first = std::make_unique<DatabaseFileLock>();
    ASSERT_EQ(first->tryLock(), DatabaseFileLock::Result::Acquired);
    EXPECT_TRUE(QFile::exists(DatabaseFileLock::lockPath()));

    DatabaseFileLock second;
    EXPECT_EQ(second.tryLock(), DatabaseFileLock::Result::HeldElsewhere);

    first.reset();
    EXPECT_FALSE(QFile::exists(DatabaseFileLock::lockPath()));
    EXPECT_EQ(second.tryLock(), DatabaseFileLock::Result::Acquired);
}

TEST(DatabaseFileLockTest, TheLockOfACopyThatDiedIsTakenOver) {
    TestFolders folders;
    // The lock file exactly as a copy leaves it when it is killed, naming a process that no
    // longer runs.
    QByteArray left;
    {
        DatabaseFileLock copy;
        ASSERT_EQ(copy.tryLock(), DatabaseFileLock::Result::Acquired);
        QFile file(DatabaseFileLock::lockPath());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        left = file.readAll();
    }
    const qsizetype endOfPid = left.indexOf('\n');
    ASSERT_GT(endOfPid, 0);
    left.replace(0, endOfPid, QByteArray::number(deadProcessId()));
    {
        QFile file(DatabaseFileLock::lockPath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(left);
    }

    DatabaseFileLock next;
    EXPECT_EQ(next.tryLock(), DatabaseFileLock::Result::Acquired);
}

TEST(DatabaseFileLockTest, TwoHomesOnOneDocumentsFolderRunOneCopy) {
    TestFolders first;
    TestFolders second;
    // Each home has its own application-support folder; their documents folder is one.
    PlatformFolders::setOverride(
        {first.documents(), first.downloads(), first.applicationSupport()});
    DatabaseFileLock firstCopy;
    ASSERT_EQ(firstCopy.tryLock(), DatabaseFileLock::Result::Acquired);

    PlatformFolders::setOverride(
        {first.documents(), second.downloads(), second.applicationSupport()});
    ASSERT_EQ(BaseDatabaseHelper::databasePath(), first.databasePath());
    DatabaseFileLock secondCopy;
    EXPECT_EQ(secondCopy.tryLock(), DatabaseFileLock::Result::HeldElsewhere);

    // A home with a documents folder of its own runs its own copy.
    PlatformFolders::setOverride(
        {second.documents(), second.downloads(), second.applicationSupport()});
    DatabaseFileLock ownFile;
    EXPECT_EQ(ownFile.tryLock(), DatabaseFileLock::Result::Acquired);
}

TEST(DatabaseFileLockTest, AFolderThatCannotBeWrittenDoesNotKeepTheProgramOut) {
    TestFolders folders;
    folders.makeDocumentsUnwritable();  // its path runs through a regular file
    DatabaseFileLock lock;
    ::testing::internal::CaptureStdout();
    EXPECT_EQ(lock.tryLock(), DatabaseFileLock::Result::Unavailable);
    EXPECT_THAT(
        ::testing::internal::GetCapturedStdout(),
        ::testing::HasSubstr("⚠️ The lock file " + DatabaseFileLock::lockPath().toStdString() +
                             " cannot be written; starting without it"));
}
