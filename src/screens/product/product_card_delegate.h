#pragma once

#include "models/product.h"
#include "widgets/card_delegate.h"

#include <functional>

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

    // productAt answers the product of a row (nullptr for the end row); categoryName and
    // unitName name a product's category and unit as the screen holds them.
    ProductCardDelegate(std::function<const Product*(int row)> productAt,
                        std::function<QString(qint64 categoryId)> categoryName,
                        std::function<QString(qint64 unitId)> unitName, QObject* parent = nullptr);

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
    CardTexts textsOf(const Product& product) const;

  protected:
    void paintFrame(QPainter& painter, const QRect& card, const QModelIndex& index) const override;
    void paintBody(QPainter& painter, const QRect& body, const QModelIndex& index) const override;

  private:
    std::function<const Product*(int)> _productAt;
    std::function<QString(qint64)> _categoryName;
    std::function<QString(qint64)> _unitName;
};
