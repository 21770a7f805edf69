#pragma once

#include "models/product.h"
#include "widgets/card_delegate.h"
#include "widgets/record_list_model.h"

// The painted card of one product, one line at every width, with the width shares
// avatar (28 px) : name and category 2 : barcode 1 : stock 1 : prices 2, then four 24 x 24 icon
// buttons: prices, stock, edit, delete. A low product (stock at or below its alert quantity,
// 0/0 included) has a red-tinted card, a red avatar, light red name and stock, its stock in
// bold and the badge "ကျော်".
class ProductCardDelegate : public CardDelegate {
    Q_OBJECT
  public:
    static constexpr int kCardHeight = 60;
    static constexpr int kButtonSize = 24;

    // The row's product is its RecordRole (RecordListModel<Product>); the names of its category
    // and unit, as the screen holds them, are CategoryNameRole and UnitNameRole.
    enum Role { CategoryNameRole = PagedRowsModel::FirstOwnRole, UnitNameRole };

    explicit ProductCardDelegate(QObject* parent = nullptr);

    // What a person sees of a card, for tests.
    struct CardTexts {
        QString initial;
        QString name;
        QString category;
        QString barcode;
        QString stock;  // "<qty> <unit name>"
        QString badge;  // "ကျော်" when low
        bool tinted = false;
        QString retail;
        QString wholesale;
        QString purchase;
    };
    // The texts of the card of a row that holds a product.
    static CardTexts textsOf(const QModelIndex& index);

  protected:
    void paintFrame(QPainter& painter, const QRect& card, const QModelIndex& index) const override;
    void paintBody(QPainter& painter, const QRect& body, const QModelIndex& index) const override;
};
