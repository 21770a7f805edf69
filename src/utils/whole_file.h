#pragma once

#include <QByteArray>
#include <QString>

class QIODevice;
class QSaveFile;

// Writing a file so that it is done only when every byte of it reached the disk; otherwise no
// file is left at its name. Each step that fails throws AppException("Cannot write <path>: " +
// the system's reason, such as "No space left on device" or "File too large").
//
// A QSaveFile alone is not enough: its buffered writes meet a full disk only inside commit(),
// which then still renames the empty file into place and answers success, and a short write
// sets no reason at all ("Unknown error").
namespace WholeFile {

// Opens file (written beside its final name) without Qt's buffer, so the system's answer to
// every write is seen where it is given.
void open(QSaveFile& file);

// Writes every byte of data, going on after a short write until the device takes all of it or
// refuses the rest with its reason.
void write(QIODevice& device, const char* data, qint64 size);
inline void write(QIODevice& device, const QByteArray& data) {
    write(device, data.constData(), data.size());
}

// Forces the file's bytes to the disk (fsync), then puts it at its final name.
void commit(QSaveFile& file);

// Forces the bytes of the file at path, written and closed by someone else (SQLite), to the disk.
void sync(const QString& path);

// Renames the file at from over the one at to, in one step (the name holds the old file or the
// new one, never neither), then syncs their folder so the rename itself is on the disk. Both in
// one folder.
void replace(const QString& from, const QString& to);

}  // namespace WholeFile
