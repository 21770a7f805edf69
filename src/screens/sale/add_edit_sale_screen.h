#pragma once

#include "responsive.h"

#include "models/customer.h"
#include "models/product.h"
#include "models/sale_item.h"
#include "repositories/customer_repository.h"
#include "repositories/product_repository.h"
#include "repositories/sale_repository.h"
#include "screens/sale/add_product_dialog.h"
#include "services/desktop_printer_service.h"
#include "services/sale_calculator.h"
#include "utils/local_date_time.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class LoadingIndicator;
class QAbstractButton;
class QButtonGroup;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QStackedWidget;
class QToolButton;
class QVBoxLayout;
class ScreenFrame;
class SearchableDropdown;

// The screen on which the shop keeper enters one new sale: the customer (or a new one), retail
// or wholesale pricing (offered only in the wide layout; narrower layouts sell at retail), the
// cart filled from the product search and the quantity dialog, discount, other cost and the
// amount paid with the totals they give, a note, and the two save buttons. A save stores the
// sale, its lines, the stock decreases and any credit in one transaction, reports it, writes
// the HTML receipt when asked, warns about products running low and closes the screen with
// true; the back arrow closes it without a result. Messages show for 4 s and queue, so those of
// a save appear over the page below after the screen has closed.
//
// A barcode scanner drives it from the keyboard: the code typed into the search field and
// Enter open the quantity dialog for the first match; Enter there adds the quantity.
class AddEditSaleScreen : public QWidget {
    Q_OBJECT
  public:
    explicit AddEditSaleScreen(QWidget* parent = nullptr);
    // Receipts are opened through opener (tests record what would be opened).
    explicit AddEditSaleScreen(std::shared_ptr<UrlOpener> opener, QWidget* parent = nullptr);
    ~AddEditSaleScreen() override;

    // What a person sees and uses, for tests and the screenshot tool.
    bool isLoading() const { return _isLoading; }
    bool isSaving() const { return _isSaving; }
    ScreenFrame* frame() const { return _frame; }
    SearchableDropdown* customerPicker() const { return _customerPicker; }
    QToolButton* addCustomerButton() const { return _addCustomerButton; }
    QWidget* saleTypeSwitch() const { return _saleTypeBox; }
    QPushButton* retailButton() const { return _retailButton; }
    QPushButton* wholesaleButton() const { return _wholesaleButton; }
    QWidget* printBox() const { return _printBox; }
    QPushButton* pdfChip() const { return _pdfChip; }
    QPushButton* printChip() const { return _printChip; }
    QLabel* lastSaleIdLabel() const { return _lastSaleIdLabel; }
    QToolButton* headerPdfButton() const { return _headerPdf; }
    QToolButton* headerPrintButton() const { return _headerPrint; }
    QLabel* headerCustomerLabel() const { return _headerCustomer; }
    QLabel* headerCartLabel() const { return _headerCart; }
    QLineEdit* searchField() const { return _searchController; }
    QAction* clearSearchAction() const { return _clearSearch; }
    // The chips of the match strip, in order (at most five).
    QList<QPushButton*> matchChips() const { return _chips; }
    QLabel* matchStripText() const { return _stripText; }
    QLabel* emptyCartLabel() const { return _emptyCart; }
    // One row per cart line, in cart order.
    QList<QWidget*> cartRows() const { return _cartRowWidgets; }
    QLineEdit* discountField() const { return _discountController; }
    QLineEdit* otherCostField() const { return _otherCostController; }
    QLineEdit* paidField() const { return _paidController; }
    QLineEdit* noteField() const { return _noteController; }
    QLabel* subtotalLabel() const { return _subtotalLabel; }
    QLabel* netLabel() const { return _netLabel; }
    QLabel* changeLabel() const { return _changeLabel; }
    QLabel* balanceLabel() const { return _balanceLabel; }
    QWidget* debtBadge() const { return _debtBadge; }
    QPushButton* saveButton() const { return _saveButton; }
    QPushButton* savePrintButton() const { return _savePrintButton; }
    AddProductDialog* productDialog() const { return _dialog; }
    const QString& saleType() const { return _saleType; }

    void _saveSale(bool printAfterSave);

  protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

  private:
    void buildContent();
    QWidget* buildTopRow();
    QWidget* buildSearchRow();
    QWidget* buildTotalsBox();
    QWidget* buildBottomRow();
    void buildHeaderExtras();
    void updateForWidth();

