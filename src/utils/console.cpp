/*
 * Writes one line as UTF-8 plus a newline under one lock and flushes, so lines from different
 * threads never interleave.
 */
#include "utils/console.h"

#include <cstdio>
#include <mutex>

void consoleLine(const QString& line) {
    static std::mutex mutex;
    const QByteArray utf8 = line.toUtf8();
    std::lock_guard lock(mutex);
    std::fwrite(utf8.constData(), 1, static_cast<size_t>(utf8.size()), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}
