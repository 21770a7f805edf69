#pragma once

#include <QString>
#include <QWidget>

#include <functional>

class QLabel;
class QLineEdit;

// One text field of a form: grey label, the filled field (grey border, blue when focused, red
// on error) with a grey prefix icon and hint, the validator's message under it, and an
// optional length counter ("12/50") that only shows the length. Validation runs only when the
// form asks (on save).
class FormField : public QWidget {
    Q_OBJECT
  public:
    // The validator answers a message for a bad text, or an empty text for a good one.
    using Validator = std::function<QString(const QString& text)>;

    FormField(const QString& label, const QString& hint, const QString& prefixIcon,
              QWidget* parent = nullptr);

    QLineEdit* edit() const { return _edit; }
    QString text() const;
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
    QLabel* errorLabel() const { return _error; }
    QLabel* counterLabel() const { return _counter; }

  private:
    void setError(const QString& message);
    void updateCounter();

    QLabel* _label;
    QLineEdit* _edit;
    QLabel* _error;
    QLabel* _counter = nullptr;
    int _shownLimit = 0;
    Validator _validator;
};
