#pragma once

#include <functional>
#include <memory>

class BackupContent;
class BackupRowSink;
class SqliteConnection;

// Replaces the ten tables' rows with a backup's, on the database worker, inside the caller's
// transaction (an exception leaves the rollback to it), reading the file once more as it goes and
// holding no more of it than a run of rows.
//
// The tables' indexes are dropped, the tables emptied and their id counters dropped in the order
// the format gives; then each row is checked as it is read and inserted when it passes, and the
// indexes are made again from their own SQL once every row is in. Whatever would fail or leave rows
// the program cannot read is refused with an AppException that names the table, the row and the
// key, once the whole file is read, so the answer is the one that a check of every row before the
// first insert would give (the file's own problems first, then the first refused row of the
// earliest table, then what SQLite refused):
// - a key that is not a column of the table as the database itself has it (PRAGMA
//   table_info: exact names, so "rowid" and "ID" are refused);
// - a value the records could not read back: text in an INTEGER or REAL column, a number with
//   a fraction (or beyond 64 bits) in an INTEGER column, a time stamp ("created_at",
//   "updated_at", "sale_date") that is no ISO-8601 date and time;
// - an id, or an id that raises another table's counter (a sale line's "product_id", say),
//   above 2^53: past it the shop could soon add no row to the table;
// - a text of a one-line column (every text column but the addresses, the descriptions and the
//   notes of debt lines and stock adjustments) longer than 32 767 UTF-16 units, the most a
//   one-line field takes;
// - null, or no key at all, for a NOT NULL column without a default;
// - an id used twice in one table.
// The rows go in runs of a few dozen that share a key list, one prepared INSERT with a VALUES group
// per row (the names quoted, every value bound), and each id counter is raised to at least the
// highest id that any restored row refers to, so a new record never takes an id that old rows
// still point at. What SQLite alone decides (the CHECK constraints) fails during the inserts,
// named by its row, and the caller's rollback undoes it all.
namespace BackupRestore {

// One reading of the backup, handing its rows to the sink (BackupContent::read or parse).
using Reading = std::function<std::shared_ptr<const BackupContent>(BackupRowSink* rows)>;

// checked: the reading of the same file that the shop keeper was asked about, if any: its problem
// refuses the restore before anything is deleted, and a file that has changed since (its digest)
// is refused.
void replaceAll(SqliteConnection& db, const Reading& read, const BackupContent* checked = nullptr);

}  // namespace BackupRestore
