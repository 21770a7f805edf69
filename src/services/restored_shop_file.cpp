#include "services/restored_shop_file.h"

#include "database/sqlite/sql_identifier.h"
#include "database/sqlite/sqlite_connection.h"
#include "models/sql_value.h"
#include "services/backup_content.h"
#include "utils/app_exception.h"
#include "utils/whole_file.h"

#include <QFile>
#include <QFileInfo>

namespace {

// The names of SQLite's own objects ("sqlite_sequence", "sqlite_stat1", ...).
const QString kSqliteOwn = QStringLiteral("name LIKE 'sqlite\\_%' ESCAPE '\\'");

void removeLeftOver(const QString& path) {
    const QFileInfo entry(path);
    if (!entry.exists() && !entry.isSymLink())
        return;
    QFile file(path);
    if (!file.remove())
        throw AppException(QStringLiteral("Cannot delete %1: %2").arg(path, file.errorString()));
}

// The whole-number settings that a file takes only before its first table. Our own names; the
// values are the shop's integers.
void takeSetting(SqliteConnection& shop, SqliteConnection& file, const char* name) {
    const QString pragma = QStringLiteral("PRAGMA ") + QLatin1String(name);
    file.executeScript(pragma + QStringLiteral(" = ") +
                       QString::number(sqlToInt(shop.queryValue(pragma))));
}

void takeEncoding(SqliteConnection& shop, SqliteConnection& file) {
    const QString encoding = sqlToText(shop.queryValue(QStringLiteral("PRAGMA encoding")));
    for (const char* known : {"UTF-8", "UTF-16le", "UTF-16be"}) {
        if (encoding == QLatin1String(known)) {
            file.executeScript(QStringLiteral("PRAGMA encoding = '%1'").arg(encoding));
            return;
        }
    }
}

}  // namespace

bool RestoredShopFile::canHold(SqliteConnection& shop) {
    // A shop reached through a link is written where the link points, not over the link.
    if (QFileInfo(shop.path()).isSymLink())
        return false;
    // A file kept in write-ahead mode (another program's choice) stays so in place.
    if (sqlToText(shop.queryValue(QStringLiteral("PRAGMA journal_mode"))) == QLatin1String("wal"))
        return false;
    // An index SQLite made for a constraint has no SQL; its table's SQL makes it again.
    return sqlToInt(shop.queryValue(
               QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE type NOT IN ('table', "
                              "'index', 'view') OR (%1 AND name <> 'sqlite_sequence' AND sql IS "
                              "NOT NULL) OR upper(substr(ltrim(sql), 1, 14)) = 'CREATE VIRTUAL'")
                   .arg(kSqliteOwn))) == 0;
}

QString RestoredShopFile::pathFor(const QString& shopPath) {
    return shopPath + QStringLiteral(".restoring");
}

RestoredShopFile::RestoredShopFile(SqliteConnection& shop)
    : _shop(shop), _path(pathFor(shop.path())) {
    removeLeftOver(_path);
    try {
        _file = std::make_unique<SqliteConnection>(_path);
        SqliteConnection& file = *_file;
        takeSetting(shop, file, "page_size");
        takeSetting(shop, file, "auto_vacuum");
        takeEncoding(shop, file);
        // Nothing reads the file before it is whole, and a failure removes it: no journal, and no
        // sync of SQLite's own; putInPlace syncs it once, whole.
        file.executeScript(QStringLiteral("PRAGMA journal_mode = OFF; PRAGMA synchronous = OFF"));

        // In the order they were made, each by its own SQL (only its first statement runs).
        for (const Row& object : shop.query(
                 QStringLiteral("SELECT sql FROM sqlite_master WHERE sql IS NOT NULL AND NOT %1 "
                                "ORDER BY rowid")
                     .arg(kSqliteOwn)))
            file.execute(sqlToText(object.at(0)));
        takeSetting(shop, file, "user_version");
        takeSetting(shop, file, "application_id");

        // The tables a backup does not hold keep their rows and counters as in the shop.
        file.execute(QStringLiteral("ATTACH DATABASE ? AS shop"), {sqlText(shop.path())});
        const QStringList restored = BackupContent::tableNames();
        QStringList kept;
        for (const Row& table : file.query(
                 QStringLiteral(
                     "SELECT name FROM main.sqlite_master WHERE type = 'table' AND NOT %1 ORDER BY "
                     "rowid")
                     .arg(kSqliteOwn))) {
            const QString name = sqlToText(table.at(0));
            if (restored.contains(name))
                continue;
            kept.append(name);
            file.execute(QStringLiteral("INSERT INTO main.%1 SELECT * FROM shop.%1")
                             .arg(sqlIdentifier(name)));
        }
        const QString hasCounters =
            QStringLiteral("SELECT COUNT(*) FROM %1.sqlite_master WHERE name = 'sqlite_sequence'");
        if (sqlToInt(file.queryValue(hasCounters.arg(QStringLiteral("main")))) > 0) {
            // The copies above counted their own; the shop's counters hold what they must.
            file.execute(QStringLiteral("DELETE FROM main.sqlite_sequence"));
            if (sqlToInt(file.queryValue(hasCounters.arg(QStringLiteral("shop")))) > 0) {
                for (const QString& name : kept)
                    file.execute(QStringLiteral("INSERT INTO main.sqlite_sequence (name, seq) "
                                                "SELECT name, seq FROM shop.sqlite_sequence "
                                                "WHERE name = ?"),
                                 {sqlText(name)});
            }
        }
        file.execute(QStringLiteral("DETACH DATABASE shop"));
    } catch (...) {
        discard();  // no destructor runs for an object whose constructor threw
        throw;
    }
}

RestoredShopFile::~RestoredShopFile() {
    if (!_placed)
        discard();
}

void RestoredShopFile::discard() {
    _file.reset();
    QFile::remove(_path);
}

void RestoredShopFile::putInPlace() {
    _file.reset();
    // The shop's file keeps who may read and write it.
    QFile::setPermissions(_path, QFileInfo(_shop.path()).permissions());
    WholeFile::sync(_path);
    _shop.replaceFileWith(_path);
    _placed = true;
}
