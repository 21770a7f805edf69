/*
 * Runs the point-of-sale screen: it reads all customers and products in one load, lets the user
 * pick a customer and search products, and builds a cart whose totals follow every change. The
 * body is a stack of three pages (loading, failure, content) that _loadData switches between. A
 * chosen product goes through an AddProductDialog, one at a time, into the cart by way of
 * SaleCalculator. Saving and receipt writing are handed to a SaleSaver, whose signals become
 * messages, busy signs and the closing of the page. A width band hides the wide-only parts and
 * forces retail pricing on narrower layouts.
 */
#include "screens/sale/add_edit_sale_screen.h"

#include "responsive.h"
#include "screens/customer/add_edit_customer_screen.h"
#include "screens/sale/add_product_dialog.h"
#include "screens/sale/cart_list.h"
#include "screens/sale/match_strip.h"
#include "screens/sale/sale_totals_box.h"
#include "services/platform/url_opener.h"
#include "services/sale_saver.h"
#include "utils/bounded_text.h"
#include "utils/future_watch.h"
#include "utils/money_text.h"
#include "utils/number_entry.h"
#include "utils/one_line_text.h"
#include "utils/reads_into.h"
#include "widgets/band_watch.h"
#include "widgets/busy_button.h"
#include "widgets/busy_sign.h"
#include "widgets/elements.h"
#include "widgets/fitted_hint.h"
#include "widgets/icons.h"
#include "widgets/load_failure_state.h"
#include "widgets/loading_indicator.h"
#include "widgets/one_line_limit.h"
#include "widgets/page_stack.h"
#include "widgets/screen_frame.h"
#include "widgets/searchable_dropdown.h"
#include "widgets/theme.h"

#include <QAction>
#include <QButtonGroup>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <utility>

namespace {

// How long each snack bar message stays, in milliseconds: every message of this screen goes
// through _showSnackBar, which passes this value, so each one shows for 4 seconds.
constexpr int kSaleMessageMs = 4000;

using Elements::TextSize;
using Elements::Tone;
using Elements::Weight;

// The customers and products a sale is entered from, read as one load.
struct SaleEntryRead {
    // Filled by the two readers of the ReadsInto in _loadData, then moved whole into _customers
    // and _products by its success handler.
    QList<Customer> customers;
    QList<Product> products;
};

}  // namespace

// Delegates to the other constructor with the desktop URL opener, which the saver receives.
AddEditSaleScreen::AddEditSaleScreen(QWidget* parent)
    : AddEditSaleScreen(desktopUrlOpener(), parent) {}

// _saleDate is taken once, here: every sale saved from this screen carries the moment the screen
// was built, not the moment of saving. The saver is parented to the screen, so it is deleted with
// it.
AddEditSaleScreen::AddEditSaleScreen(std::shared_ptr<UrlOpener> opener, QWidget* parent)
    : QWidget(parent),
      _saleDate(LocalDateTime::now()),
      _saver(new SaleSaver(std::move(opener), this)) {
    setObjectName(QStringLiteral("addEditSaleScreen"));

    HeaderOptions header;
    header.leading = HeaderOptions::Leading::Back;
    header.backTooltip = QStringLiteral("Back");
    header.mark = HeaderOptions::Mark::None;
    header.title = QStringLiteral("POS");
    header.titleSize = header.titleSizeWide = 16;
    header.titleAlways = true;
    header.trailing = HeaderOptions::Trailing::None;
    _frame = new ScreenFrame(header, this);
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->addWidget(_frame);

    // The order matters: the header extras and content must exist before the show* calls, which
    // touch the busy signs, cart list, match strip and labels; _calculateTotals reads the totals
    // box built by buildContent.
    buildHeaderExtras();
    buildContent();
    connectSaver();
    _calculateTotals();
    showCart();
    showMatches();
    showHeaderInfo();
    showPrinting();
    // Each band change calls updateForWidth, which hides or shows the wide-only parts and may
    // reset the sale type.
    auto* bands = new BandWatch(this, BandWatch::Split::Bands, BandWatch::OnShow::TellAgainOnShow);
    connect(bands, &BandWatch::bandChanged, this, &AddEditSaleScreen::updateForWidth);
    // The load starts last, once every widget its success and failure handlers touch has been
    // built.
    _loadData();
}

// An add-product dialog still open is deleted with the screen; deleteLater lets it finish the
// event it may be handling. Its closed connection uses this screen as context, so it does not
// reach the destroyed screen.
AddEditSaleScreen::~AddEditSaleScreen() {
    if (_dialog)
        _dialog->deleteLater();
}

// ---- Layout ----

