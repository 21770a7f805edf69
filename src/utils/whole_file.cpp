/*
 * Writes a file whole or not at all. Each failing step throws an AppException that names the path
 * and the system's reason. A save runs in order: open (unbuffered), write (looping until every
 * byte is taken), then commit (flush, fsync of the handle, QSaveFile's rename). replace renames a
 * finished file over another and then syncs their folder.
 */
#include "utils/whole_file.h"

#include "utils/app_exception.h"

#include <QFile>
#include <QFileDevice>
#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>
#include <cstdio>
#include <system_error>

#include <fcntl.h>
#include <unistd.h>

namespace {

// Reads errno, so it must be called right after the failing call, before anything else can change
// errno.
QString systemReason() {
    return QString::fromStdString(std::generic_category().message(errno));
}

// fsync of what is open at path (a file, or a folder read-only); the system's reason on failure.
void syncPath(const QString& path, int flags) {
    const int handle = ::open(QFile::encodeName(path).constData(), flags | O_CLOEXEC);
    if (handle < 0)
        throw AppException(QStringLiteral("Cannot write %1: %2").arg(path, systemReason()));
    const bool synced = ::fsync(handle) == 0;
    // The reason is read before close, which may set errno itself.
    const QString reason = synced ? QString() : systemReason();
    ::close(handle);
    if (!synced)
        throw AppException(QStringLiteral("Cannot write %1: %2").arg(path, reason));
}

[[noreturn]] void fail(const QIODevice& device, const QString& reason) {
    // A device that is not a file, such as a buffer, is named "the file" in the message.
    const auto* file = qobject_cast<const QFileDevice*>(&device);
    const QString name = file ? file->fileName() : QStringLiteral("the file");
    throw AppException(QStringLiteral("Cannot write %1: %2").arg(name, reason));
}

}  // namespace

void WholeFile::open(QSaveFile& file) {
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        fail(file, file.errorString());
}

void WholeFile::write(QIODevice& device, const char* data, qint64 size) {
    while (size > 0) {
        const qint64 written = device.write(data, size);
        // A write of zero bytes counts as a failure too: otherwise the loop would spin forever on
        // a device that takes nothing.
        if (written <= 0)
            fail(device, device.errorString());
        data += written;
        size -= written;
    }
}

void WholeFile::commit(QSaveFile& file) {
    // commit() syncs too, but does not say when that fails.
    if (!file.flush())
        fail(file, file.errorString());
    // This fsync runs on the temporary file's handle before the rename, so the final name never
    // points at bytes still only in memory.
    if (::fsync(file.handle()) != 0)
        fail(file, systemReason());
    if (!file.commit())
        fail(file, file.errorString());
}

void WholeFile::sync(const QString& path) {
    // Without O_CREAT the file must already exist; a missing file fails with the system's reason.
    syncPath(path, O_RDWR);
}

void WholeFile::replace(const QString& from, const QString& to) {
    // rename() replaces the name in one step where the system allows it.
    if (std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) != 0)
        throw AppException(QStringLiteral("Cannot write %1: %2").arg(to, systemReason()));
    // The folder of to holds the new directory entry, so syncing it makes the rename last; from
    // must share that folder.
    syncPath(QFileInfo(to).absolutePath(), O_RDONLY);
}
