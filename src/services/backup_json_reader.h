#pragma once

#include <QtGlobal>

#include <array>
#include <charconv>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// Where a JSON text stopped being JSON: a fault of its grammar (what says which, in English), or
// a number that no double holds ("1e999"; token is the number as written). byte is the place in
// the text, counted from 1.
struct BackupJsonFault {
    enum class Kind { Syntax, NumberBeyondReals };
    Kind kind = Kind::Syntax;
    std::uint64_t byte = 0;
    std::string what;
    std::string token;
};

// Reads a JSON text (RFC 8259, strict: one value, blanks around it, a UTF-8 byte order mark
// allowed before it) as it comes in blocks, and tells the handler what it meets, in order, as
// a SAX reader does; it holds no more of the text than the token being read. Ours, for the
// backup: a backup file of a million sales is a gigabyte of text, read once before the shop
// keeper is asked and once more as it is restored, and a general reader that steps through it
// a character at a time behind an iterator read it at about a tenth of the speed of this one,
// which runs over the block's bytes and hands each text on as a view of them where it can.
//
// The handler (a template parameter, so its calls inline) has:
//   bool null(); bool boolean(bool); bool integer(qint64);
//   bool wideInteger(std::string_view digits);  // a whole number beyond 64 bits
//   bool real(double);                          // a number with a fraction or an exponent
//   bool text(std::string_view utf8); bool key(std::string_view utf8);
//   bool startObject(); bool endObject(); bool startArray(); bool endArray();
//   void fault(const BackupJsonFault&);
// A call answering false ends the reading there, with no fault. The views are valid only during
// the call. A text is checked as UTF-8 (the shortest form, no surrogate, at most U+10FFFF) and
// its escapes are resolved (a \u pair of surrogates to the one character it stands for).
//
// next() gives the following block as [first, last), or an empty range at the end of the text.
template <typename Handler>
class BackupJsonReader {
  public:
    using NextBlock = std::function<std::pair<const char*, const char*>()>;

    BackupJsonReader(NextBlock next, Handler& handler)
        : _next(std::move(next)), _handler(handler) {}

    // Reads to the end of the text, the handler's stop or the first fault.
    void read() {
        refill();
        if (!byteOrderMark())
            return;
        while (value() && afterValue()) {
        }
    }

  private:
    // What a byte is inside a text.
    enum class In : quint8 { Plain, Quote, Backslash, Control, Lead2, Lead3, Lead4, Invalid };
    static constexpr std::array<In, 256> kInText = [] {
        std::array<In, 256> table{};
        for (int c = 0; c < 0x20; ++c)
            table[c] = In::Control;
        table['"'] = In::Quote;
        table['\\'] = In::Backslash;
        for (int c = 0x80; c < 0xC2; ++c)
            table[c] = In::Invalid;  // a continuation alone, or the lead of an overlong form
        for (int c = 0xC2; c < 0xE0; ++c)
            table[c] = In::Lead2;
        for (int c = 0xE0; c < 0xF0; ++c)
            table[c] = In::Lead3;
        for (int c = 0xF0; c < 0xF5; ++c)
            table[c] = In::Lead4;
        for (int c = 0xF5; c < 0x100; ++c)
            table[c] = In::Invalid;
        return table;
    }();
    // The bytes of a number as written (the grammar is checked once it is whole).
    static constexpr std::array<bool, 256> kInNumber = [] {
        std::array<bool, 256> table{};
        for (const unsigned char c : std::string_view("0123456789+-.eE"))
            table[c] = true;
        return table;
    }();

    static unsigned char byteAt(const char* at) { return static_cast<unsigned char>(*at); }

    // The next block; false at the end of the text.
    bool refill() {
        _consumed += static_cast<std::uint64_t>(_end - _blockStart);
        const auto [first, last] = _next();
        _blockStart = _at = first;
        _end = last;
        return _at != _end;
    }
    // The byte at the reading place, or -1 at the end of the text.
    int peek() {
        if (_at == _end && !refill())
            return -1;
        return byteAt(_at);
    }
    int get() {
        const int c = peek();
        if (c >= 0)
            ++_at;
        return c;
    }
    std::uint64_t place() const {
        return _consumed + static_cast<std::uint64_t>(_at - _blockStart) + 1;
    }

    bool fail(std::string what) { return failAt(place(), std::move(what)); }
    bool failAt(std::uint64_t byte, std::string what) {
        BackupJsonFault fault;
        fault.byte = byte;
        fault.what = std::move(what);
        _handler.fault(fault);
        return false;
    }
    bool unexpected(const char* expected) {
        const int c = peek();
        if (c < 0)
            return fail(std::string("the text ends where ") + expected + " should follow");
        std::string what = "expected ";
        what += expected;
        if (c >= 0x20 && c < 0x7F) {
            what += ", not '";
            what += static_cast<char>(c);
            what += '\'';
        }
        return fail(what);
    }

