/*
 * Turns table rows into lines of text that compare equal only when the rows match value for value.
 * Each table is read through the database worker in a fixed order, and each value is written so
 * that its type shows. databaseSnapshot joins every schema table and then SQLite's sequence table.
 */
#include "table_snapshot.h"

#include "await.h"
#include "database/base_database_helper.h"
#include "database/schema.h"

namespace {

QString valueText(const SqlValue& value) {
    if (isNull(value))
        return QStringLiteral("NULL");
    if (const auto* real = std::get_if<double>(&value)) {
        // 17 significant digits keep every double exact, and the r suffix keeps 5.0 from matching
        // the integer 5.
        return QString::number(*real, 'g', 17) + QStringLiteral("r");  // keep 5 and 5.0 apart
    }
    if (const auto* text = std::get_if<QString>(&value))
        return QLatin1Char('\'') + *text + QLatin1Char('\'');
    // Anything that is not null, double or text is read as an integer.
    return QString::number(std::get<qint64>(value));
}

std::vector<std::string> snapshotOf(const QString& table, const QString& order) {
    // The table name is one of our own constants, never outside text.
    const QString sql = QStringLiteral("SELECT * FROM %1 ORDER BY %2").arg(table, order);
    const Rows rows = await(
        BaseDatabaseHelper::instance().run([sql](SqliteConnection& db) { return db.query(sql); }));
    std::vector<std::string> lines;
    lines.reserve(static_cast<size_t>(rows.size()));
    for (const Row& row : rows) {
        // The line starts with the table name and then lists each column as name=value, in the
        // row's column order.
        QString line = table + QStringLiteral(":");
        for (int i = 0; i < row.size(); ++i) {
            line += (i == 0 ? QStringLiteral(" ") : QStringLiteral(", ")) + row.key(i) +
                    QLatin1Char('=') + valueText(row.at(i));
        }
        lines.push_back(line.toStdString());
    }
    return lines;
}

}  // namespace

std::vector<std::string> tableSnapshot(const QString& table) {
    return snapshotOf(table, QStringLiteral("id"));
}

std::vector<std::string> databaseSnapshot() {
    std::vector<std::string> lines;
    for (const QString& table : Schema::tableNames()) {
        const auto rows = tableSnapshot(table);
        lines.insert(lines.end(), rows.begin(), rows.end());
    }
    // sqlite_sequence holds the last id handed out per table and has no id column, so it is
    // ordered by name; an insert that left no row can still show here.
    const auto sequence = snapshotOf(QStringLiteral("sqlite_sequence"), QStringLiteral("name"));
    lines.insert(lines.end(), sequence.begin(), sequence.end());
    return lines;
}
