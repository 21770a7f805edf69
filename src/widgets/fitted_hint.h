#pragma once

#include <QString>

class QLineEdit;

// A field's grey hint cut by the one eliding rule (SyllableWrap::elided): Qt cuts a hint that
// does not fit between any two letters, inside a Burmese syllable too. Here the field shows as
// much of the hint as its room takes, cut only where a line may end, then "…"; the whole hint
// comes back when the field grows. The field keeps the whole hint (of) and recuts it when its
// size, font, style or icons change.
//
//   FittedHint::set(searchBox, QStringLiteral("ပစ္စည်းအမည် သို့မဟုတ် Barcode..."));
namespace FittedHint {

void set(QLineEdit* edit, const QString& hint);

// The whole hint set on edit (its placeholder text where none was set here).
QString of(const QLineEdit* edit);

}  // namespace FittedHint