    void blanks() {
        for (;;) {
            while (_at < _end) {
                const char c = *_at;
                if (c != ' ' && c != '\n' && c != '\r' && c != '\t')
                    return;
                ++_at;
            }
            if (!refill())
                return;
        }
    }

    bool byteOrderMark() {
        if (peek() != 0xEF)
            return true;
        ++_at;
        if (get() == 0xBB && get() == 0xBF)
            return true;
        return failAt(1, "the text starts with a broken byte order mark");
    }

    // One value; an object or array that holds something is opened (pushed on _open, an object's
    // first key read) and its first value read in the same loop, so that a deep nest takes no
    // stack of the machine's own.
    bool value() {
        for (;;) {
            blanks();
            switch (peek()) {
                case '{':
                    ++_at;
                    if (!_handler.startObject())
                        return false;
                    blanks();
                    if (peek() == '}') {
                        ++_at;
                        return _handler.endObject();
                    }
                    _open.push_back('{');
                    if (!memberKey())
                        return false;
                    continue;
                case '[':
                    ++_at;
                    if (!_handler.startArray())
                        return false;
                    blanks();
                    if (peek() == ']') {
                        ++_at;
                        return _handler.endArray();
                    }
                    _open.push_back('[');
                    continue;
                case '"': {
                    ++_at;
                    std::string_view text;
                    return string(text) && _handler.text(text);
                }
                case 't':
                    return literal("true") && _handler.boolean(true);
                case 'f':
                    return literal("false") && _handler.boolean(false);
                case 'n':
                    return literal("null") && _handler.null();
                default:
                    if (peek() == '-' || (peek() >= '0' && peek() <= '9'))
                        return number();
                    return unexpected("a value");
            }
        }
    }

    // A key of an object and its colon.
    bool memberKey() {
        blanks();
        if (peek() != '"')
            return unexpected("a key in quotation marks");
        ++_at;
        std::string_view name;
        if (!string(name) || !_handler.key(name))
            return false;
        blanks();
        if (peek() != ':')
            return unexpected("':' after the key");
        ++_at;
        return true;
    }

    // After a value: the closing of what it ended, then a comma (and an object's next key), or
    // the end of the text. True when a value follows; false when the reading ends (the text
    // read, a stop or a fault).
    bool afterValue() {
        for (;;) {
            blanks();
            if (_open.empty()) {
                if (peek() >= 0)
                    return unexpected("the end of the text after its value");
                return false;
            }
            const int c = peek();
            if (_open.back() == '{') {
                if (c == ',') {
                    ++_at;
                    return memberKey();
                }
                if (c != '}')
                    return unexpected("',' or '}' in an object");
                ++_at;
                _open.pop_back();
                if (!_handler.endObject())
                    return false;
            } else {
                if (c == ',') {
                    ++_at;
                    return true;
                }
                if (c != ']')
                    return unexpected("',' or ']' in an array");
                ++_at;
                _open.pop_back();
                if (!_handler.endArray())
                    return false;
            }
        }
    }

    bool literal(std::string_view word) {
        for (const char expected : word) {
            if (peek() != static_cast<unsigned char>(expected))
                return fail("an unknown word; true, false and null are the ones JSON has");
            ++_at;
        }
        return true;
    }

