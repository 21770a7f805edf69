/*
 * Lists sales a page at a time, naming each card's customer from a customer list that a full load
 * reads before the rows, and acts on the card buttons. setCustomers keeps the customers and an
 * id-to-position index; cards read names from them at paint time. A receipt re-reads the sale, its
 * lines and each distinct product's name from the store, then hands them to the printer service as
 * a PDF or HTML receipt. One flag per kind blocks a second receipt of that kind and, through
 * setPrinting, drives the card spinners and any open detail dialog. Deleting asks first, then
 * removes the sale and reloads.
 */
#include "screens/sale/sale_screen.h"

#include "screens/sale/add_edit_sale_screen.h"
#include "screens/sale/sale_card_delegate.h"
#include "screens/sale/sale_list_detail_dialog.h"
#include "utils/console.h"
#include "widgets/confirm_dialog.h"
#include "widgets/elements.h"
#include "widgets/theme.h"

#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QSet>

namespace {

// Fixed settings for the sale list; header sizes are the same in the wide and narrow layouts, and
// a typed search waits 500 ms before it runs.
PagedListOptions saleListOptions() {
    PagedListOptions o;
    o.header.markSize = 32;
    o.header.markSizeWide = 32;
    o.header.title = QStringLiteral("အရောင်းများ");
    o.header.titleSize = 16;
    o.header.titleSizeWide = 16;
    o.header.trailingSize = 20;
    o.header.trailingSizeWide = 20;
    o.header.trailingTooltip = QStringLiteral("ပြန်လည်စတင်ရန်");
    o.searchHint = QStringLiteral("အရောင်းကုဒ်ဖြင့်ရှာပါ...");
    o.debounceMs = 500;
    o.emptyIcon = QStringLiteral("local_offer");
    o.emptyText = QStringLiteral("အရောင်း မရှိသေးပါ");
    o.emptyHint = QStringLiteral("အရောင်းအသစ်ထည့်ရန် + ခလုတ်ကိုနှိပ်ပါ");
    o.countTextSize = Elements::TextSize::Detail;
    o.endRowSpinner = 20;
    o.endRowTextSize = Elements::TextSize::Small;
    o.messageMs = 3000;
    o.wideAddLabel = QStringLiteral("အရောင်းအသစ်");
    return o;
}

// kLoadingName is the card's customer name while no customer is held; kSaleMissing is shown when
// the sale a receipt was asked for is no longer in the store.
const QString kLoadingName = QStringLiteral("Loading...");
const QString kSaleMissing = QStringLiteral("အရောင်းအချက်အလက်မရှိပါ");

}  // namespace

// The texts and the service call that make one receipt of a kind.
struct SaleScreen::ReceiptKind {
    // pdf picks both the busy flag and the printer call; success is shown on success (for a PDF,
    // followed by the saved path) and failure is followed by the error text.
    bool pdf;
    QString success;
    QString failure;
};

// A null opener falls back to desktopUrlOpener(); _printerService is built from _opener, which
// works because members are initialised in declaration order and _opener is declared first. The
// list's search key is the sale code.
SaleScreen::SaleScreen(std::shared_ptr<UrlOpener> opener, QWidget* parent)
    : PagedListScreen<Sale>(
          saleListOptions(), [](const Sale& sale) { return sale.saleCode; }, parent),
      _opener(opener ? std::move(opener) : desktopUrlOpener()),
      _printerService(_opener) {
    setObjectName(QStringLiteral("saleScreen"));
    searchBox()->setMinimumHeight(38);
    searchBox()->setMaximumHeight(38);

    // The name is asked for at paint time, so a later setCustomers only needs a repaint to replace
    // "Loading..." on every card.
    _model->setText(SaleCardDelegate::CustomerNameRole,
                    [this](const Sale& sale) { return _getCustomerName(sale); });
    // The delegate paints the cards and reports which button of which row was clicked.
    _cards = new SaleCardDelegate(listView(), listView());
    _cards->install(listView());
    connect(_cards, &SaleCardDelegate::buttonClicked, this,
            [this](SaleCardDelegate::ButtonId button, int row) { onCardButton(button, row); });
    // The new-sale button opens the sale entry (its receipts go the same way as the list's); a
    // saved sale reloads the list.
    connect(this, &PagedListScreenBase::addRequested, this,
            [this] { openPage(new AddEditSaleScreen(_opener)); });
}

