/*
 * Runs the saving of a sale as a chain of asynchronous steps, each started from the callback of
 * the one before it through whenDone. The chain is createNewSale, then readBack for the newest
 * sale's id, then the HTML receipt when asked for, then _checkAlertProducts. _isSaving is set by
 * save and reset by the store failure handler, by the cancelled check in readBack's continuation
 * and by _checkAlertProducts. _cancelled, set by cancel, is checked between steps so that no
 * further step or signal follows. The buttons' receipts share write with the chain, and each
 * receipt kind has its own busy flag; _customers and _names are only read when a receipt is built.
 */
#include "services/sale_saver.h"

#include "utils/console.h"
#include "utils/future_watch.h"

#include <QDateTime>

SaleSaver::SaleSaver(std::shared_ptr<UrlOpener> opener, QObject* parent,
                     std::function<qint64()> clock)
    : QObject(parent),
      _clock(clock ? std::move(clock) : [] { return QDateTime::currentMSecsSinceEpoch(); }),
      _printerService(std::move(opener)) {}

SaleSaver::~SaleSaver() = default;

void SaleSaver::setCustomers(const QList<Customer>& customers) {
    _customers = customers;
}

void SaleSaver::setProducts(const QList<Product>& products) {
    // The name map is rebuilt from scratch on each call, and products without an id are left out.
    _names.clear();
    _names.reserve(products.size());
    for (const Product& product : products) {
        if (product.id)
            _names.insert(*product.id, product.name);
    }
}

bool SaleSaver::isWriting(Receipt kind) const {
    return kind == Receipt::Pdf ? _isPrintingPdf : _isPrintingHtml;
}

Customer SaleSaver::receiptCustomer(qint64 customerId) const {
    for (const Customer& customer : _customers) {
        if (customer.id == customerId)
            return customer;
    }
    // An unknown id, including a sale's 0, falls back to a customer with id 0.
    return Customer{.id = 0,
                    .name = QStringLiteral("Walk-in Customer"),
                    .phone = QString(),
                    .address = QString()};
}

void SaleSaver::cancel() {
    // Outside a save this does nothing; save also clears the flag when it starts.
    if (_isSaving)
        _cancelled = true;
}

void SaleSaver::save(const Sale& sale, const QList<SaleItem>& lines, bool printAfterSave) {
    // A second save while one runs is dropped with no signal.
    if (_isSaving)
        return;
    _isSaving = true;
    _cancelled = false;
    whenDone(
        this, _sales.createNewSale(sale, lines, _clock()),
        [this, printAfterSave](const Sale& stored) {
            // When cancelled after storing, stored is not emitted and the chain stops here.
            if (_cancelled)
                return;
            readBack(stored, printAfterSave);
        },
        [this](const QString& error) {
            _isSaving = false;
            if (!_cancelled)
                Q_EMIT storeFailed(error);
        });
}

void SaleSaver::readBack(const Sale& sale, bool printAfterSave) {
    auto goOn = [this, sale, printAfterSave](std::optional<QString> error) {
        // stored is emitted whether or not the read-back worked. readBackFailed comes only after
        // the next step has started, and since a failed read-back leaves no id, that step is the
        // alert check rather than a receipt.
        Q_EMIT stored(sale);
        if (_cancelled) {
            _isSaving = false;
            return;
        }
        // The receipt's done callback continues to the alert check, so the chain waits for the
        // receipt whether it is written or fails.
        if (printAfterSave && _lastSaleId) {
            write(*_lastSaleId, Receipt::Html, [this] { _checkAlertProducts(); });
        } else {
            _checkAlertProducts();
        }
        if (error)
            Q_EMIT readBackFailed(*error);
    };
    whenDone(
        this, _sales.getAllSales(1),
        [this, goOn](QList<Sale> newest) {
            // The newest stored sale is taken as this one's id; an empty list leaves no id.
            _lastSaleId = newest.isEmpty() ? std::nullopt : newest.first().id;
            goOn(std::nullopt);
        },
        [this, goOn](const QString& error) {
            // The sale is stored; without its id no receipt can be written for it here.
            _lastSaleId.reset();
            goOn(error);
        });
}

void SaleSaver::_checkAlertProducts() {
    // A cancel during the receipt ends the chain here without emitting finished.
    if (_cancelled) {
        _isSaving = false;
        return;
    }
    auto done = [this] {
        // _isSaving is cleared before finished, so a handler of finished already sees isSaving()
        // as false.
        _isSaving = false;
        if (!_cancelled)
            Q_EMIT finished();
    };
    whenDone(
        this, _sales.getAlertProducts(),
        [this, done](QList<Product> low) {
            if (!low.isEmpty() && !_cancelled)
                Q_EMIT stockRunningLow(low);
            done();
        },
        [done](const QString& error) {
            // A failed alert lookup is only logged; the chain still reaches finished.
            consoleLine(QStringLiteral("Error checking alert products: ") + error);
            done();
        });
}

void SaleSaver::writeReceipt(qint64 saleId, Receipt kind) {
    // The same kind already being written is ignored, while the other kind may run at the same
    // time.
    if (isWriting(kind))
        return;
    write(saleId, kind, {});
}

void SaleSaver::write(qint64 saleId, Receipt kind, std::function<void()> done) {
    (kind == Receipt::Pdf ? _isPrintingPdf : _isPrintingHtml) = true;
    Q_EMIT receiptStarted(kind);
    // Every outcome ends through finish: a missing sale, a failure in either read or in the
    // writing, or success.
    auto finish = [this, kind, done] {
        (kind == Receipt::Pdf ? _isPrintingPdf : _isPrintingHtml) = false;
        Q_EMIT receiptFinished(kind);
        if (done)
            done();
    };
    auto failed = [this, kind, finish](const QString& error) {
        Q_EMIT receiptFailed(kind, error);
        finish();
    };
    whenDone(
        this, _sales.getSaleById(saleId),
        [this, saleId, kind, finish, failed](std::optional<Sale> sale) {
            if (!sale) {
                Q_EMIT receiptSaleMissing(kind);
                finish();
                return;
            }
            whenDone(
                this, _sales.getSaleItems(saleId),
                [this, sale = *sale, kind, finish, failed](QList<SaleItem> items) {
                    const Customer customer = receiptCustomer(sale.customerId);
                    // The PDF answers its path; the HTML receipt answers nothing.
                    QFuture<QString> written =
                        kind == Receipt::Pdf
                            ? _printerService.printToPdf(customer, items, sale, _names)
                            : _printerService.printHtmlReceipt(customer, items, sale, _names)
                                  .then([] { return QString(); });
                    // The HTML receipt is mapped to an empty path so that both kinds share one
                    // continuation.
                    whenDone(
                        this, written,
                        [this, kind, finish](const QString& path) {
                            Q_EMIT receiptWritten(kind, path);
                            finish();
                        },
                        failed);
                },
                failed);
        },
        failed);
}
