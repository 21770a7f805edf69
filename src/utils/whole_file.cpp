#include "utils/whole_file.h"

#include "utils/app_exception.h"

#include <QFileDevice>
#include <QSaveFile>

#include <cerrno>
#include <system_error>

#include <unistd.h>

namespace {

[[noreturn]] void fail(const QIODevice& device, const QString& reason) {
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
    if (::fsync(file.handle()) != 0)
        fail(file, QString::fromStdString(std::generic_category().message(errno)));
    if (!file.commit())
        fail(file, file.errorString());
}