void AddEditSaleScreen::buildHeaderExtras() {
    // The customer and cart-count labels and the compact PDF and Print buttons are appended to the
    // header row; updateForWidth shows the labels only when wide and the buttons only when not.
    auto* bar = qobject_cast<QHBoxLayout*>(_frame->header()->layout());
    QWidget* header = _frame->header();
    _headerCustomer = Elements::label(QString(), {TextSize::Small, Tone::Muted}, header);
    _headerCustomer->setObjectName(QStringLiteral("headerCustomer"));
    _headerCart = Elements::label(QString(), {TextSize::Small, Tone::Muted}, header);
    _headerCart->setObjectName(QStringLiteral("headerCart"));
    bar->addWidget(_headerCustomer);
    bar->addSpacing(16);
    bar->addWidget(_headerCart);
    bar->addSpacing(8);

    _headerPdf = Elements::iconButton(QStringLiteral("picture_as_pdf"), 22, Theme::kError,
                                      QStringLiteral("PDF"), header);
    _headerPdf->setObjectName(QStringLiteral("headerPdfButton"));
    _headerPrint = Elements::iconButton(QStringLiteral("print"), 22, Theme::kOrange,
                                        QStringLiteral("Print"), header);
    _headerPrint->setObjectName(QStringLiteral("headerPrintButton"));
    for (QToolButton* button : {_headerPdf, _headerPrint})
        button->setFixedSize(40, 40);
    // Each busy sign spins over its button while the saver writes that kind of receipt;
    // showPrinting sets them.
    _headerPdfSign = new BusySign(_headerPdf, 18, 0);
    _headerPrintSign = new BusySign(_headerPrint, 18, 0);
    bar->addWidget(_headerPdf);
    bar->addWidget(_headerPrint);

    // With no sale saved yet in this screen, 0 is passed as the id; whatever the saver makes of it
    // comes back through the signals wired in connectSaver.
    connect(_headerPdf, &QToolButton::clicked, this,
            [this] { _printPdfReceipt(_saver->lastSaleId().value_or(0)); });
    connect(_headerPrint, &QToolButton::clicked, this,
            [this] { _printHtmlReceipt(_saver->lastSaleId().value_or(0)); });
}

void AddEditSaleScreen::buildContent() {
    // The stack holds the loading area, the failure state and the sale content; it starts on the
    // loading area and _loadData moves it on.
    _body = new QStackedWidget;
    _loadingArea = LoadingIndicator::centred();
    _body->addWidget(_loadingArea);
    _failureState = new LoadFailureState;
    // Retry reruns the whole load, both reads together.
    connect(_failureState, &LoadFailureState::retryRequested, this, &AddEditSaleScreen::_loadData);
    _body->addWidget(_failureState);

    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("saleContent"));
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(12);
    column->addWidget(buildTopRow());
    column->addWidget(buildSearchRow());

    _cartList = new CartList(content);
    // CartList passes the row index; _removeItem checks it against the cart before removing.
    connect(_cartList, &CartList::removeRequested, this, &AddEditSaleScreen::_removeItem);
    column->addWidget(_cartList, 1);

    _totalsBox = new SaleTotalsBox(content);
    // Every change of an amount recomputes the totals.
    connect(_totalsBox, &SaleTotalsBox::amountsChanged, this, &AddEditSaleScreen::_calculateTotals);
    column->addWidget(_totalsBox);
    column->addWidget(buildBottomRow());
    _body->addWidget(content);
    _saleContent = content;
    _body->setCurrentWidget(_loadingArea);
    _frame->setContent(_body);
}

