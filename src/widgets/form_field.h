#pragma once

#include <QString>
#include <QWidget>

#include <functional>

class QLabel;
class QLineEdit;
class QPlainTextEdit;

// One text field of a form: grey label, the filled field (grey border, blue when focused, red
// on error) with a grey prefix icon and hint, the validator's message under it, and an
// optional length counter ("12/50") that only shows the length. Validation runs only when the
// form asks (on save).
//
// A multi-line field (notes, addresses, descriptions) is as tall as its number of lines and
// wraps long text onto them, scrolling beyond. Enter in it never starts a new line: like Enter
// in a one-line field it emits enterPressed, and the form decides what that does (save, move
// on, or let go of the focus), so Enter acts the same in every field of a form. Shift+Enter
// starts a new line (the lines of an address).
class FormField : public QWidget {
    Q_OBJECT
  public:
    // The validator answers a message for a bad text, or an empty text for a good one.
    using Validator = std::function<QString(const QString& text)>;

    // A one-line field.
    FormField(const QString& label, const QString& hint, const QString& prefixIcon,
              QWidget* parent = nullptr);
    // A field of lines lines (2 or more: multi-line; 1: one line).
    FormField(const QString& label, const QString& hint, const QString& prefixIcon, int lines,
              QWidget* parent = nullptr);

    // The one-line editor, or nullptr in a multi-line field.
    QLineEdit* edit() const { return _edit; }
    // Whichever editor the field has (focus, typing).
    QWidget* input() const;

    // The text as typed; in a one-line field, as it shows (oneLineText: a pasted line break or
    // tab is one space), which is what every form stores.
    QString text() const;
    // Puts a stored text in the field. A text longer than a field can show (boundedText) is
    // shown bounded, so no editor lays out megabytes; while the field still holds just that,
    // text() answers the stored text as it was, so a form saved for its other fields keeps it.
    void setText(const QString& text);
    void setValidator(Validator validator) { _validator = std::move(validator); }
    // A required text as typed: empty or blanks only (it would be stored as nothing) answers
    // emptyMessage, fewer than minLength UTF-16 units shortMessage.
    static Validator requiredText(const QString& emptyMessage, int minLength,
                                  const QString& shortMessage);
    // Shows "<length>/<shownLimit>" under the field, redrawn at every change.
    void showCounter(int shownLimit);

    // Runs the validator and shows its message; answers whether the text is good.
    bool validate();
    QString errorText() const;

  Q_SIGNALS:
    // Enter (or the keypad's Enter) was pressed in the field.
    void enterPressed();
    void textChanged();

  private:
    void setError(const QString& message);
    void updateCounter();

    QLabel* _label;
    QLineEdit* _edit = nullptr;
    QPlainTextEdit* _multi = nullptr;
    QLabel* _error;
    QLabel* _counter = nullptr;
    int _shownLimit = 0;
    // The stored text setText was given when it was longer than the field shows, and what the
    // field was given of it; both empty otherwise.
    QString _storedWhole;
    QString _storedShown;
    Validator _validator;
};
