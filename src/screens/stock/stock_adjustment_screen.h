#pragma once

#include "models/product.h"
#include "models/stock_adjustment.h"
#include "repositories/product_repository.h"
#include "repositories/stock_adjustment_repository.h"
#include "services/stock_history_filter.h"
#include "widgets/record_list_model.h"

#include <QHash>
#include <QList>
#include <QWidget>

#include <functional>
#include <optional>

class AdjustmentHistoryDelegate;
class ConfirmDialog;
class LoadingIndicator;
class QComboBox;
class ElidedLabel;
class QLabel;
class QLineEdit;
class QListView;
class QPlainTextEdit;
class QPushButton;
class QStackedWidget;
class QTimer;
class QToolButton;
class ScreenFrame;
class SearchableDropdown;

// Where the shop keeper raises or lowers one product's stock by hand, with an optional note,
// and where earlier adjustments are listed, filtered and undone. Opened from a product card with
// that product chosen; its back arrow closes it with true, so the list reloads.
//
// Two views under one toggle: the adjustment view (the product panel with its 300 ms search, the
// direction chips, the quantity stepper, the note and the submit button) and the history view
// (filters by product, direction and days, and the undo of an adjustment, which the data store
// does in one transaction against the stock stored at that moment). Every load takes a new
// generation number; a result under an older one is dropped.
class StockAdjustmentScreen : public QWidget {
    Q_OBJECT
  public:
    static constexpr int kSearchDelayMs = 300;
    static inline const QString kIncrease = QStringLiteral("increase");
    static inline const QString kDecrease = QStringLiteral("decrease");

    explicit StockAdjustmentScreen(std::optional<Product> product, QWidget* parent = nullptr);
    ~StockAdjustmentScreen() override;

    // Every product, and in the history view every adjustment with the filters applied again;
    // done (if any) runs when it has ended, whatever the outcome.
    void _loadData(std::function<void()> done = {});
    void _onSearchChanged(const QString& text);
    void _submitAdjustment();
    void _deleteAdjustment(qint64 id);
    void showHistory(bool history);
    void chooseProduct(const std::optional<Product>& product);
    void setStatus(const QString& status);
    void setQuantity(qint64 quantity);
    void _applyFilters();
    void _clearFilters();
    void setFilterProduct(std::optional<qint64> productId);
    void setFilterStatus(const QString& status);
    void setFromDate(std::optional<QDate> day);
    void setToDate(std::optional<QDate> day);
    // "ပစ္စည်းမတွေ့ပါ" for a product that the last load did not bring.
    QString _getProductName(qint64 productId) const;

    // What a person sees, for tests and the screenshot tool.
    bool isLoading() const { return _isLoading; }
    bool isProcessing() const { return _isProcessing; }
    bool isHistoryShown() const { return _showHistory; }
    qint64 quantity() const { return _quantity; }
    const QString& status() const { return _status; }
    const std::optional<Product>& selectedProduct() const { return _selectedProduct; }
    const QList<Product>& products() const { return _productRows->rows(); }
    const QList<StockAdjustment>& adjustments() const { return _adjustments; }
    const QList<StockAdjustment>& filteredAdjustments() const { return _historyRows->rows(); }
    const StockHistoryFilter& filter() const { return _filter; }
    ScreenFrame* frame() const { return _frame; }
    QLabel* headerChip() const { return _headerChip; }
    QPushButton* adjustToggle() const { return _adjustToggle; }
    QPushButton* historyToggle() const { return _historyToggle; }
    QLineEdit* searchBox() const { return _search; }
    QListView* productList() const { return _productList; }
    QWidget* chosenBox() const { return _chosenBox; }
    ElidedLabel* chosenName() const { return _chosenName; }
    QLabel* chosenStock() const { return _chosenStock; }
    QToolButton* unchooseButton() const { return _unchoose; }
    QPushButton* increaseChip() const { return _increaseChip; }
    QPushButton* decreaseChip() const { return _decreaseChip; }
    QToolButton* minusButton() const { return _minus; }
    QToolButton* plusButton() const { return _plus; }
    QLineEdit* quantityField() const { return _quantityField; }
    QPlainTextEdit* noteField() const { return _note; }
    QPushButton* submitButton() const { return _submit; }
    SearchableDropdown* productFilter() const { return _productFilter; }
    QComboBox* statusFilter() const { return _statusFilter; }
    QPushButton* fromChip() const { return _fromChip; }
    QPushButton* toChip() const { return _toChip; }
    QToolButton* clearFromButton() const { return _clearFrom; }
    QToolButton* clearToButton() const { return _clearTo; }
    QToolButton* clearAllButton() const { return _clearAll; }
    QListView* historyList() const { return _historyList; }
    AdjustmentHistoryDelegate* historyDelegate() const { return _historyDelegate; }
    QLabel* historyEmptyText() const { return _historyEmptyText; }
    QPushButton* historyEmptyButton() const { return _historyEmptyButton; }
    QStackedWidget* content() const { return _content; }
    QTimer* searchTimer() const { return _debounce; }