QWidget* AddEditSaleScreen::buildTopRow() {
    auto* row = new QWidget;
    row->setFixedHeight(48);
    auto* topRow = new QHBoxLayout(row);
    topRow->setContentsMargins(0, 0, 0, 0);
    topRow->setSpacing(12);

    auto* customerPart = new QWidget(row);
    auto* customerRow = new QHBoxLayout(customerPart);
    customerRow->setContentsMargins(0, 0, 0, 0);
    customerRow->setSpacing(6);
    // The picker's items carry each customer's id as their value (see showCustomers); a selection
    // is matched back to a customer in chooseCustomer.
    _customerPicker = new SearchableDropdown(customerPart);
    _customerPicker->setObjectName(QStringLiteral("customerPicker"));
    _customerPicker->setHint(QStringLiteral("ဖောက်သည်"));
    _customerPicker->setSearchHint(QStringLiteral("ဖောက်သည်ရှာပါ..."));
    _customerPicker->setPrefixIcon(QStringLiteral("person"));
    connect(_customerPicker, &SearchableDropdown::selected, this,
            &AddEditSaleScreen::chooseCustomer);
    customerRow->addWidget(_customerPicker, 1);
    _addCustomerButton = Elements::iconButton(QStringLiteral("add_circle"), 30, Theme::kBlue,
                                              QStringLiteral("ဖောက်သည်အသစ်"), customerPart);
    _addCustomerButton->setObjectName(QStringLiteral("addCustomerButton"));
    _addCustomerButton->setFixedSize(44, 44);
    // Pushes a new-customer page; its result decides whether the customer list is read again.
    connect(_addCustomerButton, &QToolButton::clicked, this, &AddEditSaleScreen::_addNewCustomer);
    customerRow->addWidget(_addCustomerButton);
    topRow->addWidget(customerPart, 2);

    _saleTypeBox = new QWidget(row);
    _saleTypeBox->setObjectName(QStringLiteral("saleTypeSwitch"));
    auto* typeRow = new QHBoxLayout(_saleTypeBox);
    typeRow->setContentsMargins(0, 0, 0, 0);
    typeRow->setSpacing(6);
    typeRow->addWidget(Icons::label(QStringLiteral("local_offer"), 20, Theme::kGrey, _saleTypeBox));
    auto* segments = new QWidget(_saleTypeBox);
    segments->setObjectName(QStringLiteral("saleTypeSegments"));
    segments->setAttribute(Qt::WA_StyledBackground);
    auto* segmentRow = new QHBoxLayout(segments);
    segmentRow->setContentsMargins(2, 2, 2, 2);
    segmentRow->setSpacing(2);
    // The exclusive group keeps one of retail and wholesale checked; setSaleType also checks the
    // matching button, so the segments follow a type forced from code.
    _saleTypeGroup = new QButtonGroup(this);
    _saleTypeGroup->setExclusive(true);
    _retailButton = new QPushButton(QStringLiteral("လက်လီ"), segments);
    _retailButton->setObjectName(QStringLiteral("retailButton"));
    _wholesaleButton = new QPushButton(QStringLiteral("လက်ကား"), segments);
    _wholesaleButton->setObjectName(QStringLiteral("wholesaleButton"));
    for (QPushButton* button : {_retailButton, _wholesaleButton}) {
        button->setCheckable(true);
        button->setAutoDefault(false);
        button->setFocusPolicy(Qt::TabFocus);  // a click leaves the keyboard where it was
        button->setCursor(Qt::PointingHandCursor);
        _saleTypeGroup->addButton(button);
        segmentRow->addWidget(button, 1);
    }
    _retailButton->setChecked(true);
    // Clicks go through setSaleType, which reprices the cart only when the type actually changes.
    connect(_retailButton, &QPushButton::clicked, this,
            [this] { setSaleType(SaleCalculator::kRetail); });
    connect(_wholesaleButton, &QPushButton::clicked, this,
            [this] { setSaleType(SaleCalculator::kWholesale); });
    typeRow->addWidget(segments, 1);
    topRow->addWidget(_saleTypeBox, 1);

    _printBox = new QWidget(row);
    _printBox->setObjectName(QStringLiteral("printBox"));
    auto* printRow = new QHBoxLayout(_printBox);
    printRow->setContentsMargins(0, 0, 0, 0);
    printRow->setSpacing(6);
    printRow->addWidget(Icons::label(QStringLiteral("print"), 20, Theme::kGrey, _printBox));
    // The same PDF and Print actions as the header buttons, shown on the wide layout; busy signs
    // are set by showPrinting.
    _pdfChip = Elements::chipButton(QStringLiteral("PDF"), Tone::Danger,
                                    QStringLiteral("picture_as_pdf"), _printBox);
    _pdfChip->setObjectName(QStringLiteral("pdfChip"));
    _printChip = Elements::chipButton(QStringLiteral("Print"), Tone::Attention,
                                      QStringLiteral("print"), _printBox);
    _printChip->setObjectName(QStringLiteral("printChip"));
    _pdfChipSign = new BusySign(_pdfChip, 14, 0);
    _printChipSign = new BusySign(_printChip, 14, 0);
    printRow->addWidget(_pdfChip);
    printRow->addWidget(_printChip);
    // Shows the id of the last sale the saver stored, hidden until there is one (showPrinting).
    _lastSaleIdLabel = Elements::label(QString(), {TextSize::Small, Tone::Muted}, _printBox);
    _lastSaleIdLabel->setObjectName(QStringLiteral("lastSaleId"));
    printRow->addWidget(_lastSaleIdLabel);
    printRow->addStretch(1);
    connect(_pdfChip, &QPushButton::clicked, this,
            [this] { _printPdfReceipt(_saver->lastSaleId().value_or(0)); });
    connect(_printChip, &QPushButton::clicked, this,
            [this] { _printHtmlReceipt(_saver->lastSaleId().value_or(0)); });
    topRow->addWidget(_printBox, 1);
    return row;
}

