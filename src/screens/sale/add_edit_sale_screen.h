#pragma once

#include "models/customer.h"
#include "models/product.h"
#include "models/sale_item.h"
#include "repositories/customer_repository.h"
#include "repositories/product_repository.h"
#include "responsive.h"
#include "services/sale_calculator.h"
#include "utils/load_generation.h"
#include "utils/local_date_time.h"

#include <QPointer>
#include <QWidget>

#include <memory>
#include <optional>

class AddProductDialog;
class BusyButton;
class BusySign;
class CartList;
class LoadFailureState;
class MatchStrip;
class QAction;
class QButtonGroup;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QToolButton;
class SaleSaver;
class SaleTotalsBox;
class ScreenFrame;
class SearchableDropdown;
class UrlOpener;

// The screen on which the shop keeper enters one new sale: the customer (or a new one), retail
// or wholesale pricing (offered only in the wide layout; narrower layouts sell at retail), the
// cart filled from the product search and the quantity dialog, discount, other cost and the
// amount paid with the totals they give, a note, and the two save buttons. A save stores the
// sale, its lines, the stock decreases and any credit in one transaction, reports it, writes
// the HTML receipt when asked, warns about products running low and closes the screen with
// true; the back arrow closes it without a result. Messages show for 4 s and queue, so those of
// a save appear over the page below after the screen has closed.
//
// Until its customers and products are read it shows the spinner; when either read fails, the
// failure state (LoadFailureState) with its retry, and nothing to sell from.
//
// A barcode scanner drives it from the keyboard: the code typed into the search field and
// Enter open the quantity dialog for the first match; Enter there adds the quantity.
//
// It is assembled from parts that take values: the match strip (MatchStrip), the cart
// (CartList), the totals box (SaleTotalsBox); the money rules are SaleCalculator's and the
// saving road is SaleSaver's (both widget-free). The screen holds the state and passes it on.
//
// Object names, for tests: "customerPicker", "addCustomerButton", the switch "saleTypeSwitch"
// with "retailButton" and "wholesaleButton", the wide layout's "printBox" with "pdfChip",
// "printChip" and "lastSaleId", the narrower layouts' "headerPdfButton" and "headerPrintButton",
// the header's "headerCustomer" and "headerCart", the search "productSearch" with its action
// "clearSearch", "noteField", "saveButton" and "savePrintButton"; those of the parts are in
// their own headers.
class AddEditSaleScreen : public QWidget {
    Q_OBJECT
  public:
    explicit AddEditSaleScreen(QWidget* parent = nullptr);
    // Receipts are opened through opener (tests record what would be opened).
    explicit AddEditSaleScreen(std::shared_ptr<UrlOpener> opener, QWidget* parent = nullptr);
    ~AddEditSaleScreen() override;

  private:
    void buildContent();
    QWidget* buildTopRow();
    QWidget* buildSearchRow();
    QWidget* buildBottomRow();
    void buildHeaderExtras();
    void connectSaver();
    void updateForWidth(Responsive::Band band);

    void _loadData();
    void _saveSale(bool printAfterSave);
    void _calculateTotals();
    void _updateItemPrices();
    void _removeItem(int index);
    void _addNewCustomer();
    void _showSnackBar(const QString& message, bool isError = false);
    void _filterProducts();
    void _addProduct(const Product& product);
    void _printPdfReceipt(qint64 saleId);
    void _printHtmlReceipt(qint64 saleId);
    void addToCart(const Product& product, qint64 quantity, double unitPrice);
    void scrollCartTo(int index);
    void setSaleType(const QString& saleType);
    void chooseCustomer(const QVariant& id);
    void showCustomers();
    void showCart();
    void showMatches();
    void showHeaderInfo();
    void showSaving();
    void showPrinting();
    bool isOpen() const;
    const Product* productById(qint64 id) const;

    // State
    std::optional<Customer> _selectedCustomer;
    QList<SaleItem> _cart;
    QList<Product> _products;
    ProductSearch _productSearch;  // over _products, made once per load
    QList<Customer> _customers;
    QList<Product> _filteredProducts;
    LocalDateTime _saleDate;
    QString _saleType = SaleCalculator::kRetail;
    QString _searchQuery;
    SaleTotals _totals;

    CustomerRepository _customerRepository;
    ProductRepository _productRepository;
    SaleSaver* _saver;
    LoadGeneration _load;

    // Widgets
    ScreenFrame* _frame = nullptr;
    QStackedWidget* _body = nullptr;
    QWidget* _loadingArea = nullptr;
    QWidget* _saleContent = nullptr;
    LoadFailureState* _failureState = nullptr;
    SearchableDropdown* _customerPicker = nullptr;
    QToolButton* _addCustomerButton = nullptr;
    QWidget* _saleTypeBox = nullptr;
    QButtonGroup* _saleTypeGroup = nullptr;
    QPushButton* _retailButton = nullptr;
    QPushButton* _wholesaleButton = nullptr;
    QWidget* _printBox = nullptr;
    QPushButton* _pdfChip = nullptr;
    QPushButton* _printChip = nullptr;
    BusySign* _pdfChipSign = nullptr;
    BusySign* _printChipSign = nullptr;
    QLabel* _lastSaleIdLabel = nullptr;
    QToolButton* _headerPdf = nullptr;
    QToolButton* _headerPrint = nullptr;
    BusySign* _headerPdfSign = nullptr;
    BusySign* _headerPrintSign = nullptr;
    QLabel* _headerCustomer = nullptr;
    QLabel* _headerCart = nullptr;
    QLineEdit* _productSearchField = nullptr;
    QAction* _clearSearch = nullptr;
    MatchStrip* _matchStrip = nullptr;
    CartList* _cartList = nullptr;
    SaleTotalsBox* _totalsBox = nullptr;
    QLineEdit* _noteField = nullptr;
    BusyButton* _saveButton = nullptr;
    BusyButton* _savePrintButton = nullptr;
    QPointer<AddProductDialog> _dialog;
};
