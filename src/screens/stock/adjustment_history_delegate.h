#pragma once

#include "models/stock_adjustment.h"
#include "widgets/card_delegate.h"
#include "widgets/record_list_model.h"

// The painted row of one stock adjustment in the history: the direction badge ("📈 တိုး" green
// or "📉 လျှော့" red), the product's name (2 shares), the quantity (1), the note in grey (2), the
// time "Mar 5, 1:07 PM" right-aligned (1), and the red delete icon, grey and deaf while a
// delete runs (setButtonsEnabled).
class AdjustmentHistoryDelegate : public CardDelegate {
    Q_OBJECT
  public:
    static constexpr int kCardHeight = 52;

    // The row's adjustment is its RecordRole (RecordListModel<StockAdjustment>); the name of
    // its product is ProductNameRole.
    enum Role { ProductNameRole = PagedRowsModel::FirstOwnRole };

    explicit AdjustmentHistoryDelegate(QObject* parent = nullptr);

    static QString badgeOf(StockDirection direction);

    // What a person sees of a row, for tests.
    struct RowTexts {
        QString badge;
        QString product;
        QString quantity;
        QString note;
        QString time;
    };
    // The texts of a row that holds an adjustment.
    static RowTexts textsOf(const QModelIndex& index);

    // While false the delete icons are grey and ignore clicks (repaint the view after).
    void setButtonsEnabled(bool enabled) { _buttonsEnabled = enabled; }

    QList<RowButton> rowButtons(const QRect& rowRect, const QModelIndex& index) const override;

  protected:
    QColor buttonColor(int i, const QModelIndex& index) const override;
    void paintBody(QPainter& painter, const QRect& body, const QModelIndex& index) const override;

  private:
    bool _buttonsEnabled = true;
};
