#pragma once

#include <gtest/gtest.h>

#include <csignal>

#include <sys/resource.h>

// Holds this process's file-size limit at `bytes` while it lives, so a write that would take a
// file past it fails with EFBIG ("File too large") the way a full disk fails one, without root.
// SIGXFSZ is ignored meanwhile: the write fails instead of the process ending. The limit holds
// for every file the process writes, so a test keeps its other writes (the database above all)
// out of the span it covers.
class FileSizeLimit {
  public:
    explicit FileSizeLimit(rlim_t bytes) {
        _oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        EXPECT_EQ(getrlimit(RLIMIT_FSIZE, &_old), 0);
        rlimit limited = _old;
        limited.rlim_cur = bytes;
        EXPECT_EQ(setrlimit(RLIMIT_FSIZE, &limited), 0);
    }
    ~FileSizeLimit() {
        EXPECT_EQ(setrlimit(RLIMIT_FSIZE, &_old), 0);
        std::signal(SIGXFSZ, _oldHandler);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

  private:
    rlimit _old{};
    void (*_oldHandler)(int) = nullptr;
};