QWidget* AddEditSaleScreen::buildSearchRow() {
    auto* row = new QWidget;
    row->setFixedHeight(40);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(12);

    _productSearchField = new QLineEdit(row);
    _productSearchField->setObjectName(QStringLiteral("productSearch"));
    FittedHint::set(_productSearchField, QStringLiteral("ပစ္စည်းအမည် သို့မဟုတ် Barcode..."));
    _productSearchField->setFixedHeight(40);
    _productSearchField->addAction(Icons::icon(QStringLiteral("search"), 20, Theme::kGrey),
                                   QLineEdit::LeadingPosition);
    // The clear action stays hidden while the query is empty; _filterProducts toggles it on each
    // change.
    _clearSearch = _productSearchField->addAction(
        Icons::icon(QStringLiteral("clear"), 20, Theme::kGrey), QLineEdit::TrailingPosition);
    _clearSearch->setObjectName(QStringLiteral("clearSearch"));
    _clearSearch->setVisible(false);
    connect(_clearSearch, &QAction::triggered, this, [this] {
        _productSearchField->clear();
        _filterProducts();
    });
    connect(_productSearchField, &QLineEdit::textChanged, this,
            &AddEditSaleScreen::_filterProducts);
    // Enter opens the dialog for the first match only: with three products matching the query, the
    // first of _filteredProducts is chosen; with none, nothing happens.
    connect(_productSearchField, &QLineEdit::returnPressed, this, [this] {
        if (!_filteredProducts.isEmpty())
            _addProduct(_filteredProducts.first());
    });
    layout->addWidget(_productSearchField, 3);

    _matchStrip = new MatchStrip(row);
    // A tap on a match opens the same add-product dialog as Enter.
    connect(_matchStrip, &MatchStrip::productChosen, this, &AddEditSaleScreen::_addProduct);
    layout->addWidget(_matchStrip, 2);
    return row;
}

QWidget* AddEditSaleScreen::buildBottomRow() {
    auto* row = new QWidget;
    row->setFixedHeight(36);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(10);

    // A field on the page colour, like the totals box's amounts.
    _noteField = new QLineEdit(row);
    _noteField->setObjectName(QStringLiteral("noteField"));
    _noteField->setProperty("look", QStringLiteral("inset"));
    FittedHint::set(_noteField, QStringLiteral("မှတ်ချက်..."));
    _noteField->setFixedHeight(36);
    _noteField->addAction(Icons::icon(QStringLiteral("note"), 18, Theme::kGrey),
                          QLineEdit::LeadingPosition);
    // The callback given to limitOneLine reports its limit as an error snack bar.
    limitOneLine(_noteField, [this] { _showSnackBar(oneLineLimitMessage(), true); });
    connect(_noteField, &QLineEdit::returnPressed, _noteField,
            [this] { _noteField->clearFocus(); });
    // After the paid amount is entered, focus moves on to the note; Enter in the note then clears
    // its focus.
    connect(_totalsBox, &SaleTotalsBox::paidEntered, _noteField,
            [this] { _noteField->setFocus(Qt::TabFocusReason); });
    layout->addWidget(_noteField, 2);

    _saveButton = new BusyButton(QStringLiteral("သိမ်းမည်"), row);
    Elements::makeFilled(_saveButton, Tone::Info);
    _saveButton->setObjectName(QStringLiteral("saveButton"));
    _savePrintButton = new BusyButton(QStringLiteral("သိမ်း+Print"), row);
    Elements::makeFilled(_savePrintButton, Tone::Positive);
    _savePrintButton->setObjectName(QStringLiteral("savePrintButton"));
    _savePrintButton->setLabel(QStringLiteral("သိမ်း+Print"),
                               Icons::icon(QStringLiteral("print"), 16, Theme::kWhite));
    _savePrintButton->setIconSize(QSize(16, 16));
    for (QPushButton* button : {_saveButton, _savePrintButton})
        button->setFixedHeight(36);
    // The two buttons differ only in the printAfterSave flag passed to _saveSale.
    connect(_saveButton, &QPushButton::clicked, this, [this] { _saveSale(false); });
    connect(_savePrintButton, &QPushButton::clicked, this, [this] { _saveSale(true); });
    layout->addWidget(_saveButton, 1);
    layout->addWidget(_savePrintButton, 1);
    return row;
}

