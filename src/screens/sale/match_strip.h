#pragma once

#include "models/product.h"

#include "widgets/sideways_scroll_area.h"

#include <QList>

class QHBoxLayout;
class QLabel;
class QPushButton;

// The strip beside the sale entry's product search: a chip for each of the first kChips
// matches (name, "(ကုန်)" when out of stock, the stock in a badge), or, without a match, an
// icon and "ပစ္စည်းရှာပါ" before a search and "မတွေ့ပါ" after one. A click on a chip in stock
// reports its product (productChosen); a chip out of stock does nothing. The chips are made
// once and filled again for every search, not rebuilt. It scrolls sideways when the chips are
// wider than the strip, the mouse wheel too.
//
// Object names, for tests: the chips "productChip" (the shown ones first, in order, the rest
// hidden) with "chipName", "chipOutOfStock" and "chipBadge"; the text "matchStripText".
class MatchStrip : public SidewaysScrollArea {
    Q_OBJECT
  public:
    static constexpr int kChips = 5;

    explicit MatchStrip(QWidget* parent = nullptr);

    // Shows the first kChips of matches; searching tells which text shows without any.
    void setMatches(const QList<Product>& matches, bool searching);

  Q_SIGNALS:
    void productChosen(const Product& product);

  private:
    struct Chip {
        QPushButton* button;
        QLabel* name;
        QLabel* outOfStock;
        QLabel* badge;
    };
    Chip makeChip(int index);
    void fill(Chip& chip, const Product& product);

    QWidget* _row = nullptr;
    QLabel* _icon = nullptr;
    QLabel* _text = nullptr;
    QList<Chip> _chips;
    QList<Product> _shown;  // the products of the chips shown, in order
};
