#pragma once

#include "utils/one_line_text.h"

#include <QString>

#include <functional>

class QLineEdit;

// What a field says when a paste or typing went past kOneLineFieldLimit.
QString oneLineLimitMessage();

// Keeps edit at kOneLineFieldLimit. Qt's own cut of a longer paste is silent; here the text
// past the limit is cut (never inside a surrogate pair) and onCut runs, so the field can say so.
void limitOneLine(QLineEdit* edit, std::function<void()> onCut);