// What the saving road reports becomes the screen's messages and states. Messages of a page
// that has closed are not shown (_showSnackBar).
void AddEditSaleScreen::connectSaver() {
    using Receipt = SaleSaver::Receipt;
    // A failed store is reported; while the page is open the save buttons' busy state is refreshed
    // from the saver.
    connect(_saver, &SaleSaver::storeFailed, this, [this](const QString& error) {
        _showSnackBar(QStringLiteral("အမှားရှိပါသည်: ") + error, true);
        if (isOpen())
            showSaving();
    });
    // The last-sale id label is refreshed first; if the page has closed meanwhile, the saver's
    // remaining steps are cancelled and no message is built. A sale with balance 3000 adds a
    // second line with kyatText(3000); a balance of 0 or less adds none.
    connect(_saver, &SaleSaver::stored, this, [this](const Sale& sale) {
        showPrinting();
        if (!isOpen()) {
            _saver->cancel();
            return;
        }
        QString message = QStringLiteral("အရောင်းထည့်သွင်းမှုအောင်မြင်ပါသည်");
        if (sale.balance > 0)
            message += QStringLiteral("\nအကြွေးကျန်: ") + kyatText(sale.balance);
        _showSnackBar(message);
    });
    connect(_saver, &SaleSaver::readBackFailed, this, [this](const QString& error) {
        _showSnackBar(QStringLiteral("အမှားရှိပါသည်: ") + error, true);
    });
    connect(_saver, &SaleSaver::receiptStarted, this, [this] { showPrinting(); });
    // Busy signs are refreshed only while the page is open; receiptStarted refreshes them
    // regardless.
    connect(_saver, &SaleSaver::receiptFinished, this, [this] {
        if (isOpen())
            showPrinting();
    });
    // A PDF success message includes the written path; a print success has none.
    connect(_saver, &SaleSaver::receiptWritten, this, [this](Receipt kind, const QString& path) {
        _showSnackBar(kind == Receipt::Pdf ? QStringLiteral("PDF ထုတ်ယူမှုအောင်မြင်ပါသည်: ") + path
                                           : QStringLiteral("Print အောင်မြင်ပါသည်"));
    });
    connect(_saver, &SaleSaver::receiptFailed, this, [this](Receipt kind, const QString& error) {
        _showSnackBar((kind == Receipt::Pdf ? QStringLiteral("PDF ထုတ်ယူရာတွင်အမှားရှိပါသည်: ")
                                            : QStringLiteral("Print ရာတွင်အမှားရှိပါသည်: ")) +
                          error,
                      true);
    });
    connect(_saver, &SaleSaver::receiptSaleMissing, this,
            [this] { _showSnackBar(QStringLiteral("အရောင်းအချက်အလက်မရှိပါ"), true); });
    // One line per product the saver reports, with its name cut by boundedText and its remaining
    // quantity, all in one error message.
    connect(_saver, &SaleSaver::stockRunningLow, this, [this](const QList<Product>& low) {
        QString message = QStringLiteral("အောက်ပါပစ္စည်းများကုန်ဆုံးတော့မည်:\n");
        for (const Product& product : low) {
            message += QStringLiteral("• ") + boundedText(product.name) +
                       QStringLiteral(" - ကျန် ") + QString::number(product.productQty) +
                       QStringLiteral(" ခု\n");
        }
        _showSnackBar(message, true);
    });
    // When the whole save is done, the buttons leave their busy state and the page closes with a
    // true result for whoever pushed it.
    connect(_saver, &SaleSaver::finished, this, [this] {
        if (!isOpen())
            return;
        showSaving();
        PageStack::closePage(this, true);
    });
}

// Wide shows the sale type and print rows in the body and the customer and cart labels in the
// header; narrower shows the header PDF and Print buttons instead.
void AddEditSaleScreen::updateForWidth(Responsive::Band band) {
    const bool wide = band == Responsive::Band::Wide;
    _saleTypeBox->setVisible(wide);
    _printBox->setVisible(wide);
    _headerPdf->setVisible(!wide);
    _headerPrint->setVisible(!wide);
    _headerCustomer->setVisible(wide);
    _headerCart->setVisible(wide);
    // Only the wide layout offers wholesale; a narrower one sells at retail prices, so a
    // wholesale choice is not kept out of sight.
    if (!wide && _saleType != SaleCalculator::kRetail)
        setSaleType(SaleCalculator::kRetail);
    // The cart list's wide flag follows Responsive::isDesktop, which can change with the width.
    showCart();
}

// ---- State changes ----

