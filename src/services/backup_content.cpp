#include "services/backup_content.h"

#include "services/backup_json_reader.h"

#include <QFile>
#include <QtEndian>

#include <array>
#include <charconv>
#include <cstring>
#include <deque>
#include <exception>
#include <iterator>
#include <limits>
#include <optional>
#include <stdexcept>
#include <tuple>
#include <unordered_map>

namespace {

QString quotedName(std::string_view key) {
    return QLatin1Char('"') + QString::fromUtf8(key.data(), static_cast<qsizetype>(key.size())) +
           QLatin1Char('"');
}

// What a character is to TokenLimit. Inside a text only the quotation mark and the backslash
// stop a run; outside, blanks and structure end a token.
enum class CharKind : quint8 { Plain, Separator, Quote, Backslash };

constexpr std::array<CharKind, 256> kCharKinds = [] {
    std::array<CharKind, 256> table{};
    for (const unsigned char separator : {' ', '\n', '\r', '\t', ',', ':', '{', '}', '[', ']'})
        table[separator] = CharKind::Separator;
    table['"'] = CharKind::Quote;
    table['\\'] = CharKind::Backslash;
    return table;
}();

// Where the text must stop so that no token grows past BackupContent::kMaxTextBytes: a text
// (key or value, between its quotation marks, as the file writes it) or a run of other
// characters outside texts (a number, a literal). Told the text a block at a time, in order.
// The JSON reader holds a token whole before it hands it on, so a longer one is cut off here,
// before the reader ever holds it, and the reading ends there.
class TokenLimit {
  public:
    explicit TokenLimit(std::size_t max) : _max(max) {}

    // The end of what may be read of [first, last): last, or where a token passes the limit.
    // One pass over the characters with a table of their kinds: the reading of a large shop's
    // file spends a few per cent of its time here.
    const char* admit(const char* first, const char* last) {
        const char* at = first;
        while (at < last) {
            const char* run = at;
            if (_inText) {
                if (_escaped) {  // the character after a backslash that ended the last block
                    _escaped = false;
                    ++at;
                }
                while (at < last && kind(*at) < Kind::Quote)
                    ++at;
                _length += static_cast<std::size_t>(at - run);
                if (_length > _max)
                    return cutAt(at);
                if (at == last)
                    break;
                if (kind(*at) == Kind::Backslash) {  // the backslash and the character after it
                    ++at;
                    _length += at < last ? 2 : 1;
                    _escaped = at == last;
                    if (at < last)
                        ++at;
                    if (_length > _max)
                        return cutAt(at);
                    continue;
                }
                _inText = false;  // the closing quotation mark
                _length = 0;
                ++at;
            } else {
                while (at < last && kind(*at) == Kind::Plain)
                    ++at;
                _length += static_cast<std::size_t>(at - run);
                if (_length > _max)
                    return cutAt(at);
                if (at == last)
                    break;
                _inText = kind(*at) == Kind::Quote;  // or a blank or a structural character
                _length = 0;
                ++at;
            }
        }
        return last;
    }
    bool cut() const { return _cut; }
    const bool* cutFlag() const { return &_cut; }
    std::size_t max() const { return _max; }

  private:
    using Kind = CharKind;
    static Kind kind(char c) { return kCharKinds[static_cast<unsigned char>(c)]; }

    // Where the token passed the limit, in the block just admitted.
    const char* cutAt(const char* at) {
        _cut = true;
        return at - static_cast<std::ptrdiff_t>(_length - _max);
    }

    std::size_t _max;
    bool _inText = false;
    bool _escaped = false;
    std::size_t _length = 0;  // of the token being read
    bool _cut = false;
};

// A digest of a stream of bytes, the same however the stream comes in blocks: eight bytes at a
// time through a multiply and a shift, the length last. It tells a changed file from the one
// read before; it is no defence against a file made to match (whoever can write the file can
// write a valid backup).
class StreamDigest {
  public:
    void add(const char* at, const char* last) {
        _length += static_cast<quint64>(last - at);
        while (_pending > 0 && at < last)
            takeByte(*at++);
        for (; last - at >= 8; at += 8)
            mix(qFromLittleEndian<quint64>(at));
        while (at < last)
            takeByte(*at++);
    }
    quint64 value() const {
        StreamDigest end = *this;
        end.mix(end._word);
        end.mix(end._length);
        return end._state;
    }

