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
