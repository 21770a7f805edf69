#pragma once

#include "models/product.h"
#include "models/stock_adjustment.h"
#include "widgets/record_list_model.h"

#include <QWidget>

#include <optional>

class BusyButton;
class ElidedLabel;
class QLabel;
class QLineEdit;
class QListView;
class QPlainTextEdit;
class QPushButton;
class QTimer;
class QToolButton;

// The stock screen's adjustment view: the product panel (a search box whose text is asked for
// 300 ms after the last key, the list of products to choose from, the chosen product with its
// stock) beside the form (the direction chips, the quantity stepper, the note and the submit
// button). It keeps what is typed and chosen; the screen reads it (chosen(), direction(),
// quantity(), note()) when submitRequested() comes, and hands the products in.
class StockAdjustmentForm : public QWidget {
    Q_OBJECT
  public:
    static constexpr int kSearchDelayMs = 300;

    explicit StockAdjustmentForm(QWidget* parent = nullptr);

    // The products of the panel's list (every product, or a search's).
    void setProducts(const QList<Product>& products);
    const QList<Product>& products() const { return _productRows->rows(); }
    // The chosen product (a copy as the last read brought it), or none.
    void choose(const std::optional<Product>& product);
    const std::optional<Product>& chosen() const { return _chosen; }
    StockDirection direction() const { return _direction; }
    void setDirection(StockDirection direction);
    // The last whole number above 0 typed or stepped to.
    qint64 quantity() const { return _quantity; }
    // Whether the field holds a size past the entry limit (a scanned barcode), which never
    // becomes the quantity.
    bool quantityPastLimit() const;
    void setQuantity(qint64 quantity);
    // The note typed, trimmed; none when blank.
    std::optional<QString> note() const;
    // After a stored adjustment: nothing chosen, quantity 1, no note; the direction stays.
    void startAgain();
    // While busy the submit button is off and shows a spinner.
    void setBusy(bool busy);
    // A search typed but not yet asked for is never asked for.
    void cancelSearch();
    // Wide: the panel takes two thirds. Narrower: the form keeps its own width (300 px on the
    // smallest windows, 340 otherwise) and the panel the rest.
    void setWidthBand(bool wide, bool mobile);

  Q_SIGNALS:
    // The search box's text after the pause, or at once when it was cleared; empty: every product.
    void searchRequested(const QString& text);
    // A product was chosen or the choice taken off.
    void chosenChanged();
    void submitRequested();

  private:
    QWidget* buildProductPanel();
    QWidget* buildForm();
    void clearSearchQuietly();
    void showState();

    std::optional<Product> _chosen;
    StockDirection _direction = StockDirection::Increase;
    qint64 _quantity = 1;
    bool _busy = false;

    QTimer* _debounce;
    QWidget* _productPanel;
    QWidget* _form;
    QLineEdit* _search;
    QListView* _productList;
    RecordListModel<Product>* _productRows;
    QWidget* _chosenBox;
    ElidedLabel* _chosenName;
    QLabel* _chosenStock;
    QPushButton* _increaseChip;
    QPushButton* _decreaseChip;
    QLineEdit* _quantityField;
    QPlainTextEdit* _note;
    BusyButton* _submit;
};
