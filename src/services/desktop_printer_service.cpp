#include "services/desktop_printer_service.h"

#include "services/background_task.h"
#include "services/receipt_html.h"
#include "services/receipt_pdf.h"
#include "utils/app_exception.h"
#include "utils/platform_folders.h"
#include "utils/whole_file.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QSettings>
#include <QUrl>

#include <mutex>
#include <optional>
#include <stdexcept>
#include <utility>

namespace {

// The settings keys of the shop information, beside the keys it has in memory.
const std::pair<QString, QString> kStoreKeys[] = {
    {QStringLiteral("shop_name"), ShopInfoKey::kName},
    {QStringLiteral("shop_phone"), ShopInfoKey::kPhone},
    {QStringLiteral("shop_address"), ShopInfoKey::kAddress},
};

// A cause of failure; its text follows the operation's prefix.
[[noreturn]] void fail(const QString& cause) {
    throw std::runtime_error(cause.toStdString());
}

QString causeText(std::exception_ptr error) {
    try {
        std::rethrow_exception(error);
    } catch (const AppException& e) {
        return e.message();
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("Unknown error");
    }
}

// work(), with any failure turned into AppException(prefix + cause).
template <typename Work>
auto prefixed(const QString& prefix, Work work) {
    return [prefix, work = std::move(work)]() mutable -> std::invoke_result_t<Work&> {
        try {
            return work();
        } catch (...) {
            throw AppException(prefix + causeText(std::current_exception()));
        }
    };
}

void makeFolder(const QString& path) {
    if (!QDir().mkpath(path))
        fail(QStringLiteral("Cannot create the folder ") + path);
}

// Answers the stored shop information, or nothing when the store cannot be read or a key holds
// something that is not text.
std::optional<ShopInfo> readShopInfo() {
    const QString path = DesktopPrinterService::shopInfoPath();
    if (path.isEmpty())
        return std::nullopt;
    QSettings settings(path, QSettings::IniFormat);
    if (settings.status() != QSettings::NoError)
        return std::nullopt;
    ShopInfo info;
    for (const auto& [storeKey, key] : kStoreKeys) {
        const QVariant value = settings.value(storeKey);
        if (!value.isValid()) {
            info.insert(key, QString());
        } else if (value.typeId() == QMetaType::QString) {
            info.insert(key, value.toString());
        } else {
            return std::nullopt;
        }
    }
    return info;
}

// Downloads; when the platform has none, or it cannot be made, documents.
QString receiptFolder() {
    const QString downloads = PlatformFolders::downloads();
    if (!downloads.isEmpty() && QDir().mkpath(downloads))
        return QDir(downloads).absolutePath();
    const QString documents = PlatformFolders::documents();
    if (documents.isEmpty())
        fail(QStringLiteral("The platform has no documents folder"));
    makeFolder(documents);
    return QDir(documents).absolutePath();
}

// The sale code as it may stand in a file name: the code comes from the data store, where a
// restored backup can put any text, so only letters, digits, "-" and "_" are kept and every
// other character becomes "_"; no code can reach another folder.
QString fileNamePart(const QString& saleCode) {
    QString part = saleCode;
    for (QChar& c : part) {
        const char16_t u = c.unicode();
        const bool kept = (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') ||
                          (u >= u'0' && u <= u'9') || u == u'-' || u == u'_';
        if (!kept)
            c = u'_';
    }
    return part;
}

// Receipt files are named and written under one lock, so two receipts of one sale made in the
// same millisecond never share a name: the later one takes the next free millisecond.
std::mutex& receiptFileMutex() {
    static std::mutex mutex;
    return mutex;
}

// Writes bytes whole to a new receipt file (a failure leaves no file) and answers its path.
QString writeReceiptFile(const QString& saleCode, const QString& extension,
                         const QByteArray& bytes) {
    const QString folder = receiptFolder();
    const QString stem = folder + QStringLiteral("/receipt_") + fileNamePart(saleCode) + u'_';
    std::lock_guard lock(receiptFileMutex());
    qint64 milliseconds = QDateTime::currentMSecsSinceEpoch();
    QString path = stem + QString::number(milliseconds) + extension;
    while (QFileInfo::exists(path))
        path = stem + QString::number(++milliseconds) + extension;

    // Only a file whose every byte reached the disk takes the name; on any failure the file
    // is dropped, and nothing is opened.
    QSaveFile file(path);
    WholeFile::open(file);
    WholeFile::write(file, bytes);
    WholeFile::commit(file);
    return path;
}

}  // namespace

// What outlives the service while an operation still runs: the opener and the cached shop
// information.
struct DesktopPrinterService::State {
    std::shared_ptr<UrlOpener> opener;
    std::mutex mutex;
    ShopInfo _shopInfo;  // the cache: filled by every read, save and receipt

