#pragma once

#include <QString>

// Writes one plain line to standard output (the program's only log). Safe from any thread.
void consoleLine(const QString& line);
