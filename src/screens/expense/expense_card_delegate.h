#pragma once

#include "models/expense.h"
#include "widgets/card_delegate.h"

// The painted card of one expense: the name's initial in red on a 50 x 50 square, the name,
// "💰 " and the price in red, the description on one line when there is one, and the edit and
// delete buttons. No date.
class ExpenseCardDelegate : public CardDelegate {
    Q_OBJECT
  public:
    // The row's expense is its RecordRole (RecordListModel<Expense>).
    explicit ExpenseCardDelegate(QObject* parent = nullptr);

    // The price line of an expense, as the card shows it.
    static QString priceText(const Expense& expense);

  protected:
    void paintBody(QPainter& painter, const QRect& body, const QModelIndex& index) const override;
};