  private:
    void takeByte(char c) {
        _word |= quint64{static_cast<unsigned char>(c)} << (8 * _pending);
        if (++_pending == 8) {
            mix(_word);
            _word = 0;
            _pending = 0;
        }
    }
    void mix(quint64 word) {
        _state = (_state ^ word) * 0x9E3779B97F4A7C15ULL;
        _state ^= _state >> 29;
    }

    quint64 _state = 0x243F6A8885A308D3ULL;
    quint64 _word = 0;  // the bytes of a word not yet whole
    int _pending = 0;
    quint64 _length = 0;
};

// The text of a backup a block at a time, each block admitted by the token limit and added to
// the digest.
class CharBlocks {
  public:
    explicit CharBlocks(std::size_t maxToken) : _limit(maxToken) {}
    virtual ~CharBlocks() = default;

    // The next block's characters, or an empty range at the end (or where the limit cut).
    std::pair<const char*, const char*> next() {
        if (_limit.cut())
            return {nullptr, nullptr};
        const auto [first, last] = read();
        const char* end = _limit.admit(first, last);
        _digest.add(first, end);
        return {first, end};
    }
    const bool* cutFlag() const { return _limit.cutFlag(); }
    std::size_t maxToken() const { return _limit.max(); }
    quint64 digest() const { return _digest.value(); }

  protected:
    virtual std::pair<const char*, const char*> read() = 0;
    static constexpr qint64 kSize = 1 << 20;

  private:
    TokenLimit _limit;
    StreamDigest _digest;
};

// A file, read a megabyte at a time: it is never in memory whole.
class FileBlocks : public CharBlocks {
  public:
    explicit FileBlocks(QFile& file)
        : CharBlocks(BackupContent::kMaxTextBytes), _file(file), _block(kSize) {}
    bool failed() const { return _failed; }

  protected:
    std::pair<const char*, const char*> read() override {
        const qint64 read = _file.read(_block.data(), kSize);
        if (read < 0)
            _failed = true;
        const char* begin = _block.data();
        return {begin, begin + std::max<qint64>(read, 0)};
    }

  private:
    QFile& _file;
    std::vector<char> _block;
    bool _failed = false;
};

// Text in memory, handed on a megabyte at a time as it stands.
class MemoryBlocks : public CharBlocks {
  public:
    MemoryBlocks(std::string_view text, std::size_t maxToken) : CharBlocks(maxToken), _rest(text) {}

  protected:
    std::pair<const char*, const char*> read() override {
        const std::string_view block = _rest.substr(0, kSize);
        _rest.remove_prefix(block.size());
        return {block.data(), block.data() + block.size()};
    }

  private:
    std::string_view _rest;
};

}  // namespace

// The SAX handler: follows the file's shape as it is read (top object, table arrays, row
// objects, values), counts the rows of the backup's tables and hands each on to the sink, if
// any, holding only the row being read. Anything else at the top level is read past. After the
// first problem no row is counted or handed on (the file cannot be restored), but the text is
// still read to its end, because whether it is JSON at all decides its validity.
class BackupContent::Reader {
  public:
    // cut: whether the token limit ended the text (TokenLimit).
    Reader(BackupContent& content, const bool* cut, std::size_t maxToken, BackupRowSink* sink)
        : _content(content), _cut(cut), _maxToken(maxToken), _sink(sink) {}

    // What the sink threw, which ended the reading.
    std::exception_ptr sinkFailure() const { return _sinkFailure; }