bool AddEditSaleScreen::isOpen() const {
    // A closed page lingers until it is deleted; it is open while it stands in the stack.
    PageStack* app = PageStack::of(this);
    // A screen outside any PageStack counts as open.
    if (!app)
        return true;
    // Open only if its page is one of the stack's depth pages; a null page never matches, so it
    // counts as closed.
    const QWidget* page = app->pageOf(this);
    for (int i = 0; i < app->depth(); ++i) {
        if (page && app->pageAt(i) == page)
            return true;
    }
    return false;
}

// Messages of a closed page are dropped, so late saver signals do not show over another page.
void AddEditSaleScreen::_showSnackBar(const QString& message, bool isError) {
    if (!isOpen())
        return;
    PageStack::showMessage(this, message, isError ? MessageKind::Error : MessageKind::Success,
                           kSaleMessageMs, true);
}

// The success handler fills the lists and shows the content; the failure handler shows the failure
// state, whose retry comes back here.
void AddEditSaleScreen::_loadData() {
    _body->setCurrentWidget(_loadingArea);
    _load.load(
        this,
        [this] {
            return ReadsInto<SaleEntryRead>()
                .add(_customerRepository.getAll(-1),
                     [](SaleEntryRead& read, const QList<Customer>& customers) {
                         read.customers = customers;
                     })
                .add(_productRepository.getAll(-1),
                     [](SaleEntryRead& read, const QList<Product>& products) {
                         read.products = products;
                     })
                .gathered();
        },
        [this](SaleEntryRead read) {
            _customers = std::move(read.customers);
            _products = std::move(read.products);
            // The search index is rebuilt from the new product list, and the saver gets the same
            // customer and product lists as the screen.
            _productSearch = ProductSearch(_products);
            _saver->setCustomers(_customers);
            _saver->setProducts(_products);
            // The matches are recomputed from the field's current text, so text typed while
            // loading still filters.
            _filteredProducts.clear();
            showCustomers();
            _filterProducts();
            _body->setCurrentWidget(_saleContent);
            // Focus lands on the search field, so typing or a barcode scan goes straight into it.
            _productSearchField->setFocus(Qt::OtherFocusReason);
        },
        [this](const Failure& failure) {
            _failureState->showFailure(failure);
            _body->setCurrentWidget(_failureState);
        });
}

// Totals come from the cart and the three amount texts as typed; this runs on each amount change
// and each cart change.
void AddEditSaleScreen::_calculateTotals() {
    _totals = SaleCalculator::calculateTotals(_cart, _totalsBox->discountText(),
                                              _totalsBox->otherCostText(), _totalsBox->paidText());
    _totalsBox->setTotals(_totals);
}

// The button is checked even when the type is unchanged, so the segments always show the type in
// use; the cart is repriced only on an actual change.
void AddEditSaleScreen::setSaleType(const QString& saleType) {
    (saleType == SaleCalculator::kRetail ? _retailButton : _wholesaleButton)->setChecked(true);
    if (saleType == _saleType)
        return;
    _saleType = saleType;
    _updateItemPrices();
}

void AddEditSaleScreen::_updateItemPrices() {
    // Prices of cart lines are taken again from _products for the new sale type, then totals and
    // rows follow.
    SaleCalculator::repriceCart(_cart, _products, _saleType);
    _calculateTotals();
    showCart();
}

void AddEditSaleScreen::_removeItem(int index) {
    // An out-of-range index, such as a stale row after the cart changed, is ignored.
    if (index < 0 || index >= _cart.size())
        return;
    _cart.removeAt(index);
    _calculateTotals();
    showCart();
    showHeaderInfo();
}

// The selection is cleared first, so an id matching no customer leaves none selected, which
// _saveSale refuses. Customers without an id never match, although the picker lists them with
// value 0.
void AddEditSaleScreen::chooseCustomer(const QVariant& id) {
    _selectedCustomer.reset();
    for (const Customer& customer : _customers) {
        if (customer.id && QVariant(*customer.id) == id) {
            _selectedCustomer = customer;
            break;
        }
    }
    showHeaderInfo();
}

