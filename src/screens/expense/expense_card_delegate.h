#pragma once

#include "models/expense.h"
#include "widgets/card_delegate.h"

#include <functional>

// The painted card of one expense: the name's initial in red on a 50 x 50 square, the name,
// "💰 " and the price in red, the description on one line when there is one, and the edit and
// delete buttons. No date.
class ExpenseCardDelegate : public CardDelegate {
    Q_OBJECT
  public:
    // expenseAt answers the expense of a row (nullptr for a row that is none).
    explicit ExpenseCardDelegate(std::function<const Expense*(int row)> expenseAt,
                                 QObject* parent = nullptr);

    // The price line of an expense, as the card shows it.
    static QString priceText(const Expense& expense);

  protected:
    void paintBody(QPainter& painter, const QRect& body, const QModelIndex& index) const override;

  private:
    std::function<const Expense*(int row)> _expenseAt;
};