    void setCache(const ShopInfo& info) {
        std::lock_guard lock(mutex);
        _shopInfo = info;
    }

    // Reads the store again into the cache (three "" when it cannot be read) and answers it.
    ShopInfo _loadShopInfo() {
        ShopInfo info = emptyShopInfo();
        try {
            if (auto stored = readShopInfo())
                info = *stored;
        } catch (...) {
        }
        setCache(info);
        return info;
    }

    // Opens a written file with the default application (its URL, else xdg-open with the path
    // as its only argument). When no program takes it, the receipt fails, saying where the
    // file was written, so the shop keeper can still find it.
    void _openFile(const QString& path) {
        if (!opener->openFile(path)) {
            fail(QStringLiteral("The receipt was written to ") + QDir::toNativeSeparators(path) +
                 QStringLiteral(" but could not be opened: no program opens this kind of file"));
        }
    }
};

DesktopPrinterService::DesktopPrinterService(std::shared_ptr<UrlOpener> opener)
    : _state(std::make_shared<State>()) {
    _state->opener = opener ? std::move(opener) : desktopUrlOpener();
}

DesktopPrinterService::~DesktopPrinterService() = default;

QString DesktopPrinterService::shopInfoPath() {
    const QString folder = PlatformFolders::applicationSupport();
    if (folder.isEmpty())
        return {};
    return folder + QStringLiteral("/shop_info.ini");
}

QFuture<ShopInfo> DesktopPrinterService::getShopInfo() {
    return runInBackground([state = _state]() -> ShopInfo {
        try {
            if (auto stored = readShopInfo()) {
                state->setCache(*stored);
                return *stored;
            }
        } catch (...) {
        }
        return emptyShopInfo();
    });
}

QFuture<void> DesktopPrinterService::saveShopInfo(const QString& name, const QString& phone,
                                                  const QString& address) {
    const ShopInfo info{
        {ShopInfoKey::kName, name}, {ShopInfoKey::kPhone, phone}, {ShopInfoKey::kAddress, address}};
    return runInBackground(
        prefixed(QStringLiteral("Failed to save shop info: "), [state = _state, info] {
            const QString path = shopInfoPath();
            if (path.isEmpty())
                fail(QStringLiteral("The platform has no application-support folder"));
            makeFolder(QFileInfo(path).absolutePath());
            QSettings settings(path, QSettings::IniFormat);
            for (const auto& [storeKey, key] : kStoreKeys) {
                settings.setValue(storeKey, info.value(key));
                settings.sync();
                if (settings.status() != QSettings::NoError) {
                    fail(QStringLiteral("Cannot write the settings file ") + path);
                }
            }
            state->setCache(info);
        }));
}

QFuture<void> DesktopPrinterService::printHtmlReceipt(const Customer& customer,
                                                      const QList<SaleItem>& items,
                                                      const Sale& sale,
                                                      const ProductNames& productNames) {
    ReceiptContent content{customer, items, sale, {}, productNames};
    return runInBackground(
        prefixed(QStringLiteral("Failed to print HTML: "), [state = _state, content]() mutable {
            content.shopInfo = state->_loadShopInfo();
            const QString html = generateHtmlReceipt(content);
            const QString path =
                writeReceiptFile(content.sale.saleCode, QStringLiteral(".html"), html.toUtf8());
            state->_openFile(path);
        }));
}

QFuture<QString> DesktopPrinterService::printToPdf(const Customer& customer,
                                                   const QList<SaleItem>& items, const Sale& sale,
                                                   const ProductNames& productNames) {
    ReceiptContent content{customer, items, sale, {}, productNames};
    return runInBackground(prefixed(QStringLiteral("Failed to print PDF: "), [state = _state,
                                                                              content]() mutable {
        content.shopInfo = state->_loadShopInfo();
        const QByteArray pdf = renderPdfReceipt(content);
        const QString path = writeReceiptFile(content.sale.saleCode, QStringLiteral(".pdf"), pdf);
        state->_openFile(path);
        return path;
    }));
}
