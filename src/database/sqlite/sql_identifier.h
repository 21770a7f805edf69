#pragma once

#include <QString>

// A name for SQL text (a table's, an index's, a column's): in double quotes, a quote inside it
// doubled, so a name read from a file can never end the quoted name and add SQL of its own.
inline QString sqlIdentifier(const QString& name) {
    return QLatin1Char('"') + QString(name).replace(QLatin1Char('"'), QLatin1String("\"\"")) +
           QLatin1Char('"');
}
