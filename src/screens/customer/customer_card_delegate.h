#pragma once

#include "models/customer.h"
#include "widgets/card_delegate.h"

// The painted row of one customer, at every width: the initial's square, the name (two shares
// of the width), the phone (one, "-" when empty), the address (two, "-" when empty), the
// balance chip (one) and the debt, edit and delete buttons of 24 x 24. A customer who owes is
// tinted orange (background, border, square, name, chip, debt button); a settled one is plain
// with a green square and chip and a grey debt button.
class CustomerCardDelegate : public CardDelegate {
    Q_OBJECT
  public:
    static constexpr int kCardHeight = 64;

    // The row's customer is its RecordRole (RecordListModel<Customer>).
    explicit CustomerCardDelegate(QObject* parent = nullptr);

    // What a person sees of a row, for tests.
    struct RowTexts {
        QString initial;
        QString name;
        QString phone;
        QString address;
        QString balanceChip;
        QColor accent;  // orange while the customer owes, else green (square and chip)
        QColor debtButton;
        bool tinted;
    };
    static RowTexts textsOf(const Customer& customer);

  protected:
    void paintBody(QPainter& painter, const QRect& body, const QModelIndex& index) const override;
    void paintFrame(QPainter& painter, const QRect& card, const QModelIndex& index) const override;
    QColor buttonColor(int i, const QModelIndex& index) const override;
};
