#pragma once

#include "models/customer.h"
#include "models/sale.h"
#include "models/sale_item.h"
#include "services/platform/url_opener.h"
#include "services/receipt_content.h"
#include "services/shop_info.h"

#include <QFuture>
#include <QList>
#include <QString>

#include <memory>

// Keeps the shop information that heads every receipt and turns one stored sale into a receipt
// file, HTML or PDF, written to the receipt folder (downloads, else documents) and opened with
// the desktop's default application. Each screen makes its own; all of them read and write the
// same settings file ("shop_info.ini" in the application-support folder), so they agree.
//
// Every operation runs on a worker thread and answers a future; a receipt failure arrives as
// AppException("Failed to print HTML: " / "Failed to print PDF: " + cause), a failed save as
// AppException("Failed to save shop info: " + cause). The service may be dropped while an
// operation runs: the operation finishes on its own.
class DesktopPrinterService {
  public:
    explicit DesktopPrinterService(std::shared_ptr<UrlOpener> opener = desktopUrlOpener());
    ~DesktopPrinterService();
    DesktopPrinterService(const DesktopPrinterService&) = delete;
    DesktopPrinterService& operator=(const DesktopPrinterService&) = delete;

    // The stored "name", "phone" and "address"; never fails: any error answers three "".
    QFuture<ShopInfo> getShopInfo();

    // Stores the three texts unchanged, each write finished before the next starts.
    QFuture<void> saveShopInfo(const QString& name, const QString& phone, const QString& address);

    // Writes "receipt_<sale code>_<milliseconds>.html" and opens it.
    QFuture<void> printHtmlReceipt(const Customer& customer, const QList<SaleItem>& items,
                                   const Sale& sale, const ProductNames& productNames = {});

    // Writes "receipt_<sale code>_<milliseconds>.pdf", opens it and answers its full path.
    QFuture<QString> printToPdf(const Customer& customer, const QList<SaleItem>& items,
                                const Sale& sale, const ProductNames& productNames = {});

    // The settings file that holds the shop information.
    static QString shopInfoPath();

  private:
    struct State;
    std::shared_ptr<State> _state;
};