void AddEditSaleScreen::_addNewCustomer() {
    PageStack* app = PageStack::of(this);
    if (!app)
        return;
    // The QPointer guards the callback, which may run after this screen is gone; a false result or
    // a deleted screen does nothing.
    QPointer<AddEditSaleScreen> self(this);
    app->push(new AddEditCustomerScreen(std::nullopt), [self](const QVariant& result) {
        if (!self || !PageStack::isTrue(result))
            return;
        // The customer list is read again; on success the first customer of the new list is
        // selected and both picker and header follow; on failure only an error message shows.
        whenDone(
            self.data(), self->_customerRepository.getAll(-1),
            [self](QList<Customer> customers) {
                self->_customers = std::move(customers);
                self->_saver->setCustomers(self->_customers);
                if (!self->_customers.isEmpty())
                    self->_selectedCustomer = self->_customers.first();
                self->showCustomers();
                self->showHeaderInfo();
                self->_showSnackBar(QStringLiteral("ဖောက်သည်အသစ် ထည့်သွင်းပြီးပါပြီ"));
            },
            [self](const QString&) {
                self->_showSnackBar(QStringLiteral("ဖောက်သည်များ ပြန်လည်ရယူရာတွင်အမှားရှိပါသည်"), true);
            });
    });
}

// ---- Product search and the cart ----

void AddEditSaleScreen::_filterProducts() {
    // The field text is turned into a query by SaleCalculator; an empty query hides the clear
    // action.
    _searchQuery = SaleCalculator::searchQuery(_productSearchField->text());
    _filteredProducts = _productSearch.matches(_searchQuery);
    _clearSearch->setVisible(!_searchQuery.isEmpty());
    showMatches();
}

void AddEditSaleScreen::_addProduct(const Product& product) {
    // A product with no stock left (quantity 0 or below) is refused with an error before any
    // dialog opens.
    if (product.productQty <= 0) {
        _showSnackBar(QStringLiteral("ပစ္စည်းကုန်သွားပါပြီ"), true);
        return;
    }
    // One dialog at a time: a second choice while one is open is ignored.
    if (_dialog)
        return;
    _dialog = AddProductDialog::open(
        this, product, _saleType, [this](const Product& chosen, qint64 quantity, double unitPrice) {
            addToCart(chosen, quantity, unitPrice);
        });
    // Closing the dialog frees the slot for the next one and, if the page is still open, returns
    // focus to the search field.
    connect(_dialog, &AddProductDialog::closed, this, [this] {
        _dialog = nullptr;
        if (!isOpen())
            return;
        _productSearchField->setFocus(Qt::OtherFocusReason);
    });
    // The outermost message host is raised so snack bars show above the dialog.
    if (PageStack* root = PageStack::outermostOf(this))
        root->messageHost()->raise();
}

void AddEditSaleScreen::addToCart(const Product& product, qint64 quantity, double unitPrice) {
    // When the stock is not enough, only an error shows: the cart, totals and search text stay as
    // they were.
    if (SaleCalculator::addToCart(_cart, product, quantity, unitPrice) ==
        CartChange::NotEnoughStock) {
        _showSnackBar(QStringLiteral("ပစ္စည်းအလုံအလောက်မရှိပါ"), true);
        return;
    }
    _calculateTotals();
    // After a successful add, the search is emptied so the next product can be typed at once.
    _productSearchField->clear();
    _filteredProducts.clear();
    _searchQuery.clear();
    _clearSearch->setVisible(false);
    showMatches();
    showCart();
    showHeaderInfo();
    // The line just added or grown comes into sight: a short window shows only a few lines.
    for (int index = 0; index < _cart.size(); ++index) {
        if (_cart[index].productId == product.id) {
            scrollCartTo(index);
            break;
        }
    }
}

void AddEditSaleScreen::scrollCartTo(int index) {
    // The new rows are laid out on the next turn of the event loop, whatever comes first.
    QTimer::singleShot(0, this, [this, index] {
        const QList<QWidget*> rows = _cartList->rows();
        // The cart may have shrunk before the timer fires; an index past the rows does nothing.
        if (index >= rows.size())
            return;
        // Pending layout requests are handled now so the row has its final geometry before
        // ensureWidgetVisible, which keeps 8 pixels of margin above and below it.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        _cartList->area()->ensureWidgetVisible(rows[index], 0, 8);
    });
}

// Linear search by id; the pointer is into _products and is valid only until that list is
// replaced.
const Product* AddEditSaleScreen::productById(qint64 id) const {
    for (const Product& product : _products) {
        if (product.id == id)
            return &product;
    }
    return nullptr;
}

// ---- What the screen shows ----

void AddEditSaleScreen::showCustomers() {
    QList<SearchableDropdown::Item> items;
    items.reserve(_customers.size());
    for (const Customer& customer : _customers)
        items.append({customer.name, QString(), QVariant(customer.id.value_or(0))});
    _customerPicker->setItems(items);
    // After the list is replaced, the picker is set back to the selected customer.
    if (_selectedCustomer && _selectedCustomer->id)
        _customerPicker->setCurrentValue(QVariant(*_selectedCustomer->id));
}

