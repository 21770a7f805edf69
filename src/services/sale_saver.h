#pragma once

#include "models/customer.h"
#include "models/product.h"
#include "models/sale.h"
#include "models/sale_item.h"
#include "repositories/sale_repository.h"
#include "services/desktop_printer_service.h"

#include <QList>
#include <QObject>

#include <functional>
#include <memory>
#include <optional>

class UrlOpener;

// What happens to a sale once the shop keeper saves it, without a window: the sale under a code
// of its own, its lines, the stock decreases and any credit are stored in one transaction (the
// code is "SL-" and the clock's milliseconds, or one past the newest stored code when the clock
// gives no later time: see SaleRepository::createNewSale); the newest sale is read
// back for its id; when asked, its HTML receipt is written and opened; the products running
// low are looked up; then the road is over. Each step is reported by a signal, in this order:
//
//   storeFailed (and nothing more)  |  stored → readBackFailed? → receipt…? → stockRunningLow?
//                                       → finished
//
// A sale stored but not read back goes on without its id (no receipt), so the screen closes
// rather than invite storing it twice. cancel() stops the road after the step that runs (the
// screen went away). The same object writes the receipts the screen's PDF and Print buttons
// ask for, one of each kind at a time; receipts name the customer and the products from the
// lists the screen hands over (setCustomers, setProducts).
class SaleSaver : public QObject {
    Q_OBJECT
  public:
    enum class Receipt { Pdf, Html };

    // clock answers the milliseconds since the epoch (none given: the system's clock).
    explicit SaleSaver(std::shared_ptr<UrlOpener> opener, QObject* parent = nullptr,
                       std::function<qint64()> clock = {});
    ~SaleSaver() override;

    void setCustomers(const QList<Customer>& customers);
    void setProducts(const QList<Product>& products);

    bool isSaving() const { return _isSaving; }
    bool isWriting(Receipt kind) const;
    // The id of the sale stored last, once read back.
    std::optional<qint64> lastSaleId() const { return _lastSaleId; }

    // Starts the road for sale and its lines; ignored while a save runs. The code the sale holds
    // is not used: it is stored under a new one.
    void save(const Sale& sale, const QList<SaleItem>& lines, bool printAfterSave);
    // Writes and opens the receipt of a stored sale; ignored while one of that kind is written.
    void writeReceipt(qint64 saleId, Receipt kind);
    // Stops the running save after its current step: no further step starts, no signal of it.
    void cancel();

    // The customer a receipt names: the one of the list, else "Walk-in Customer".
    Customer receiptCustomer(qint64 customerId) const;

  Q_SIGNALS:
    // Nothing was stored; the road ends here.
    void storeFailed(const QString& error);
    // The sale is stored, as it was stored (its code the new one); lastSaleId() holds its id, or
    // nothing if it could not be read back.
    void stored(const Sale& sale);
    // The sale is stored but its id could not be read back; the road goes on without it.
    void readBackFailed(const QString& error);
    void receiptStarted(SaleSaver::Receipt kind);
    // The receipt is written and opened; path is the PDF's, empty for HTML.
    void receiptWritten(SaleSaver::Receipt kind, const QString& path);
    void receiptFailed(SaleSaver::Receipt kind, const QString& error);
    // No sale has the id asked for.
    void receiptSaleMissing(SaleSaver::Receipt kind);
    // The receipt's work is over, written or not.
    void receiptFinished(SaleSaver::Receipt kind);
    // Products at or below their alert quantity after the sale (not sent when there are none).
    void stockRunningLow(const QList<Product>& products);
    // The road is over: the sale is stored and every step has run.
    void finished();

  private:
    void readBack(const Sale& sale, bool printAfterSave);
    void _checkAlertProducts();
    void write(qint64 saleId, Receipt kind, std::function<void()> done);

    std::function<qint64()> _clock;
    SaleRepository _sales;
    DesktopPrinterService _printerService;
    QList<Customer> _customers;
    ProductNames _names;
    std::optional<qint64> _lastSaleId;
    bool _isSaving = false;
    bool _cancelled = false;
    bool _isPrintingPdf = false;
    bool _isPrintingHtml = false;
};
