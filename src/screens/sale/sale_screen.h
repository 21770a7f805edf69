#pragma once

#include "models/customer.h"
#include "models/sale.h"
#include "models/sale_item.h"
#include "repositories/customer_repository.h"
#include "repositories/product_repository.h"
#include "repositories/sale_repository.h"
#include "services/desktop_printer_service.h"
#include "widgets/paged_list_screen.h"

#include <QHash>
#include <QList>

#include <functional>
#include <memory>

class SaleCardDelegate;
class SaleDetailDialog;

// The paged list of all sales, newest first, opened by the side menu. Customers are read first
// (they name each card), then the sales page by page, by a search on the sale code, or all of
// them in show-all mode (read as the list is scrolled). From a card the shop keeper writes the
// sale's receipt as PDF or HTML, looks at it in the detail dialog, or deletes it, which gives its
// stock back and takes its debt off the customer. The new-sale button opens the sale entry and
// reloads after a saved sale.
//
// The card is painted (SaleCardDelegate), so showing every sale of a large shop stays smooth.
// One PDF and one HTML receipt may be in the making at a time; while one is, every card's button
// of that kind shows a spinner and does nothing (the card delegate tells which are busy).
class SaleScreen : public PagedListScreen<Sale> {
    Q_OBJECT
  public:
    // opener: how receipts are handed to the desktop (tests record instead of opening).
    explicit SaleScreen(std::shared_ptr<UrlOpener> opener = desktopUrlOpener(),
                        QWidget* parent = nullptr);
    ~SaleScreen() override;

  Q_SIGNALS:
    // A receipt began or ended (either kind).
    void printingChanged();
    // The detail dialog of a sale is open (tests and the screenshot tool take it from here).
    void detailShown(SaleDetailDialog* dialog);

  protected:
    QFuture<int> fetchCount() override { return _saleRepository.getSaleCount(); }
    QFuture<QList<Sale>> fetchPage(int limit, int offset) override {
        return _saleRepository.getAllSales(limit, offset);
    }
    QFuture<int> fetchSearchCount(const QString& text) override {
        return _saleRepository.getSearchCount(text);
    }
    QFuture<QList<Sale>> fetchSearch(const QString& text, int limit, int offset) override {
        return _saleRepository.searchSales(text, limit, offset);
    }

  private:
    // Customers first, then the plain first page (or every sale in show-all mode): at creation,
    // by the refresh button, after a deletion and after a saved sale.
    void loadThen(std::function<void()> done) override;
    // Every customer; on failure a console line, and the customers held so far stay.
    void _loadCustomers(std::function<void()> done);

    // "Loading..." while no customer is held, else the sale's customer's name or "Walk-in".
    QString _getCustomerName(const Sale& sale) const;
    // The sale's customer, or the placeholder "Walk-in Customer" (id 0, no phone, no address).
    Customer customerOf(const Sale& sale) const;

    void _showDeleteDialog(const Sale& sale);
    void _deleteSale(qint64 id);
    void _showSaleDetail(const Sale& sale);
    void _printPdfReceipt(const Sale& sale);
    void _printHtmlReceipt(const Sale& sale);

    // What one receipt is made of, read afresh from the store.
    struct Receipt {
        Customer customer;
        QList<SaleItem> items;
        Sale sale;
        ProductNames productNames;
    };
    struct ReceiptKind;
    void makeReceipt(const Sale& sale, const ReceiptKind& kind);
    void readReceipt(qint64 saleId, std::function<void(Receipt)> ready,
                     std::function<void()> missing, std::function<void(const QString&)> failed);
    void readProductNames(const QList<SaleItem>& items, std::function<void(ProductNames)> done);
    void setPrinting(bool pdf, bool busy);
    void setCustomers(const QList<Customer>& customers);
    void onCardButton(int button, int row);

    SaleRepository _saleRepository;
    CustomerRepository _customerRepository;
    ProductRepository _productRepository;
    std::shared_ptr<UrlOpener> _opener;  // also hands the sale entry's receipts to the desktop
    DesktopPrinterService _printerService;
    QList<Customer> _customers;
    QHash<qint64, int> _customerIndex;  // customer id -> position in _customers
    bool _isPrintingPdf = false;
    bool _isPrintingHtml = false;
    SaleCardDelegate* _cards;
};