    bool null() { return scalar(BackupValue{}); }
    bool boolean(bool) {
        if (_skip == 0 && _depth == 3)
            problem(rowPlace() + QStringLiteral(": the value of %1 is true or false, which no "
                                                "column of the shop holds")
                                     .arg(quotedName(_rowKeys[_rowKeyCount - 1])));
        return scalar(std::nullopt);
    }
    bool integer(qint64 value) {
        BackupValue v;
        v.kind = BackupValue::Kind::Integer;
        v.integer = value;
        return scalar(v);
    }
    // The store cannot hold a whole number beyond 64 bits as written.
    bool wideInteger(std::string_view digits) {
        tooLarge(digits);
        return scalar(std::nullopt);
    }
    bool real(double value) {
        BackupValue v;
        v.kind = BackupValue::Kind::Real;
        v.real = value;
        return scalar(v);
    }
    bool text(std::string_view text) {
        if (_skip == 0 && _depth == 3 && _problem.isEmpty()) {
            BackupValue v;
            v.kind = BackupValue::Kind::Text;
            v.size = static_cast<quint32>(text.size());
            v.integer = static_cast<qint64>(_texts.size());  // where it starts, until the row ends
            _texts += text;
            return scalar(v);
        }
        return scalar(std::nullopt);
    }
    bool startObject() { return open(/*object=*/true); }
    bool startArray() { return open(/*object=*/false); }
    bool endObject() { return close(); }
    bool endArray() { return close(); }

    bool key(std::string_view name) {
        if (_skip > 0)
            return true;
        if (_depth == 1) {
            const QString topKey =
                QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
            _table = -1;
            if (_content._topKeys.contains(topKey)) {
                if (BackupContent::tableNames().contains(topKey))
                    problem(QStringLiteral("the key %1 appears twice").arg(quotedName(name)));
            } else {
                _content._topKeys.append(topKey);
            }
            _table = static_cast<int>(BackupContent::tableNames().indexOf(topKey));
            _topKey = name;
        } else if (_depth == 3) {
            // While the keys follow the last row's list (which holds no key twice), none can
            // repeat; from the first that differs each is looked for among those before it.
            if (_sameKeys) {
                const std::vector<std::string>* last = lastKeys();
                _sameKeys = last && _rowKeyCount < last->size() && (*last)[_rowKeyCount] == name;
            }
            if (!_sameKeys) {
                for (std::size_t i = 0; i < _rowKeyCount; ++i) {
                    if (_rowKeys[i] == name)
                        problem(rowPlace() +
                                QStringLiteral(": the key %1 appears twice").arg(quotedName(name)));
                }
            }
            if (_rowKeyCount == _rowKeys.size())
                _rowKeys.emplace_back();
            _rowKeys[_rowKeyCount++] = name;
        }
        return true;
    }

    void fault(const BackupJsonFault& fault) {
        _content._isJson = false;
        if (*_cut) {
            const std::string& after = _skip == 0 && _depth == 3 && _rowKeyCount > 0
                                           ? _rowKeys[_rowKeyCount - 1]
                                           : _topKey;
            _content._problem =
                QStringLiteral(
                    "The file holds a text longer than %1 bytes, which no value of the "
                    "shop reaches")
                    .arg(_maxToken) +
                (after.empty() ? QString()
                               : QStringLiteral(" (at the key %1)").arg(quotedName(after)));
            return;
        }
        if (fault.kind == BackupJsonFault::Kind::NumberBeyondReals) {  // "1e999"
            _content._problem = tooLargeText(fault.token);
            return;
        }
        _content._problem = QStringLiteral("The file is not JSON: at byte %1, %2")
                                .arg(fault.byte)
                                .arg(QString::fromStdString(fault.what));
    }

  private:
    // A value (or, with nothing, one that is not kept) at the current place.
    bool scalar(std::optional<BackupValue> value) {
        if (_skip > 0)
            return true;
        switch (_depth) {
            case 0:
                return false;  // the text is a single value, no object: nothing more to learn
            case 1:
                if (_table >= 0 && !(value && value->kind == BackupValue::Kind::Null))
                    problem(QStringLiteral("%1 is not an array").arg(quotedName(_topKey)));
                return true;
            case 2:
                ++_element;
                problem(QStringLiteral("%1: element %2 is not an object")
                            .arg(quotedName(_topKey))
                            .arg(_element));
                return true;
            default:
                if (value && _problem.isEmpty())
                    _values.push_back(*value);
                return true;
        }
    }

