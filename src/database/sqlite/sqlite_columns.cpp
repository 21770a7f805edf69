/*
 * Finds a result column's position by exact, case-sensitive name, scanning the statement's columns
 * in order.
 */
#include "database/sqlite/sqlite_columns.h"

#include <cstring>

int SqliteColumns::indexOf(const char* name) const {
    const int count = sqlite3_column_count(_stmt);
    for (int i = 0; i < count; ++i) {
        if (std::strcmp(sqlite3_column_name(_stmt, i), name) == 0)
            return i;
    }
    return -1;
}
