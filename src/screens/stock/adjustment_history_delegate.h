#pragma once

#include "models/stock_adjustment.h"
#include "widgets/card_delegate.h"

#include <functional>

// The painted row of one stock adjustment in the history: the direction badge ("📈 တိုး" green
// or "📉 လျှော့" red), the product's name (2 shares), the quantity (1), the note in grey (2), the
// time "Mar 5, 1:07 PM" right-aligned (1), and the red delete icon, grey and deaf while a
// delete runs (setButtonsEnabled).
class AdjustmentHistoryDelegate : public CardDelegate {
    Q_OBJECT
  public:
    static constexpr int kCardHeight = 52;

    // adjustmentAt answers the adjustment of a row; productName names its product.
    AdjustmentHistoryDelegate(std::function<const StockAdjustment*(int row)> adjustmentAt,
                              std::function<QString(qint64 productId)> productName,
                              QObject* parent = nullptr);

    static QString badgeOf(StockDirection direction);

    // What a person sees of a row, for tests.
    struct RowTexts {
        QString badge;
        QString product;
        QString quantity;
        QString note;
        QString time;
    };
    RowTexts textsOf(const StockAdjustment& adjustment) const;

    // While false the delete icons are grey and ignore clicks (repaint the view after).
    void setButtonsEnabled(bool enabled) { _buttonsEnabled = enabled; }

    QList<RowButton> rowButtons(const QRect& rowRect, const QModelIndex& index) const override;

  protected:
    QColor buttonColor(int i, const QModelIndex& index) const override;
    void paintBody(QPainter& painter, const QRect& body, const QModelIndex& index) const override;

  private:
    std::function<const StockAdjustment*(int)> _adjustmentAt;
    std::function<QString(qint64)> _productName;
    bool _buttonsEnabled = true;
};