SaleScreen::~SaleScreen() = default;

// ---- Loading ----

void SaleScreen::loadThen(std::function<void()> done) {
    // The list shows that it loads from the first moment. A search or load that starts while
    // the customers are read is newer than this one: it shows its own rows, and this load then
    // only brings the names up to date.
    const quint64 generation = beginFullLoad();
    // Customers come first so the first page already has names. A stale load still calls done, so
    // a caller waiting on it (refresh, after a deletion) is never left hanging.
    _loadCustomers([this, generation, done = std::move(done)] {
        if (!isCurrent(generation)) {
            if (done)
                done();
            return;
        }
        loadRowsThen(done);
    });
}

void SaleScreen::_loadCustomers(std::function<void()> done) {
    // Both outcomes call done, so the row load always follows; on failure the customers held
    // before stay, and the cards keep the names they had.
    whenDone(
        this, _customerRepository.getAll(-1),
        [this, done](QList<Customer> customers) {
            setCustomers(customers);
            done();
        },
        [done](const QString& error) {
            consoleLine(QStringLiteral("Error loading customers: ") + error);
            done();
        });
}

// Rebuilds the index from scratch. Customers without an id stay in the list but can never be found
// by id. Example: [A id 5, B no id, C id 9] gives {5→0, 9→2}.
void SaleScreen::setCustomers(const QList<Customer>& customers) {
    _customers = customers;
    _customerIndex.clear();
    _customerIndex.reserve(_customers.size());
    for (int i = 0; i < _customers.size(); ++i) {
        const Customer& customer = _customers.at(i);
        // Ids are unique in the table; the first one read would win all the same.
        if (customer.id && !_customerIndex.contains(*customer.id)) {
            _customerIndex.insert(*customer.id, i);
        }
    }
    // The names are drawn at paint time, so the viewport is repainted to show the new ones.
    listView()->viewport()->update();
}

QString SaleScreen::_getCustomerName(const Sale& sale) const {
    // While no customer is held every card shows kLoadingName; once any are held, an id with no
    // match gives "Walk-in".
    if (_customers.isEmpty())
        return kLoadingName;
    const auto found = _customerIndex.constFind(sale.customerId);
    return found == _customerIndex.cend() ? QStringLiteral("Walk-in") : _customers.at(*found).name;
}

// Unlike _getCustomerName this does not wait for customers: any unmatched id, including while none
// are held, gives the placeholder.
Customer SaleScreen::customerOf(const Sale& sale) const {
    const auto found = _customerIndex.constFind(sale.customerId);
    if (found != _customerIndex.cend())
        return _customers.at(*found);
    return Customer{.id = 0,
                    .name = QStringLiteral("Walk-in Customer"),
                    .phone = QString(),
                    .address = QString()};
}

// ---- Card buttons ----

void SaleScreen::onCardButton(int button, int row) {
    // The row may no longer exist after a reload; the sale is copied out because the model can
    // change while the chosen action runs.
    if (row < 0 || row >= _model->recordCount())
        return;
    const Sale sale = _model->at(row);
    switch (button) {
        case SaleCardDelegate::Pdf:
            _printPdfReceipt(sale);
            break;
        case SaleCardDelegate::Print:
            _printHtmlReceipt(sale);
            break;
        case SaleCardDelegate::Detail:
            _showSaleDetail(sale);
            break;
        case SaleCardDelegate::Delete:
            _showDeleteDialog(sale);
            break;
    }
}

