#pragma once

#include <QString>

#include <string>
#include <vector>

// Every row of a table, in id order, one readable line per row ("products: id=1, name=Soap,
// ..."), for comparing a table before and after an operation that must change nothing.
// Reads through the database worker and waits; for tests only.
std::vector<std::string> tableSnapshot(const QString& table);

// tableSnapshot of every table of the schema and of sqlite_sequence, one after another.
std::vector<std::string> databaseSnapshot();
