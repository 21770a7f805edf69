#pragma once

#include <QtGlobal>

#include <string>
#include <string_view>

class QIODevice;

// Writes the backup file's JSON text, token by token, in the compact form (no blank between
// tokens), through a buffer into a device. Our own because the format is exact where Qt's JSON
// classes are not: QJsonObject sorts keys, writes 2.0 as 2 and 1000000.0 as 1e+06.
//
// - integers in plain digits;
// - reals in the shortest digits that read back to the same double, in plain notation (never
//   an exponent), with ".0" when they have no fraction: 1500.0, 0.1, 1000000.0;
// - texts (UTF-8) with only the quotation mark, the backslash and the control codes below
//   U+0020 escaped; every other character, Burmese and emoji included, stands as it is.
//
// The caller writes the structure ('{', ',', ':' ...) with punctuation(). Throws AppException
// (see WholeFile::write) when the device refuses a write, and std::runtime_error for a real
// that is not finite.
class BackupJsonWriter {
  public:
    explicit BackupJsonWriter(QIODevice& device);
    ~BackupJsonWriter();  // flushes what is left, ignoring errors (call flush() to see them)
    BackupJsonWriter(const BackupJsonWriter&) = delete;
    BackupJsonWriter& operator=(const BackupJsonWriter&) = delete;

    void punctuation(char c) { put(c); }
    // "text": with the text escaped.
    void key(std::string_view utf8) {
        string(utf8);
        put(':');
    }
    // Answers the bytes written between the quotation marks (the text with its escapes).
    std::size_t string(std::string_view utf8);
    void integer(qint64 value);
    void real(double value);
    void null() { raw("null"); }
    // Text already in JSON form (a key prepared once, say).
    void raw(std::string_view json);

    void flush();

    // The JSON forms on their own, for texts built elsewhere.
    static std::string realText(double value);
    static std::string quoted(std::string_view utf8);

  private:
    void put(char c) {
        if (_buffer.size() >= kFlushAt)
            flush();
        _buffer.push_back(c);
    }
    static void appendReal(std::string& out, double value);
    static void appendQuoted(std::string& out, std::string_view utf8);

    static constexpr std::size_t kFlushAt = 1 << 20;
    QIODevice& _device;
    std::string _buffer;
};