    // A text after its opening quotation mark, to its closing one: a view of the block when it
    // lies whole in one block and holds no escape, else of _buffer.
    bool string(std::string_view& out) {
        _buffer.clear();
        bool buffered = false;
        const char* run = _at;
        for (;;) {
            while (_at < _end && kInText[byteAt(_at)] == In::Plain)
                ++_at;
            if (_at == _end) {
                _buffer.append(run, _at);
                buffered = true;
                if (!refill())
                    return fail("the text ends inside a quoted text");
                run = _at;
                continue;
            }
            switch (kInText[byteAt(_at)]) {
                case In::Plain:
                    break;
                case In::Quote:
                    if (buffered) {
                        _buffer.append(run, _at);
                        out = _buffer;
                    } else {
                        out = std::string_view(run, static_cast<std::size_t>(_at - run));
                    }
                    ++_at;
                    return true;
                case In::Backslash:
                    _buffer.append(run, _at);
                    buffered = true;
                    ++_at;
                    if (!escape())
                        return false;
                    run = _at;
                    break;
                case In::Control:
                    return fail("a control character (below U+0020) stands unescaped in a text");
                case In::Invalid:
                    return fail("a text is no well-formed UTF-8");
                case In::Lead2:
                case In::Lead3:
                case In::Lead4: {
                    const int length = kInText[byteAt(_at)] == In::Lead2   ? 2
                                       : kInText[byteAt(_at)] == In::Lead3 ? 3
                                                                           : 4;
                    if (_end - _at >= length) {
                        if (!wellFormed(reinterpret_cast<const unsigned char*>(_at), length))
                            return fail("a text is no well-formed UTF-8");
                        _at += length;
                        break;
                    }
                    // The character goes on in the next block.
                    const std::uint64_t lead = place();
                    _buffer.append(run, _at);
                    buffered = true;
                    unsigned char bytes[4];
                    for (int i = 0; i < length; ++i) {
                        const int c = get();
                        if (c < 0)
                            return fail("the text ends inside a quoted text");
                        bytes[i] = static_cast<unsigned char>(c);
                    }
                    if (!wellFormed(bytes, length))
                        return failAt(lead, "a text is no well-formed UTF-8");
                    _buffer.append(reinterpret_cast<const char*>(bytes),
                                   static_cast<std::size_t>(length));
                    run = _at;
                    break;
                }
            }
        }
    }

    // The bytes of one character after its lead (Unicode's table of well-formed sequences).
    static bool wellFormed(const unsigned char* bytes, int length) {
        const unsigned char lead = bytes[0];
        unsigned char low = 0x80;
        unsigned char high = 0xBF;
        if (lead == 0xE0)
            low = 0xA0;  // no overlong form
        else if (lead == 0xED)
            high = 0x9F;  // no surrogate
        else if (lead == 0xF0)
            low = 0x90;
        else if (lead == 0xF4)
            high = 0x8F;  // nothing past U+10FFFF
        if (bytes[1] < low || bytes[1] > high)
            return false;
        for (int i = 2; i < length; ++i) {
            if (bytes[i] < 0x80 || bytes[i] > 0xBF)
                return false;
        }
        return true;
    }

    // After a backslash: the character it stands for, appended to _buffer.
    bool escape() {
        const int c = get();
        switch (c) {
            case '"':
            case '\\':
            case '/':
                _buffer.push_back(static_cast<char>(c));
                return true;
            case 'b':
                _buffer.push_back('\b');
                return true;
            case 'f':
                _buffer.push_back('\f');
                return true;
            case 'n':
                _buffer.push_back('\n');
                return true;
            case 'r':
                _buffer.push_back('\r');
                return true;
            case 't':
                _buffer.push_back('\t');
                return true;
            case 'u':
                break;
            default:
                return fail("an unknown escape in a text");
        }
        std::uint32_t point = 0;
        if (!hexUnit(point))
            return false;
        if (point >= 0xDC00 && point <= 0xDFFF)
            return fail("a \\u escape holds the second half of a surrogate pair alone");
        if (point >= 0xD800 && point <= 0xDBFF) {
            std::uint32_t low = 0;
            if (get() != '\\' || get() != 'u')
                return fail("a \\u escape holds the first half of a surrogate pair alone");
            if (!hexUnit(low))
                return false;
            if (low < 0xDC00 || low > 0xDFFF)
                return fail("a \\u escape holds the first half of a surrogate pair alone");
            point = 0x10000 + ((point - 0xD800) << 10) + (low - 0xDC00);
        }
        appendUtf8(point);
        return true;
    }

    bool hexUnit(std::uint32_t& unit) {
        for (int i = 0; i < 4; ++i) {
            const int c = get();
            int digit = -1;
            if (c >= '0' && c <= '9')
                digit = c - '0';
            else if (c >= 'a' && c <= 'f')
                digit = c - 'a' + 10;
            else if (c >= 'A' && c <= 'F')
                digit = c - 'A' + 10;
            if (digit < 0)
                return fail("a \\u escape needs four hexadecimal digits");
            unit = unit * 16 + static_cast<std::uint32_t>(digit);
        }
        return true;
    }

    void appendUtf8(std::uint32_t point) {
        if (point < 0x80) {
            _buffer.push_back(static_cast<char>(point));
        } else if (point < 0x800) {
            _buffer.push_back(static_cast<char>(0xC0 | (point >> 6)));
            _buffer.push_back(static_cast<char>(0x80 | (point & 0x3F)));
        } else if (point < 0x10000) {
            _buffer.push_back(static_cast<char>(0xE0 | (point >> 12)));
            _buffer.push_back(static_cast<char>(0x80 | ((point >> 6) & 0x3F)));
            _buffer.push_back(static_cast<char>(0x80 | (point & 0x3F)));
        } else {
            _buffer.push_back(static_cast<char>(0xF0 | (point >> 18)));
            _buffer.push_back(static_cast<char>(0x80 | ((point >> 12) & 0x3F)));
            _buffer.push_back(static_cast<char>(0x80 | ((point >> 6) & 0x3F)));
            _buffer.push_back(static_cast<char>(0x80 | (point & 0x3F)));
        }
    }