void AddEditSaleScreen::showMatches() {
    // The second argument tells the strip whether a query is typed, so no query and no matches can
    // be shown apart.
    _matchStrip->setMatches(_filteredProducts, !_searchQuery.isEmpty());
}

void AddEditSaleScreen::showCart() {
    QList<CartList::Line> lines;
    lines.reserve(_cart.size());
    for (const SaleItem& item : _cart) {
        // A cart line whose product is no longer in _products is shown as Unknown.
        const Product* product = productById(item.productId);
        lines.append({product ? product->name : QStringLiteral("Unknown"), item.quantity,
                      item.price, item.total});
    }
    _cartList->setWide(Responsive::isDesktop(this));
    _cartList->setLines(lines);
}

void AddEditSaleScreen::showHeaderInfo() {
    _headerCustomer->setText(
        QStringLiteral("ဖောက်သည်: ") +
        (_selectedCustomer ? boundedText(_selectedCustomer->name) : QStringLiteral("မရွေးရသေး")));
    // The count is of cart lines, not units: two lines of 5 each show 2.
    _headerCart->setText(QStringLiteral("ကုန်ပစ္စည်း: ") + QString::number(_cart.size()));
}

void AddEditSaleScreen::showSaving() {
    // Both save buttons are busy together while the saver is saving.
    const bool saving = _saver->isSaving();
    _saveButton->setBusy(saving);
    _savePrintButton->setBusy(saving);
}

void AddEditSaleScreen::showPrinting() {
    // Each receipt kind has a busy sign on the chip and on the header button, set together so both
    // layouts agree.
    const bool pdf = _saver->isWriting(SaleSaver::Receipt::Pdf);
    const bool html = _saver->isWriting(SaleSaver::Receipt::Html);
    for (BusySign* sign : {_pdfChipSign, _headerPdfSign})
        sign->setBusy(pdf);
    for (BusySign* sign : {_printChipSign, _headerPrintSign})
        sign->setBusy(html);
    const std::optional<qint64> lastSaleId = _saver->lastSaleId();
    _lastSaleIdLabel->setText(lastSaleId ? QStringLiteral("ID:") + QString::number(*lastSaleId)
                                         : QString());
    _lastSaleIdLabel->setVisible(lastSaleId.has_value());
}

// ---- Saving and receipts ----

void AddEditSaleScreen::_saveSale(bool printAfterSave) {
    // A save already running makes further clicks do nothing.
    if (_saver->isSaving())
        return;
    // The checks run in order: customer, then cart, then the three amounts; the first failure is
    // reported and nothing is saved.
    if (!_selectedCustomer) {
        _showSnackBar(QStringLiteral("ဖောက်သည် ရွေးချယ်ပါ"), true);
        return;
    }
    if (_cart.isEmpty()) {
        _showSnackBar(QStringLiteral("ပစ္စည်း အနည်းဆုံး ၁ ခုထည့်ပါ"), true);
        return;
    }
    // An amount past the entry limit would count as not typed: it is said, not saved as 0.
    const std::pair<QString, QString> amounts[] = {
        {_totalsBox->discountText(), QStringLiteral("လျှော့ဈေး")},
        {_totalsBox->otherCostText(), QStringLiteral("အခြားစရိတ်")},
        {_totalsBox->paidText(), QStringLiteral("ပေးငွေ")}};
    for (const auto& [text, name] : amounts) {
        if (isPastEntryLimit(text)) {
            _showSnackBar(entryLimitMessage(name), true);
            return;
        }
    }
    // Totals are recomputed so the sale carries the amounts as typed at this moment.
    _calculateTotals();
    // The saver gives the sale its code as it stores it.
    const Sale sale =
        SaleCalculator::buildSale(_selectedCustomer->id.value_or(0), QString(), _saleDate,
                                  _saleType, _totals, oneLineText(_noteField->text()));
    // The cart is passed beside the sale; the print flag tells the saver whether a receipt follows
    // the store.
    _saver->save(sale, _cart, printAfterSave);
    // The buttons turn busy at once; the saver's finished or storeFailed signal turns them back.
    showSaving();
}

// Written by the saver, one of each kind at a time; what it reports shows as messages.
void AddEditSaleScreen::_printPdfReceipt(qint64 saleId) {
    // Both receipt kinds go through writeReceipt with the id given; started, written, failed and
    // finished come back through connectSaver.
    _saver->writeReceipt(saleId, SaleSaver::Receipt::Pdf);
}

void AddEditSaleScreen::_printHtmlReceipt(qint64 saleId) {
    _saver->writeReceipt(saleId, SaleSaver::Receipt::Html);
}
