/*
 * Turns values into compact JSON tokens and collects them in one string buffer, which goes to the
 * device in large writes. Each token method checks the buffer against kFlushAt, flushes if needed,
 * then appends. The static helpers appendReal and appendQuoted build the text forms for both the
 * buffered methods and realText and quoted. A failed write empties the buffer and rethrows, and
 * the destructor's last flush swallows errors, so a caller who needs the error must call flush()
 * first.
 */
#include "services/backup_json_writer.h"

#include "utils/whole_file.h"

#include <QIODevice>

#include <charconv>
#include <cmath>
#include <stdexcept>

BackupJsonWriter::BackupJsonWriter(QIODevice& device) : _device(device) {
    // The 4096 bytes beyond kFlushAt leave room for the short tokens that put, integer and real
    // append after their check passes.
    _buffer.reserve(kFlushAt + 4096);
}

BackupJsonWriter::~BackupJsonWriter() {
    try {
        flush();
    } catch (...) {
        // The owner decides what a failed write means (a QSaveFile then refuses to commit).
    }
}

void BackupJsonWriter::flush() {
    if (_buffer.empty())
        return;
    try {
        WholeFile::write(_device, _buffer.data(), static_cast<qint64>(_buffer.size()));
    } catch (...) {
        _buffer.clear();  // a refused write is not tried again
        throw;
    }
    _buffer.clear();
}

void BackupJsonWriter::raw(std::string_view json) {
    if (_buffer.size() + json.size() > kFlushAt)
        flush();
    _buffer.append(json);
}

std::size_t BackupJsonWriter::string(std::string_view utf8) {
    if (_buffer.size() + utf8.size() > kFlushAt)
        flush();
    const std::size_t before = _buffer.size();
    appendQuoted(_buffer, utf8);
    // Minus 2 drops the two quotation marks, so escapes are counted: the text a"b gives 4 (a, \,
    // ", b).
    return _buffer.size() - before - 2;
}

void BackupJsonWriter::integer(qint64 value) {
    if (_buffer.size() > kFlushAt)
        flush();
    char digits[24];
    // 24 characters hold any qint64, which needs at most 19 digits and a sign.
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    _buffer.append(digits, end);
}

void BackupJsonWriter::real(double value) {
    if (_buffer.size() > kFlushAt)
        flush();
    appendReal(_buffer, value);
}

std::string BackupJsonWriter::realText(double value) {
    std::string out;
    appendReal(out, value);
    return out;
}

std::string BackupJsonWriter::quoted(std::string_view utf8) {
    std::string out;
    appendQuoted(out, utf8);
    return out;
}

void BackupJsonWriter::appendReal(std::string& out, double value) {
    if (!std::isfinite(value))
        throw std::runtime_error("a real number that is not finite has no JSON form");
    // Fixed notation with no precision given is the shortest that reads back exactly, in plain
    // digits: 1e+06 comes out as 1000000 and 1e-7 as 0.0000001. The longest double in that
    // form (the smallest subnormal) has 326 characters.
    char digits[400];
    const auto end =
        std::to_chars(digits, digits + sizeof digits, value, std::chars_format::fixed).ptr;
    out.append(digits, end);
    // A whole value such as 1500.0 prints as "1500" and gets ".0" here, while 0.1 already has its
    // dot.
    if (std::string_view(digits, static_cast<std::size_t>(end - digits)).find('.') ==
        std::string_view::npos)
        out.append(".0");
}

void BackupJsonWriter::appendQuoted(std::string& out, std::string_view utf8) {
    static constexpr char kHex[] = "0123456789abcdef";
    out.push_back('"');
    std::size_t plainFrom = 0;
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        const auto c = static_cast<unsigned char>(utf8[i]);
        // Bytes from 0x80 up, the parts of multi-byte UTF-8 characters, pass unchanged; the plain
        // stretch since plainFrom is copied in one append only when an escape is met or the text
        // ends.
        if (c >= 0x20 && c != '"' && c != '\\')
            continue;
        out.append(utf8.substr(plainFrom, i - plainFrom));
        plainFrom = i + 1;
        out.push_back('\\');
        switch (c) {
            case '"':
            case '\\':
                out.push_back(static_cast<char>(c));
                break;
            case '\b':
                out.push_back('b');
                break;
            case '\f':
                out.push_back('f');
                break;
            case '\n':
                out.push_back('n');
                break;
            case '\r':
                out.push_back('r');
                break;
            case '\t':
                out.push_back('t');
                break;
            default:
                out.append("u00");
                out.push_back(kHex[c >> 4]);
                out.push_back(kHex[c & 0xF]);
                break;
        }
    }
    out.append(utf8.substr(plainFrom));
    out.push_back('"');
}
