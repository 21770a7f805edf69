#pragma once

#include "models/product.h"

#include <QStyledItemDelegate>

// One line of the stock screen's product panel, painted: a small square with the name's
// initial, the name on one line, and "လက်ကျန်: " with the stock under it.
class ProductPickDelegate : public QStyledItemDelegate {
    Q_OBJECT
  public:
    static constexpr int kRowHeight = 52;

    // The row's product is its RecordRole (RecordListModel<Product>).
    explicit ProductPickDelegate(QObject* parent = nullptr);

    static QString stockText(const Product& product);

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
};
