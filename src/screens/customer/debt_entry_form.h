#pragma once

#include <QWidget>

#include <optional>

class BusyButton;
class FormField;

// The debt screen's entry view: the amount, a note of two lines, and the two operations (an
// opening debt carried in, a payment). It keeps what is typed; the screen reads amountText()
// and note() when a request comes, and holds both buttons off while one runs (setBusy).
// Enter moves from the amount to the note, and in the note lets go of the keyboard: with two
// operations on the page, Enter starts neither.
class DebtEntryForm : public QWidget {
    Q_OBJECT
  public:
    explicit DebtEntryForm(QWidget* parent = nullptr);

    QString amountText() const;
    // The note typed, trimmed; none when blank.
    std::optional<QString> note() const;
    // Empties both fields (after a stored operation).
    void clear();
    // While busy both buttons are off and show a spinner in place of their text.
    void setBusy(bool busy);

  Q_SIGNALS:
    void openingDebtRequested();
    void paymentRequested();

  private:
    FormField* _amount;
    FormField* _note;
    BusyButton* _openingButton;
    BusyButton* _paymentButton;
};