  Q_SIGNALS:
    // A load ended and the screen shows its result (or a failure message).
    void loaded();
    // The undo confirmation is open (tests and the screenshot tool take it from here).
    void deleteConfirmShown(ConfirmDialog* dialog);
    // A submit or a delete ended.
    void processed();

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    QWidget* buildToggle();
    QWidget* buildFilterBar();
    QWidget* buildDateChip(const QString& label, QPushButton** chip, QToolButton** clear);
    QWidget* buildAdjustmentView();
    QWidget* buildProductPanel();
    QWidget* buildAdjustmentForm();
    QWidget* buildHistoryView();
    void searchNow(const QString& text);
    void setProducts(const QList<Product>& products);
    void setProcessing(bool processing);
    void askToUndo(const StockAdjustment& adjustment, const Product& product);
    void undo(const StockAdjustment& adjustment);
    void showState();
    void showProductPanel();
    void showForm();
    void showFilters();
    void updateForWidth();
    void showMessage(const QString& text, bool isError);

    ProductRepository _productRepository;
    StockAdjustmentRepository _adjustmentRepository;
    std::optional<Product> _selectedProduct;
    qint64 _quantity = 1;
    QString _status = kIncrease;
    QList<StockAdjustment> _adjustments;
    QHash<qint64, QString> _productNames;  // id -> name of the last load's products
    StockHistoryFilter _filter;
    bool _isLoading = true;
    bool _isProcessing = false;
    bool _showHistory = false;
    quint64 _generation = 0;
    // The product filter's items are set again only when the products they list changed.
    size_t _filterItemsKey = 0;
    std::optional<bool> _wide;

    ScreenFrame* _frame;
    QLabel* _headerChip;
    QPushButton* _adjustToggle;
    QPushButton* _historyToggle;
    QWidget* _filterBar;
    QStackedWidget* _content;
    QWidget* _loadingPage;
    QWidget* _adjustmentView;
    QWidget* _historyView;
    QTimer* _debounce;

    QWidget* _productPanel;
    QWidget* _form;
    QLineEdit* _search;
    QListView* _productList;
    RecordListModel<Product>* _productRows;
    QWidget* _chosenBox;
    ElidedLabel* _chosenName;
    QLabel* _chosenStock;
    QToolButton* _unchoose;
    QPushButton* _increaseChip;
    QPushButton* _decreaseChip;
    QToolButton* _minus;
    QToolButton* _plus;
    QLineEdit* _quantityField;
    QPlainTextEdit* _note;
    QPushButton* _submit;
    LoadingIndicator* _submitSpinner;

    SearchableDropdown* _productFilter;
    QComboBox* _statusFilter;
    QPushButton* _fromChip;
    QToolButton* _clearFrom;
    QPushButton* _toChip;
    QToolButton* _clearTo;
    QToolButton* _clearAll;
    QStackedWidget* _historyPages;
    QListView* _historyList;
    RecordListModel<StockAdjustment>* _historyRows;
    AdjustmentHistoryDelegate* _historyDelegate;
    QWidget* _historyEmpty;
    QLabel* _historyEmptyIcon;
    QLabel* _historyEmptyText;
    QPushButton* _historyEmptyButton;
};
