#pragma once

#include "models/row.h"
#include "utils/local_date_time.h"

#include <QStringList>

#include <optional>
#include <stdexcept>

// A row that cannot become a record: a value of the wrong kind, or none where one is required.
class RecordFormatError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// Strict readers used by the records' fromMap. Each throws RecordFormatError naming the key.
namespace RecordFields {

// One stored value as a record reads it: a value of a Row, or a column of a statement's current
// row read in place (its text as the UTF-8 bytes SQLite holds, made into a QString only when
// the record keeps it). Views what it was made from: used while that lives.
class FieldValue {
  public:
    enum class Kind { Null, Integer, Real, Text };

    FieldValue() = default;  // NULL, and a column the read does not have
    explicit FieldValue(const SqlValue& value);
    static FieldValue integer(qint64 value) {
        FieldValue field;
        field._kind = Kind::Integer;
        field._integer = value;
        return field;
    }
    static FieldValue real(double value) {
        FieldValue field;
        field._kind = Kind::Real;
        field._real = value;
        return field;
    }
    // A text made already, which the field views.
    static FieldValue ofText(const QString& text) {
        FieldValue field;
        field._kind = Kind::Text;
        field._text16 = &text;
        return field;
    }
    // UTF-8 bytes, which become a text when the record keeps one.
    static FieldValue utf8(const char* text, int bytes) {
        FieldValue field;
        field._kind = Kind::Text;
        field._utf8 = text ? text : "";
        field._bytes = text ? bytes : 0;
        return field;
    }

    Kind kind() const { return _kind; }
    qint64 toInteger() const { return _integer; }
    double toReal() const { return _real; }
    QString text() const;
    // The text as a stored date-time, or none (LocalDateTime::parse on either form).
    std::optional<LocalDateTime> dateTime() const;
    bool textEquals(const QString& word) const;

  private:
    Kind _kind = Kind::Null;
    qint64 _integer = 0;
    double _real = 0.0;
    const QString* _text16 = nullptr;
    const char* _utf8 = "";
    int _bytes = 0;
};

// Where a record's columns are read from, by name: a Row (RowFields), or a statement's current
// row in place (the data store's long reads of records whose texts are mostly distinct).
class FieldSource {
  public:
    virtual ~FieldSource() = default;
    // The value under key; NULL when there is no such column.
    virtual FieldValue field(QStringView key) const = 0;
};

class RowFields final : public FieldSource {
  public:
    explicit RowFields(const Row& row) : _row(row) {}
    FieldValue field(QStringView key) const override;

  private:
    const Row& _row;
};

// The rules over one value, however it was read (a Row, a record's source, a statement's column
// in place): each refuses with RecordFormatError naming key. The readers below apply them.
std::optional<qint64> optionalInt(const FieldValue& value, QAnyStringView key);
qint64 requiredInt(const FieldValue& value, QAnyStringView key);
double realOr(const FieldValue& value, QAnyStringView key, double fallback);
double requiredReal(const FieldValue& value, QAnyStringView key);
std::optional<QString> optionalText(const FieldValue& value, QAnyStringView key);
// A text that must be there: refused when NULL or of another kind.
void requireText(const FieldValue& value, QAnyStringView key);
QString requiredText(const FieldValue& value, QAnyStringView key);
QString word(const FieldValue& value, QAnyStringView key, const QStringList& words);
LocalDateTime dateTime(const FieldValue& value, QAnyStringView key);

// The readers below over either source: one set of rules, one set of refusals.
std::optional<qint64> readOptionalInt(const FieldSource& fields, QStringView key);
qint64 readInt(const FieldSource& fields, QStringView key);
double readReal(const FieldSource& fields, QStringView key);
double readRealOr(const FieldSource& fields, QStringView key, double fallback);
QString readText(const FieldSource& fields, QStringView key);
QString readWord(const FieldSource& fields, QStringView key, const QStringList& words);
std::optional<QString> readOptionalText(const FieldSource& fields, QStringView key);
LocalDateTime readDateTime(const FieldSource& fields, QStringView key);

std::optional<qint64> readOptionalInt(const Row& row, QStringView key);
qint64 readInt(const Row& row, QStringView key);
// A REAL column: an integer (as a restored backup may hold) reads as the same real number.
double readReal(const Row& row, QStringView key);
// Like readReal, but none reads as fallback.
double readRealOr(const Row& row, QStringView key, double fallback);
QString readText(const Row& row, QStringView key);
// readText for a column that holds one of a few fixed words ("retail", "opening", ...): a row
// holding one of them shares that word's text instead of keeping a copy of its own.
QString readWord(const Row& row, QStringView key, const QStringList& words);
std::optional<QString> readOptionalText(const Row& row, QStringView key);
LocalDateTime readDateTime(const Row& row, QStringView key);

// Writers for toMap.
inline SqlValue optionalInt(const std::optional<qint64>& value) {
    return value ? SqlValue{*value} : SqlValue{};
}
inline SqlValue optionalText(const std::optional<QString>& value) {
    return value ? SqlValue{*value} : SqlValue{};
}
inline SqlValue dateTimeText(const LocalDateTime& value) {
    return SqlValue{value.toIsoString()};
}

}  // namespace RecordFields