    // A number: its bytes gathered, then checked against the grammar
    // -?(0|[1-9][0-9]*)(\.[0-9]+)?([eE][+-]?[0-9]+)? and converted.
    bool number() {
        _buffer.clear();
        const char* run = _at;
        for (;;) {
            while (_at < _end && kInNumber[byteAt(_at)])
                ++_at;
            if (_at < _end)
                break;
            _buffer.append(run, _at);
            const bool more = refill();
            run = _at;
            if (!more)
                break;
        }
        std::string_view text;
        if (_buffer.empty()) {
            text = std::string_view(run, static_cast<std::size_t>(_at - run));
        } else {
            _buffer.append(run, _at);
            text = _buffer;
        }
        bool whole = true;
        if (!numberGrammar(text, whole))
            return fail("a number is not written as JSON writes numbers");
        if (whole) {
            qint64 integer = 0;
            const auto [end, error] =
                std::from_chars(text.data(), text.data() + text.size(), integer);
            if (error == std::errc() && end == text.data() + text.size())
                return _handler.integer(integer);
        }
        double real = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), real);
        if (error == std::errc::result_out_of_range) {
            if (beyondReals(text)) {
                BackupJsonFault fault;
                fault.kind = BackupJsonFault::Kind::NumberBeyondReals;
                fault.byte = place();
                fault.what = "a number beyond every real";
                fault.token = std::string(text);
                _handler.fault(fault);
                return false;
            }
            real = text.front() == '-' ? -0.0 : 0.0;  // below the smallest real: zero
        } else if (error != std::errc() || end != text.data() + text.size()) {
            return fail("a number is not written as JSON writes numbers");
        }
        return whole ? _handler.wideInteger(text) : _handler.real(real);
    }

    static bool numberGrammar(std::string_view text, bool& whole) {
        std::size_t i = 0;
        const std::size_t n = text.size();
        auto digits = [&] {
            const std::size_t from = i;
            while (i < n && text[i] >= '0' && text[i] <= '9')
                ++i;
            return i - from;
        };
        if (i < n && text[i] == '-')
            ++i;
        if (i < n && text[i] == '0') {
            ++i;
        } else if (digits() == 0) {
            return false;
        }
        whole = true;
        if (i < n && text[i] == '.') {
            ++i;
            whole = false;
            if (digits() == 0)
                return false;
        }
        if (i < n && (text[i] == 'e' || text[i] == 'E')) {
            ++i;
            whole = false;
            if (i < n && (text[i] == '+' || text[i] == '-'))
                ++i;
            if (digits() == 0)
                return false;
        }
        return i == n;
    }

    // Whether a number out of the reals' range is too large (rather than too small): its first
    // significant digit stands at 10^0 or above.
    static bool beyondReals(std::string_view text) {
        std::size_t i = text.front() == '-' ? 1 : 0;
        std::int64_t magnitude = 0;  // the power of ten of the first significant digit
        bool found = false;
        std::int64_t before = 0;  // digits of the whole part from the first significant one
        for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
            if (text[i] != '0')
                found = true;
            if (found)
                ++before;
        }
        if (found) {
            magnitude = before - 1;
        } else if (i < text.size() && text[i] == '.') {
            std::int64_t zeros = 0;
            for (++i; i < text.size() && text[i] == '0'; ++i)
                ++zeros;
            magnitude = -(zeros + 1);
        }
        while (i < text.size() && text[i] != 'e' && text[i] != 'E')
            ++i;
        if (i < text.size()) {
            ++i;
            const bool negative = text[i] == '-';
            if (text[i] == '+' || text[i] == '-')
                ++i;
            std::int64_t exponent = 0;
            for (; i < text.size(); ++i)
                exponent =
                    std::min<std::int64_t>(exponent * 10 + (text[i] - '0'), std::int64_t{1} << 40);
            magnitude += negative ? -exponent : exponent;
        }
        return magnitude >= 0;
    }

    NextBlock _next;
    Handler& _handler;
    const char* _blockStart = nullptr;
    const char* _at = nullptr;
    const char* _end = nullptr;
    std::uint64_t _consumed = 0;  // bytes of the blocks before this one
    std::string _buffer;          // a token that crossed blocks or held escapes
    std::vector<char> _open;      // the objects and arrays open around the reading place
};
