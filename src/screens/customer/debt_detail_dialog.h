#pragma once

#include "models/customer_debt.h"

#include <QDialog>

class QLabel;
class QPushButton;
class QToolButton;

// One ledger line in full, 90 % of the window's width but at most 360: the kind's chip, its
// label and amount, the whole note (when there is one), the sale's number (a sale's debt line
// only) and the date. "ပိတ်ရန်", the close icon and a click outside close it.
class DebtDetailDialog : public QDialog {
    Q_OBJECT
  public:
    DebtDetailDialog(const CustomerDebt& line, QWidget* parent);

    QLabel* chipLabel() const { return _chip; }
    QLabel* amountLabel() const { return _amount; }
    QLabel* noteLabel() const { return _note; }  // nullptr without a note
    QLabel* saleLabel() const { return _sale; }  // nullptr without a sale
    QLabel* dateLabel() const { return _date; }
    QPushButton* closeButton() const { return _close; }
    QToolButton* closeIcon() const { return _closeIcon; }

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    QLabel* _chip;
    QLabel* _amount;
    QLabel* _note = nullptr;
    QLabel* _sale = nullptr;
    QLabel* _date;
    QPushButton* _close;
    QToolButton* _closeIcon;
};
