#pragma once

#include "database/base_database_helper.h"
#include "models/sql_value.h"
#include "utils/app_exception.h"
#include "utils/local_date_time.h"

#include <QFuture>
#include <QList>
#include <QString>
#include <QStringList>

#include <concepts>
#include <optional>

// Helpers shared by the table classes: row-to-record conversion and the plain list, count,
// search, insert, update and delete operations that every table family follows.
namespace TableRows {

// A record read straight from a statement's columns (fromFields): no Row is made for its rows.
// Records without fromFields go through a Row.
template <typename Record>
concept ReadInPlace = requires(const RecordFields::FieldSource& fields) {
    { Record::fromFields(fields) } -> std::same_as<Record>;
};

// Each row of a query becomes a record, in row order, as it is read: the rows are never all
// held at once, which is what a whole table's worth of them would cost.
template <typename Record>
QList<Record> records(SqliteConnection& db, const QString& sql, const SqlParams& params = {}) {
    QList<Record> result;
    result.reserve(16);  // a page, a record or a short list without growing; long ones grow
    if constexpr (ReadInPlace<Record>) {
        db.eachInPlace(sql, params, [&result](const RecordFields::FieldSource& fields) {
            result.append(Record::fromFields(fields));
        });
    } else {
        db.each(sql, params, [&result](const Row& row) { result.append(Record::fromMap(row)); });
    }
    return result;
}

// Each row becomes a record by fromMap, in row order.
template <typename Record>
QList<Record> records(const Rows& rows) {
    QList<Record> result;
    result.reserve(rows.size());
    for (const Row& row : rows)
        result.append(Record::fromMap(row));
    return result;
}

// The first row as a record, or nothing when there is no row.
template <typename Record>
std::optional<Record> firstRecord(const Rows& rows) {
    if (rows.isEmpty())
        return std::nullopt;
    return Record::fromMap(rows.first());
}

// The "count" of a COUNT(*) query; none reads as 0.
inline int count(const SqlValue& value) {
    return static_cast<int>(sqlToInt(value));
}

// The LIKE pattern "%" + text + "%" (the text as given: "%" and "_" stay wildcards), bound once
// per searched column.
inline SqlParams likeParams(const QString& text, int columns) {
    const SqlValue pattern{QLatin1Char('%') + text + QLatin1Char('%')};
    SqlParams params;
    params.reserve(columns + 1);
    for (int i = 0; i < columns; ++i)
        params.append(pattern);
    return params;
}

// The current local time as stored in updated_at.
inline SqlValue nowText() {
    return SqlValue{LocalDateTime::now().toIsoString()};
}

}  // namespace TableRows

// The plain operations of one table, newest rows first: a page of rows (a limit of -1 is every
// row), the count, a LIKE search over fixed columns with its count, and insert, update and
// delete by id. Its SQL texts are made once from our own table and column names, so each is
// prepared once by the connection and reused; values are always bound. The table classes build
// on it and add their own operations through _dbHelper.
template <typename Record>
class PlainTable {
  public:
    PlainTable(BaseDatabaseHelper& dbHelper, const QString& table, const QStringList& searched)
        : _dbHelper(dbHelper),
          _table(table),
          _searchColumns(static_cast<int>(searched.size())),
          _selectPage(
              QStringLiteral("SELECT * FROM %1 ORDER BY id DESC LIMIT ? OFFSET ?").arg(table)),
          _count(QStringLiteral("SELECT COUNT(*) as count FROM %1").arg(table)),
          _search(QStringLiteral("SELECT * FROM %1 WHERE %2 ORDER BY id DESC LIMIT ? OFFSET ?")
                      .arg(table, likeCondition(searched))),
          _searchCount(QStringLiteral("SELECT COUNT(*) as count FROM %1 WHERE %2")
                           .arg(table, likeCondition(searched))) {}

    const QString& table() const { return _table; }

    QFuture<QList<Record>> getAll(int limit, int offset = 0) const {
        return _dbHelper.read(
            [this, limit, offset](SqliteConnection& db) { return pageIn(db, limit, offset); });
    }

    QFuture<int> getCount() const {
        return _dbHelper.read([this](SqliteConnection& db) { return countIn(db); });
    }

    // getAll and getCount inside a task already running on the database thread, for reads that
    // take several tables in one task.
    QList<Record> pageIn(SqliteConnection& db, int limit, int offset = 0) const {
        return TableRows::records<Record>(db, _selectPage, {qint64{limit}, qint64{offset}});
    }
    int countIn(SqliteConnection& db) const { return TableRows::count(db.queryValue(_count)); }

    QFuture<QList<Record>> search(const QString& text, int limit, int offset = 0) const {
        return _dbHelper.read([this, text, limit, offset](SqliteConnection& db) {
            // Two slots more than the searched columns, for the limit and the offset: set, not
            // appended, so the list never grows (an optimised build's growth path drew a false
            // warning).
            SqlParams params = TableRows::likeParams(text, _searchColumns + 2);
            params[_searchColumns] = qint64{limit};
            params.last() = qint64{offset};
            return TableRows::records<Record>(db, _search, params);
        });
    }

    QFuture<int> getSearchCount(const QString& text) const {
        return _dbHelper.read([this, text](SqliteConnection& db) {
            return TableRows::count(
                db.queryValue(_searchCount, TableRows::likeParams(text, _searchColumns)));
        });
    }

    QFuture<qint64> insert(const Record& record) const {
        return _dbHelper.run(
            [this, row = record.toMap()](SqliteConnection& db) { return db.insert(_table, row); });
    }

    // Every column is written with the record's values, created_at included.
    QFuture<int> update(const Record& record) const {
        return _dbHelper.run([this, row = record.toMap()](SqliteConnection& db) {
            return db.update(_table, row, QStringLiteral("id = ?"), {row.value(u"id")});
        });
    }

    QFuture<int> removeById(qint64 id) const {
        return _dbHelper.run([this, id](SqliteConnection& db) {
            return db.remove(_table, QStringLiteral("id = ?"), {id});
        });
    }

    // True when usageCountSql, bound with the id, counts at least one row that uses the row.
    QFuture<bool> isUsed(qint64 id, const QString& usageCountSql) const {
        return _dbHelper.read([id, usageCountSql](SqliteConnection& db) {
            return TableRows::count(db.queryValue(usageCountSql, {id})) > 0;
        });
    }

    // Deletes the row unless usageCountSql counts a row that uses it; then throws AppException
    // with refusal and deletes nothing. The count and the delete are one task, so nothing can
    // come between them.
    QFuture<int> removeUnlessUsed(qint64 id, const QString& usageCountSql,
                                  const QString& refusal) const {
        return _dbHelper.run([this, id, usageCountSql, refusal](SqliteConnection& db) {
            if (TableRows::count(db.queryValue(usageCountSql, {id})) > 0)
                throw AppException(refusal);
            return db.remove(_table, QStringLiteral("id = ?"), {id});
        });
    }

  protected:
    BaseDatabaseHelper& _dbHelper;

  private:
    static QString likeCondition(const QStringList& columns) {
        QStringList terms;
        terms.reserve(columns.size());
        for (const QString& column : columns)
            terms.append(column + QStringLiteral(" LIKE ?"));
        return terms.join(QStringLiteral(" OR "));
    }

    QString _table;
    int _searchColumns;
    QString _selectPage;
    QString _count;
    QString _search;
    QString _searchCount;
};