    bool open(bool object) {
        if (_skip > 0) {
            ++_skip;
            return true;
        }
        switch (_depth) {
            case 0:
                if (!object)
                    return false;  // an array: no backup, nothing more to learn
                _content._isObject = true;
                _depth = 1;
                return true;
            case 1:
                if (_table < 0) {
                    _skip = 1;  // a key of no table: read past its value
                } else if (object) {
                    problem(QStringLiteral("%1 is not an array").arg(quotedName(_topKey)));
                    _skip = 1;
                } else {
                    _content._tables[_table].present = true;
                    _lastList = -1;
                    _element = 0;
                    _depth = 2;
                }
                return true;
            case 2:
                ++_element;
                if (!object) {
                    problem(QStringLiteral("%1: element %2 is not an object")
                                .arg(quotedName(_topKey))
                                .arg(_element));
                    _skip = 1;
                    return true;
                }
                _rowKeyCount = 0;
                _sameKeys = _lastList >= 0;
                _values.clear();
                _texts.clear();
                _depth = 3;
                return true;
            default:
                problem(rowPlace() + QStringLiteral(": the value of %1 is %2")
                                         .arg(quotedName(_rowKeys[_rowKeyCount - 1]),
                                              object ? QStringLiteral("an object")
                                                     : QStringLiteral("an array")));
                _skip = 1;
                return true;
        }
    }

    bool close() {
        if (_skip > 0) {
            --_skip;
            return true;
        }
        --_depth;
        return _depth == 2 ? finishRow() : true;
    }

    // Counts the row and hands it on; false when the sink failed, which ends the reading.
    bool finishRow() {
        if (!_problem.isEmpty())
            return true;
        if (_rowKeyCount == 0) {
            problem(rowPlace() + QStringLiteral(": the row has no keys"));
            return true;
        }
        std::deque<std::vector<std::string>>& keyLists = _keyListsOf[_table];
        if (!_sameKeys || _rowKeyCount != lastKeys()->size()) {  // not the last row's list
            _joined.clear();
            for (std::size_t i = 0; i < _rowKeyCount; ++i) {
                _joined += _rowKeys[i];
                _joined.push_back('\0');
            }
            auto& lists = _keyLists[_table];
            auto found = lists.find(_joined);
            if (found == lists.end()) {
                found = lists.emplace(_joined, static_cast<quint32>(keyLists.size())).first;
                keyLists.emplace_back(_rowKeys.begin(), _rowKeys.begin() + _rowKeyCount);
            }
            _lastList = static_cast<qint64>(found->second);
        }
        ++_content._tables[_table].rows;
        if (!_sink)
            return true;
        for (BackupValue& value : _values) {
            if (value.kind == BackupValue::Kind::Text)
                value.text = _texts.data() + value.integer;
        }
        const auto list = static_cast<quint32>(_lastList);
        try {
            _sink->row({.table = _table,
                        .number = _element,
                        .keyList = list,
                        .keys = &keyLists[list],
                        .values = _values.data()});
        } catch (...) {
            _sinkFailure = std::current_exception();
            return false;
        }
        return true;
    }

    // The key list of the table's last row, if it has one.
    const std::vector<std::string>* lastKeys() const {
        return _lastList < 0 ? nullptr : &_keyListsOf[_table][static_cast<std::size_t>(_lastList)];
    }

    void tooLarge(std::string_view text) { problem(tooLargeText(text)); }

    QString tooLargeText(std::string_view text) const {
        const QString place = _skip == 0 && _depth == 3 && _rowKeyCount > 0
                                  ? rowPlace() + QStringLiteral(": the value of %1, ")
                                                     .arg(quotedName(_rowKeys[_rowKeyCount - 1]))
                                  : QString();
        return place + QStringLiteral("the number %1 is too large for the shop's data")
                           .arg(QString::fromLatin1(text.data(),
                                                    static_cast<qsizetype>(
                                                        std::min<std::size_t>(text.size(), 40))) +
                                (text.size() > 40 ? QStringLiteral("…") : QString()));
    }

    QString rowPlace() const {
        return QStringLiteral("%1, row %2").arg(quotedName(_topKey)).arg(_element);
    }

    void problem(const QString& text) {
        if (!_problem.isEmpty())
            return;
        _problem = text;
        _content._problem = text;
    }

