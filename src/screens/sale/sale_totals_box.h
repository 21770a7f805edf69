#pragma once

#include "services/sale_calculator.h"

#include <QWidget>

class QLabel;
class QLineEdit;

// The sale entry's totals box: the subtotal, the discount, the other cost, the net amount, the
// amount paid, the change, the balance and the red "အကြွေး" badge while something is owed. It
// shows the totals it is given (setTotals) and reports every change of a typed amount
// (amountsChanged); the screen works the totals out (SaleCalculator) and hands them back. Enter
// walks from the discount to the other cost to the paid amount, then paidEntered() lets the
// screen move on.
//
// Object names, for tests: "discountField", "otherCostField", "paidField"; the figures
// "subtotal", "net", "change", "balance"; the badge "debtBadge".
class SaleTotalsBox : public QWidget {
    Q_OBJECT
  public:
    explicit SaleTotalsBox(QWidget* parent = nullptr);

    void setTotals(const SaleTotals& totals);

    // The typed amounts, as typed (SaleCalculator reads them).
    QString discountText() const;
    QString otherCostText() const;
    QString paidText() const;

  Q_SIGNALS:
    void amountsChanged();
    void paidEntered();

  private:
    QLineEdit* _discount = nullptr;
    QLineEdit* _otherCost = nullptr;
    QLineEdit* _paid = nullptr;
    QLabel* _subtotal = nullptr;
    QLabel* _net = nullptr;
    QLabel* _change = nullptr;
    QLabel* _balance = nullptr;
    QWidget* _debtBadge = nullptr;
};
