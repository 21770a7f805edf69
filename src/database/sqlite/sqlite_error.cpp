#include "database/sqlite/sqlite_error.h"

#include "database/store_failure.h"
#include "models/store_messages.h"

#include <sqlite3.h>

void throwSqliteFailure(int code, const QString& message) {
    using Kind = StoreFailure::Kind;
    switch (code & 0xff) {
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            throw StoreFailure(Kind::Busy, StoreMessages::kFileBusy, message);
        case SQLITE_FULL:
            // Every "database or disk is full" is told here as a full disk; the one other cause
            // the store knows, a table whose ids are used up, is told by SqliteConnection::insert,
            // which sees the table.
            throw StoreFailure(Kind::Full, StoreMessages::kDiskFull, message);
        case SQLITE_CANTOPEN:
            throw StoreFailure(Kind::CannotOpen, StoreMessages::kFileCannotOpen, message);
        case SQLITE_READONLY:
            throw StoreFailure(Kind::ReadOnly, StoreMessages::kFileReadOnly, message);
        case SQLITE_NOTADB:
        case SQLITE_CORRUPT:
            throw StoreFailure(Kind::NotADatabase, StoreMessages::kFileNotADatabase, message);
        default:
            throw SqliteError(message, code);
    }
}
