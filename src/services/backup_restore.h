#pragma once

class BackupContent;
class SqliteConnection;

// Replaces the ten tables' rows with a backup's, on the database worker, inside the caller's
// transaction (an exception leaves the rollback to it).
//
// Everything that would fail or leave rows the program cannot read is refused before the first
// row is deleted, with an AppException that names the table, the row and the key:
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
// Then the tables are emptied and their id counters dropped in the order the format gives,
// the rows are inserted in runs of a few dozen that share a key list, one prepared INSERT with a
// VALUES group per row (the names quoted, every value bound), and each id counter is raised to at
// least the highest id that any restored row refers to, so a new record never takes an id that old
// rows still point at. What SQLite alone decides (the CHECK constraints) fails during the inserts,
// named by its row, and the caller's rollback undoes it all.
namespace BackupRestore {

void replaceAll(SqliteConnection& db, const BackupContent& content);

}  // namespace BackupRestore