// ---- Deleting ----

void SaleScreen::_showDeleteDialog(const Sale& sale) {
    // A sale without an id cannot be deleted; only the id is kept for the confirmation callback.
    if (!sale.id)
        return;
    const qint64 id = *sale.id;
    ConfirmDialog::ask(this,
                       {.title = QStringLiteral("အရောင်း ဖျက်ရန်"),
                        .content = QStringLiteral("အရောင်းဖျက်လိုက်ရင် ပစ္စည်းအရေအတွက်က ပြန်ပေါင်းသွားမှာဖြစ်ပြီး "
                                                  "ပြန်လည်ရယူလို့မရနိုင်ပါ။ ဆက်လက်ဖျက်မှာလား?"),
                        .cancelText = QStringLiteral("မဖျက်တော့ပါ"),
                        .confirmText = QStringLiteral("ဖျက်မည်"),
                        .confirmLook = ConfirmDialog::Look::RedOnRedTint},
                       [this, id] { _deleteSale(id); });
}

void SaleScreen::_deleteSale(qint64 id) {
    removeThenReload(_saleRepository.deleteSaleWithRestore(id),
                     QStringLiteral("အရောင်း ဖျက်ခြင်းအောင်မြင်ပါသည်"),
                     QStringLiteral("အရောင်း ဖျက်ရာတွင်အမှားရှိပါသည်: "));
}

// ---- Detail ----

void SaleScreen::_showSaleDetail(const Sale& sale) {
    if (!sale.id)
        return;
    // The lines are read afresh for each opening; on failure nothing is shown.
    whenDone(
        this, _saleRepository.getSaleItems(*sale.id),
        [this, sale](QList<SaleItem> items) {
            auto* dialog = new SaleListDetailDialog(sale, customerOf(sale), items, this);
            dialog->setAttribute(Qt::WA_DeleteOnClose);
            // A receipt already in progress shows as waiting at once, and the connection with the
            // dialog as context keeps it in step and ends when the dialog is closed and deleted.
            dialog->setReceiptBusy(_isPrintingPdf, _isPrintingHtml);
            connect(this, &SaleScreen::printingChanged, dialog,
                    [this, dialog] { dialog->setReceiptBusy(_isPrintingPdf, _isPrintingHtml); });
            connect(dialog, &SaleListDetailDialog::pdfRequested, this,
                    [this, sale] { _printPdfReceipt(sale); });
            connect(dialog, &SaleListDetailDialog::printRequested, this,
                    [this, sale] { _printHtmlReceipt(sale); });
            dialog->open();
            Q_EMIT detailShown(dialog);
        },
        // The lines could not be read: no dialog, no message.
        [](const QString&) {});
}

// ---- Receipts ----

void SaleScreen::_printPdfReceipt(const Sale& sale) {
    // Built once on first use and then shared by every PDF request.
    static const ReceiptKind pdf{true, QStringLiteral("PDF ထုတ်ယူမှုအောင်မြင်ပါသည်: "),
                                 QStringLiteral("PDF ထုတ်ယူရာတွင်အမှားရှိပါသည်: ")};
    makeReceipt(sale, pdf);
}

void SaleScreen::_printHtmlReceipt(const Sale& sale) {
    static const ReceiptKind html{false, QStringLiteral("Print အောင်မြင်ပါသည်"),
                                  QStringLiteral("Print ရာတွင်အမှားရှိပါသည်: ")};
    makeReceipt(sale, html);
}

