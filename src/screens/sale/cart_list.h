#pragma once

#include <QList>
#include <QString>
#include <QWidget>

class ElidedLabel;
class QLabel;
class QHBoxLayout;
class QScrollArea;
class QToolButton;
class QVBoxLayout;

// The sale entry's cart: one row per line (the product's name cut to fit, the quantity, the
// unit price, the line total and a remove button), or a cart icon and "ပစ္စည်းမထည့်ရသေးပါ"
// while it is empty. setLines fills the rows it has again and adds or removes only the rows
// the count needs, so a change of one line touches no other row. In the wide layout the name
// takes a larger share of the row (setWide).
//
// Object names, for tests: the rows "cartRow" with "lineName", "lineQuantity", "linePrice",
// "lineTotal" and "removeLineButton"; the empty text "emptyCartText".
class CartList : public QWidget {
    Q_OBJECT
  public:
    struct Line {
        QString name;
        qint64 quantity = 0;
        double price = 0.0;
        double total = 0.0;
    };

    explicit CartList(QWidget* parent = nullptr);

    void setLines(const QList<Line>& lines);
    void setWide(bool wide);

    // The rows shown, in cart order.
    QList<QWidget*> rows() const;
    // The scrolling area that holds the rows.
    QScrollArea* area() const { return _area; }

  Q_SIGNALS:
    // The remove button of the line at index was clicked.
    void removeRequested(int index);

  private:
    struct Row {
        QWidget* widget;
        QHBoxLayout* layout;
        ElidedLabel* name;
        QLabel* quantity;
        QLabel* price;
        QLabel* total;
    };
    Row makeRow(int index);
    void applyShares(const Row& row);

    QWidget* _emptyBox = nullptr;
    QScrollArea* _area = nullptr;
    QVBoxLayout* _rowsLayout = nullptr;
    QList<Row> _rows;
    bool _wide = false;
};