    BackupContent& _content;
    const bool* _cut;
    std::size_t _maxToken;
    BackupRowSink* _sink;
    std::exception_ptr _sinkFailure;
    int _depth = 0;   // 0 outside, 1 in the top object, 2 in a table's array, 3 in a row
    int _skip = 0;    // nesting within a value that is read past
    int _table = -1;  // the table of the current top-level key, or -1
    std::string _topKey;
    int _element = 0;  // 1-based number of the current element of the table's array
    std::vector<std::string> _rowKeys;
    std::size_t _rowKeyCount = 0;
    std::vector<BackupValue> _values;  // of the row being read
    std::string _texts;                // the texts of the row being read, one after another
    std::string _joined;
    qint64 _lastList = -1;   // the key list of the table's last row, or -1
    bool _sameKeys = false;  // the row's keys so far are the first of that list's
    std::unordered_map<std::string, quint32> _keyLists[10];  // a list's keys joined: its index
    // Per table: the lists met, which never move (a sink may keep a list while rows come).
    std::deque<std::vector<std::string>> _keyListsOf[10];
    QString _problem;
};

const QStringList& BackupContent::tableNames() {
    static const QStringList names = {
        QStringLiteral("categories"),        QStringLiteral("units"),
        QStringLiteral("customers"),         QStringLiteral("suppliers"),
        QStringLiteral("products"),          QStringLiteral("sales"),
        QStringLiteral("sale_items"),        QStringLiteral("expenses"),
        QStringLiteral("stock_adjustments"), QStringLiteral("customer_debts"),
    };
    return names;
}

BackupContent::BackupContent() : _tables(static_cast<std::size_t>(tableNames().size())) {}

template <typename Blocks>
void BackupContent::readFrom(Blocks& blocks, BackupRowSink* rows) {
    Reader reader(*this, blocks.cutFlag(), blocks.maxToken(), rows);
    _isJson = true;  // until the reading says otherwise (Reader::fault)
    try {
        BackupJsonReader<Reader>([&blocks] { return blocks.next(); }, reader).read();
    } catch (const std::exception& error) {
        _isJson = false;
        _problem = QStringLiteral("The file cannot be read: ") + QString::fromUtf8(error.what());
    }
    if (reader.sinkFailure())
        std::rethrow_exception(reader.sinkFailure());
    if (_isJson && !_isObject && _problem.isEmpty())
        _problem = QStringLiteral("The file's JSON is not an object");
    _digest = blocks.digest();
}

std::shared_ptr<const BackupContent> BackupContent::read(const QString& path, BackupRowSink* rows) {
    auto content = std::make_shared<BackupContent>();
    content->_path = path;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        content->_problem =
            QStringLiteral("Cannot open the file %1: %2").arg(path, file.errorString());
        return content;
    }
    FileBlocks blocks(file);
    content->readFrom(blocks, rows);
    if (blocks.failed()) {
        content->_isJson = false;
        content->_problem =
            QStringLiteral("Cannot read the file %1: %2").arg(path, file.errorString());
    }
    return content;
}

std::shared_ptr<const BackupContent> BackupContent::parse(std::string_view json,
                                                          const QString& path,
                                                          std::size_t maxTextBytes,
                                                          BackupRowSink* rows) {
    auto content = std::make_shared<BackupContent>();
    content->_path = path;
    MemoryBlocks blocks(json, std::min(maxTextBytes, kMaxTextBytes));
    content->readFrom(blocks, rows);
    return content;
}

bool BackupContent::isValidBackup() const {
    if (!_isJson || !_isObject)
        return false;
    auto has = [this](const char* key) { return _topKeys.contains(QLatin1String(key)); };
    return has("version") && has("exported_at") &&
           (has("categories") || has("products") || has("sales"));
}

QString BackupContent::restoreProblem() const {
    if (!_problem.isEmpty() && (!_isJson || !_isObject))
        return _problem;
    if (!isValidBackup()) {
        QStringList missing;
        for (const char* key : {"version", "exported_at"}) {
            if (!_topKeys.contains(QLatin1String(key)))
                missing.append(QLatin1Char('"') + QLatin1String(key) + QLatin1Char('"'));
        }
        if (!missing.isEmpty())
            return QStringLiteral("The file is no backup: it has no ") +
                   missing.join(QStringLiteral(" and no "));
        return QStringLiteral(
            "The file is no backup: it has none of \"categories\", \"products\" and \"sales\"");
    }
    return _problem;
}

const BackupTable& BackupContent::table(const QString& name) const {
    const qsizetype index = tableNames().indexOf(name);
    if (index < 0)
        throw std::invalid_argument("Not a table of the backup: " + name.toStdString());
    return _tables[static_cast<std::size_t>(index)];
}