// Every path (printed, sale missing, any read or print failure) calls finish once, so the flag set
// here is always cleared.
void SaleScreen::makeReceipt(const Sale& sale, const ReceiptKind& kind) {
    // One receipt of a kind at a time: the flag is the screen's, not the card's.
    if (!sale.id || (kind.pdf ? _isPrintingPdf : _isPrintingHtml))
        return;
    setPrinting(kind.pdf, true);
    // finish copies only the kind's pdf flag, so it needs nothing from kind once called.
    auto finish = [this, pdf = kind.pdf] { setPrinting(pdf, false); };
    auto failed = [this, kind, finish](const QString& error) {
        _showSnackBar(kind.failure + error, true);
        finish();
    };
    readReceipt(
        *sale.id,
        [this, kind, finish, failed](Receipt receipt) {
            // A PDF reports the path it was saved to; HTML printing only reports success.
            if (kind.pdf) {
                whenDone(
                    this,
                    _printerService.printToPdf(receipt.customer, receipt.items, receipt.sale,
                                               receipt.productNames),
                    [this, kind, finish](QString path) {
                        _showSnackBar(kind.success + path);
                        finish();
                    },
                    failed);
            } else {
                whenDone(
                    this,
                    _printerService.printHtmlReceipt(receipt.customer, receipt.items, receipt.sale,
                                                     receipt.productNames),
                    [this, kind, finish] {
                        _showSnackBar(kind.success);
                        finish();
                    },
                    failed);
            }
        },
        [this, finish] {
            _showSnackBar(kSaleMissing, true);
            finish();
        },
        failed);
}

// The sale is read again by id instead of using the card's copy, so the receipt shows what is
// stored now; a sale that is gone calls missing.
void SaleScreen::readReceipt(qint64 saleId, std::function<void(Receipt)> ready,
                             std::function<void()> missing,
                             std::function<void(const QString&)> failed) {
    whenDone(
        this, _saleRepository.getSaleById(saleId),
        [this, ready, missing, failed](std::optional<Sale> stored) {
            if (!stored)
                return missing();
            const Sale sale = *stored;
            whenDone(
                this, _saleRepository.getSaleItems(*sale.id),
                [this, sale, ready](QList<SaleItem> items) {
                    // The customer comes from the held list, not from the store.
                    const Customer customer = customerOf(sale);
                    readProductNames(items, [sale, items, customer, ready](ProductNames names) {
                        ready(Receipt{customer, items, sale, std::move(names)});
                    });
                },
                failed);
        },
        failed);
}

// Product ids are made distinct first, so three lines over two products make two reads. An empty
// set calls done at once, since the counter below would otherwise never reach zero.
void SaleScreen::readProductNames(const QList<SaleItem>& items,
                                  std::function<void(ProductNames)> done) {
    QSet<qint64> ids;
    for (const SaleItem& item : items)
        ids.insert(item.productId);
    if (ids.isEmpty())
        return done({});
    // The names only label the lines: a product that is gone, or cannot be read, leaves its
    // line labelled by its id, and the receipt is made all the same.
    struct Pending {
        ProductNames names;
        qsizetype left;
    };
    // The shared state outlives this call: each read's callbacks hold it until the last one ends.
    auto pending = std::make_shared<Pending>(Pending{{}, ids.size()});
    // Example with ids {4, 7}: left is 2; product 4 is found and named, left 1; product 7 fails,
    // left 0, and done gets just the name of 4.
    auto oneDone = [pending, done] {
        if (--pending->left == 0)
            done(std::move(pending->names));
    };
    for (const qint64 id : ids) {
        whenDone(
            this, _productRepository.getById(id),
            [pending, oneDone, id](std::optional<Product> product) {
                if (product)
                    pending->names.insert(id, product->name);
                oneDone();
            },
            [oneDone](const QString&) { oneDone(); });
    }
}

// The flag is set before the signal so listeners such as the detail dialog read the new value.
void SaleScreen::setPrinting(bool pdf, bool busy) {
    (pdf ? _isPrintingPdf : _isPrintingHtml) = busy;
    _cards->setBusy(pdf ? SaleCardDelegate::Pdf : SaleCardDelegate::Print, busy);
    Q_EMIT printingChanged();
}
