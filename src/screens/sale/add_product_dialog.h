#pragma once

#include "models/product.h"

#include <QString>
#include <QWidget>

#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

// The quantity dialog of the sale entry: the product's name, its stock (red when low) and unit
// price, a quantity field between minus and plus buttons, the total of the chosen quantity and
// the buttons "မလုပ်တော့ပါ" and "ထည့်မည်". It stands over the whole window on a dimmed
// backdrop; a click on the backdrop, Escape or "မလုပ်တော့ပါ" close it without adding.
//
// Tab goes round minus, the quantity, plus and the two buttons; the keyboard stays in the dialog.
//
// The quantity starts at 1. Minus stops at 1, plus at the stock; typed text that reads as a
// whole number above 0 becomes the quantity with no upper bound, any other text leaves the
// quantity as it was. "ထည့်မည်" (or Enter in the field) hands the product, the quantity and the
// unit price to onAdd and closes, unless the stock is below the quantity: then the red bar
// "ပစ္စည်းအလုံအလောက်မရှိပါ" shows and the dialog stays open.
//
// Object names, for tests: "quantityTitle", "quantityStock" (its property "low" while low),
// "quantityPrice", "quantityField", "minusButton", "plusButton", "quantityTotal",
// "cancelButton" and "addButton".
class AddProductDialog : public QWidget {
    Q_OBJECT
  public:
    using OnAdd = std::function<void(const Product& product, qint64 quantity, double unitPrice)>;

    // Opens the dialog over the window that holds from.
    static AddProductDialog* open(QWidget* from, const Product& product, const QString& saleType,
                                  OnAdd onAdd);

  Q_SIGNALS:
    void closed();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    bool focusNextPrevChild(bool next) override;

  private:
    AddProductDialog(const Product& product, const QString& saleType, OnAdd onAdd, QWidget* window);
    // What "ထည့်မည်" does.
    void add();
    void setQuantity(qint64 quantity);
    void showTotal();
    void dismiss();
    void place();

    Product _product;
    double _unitPrice;
    OnAdd _onAdd;
    qint64 _quantity = 1;
    bool _closing = false;

    QWidget* _panel;
    QLabel* _title;
    QLabel* _stock;
    QLabel* _price;
    QLabel* _total;
    QLineEdit* _quantityField;
    QToolButton* _minus;
    QToolButton* _plus;
    QPushButton* _cancel;
    QPushButton* _add;
};