    void _loadData();
    void _calculateTotals();
    void _updateItemPrices();
    void _removeItem(int index);
    void _addNewCustomer();
    void _showSnackBar(const QString& message, bool isError = false);
    void _filterProducts();
    void _addProduct(const Product& product);
    void _addToCart(const Product& product, qint64 quantity, double unitPrice);
    void _scrollCartTo(int index);
    void _printHtmlReceipt(qint64 saleId, std::function<void()> done = {});
    void _printPdfReceipt(qint64 saleId);
    // Reads the sale and its lines and writes its PDF or HTML receipt; done runs at the end.
    void _writeReceipt(qint64 saleId, bool pdf, std::function<void()> done);
    void _checkAlertProducts(std::function<void()> done);

    void _afterSaleStored(bool printAfterSave, const Sale& sale);
    void _finishSave(bool printAfterSave, const Sale& sale);
    void _setSaleType(const QString& saleType);
    void _chooseCustomer(const QVariant& id);
    void _showCustomers();
    void _showCart();
    void _showMatches();
    void _showTotals();
    void _showHeaderInfo();
    void _showSaving();
    void _showPrinting();
    bool _isOpen() const;
    Customer _receiptCustomer(qint64 customerId) const;
    ProductNames _productNames() const;
    const Product* _productById(qint64 id) const;

    // State
    std::optional<Customer> _selectedCustomer;
    QList<SaleItem> _cart;
    QList<Product> _products;
    QList<Customer> _customers;
    QList<Product> _filteredProducts;
    LocalDateTime _saleDate;
    QString _saleType = SaleCalculator::kRetail;
    QString _searchQuery;
    bool _isLoading = true;
    bool _isSaving = false;
    bool _isPrintingPdf = false;
    bool _isPrintingHtml = false;
    std::optional<qint64> _lastSaleId;
    SaleTotals _totals;

    SaleRepository _saleRepository;
    CustomerRepository _customerRepository;
    ProductRepository _productRepository;
    DesktopPrinterService _printerService;

    // Widgets
    ScreenFrame* _frame = nullptr;
    QStackedWidget* _body = nullptr;
    SearchableDropdown* _customerPicker = nullptr;
    QToolButton* _addCustomerButton = nullptr;
    QWidget* _saleTypeBox = nullptr;
    QButtonGroup* _saleTypeGroup = nullptr;
    QPushButton* _retailButton = nullptr;
    QPushButton* _wholesaleButton = nullptr;
    QWidget* _printBox = nullptr;
    QHBoxLayout* _topRow = nullptr;
    QPushButton* _pdfChip = nullptr;
    QPushButton* _printChip = nullptr;
    LoadingIndicator* _pdfChipSpinner = nullptr;
    LoadingIndicator* _printChipSpinner = nullptr;
    QLabel* _lastSaleIdLabel = nullptr;
    QToolButton* _headerPdf = nullptr;
    QToolButton* _headerPrint = nullptr;
    LoadingIndicator* _headerPdfSpinner = nullptr;
    LoadingIndicator* _headerPrintSpinner = nullptr;
    QLabel* _headerCustomer = nullptr;
    QLabel* _headerCart = nullptr;
    QLineEdit* _searchController = nullptr;
    QAction* _clearSearch = nullptr;
    QWidget* _strip = nullptr;
    QHBoxLayout* _stripLayout = nullptr;
    QLabel* _stripIcon = nullptr;
    QLabel* _stripText = nullptr;
    QList<QPushButton*> _chips;
    QScrollArea* _cartArea = nullptr;
    QVBoxLayout* _cartLayout = nullptr;
    QWidget* _emptyCartBox = nullptr;
    QLabel* _emptyCart = nullptr;
    QList<QWidget*> _cartRowWidgets;
    QLineEdit* _discountController = nullptr;
    QLineEdit* _otherCostController = nullptr;
    QLineEdit* _paidController = nullptr;
    QLineEdit* _noteController = nullptr;
    QLabel* _subtotalLabel = nullptr;
    QLabel* _netLabel = nullptr;
    QLabel* _changeLabel = nullptr;
    QLabel* _balanceLabel = nullptr;
    QWidget* _debtBadge = nullptr;
    QWidget* _debtColumn = nullptr;
    QPushButton* _saveButton = nullptr;
    QPushButton* _savePrintButton = nullptr;
    LoadingIndicator* _saveSpinner = nullptr;
    LoadingIndicator* _savePrintSpinner = nullptr;
    QPointer<AddProductDialog> _dialog;
    std::optional<Responsive::Band> _band;  // none: build for the current band
};
