#include "screens/sale/add_edit_sale_screen.h"

#include "app/my_app.h"
#include "app/theme.h"
#include "responsive.h"
#include "screens/customer/add_edit_customer_screen.h"
#include "screens/sale/add_product_dialog.h"
#include "utils/console.h"
#include "utils/future_watch.h"
#include "utils/money_text.h"
#include "widgets/elements.h"
#include "widgets/elided_label.h"
#include "widgets/icons.h"
#include "widgets/loading_indicator.h"
#include "widgets/screen_frame.h"
#include "widgets/searchable_dropdown.h"
#include "widgets/sideways_scroll_area.h"

#include <QAction>
#include <QButtonGroup>
#include <QDateTime>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QResizeEvent>
#include <QCoreApplication>
#include <QScrollArea>
#include <QTimer>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

constexpr int kMessageMs = 4000;
constexpr int kMatchChips = 5;

using Elements::TextSize;
using Elements::Tone;
using Elements::Weight;

// A spinner over the middle of a button, shown while the button's work runs.
LoadingIndicator* spinnerOn(QWidget* button, int diameter) {
    auto* spinner = new LoadingIndicator(diameter, 2.0, Theme::kWhite, button);
    spinner->setObjectName(QStringLiteral("busySpinner"));
    spinner->setAttribute(Qt::WA_TransparentForMouseEvents);
    spinner->hide();
    return spinner;
}

void centre(LoadingIndicator* spinner) {
    const QWidget* button = spinner->parentWidget();
    spinner->resize(spinner->sizeHint());
    spinner->move((button->width() - spinner->width()) / 2,
                  (button->height() - spinner->height()) / 2);
}

QToolButton* iconButton(const QString& icon, const QColor& color, int size, const QString& tooltip,
                        const QString& name, QWidget* parent) {
    QToolButton* button = Elements::iconButton(icon, size, color, parent);
    button->setObjectName(name);
    button->setToolTip(tooltip);
    return button;
}

// A filled amount or note field of the totals box and the bottom row.
QLineEdit* inputField(const QString& name, const QString& hint, int height, QWidget* parent) {
    auto* field = new QLineEdit(parent);
    field->setObjectName(name);
    field->setProperty("look", QStringLiteral("inset"));
    field->setPlaceholderText(hint);
    field->setFixedHeight(height);
    return field;
}

QWidget* figure(const QString& caption, QLabel*& amount, const QString& name, QWidget* parent) {
    auto* box = new QWidget(parent);
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    column->addWidget(Elements::label(caption, {TextSize::Caption, Tone::Muted}, box), 0,
                      Qt::AlignHCenter);
    amount = Elements::label(kyatText(0), {TextSize::Amount, Tone::Normal, Weight::SemiBold}, box);
    amount->setObjectName(name);
    column->addWidget(amount, 0, Qt::AlignHCenter);
    return box;
}

QWidget* amountField(const QString& caption, QLineEdit*& field, const QString& name,
                     QWidget* parent) {
    auto* box = new QWidget(parent);
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    column->addWidget(Elements::label(caption, {TextSize::Caption, Tone::Muted}, box), 0,
                      Qt::AlignHCenter);
    // Asks for a number but takes any text; what is not a number counts as 0.
    field = inputField(name, QStringLiteral("0"), 30, box);
    field->setAlignment(Qt::AlignCenter);
    field->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    column->addWidget(field);
    return box;
}

}  // namespace

AddEditSaleScreen::AddEditSaleScreen(QWidget* parent)
    : AddEditSaleScreen(desktopUrlOpener(), parent) {}

AddEditSaleScreen::AddEditSaleScreen(std::shared_ptr<UrlOpener> opener, QWidget* parent)
    : QWidget(parent), _saleDate(LocalDateTime::now()), _printerService(std::move(opener)) {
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

    buildHeaderExtras();
    buildContent();
    _calculateTotals();
    _showCart();
    _showMatches();
    _showHeaderInfo();
    _showPrinting();
    _loadData();
}

AddEditSaleScreen::~AddEditSaleScreen() {
    if (_dialog)
        _dialog->deleteLater();
}

// ---- Layout ----

void AddEditSaleScreen::buildHeaderExtras() {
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

    _headerPdf = iconButton(QStringLiteral("picture_as_pdf"), Theme::kError, 22,
                            QStringLiteral("PDF"), QStringLiteral("headerPdfButton"), header);
    _headerPrint = iconButton(QStringLiteral("print"), Theme::kOrange, 22, QStringLiteral("Print"),
                              QStringLiteral("headerPrintButton"), header);
    for (QToolButton* button : {_headerPdf, _headerPrint})
        button->setFixedSize(40, 40);
    _headerPdfSpinner = spinnerOn(_headerPdf, 18);
    _headerPrintSpinner = spinnerOn(_headerPrint, 18);
    bar->addWidget(_headerPdf);
    bar->addWidget(_headerPrint);

    connect(_headerPdf, &QToolButton::clicked, this, [this] {
        if (!_isPrintingPdf)
            _printPdfReceipt(_lastSaleId.value_or(0));
    });
    connect(_headerPrint, &QToolButton::clicked, this, [this] {
        if (!_isPrintingHtml)
            _printHtmlReceipt(_lastSaleId.value_or(0));
    });
}

void AddEditSaleScreen::buildContent() {
    _body = new QStackedWidget;
    _body->addWidget(LoadingIndicator::centred());

    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("saleContent"));
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(12);
    column->addWidget(buildTopRow());
    column->addWidget(buildSearchRow());

    auto* cartBox = new QWidget(content);
    auto* cartColumn = new QVBoxLayout(cartBox);
    cartColumn->setContentsMargins(0, 0, 0, 0);
    _emptyCartBox = new QWidget(cartBox);
    auto* emptyColumn = new QVBoxLayout(_emptyCartBox);
    emptyColumn->addStretch(1);
    emptyColumn->addWidget(Icons::label(QStringLiteral("shopping_cart"), 56, Theme::kGrey), 0,
                           Qt::AlignHCenter);
    _emptyCart = Elements::label(QStringLiteral("ပစ္စည်းမထည့်ရသေးပါ"), {TextSize::Amount, Tone::Muted},
                                 _emptyCartBox);
    _emptyCart->setObjectName(QStringLiteral("emptyCartText"));
    emptyColumn->addWidget(_emptyCart, 0, Qt::AlignHCenter);
    emptyColumn->addStretch(1);
    cartColumn->addWidget(_emptyCartBox, 1);

    _cartArea = new QScrollArea(cartBox);
    _cartArea->setObjectName(QStringLiteral("cartArea"));
    _cartArea->setFrameShape(QFrame::NoFrame);
    _cartArea->setWidgetResizable(true);
    _cartArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* lines = new QWidget;
    lines->setObjectName(QStringLiteral("cartLines"));
    _cartLayout = new QVBoxLayout(lines);
    _cartLayout->setContentsMargins(0, 0, 0, 0);
    _cartLayout->setSpacing(6);
    _cartLayout->addStretch(1);
    _cartArea->setWidget(lines);
    cartColumn->addWidget(_cartArea, 1);
    column->addWidget(cartBox, 1);

    column->addWidget(buildTotalsBox());
    column->addWidget(buildBottomRow());
    _body->addWidget(content);
    _body->setCurrentIndex(0);
    _frame->setContent(_body);
}

QWidget* AddEditSaleScreen::buildTopRow() {
    auto* row = new QWidget;
    row->setFixedHeight(48);
    _topRow = new QHBoxLayout(row);
    _topRow->setContentsMargins(0, 0, 0, 0);
    _topRow->setSpacing(12);

    auto* customerPart = new QWidget(row);
    auto* customerRow = new QHBoxLayout(customerPart);
    customerRow->setContentsMargins(0, 0, 0, 0);
    customerRow->setSpacing(6);
    _customerPicker = new SearchableDropdown(customerPart);
    _customerPicker->setObjectName(QStringLiteral("customerPicker"));
    _customerPicker->setHint(QStringLiteral("ဖောက်သည်"));
    _customerPicker->setSearchHint(QStringLiteral("ဖောက်သည်ရှာပါ..."));
    _customerPicker->setPrefixIcon(QStringLiteral("person"));
    connect(_customerPicker, &SearchableDropdown::selected, this,
            &AddEditSaleScreen::_chooseCustomer);
    customerRow->addWidget(_customerPicker, 1);
    _addCustomerButton =
        iconButton(QStringLiteral("add_circle"), Theme::kBlue, 30, QStringLiteral("ဖောက်သည်အသစ်"),
                   QStringLiteral("addCustomerButton"), customerPart);
    _addCustomerButton->setFixedSize(44, 44);
    connect(_addCustomerButton, &QToolButton::clicked, this, &AddEditSaleScreen::_addNewCustomer);
    customerRow->addWidget(_addCustomerButton);
    _topRow->addWidget(customerPart, 2);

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
    _saleTypeGroup = new QButtonGroup(this);
    _saleTypeGroup->setExclusive(true);
    _retailButton = new QPushButton(QStringLiteral("လက်လီ"), segments);
    _retailButton->setObjectName(QStringLiteral("retailButton"));
    _wholesaleButton = new QPushButton(QStringLiteral("လက်ကား"), segments);
    _wholesaleButton->setObjectName(QStringLiteral("wholesaleButton"));
    for (QPushButton* button : {_retailButton, _wholesaleButton}) {
        button->setCheckable(true);
        button->setAutoDefault(false);
        button->setFocusPolicy(Qt::NoFocus);
        button->setCursor(Qt::PointingHandCursor);
        _saleTypeGroup->addButton(button);
        segmentRow->addWidget(button, 1);
    }
    _retailButton->setChecked(true);
    connect(_retailButton, &QPushButton::clicked, this,
            [this] { _setSaleType(SaleCalculator::kRetail); });
    connect(_wholesaleButton, &QPushButton::clicked, this,
            [this] { _setSaleType(SaleCalculator::kWholesale); });
    typeRow->addWidget(segments, 1);
    _topRow->addWidget(_saleTypeBox, 1);

    _printBox = new QWidget(row);
    _printBox->setObjectName(QStringLiteral("printBox"));
    auto* printRow = new QHBoxLayout(_printBox);
    printRow->setContentsMargins(0, 0, 0, 0);
    printRow->setSpacing(6);
    printRow->addWidget(Icons::label(QStringLiteral("print"), 20, Theme::kGrey, _printBox));
    _pdfChip = Elements::chipButton(QStringLiteral("PDF"), Tone::Danger,
                                    QStringLiteral("picture_as_pdf"), _printBox);
    _pdfChip->setObjectName(QStringLiteral("pdfChip"));
    _printChip = Elements::chipButton(QStringLiteral("Print"), Tone::Attention,
                                      QStringLiteral("print"), _printBox);
    _printChip->setObjectName(QStringLiteral("printChip"));
    _pdfChipSpinner = spinnerOn(_pdfChip, 14);
    _printChipSpinner = spinnerOn(_printChip, 14);
    printRow->addWidget(_pdfChip);
    printRow->addWidget(_printChip);
    _lastSaleIdLabel = Elements::label(QString(), {TextSize::Small, Tone::Muted}, _printBox);
    _lastSaleIdLabel->setObjectName(QStringLiteral("lastSaleId"));
    printRow->addWidget(_lastSaleIdLabel);
    printRow->addStretch(1);
    connect(_pdfChip, &QPushButton::clicked, this, [this] {
        if (!_isPrintingPdf)
            _printPdfReceipt(_lastSaleId.value_or(0));
    });
    connect(_printChip, &QPushButton::clicked, this, [this] {
        if (!_isPrintingHtml)
            _printHtmlReceipt(_lastSaleId.value_or(0));
    });
    _topRow->addWidget(_printBox, 1);
    return row;
}

QWidget* AddEditSaleScreen::buildSearchRow() {
    auto* row = new QWidget;
    row->setFixedHeight(40);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(12);

    _searchController = new QLineEdit(row);
    _searchController->setObjectName(QStringLiteral("productSearch"));
    _searchController->setPlaceholderText(QStringLiteral("ပစ္စည်းအမည် သို့မဟုတ် Barcode..."));
    _searchController->setFixedHeight(40);
    _searchController->addAction(Icons::icon(QStringLiteral("search"), 20, Theme::kGrey),
                                 QLineEdit::LeadingPosition);
    _clearSearch = _searchController->addAction(
        Icons::icon(QStringLiteral("clear"), 20, Theme::kGrey), QLineEdit::TrailingPosition);
    _clearSearch->setObjectName(QStringLiteral("clearSearch"));
    _clearSearch->setVisible(false);
    connect(_clearSearch, &QAction::triggered, this, [this] {
        _searchController->clear();
        _filterProducts();
    });
    connect(_searchController, &QLineEdit::textChanged, this, &AddEditSaleScreen::_filterProducts);
    connect(_searchController, &QLineEdit::returnPressed, this, [this] {
        if (!_filteredProducts.isEmpty())
            _addProduct(_filteredProducts.first());
    });
    layout->addWidget(_searchController, 3);

    auto* stripArea = new SidewaysScrollArea(row);  // the mouse wheel scrolls it sideways
    stripArea->setObjectName(QStringLiteral("matchStrip"));
    stripArea->setFrameShape(QFrame::NoFrame);
    stripArea->setWidgetResizable(true);
    _strip = new QWidget;
    _strip->setObjectName(QStringLiteral("matchRow"));
    _stripLayout = new QHBoxLayout(_strip);
    _stripLayout->setContentsMargins(0, 0, 0, 0);
    _stripLayout->setSpacing(6);
    _stripIcon = Icons::label(QStringLiteral("inventory_2"), 18, Theme::kGrey, _strip);
    _stripText = Elements::label(QString(), {TextSize::Detail, Tone::Muted}, _strip);
    _stripText->setObjectName(QStringLiteral("matchStripText"));
    _stripLayout->addWidget(_stripIcon);
    _stripLayout->addWidget(_stripText);
    _stripLayout->addStretch(1);
    stripArea->setWidget(_strip);
    layout->addWidget(stripArea, 2);
    return row;
}

QWidget* AddEditSaleScreen::buildTotalsBox() {
    auto* box = new QWidget;
    box->setObjectName(QStringLiteral("totalsBox"));
    Elements::makeCard(box);
    auto* grid = new QGridLayout(box);
    grid->setContentsMargins(12, 10, 12, 10);
    grid->setHorizontalSpacing(12);
    grid->setVerticalSpacing(10);
    for (int c = 0; c < 4; ++c)
        grid->setColumnStretch(c, 1);

    grid->addWidget(
        figure(QStringLiteral("စုစုပေါင်း"), _subtotalLabel, QStringLiteral("subtotal"), box), 0, 0);
    grid->addWidget(amountField(QStringLiteral("လျှော့ဈေး"), _discountController,
                                QStringLiteral("discountField"), box),
                    0, 1);
    grid->addWidget(amountField(QStringLiteral("အခြားစရိတ်"), _otherCostController,
                                QStringLiteral("otherCostField"), box),
                    0, 2);
    grid->addWidget(figure(QStringLiteral("အသားတင်"), _netLabel, QStringLiteral("net"), box), 0, 3);
    grid->addWidget(
        amountField(QStringLiteral("ပေးငွေ"), _paidController, QStringLiteral("paidField"), box), 1,
        0);
    grid->addWidget(figure(QStringLiteral("ပြန်အမ်းငွေ"), _changeLabel, QStringLiteral("change"), box),
                    1, 1);
    grid->addWidget(figure(QStringLiteral("ကျန်ငွေ"), _balanceLabel, QStringLiteral("balance"), box),
                    1, 2);

    _debtColumn = new QWidget(box);
    auto* debtCentre = new QHBoxLayout(_debtColumn);
    debtCentre->setContentsMargins(0, 0, 0, 0);
    _debtBadge = new QWidget(_debtColumn);
    _debtBadge->setObjectName(QStringLiteral("debtBadge"));
    _debtBadge->setAttribute(Qt::WA_StyledBackground);
    auto* badgeRow = new QHBoxLayout(_debtBadge);
    badgeRow->setContentsMargins(10, 4, 16, 4);
    badgeRow->setSpacing(4);
    badgeRow->addWidget(Icons::label(QStringLiteral("warning"), 16, Theme::kWhite, _debtBadge));
    auto* badgeText = Elements::label(
        QStringLiteral("အကြွေး"), {TextSize::Detail, Tone::Normal, Weight::SemiBold}, _debtBadge);
    badgeText->setObjectName(QStringLiteral("debtBadgeText"));
    badgeRow->addWidget(badgeText);
    debtCentre->addWidget(_debtBadge, 0, Qt::AlignCenter);
    grid->addWidget(_debtColumn, 1, 3);

    // Every change of an amount recomputes the totals; Enter walks to the next field.
    for (QLineEdit* field : {_discountController, _otherCostController, _paidController})
        connect(field, &QLineEdit::textChanged, this, &AddEditSaleScreen::_calculateTotals);
    connect(_discountController, &QLineEdit::returnPressed, _otherCostController,
            [this] { _otherCostController->setFocus(Qt::TabFocusReason); });
    connect(_otherCostController, &QLineEdit::returnPressed, _paidController,
            [this] { _paidController->setFocus(Qt::TabFocusReason); });
    return box;
}

QWidget* AddEditSaleScreen::buildBottomRow() {
    auto* row = new QWidget;
    row->setFixedHeight(36);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(10);

    _noteController = inputField(QStringLiteral("noteField"), QStringLiteral("မှတ်ချက်..."), 36, row);
    _noteController->addAction(Icons::icon(QStringLiteral("note"), 18, Theme::kGrey),
                               QLineEdit::LeadingPosition);
    connect(_noteController, &QLineEdit::returnPressed, _noteController,
            [this] { _noteController->clearFocus(); });
    connect(_paidController, &QLineEdit::returnPressed, _noteController,
            [this] { _noteController->setFocus(Qt::TabFocusReason); });
    layout->addWidget(_noteController, 2);

    _saveButton = Elements::filledButton(QStringLiteral("သိမ်းမည်"), Tone::Info, row);
    _saveButton->setObjectName(QStringLiteral("saveButton"));
    _savePrintButton = Elements::filledButton(QStringLiteral("သိမ်း+Print"), Tone::Positive, row);
    _savePrintButton->setObjectName(QStringLiteral("savePrintButton"));
    _savePrintButton->setIcon(Icons::icon(QStringLiteral("print"), 16, Theme::kWhite));
    _savePrintButton->setIconSize(QSize(16, 16));
    for (QPushButton* button : {_saveButton, _savePrintButton})
        button->setFixedHeight(36);
    _saveSpinner = spinnerOn(_saveButton, 18);
    _savePrintSpinner = spinnerOn(_savePrintButton, 18);
    connect(_saveButton, &QPushButton::clicked, this, [this] { _saveSale(false); });
    connect(_savePrintButton, &QPushButton::clicked, this, [this] { _saveSale(true); });
    layout->addWidget(_saveButton, 1);
    layout->addWidget(_savePrintButton, 1);
    return row;
}

void AddEditSaleScreen::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    updateForWidth();
    _showSaving();
    _showPrinting();
}

void AddEditSaleScreen::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    _band.reset();
    updateForWidth();
}

void AddEditSaleScreen::updateForWidth() {
    const Responsive::Band band = Responsive::band(this);
    if (band == _band)
        return;
    _band = band;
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
        _setSaleType(SaleCalculator::kRetail);
    _showCart();
}

// ---- State changes ----

bool AddEditSaleScreen::_isOpen() const {
    // A closed page lingers until it is deleted; it is open while it stands in the stack.
    MyApp* app = MyApp::of(this);
    if (!app)
        return true;
    const QWidget* page = app->pageOf(this);
    for (int i = 0; i < app->depth(); ++i) {
        if (page && app->pageAt(i) == page)
            return true;
    }
    return false;
}

void AddEditSaleScreen::_showSnackBar(const QString& message, bool isError) {
    if (!_isOpen())
        return;
    MyApp::showMessage(this, message, isError ? MessageKind::Error : MessageKind::Success,
                       kMessageMs, true);
}

void AddEditSaleScreen::_loadData() {
    auto failed = [this](const QString& error) {
        _showSnackBar(QStringLiteral("ဒေတာရယူရာတွင်အမှားရှိပါသည်: ") + error, true);
        _isLoading = false;
        _body->setCurrentIndex(1);
    };
    whenDone(
        this, _customerRepository.getAll(-1),
        [this, failed](QList<Customer> customers) {
            whenDone(
                this, _productRepository.getAll(-1),
                [this, customers = std::move(customers)](QList<Product> products) {
                    _customers = customers;
                    _products = std::move(products);
                    _filteredProducts.clear();
                    _showCustomers();
                    _filterProducts();
                    _isLoading = false;
                    _body->setCurrentIndex(1);
                    _searchController->setFocus(Qt::OtherFocusReason);
                },
                failed);
        },
        failed);
}

void AddEditSaleScreen::_calculateTotals() {
    _totals = SaleCalculator::calculateTotals(
        _cart, _discountController->text(), _otherCostController->text(), _paidController->text());
    _showTotals();
}

void AddEditSaleScreen::_setSaleType(const QString& saleType) {
    (saleType == SaleCalculator::kRetail ? _retailButton : _wholesaleButton)->setChecked(true);
    if (saleType == _saleType)
        return;
    _saleType = saleType;
    _updateItemPrices();
}

void AddEditSaleScreen::_updateItemPrices() {
    SaleCalculator::repriceCart(_cart, _products, _saleType);
    _calculateTotals();
    _showCart();
}

void AddEditSaleScreen::_removeItem(int index) {
    if (index < 0 || index >= _cart.size())
        return;
    _cart.removeAt(index);
    _calculateTotals();
    _showCart();
    _showHeaderInfo();
}

void AddEditSaleScreen::_chooseCustomer(const QVariant& id) {
    _selectedCustomer.reset();
    for (const Customer& customer : _customers) {
        if (customer.id && QVariant(*customer.id) == id) {
            _selectedCustomer = customer;
            break;
        }
    }
    _showHeaderInfo();
}

void AddEditSaleScreen::_addNewCustomer() {
    MyApp* app = MyApp::of(this);
    if (!app)
        return;
    QPointer<AddEditSaleScreen> self(this);
    app->push(new AddEditCustomerScreen(std::nullopt), [self](const QVariant& result) {
        if (!self || !MyApp::isTrue(result))
            return;
        whenDone(
            self.data(), self->_customerRepository.getAll(-1),
            [self](QList<Customer> customers) {
                self->_customers = std::move(customers);
                if (!self->_customers.isEmpty())
                    self->_selectedCustomer = self->_customers.first();
                self->_showCustomers();
                self->_showHeaderInfo();
                self->_showSnackBar(QStringLiteral("ဖောက်သည်အသစ် ထည့်သွင်းပြီးပါပြီ"));
            },
            [self](const QString&) {
                self->_showSnackBar(QStringLiteral("ဖောက်သည်များ ပြန်လည်ရယူရာတွင်အမှားရှိပါသည်"), true);
            });
    });
}

// ---- Product search and the cart ----

void AddEditSaleScreen::_filterProducts() {
    _searchQuery = SaleCalculator::searchQuery(_searchController->text());
    _filteredProducts = SaleCalculator::filterProducts(_products, _searchQuery);
    _clearSearch->setVisible(!_searchQuery.isEmpty());
    _showMatches();
}

void AddEditSaleScreen::_addProduct(const Product& product) {
    if (product.productQty <= 0) {
        _showSnackBar(QStringLiteral("ပစ္စည်းကုန်သွားပါပြီ"), true);
        return;
    }
    if (_dialog)
        return;
    _dialog = AddProductDialog::open(
        this, product, _saleType, [this](const Product& chosen, qint64 quantity, double unitPrice) {
            _addToCart(chosen, quantity, unitPrice);
        });
    connect(_dialog, &AddProductDialog::closed, this, [this] {
        _dialog = nullptr;
        if (!_isOpen())
            return;
        _searchController->setFocus(Qt::OtherFocusReason);
    });
    if (MyApp* root = MyApp::outermostOf(this))
        root->messageHost()->raise();
}

void AddEditSaleScreen::_addToCart(const Product& product, qint64 quantity, double unitPrice) {
    if (SaleCalculator::addToCart(_cart, product, quantity, unitPrice) ==
        CartChange::NotEnoughStock) {
        _showSnackBar(QStringLiteral("ပစ္စည်းအလုံအလောက်မရှိပါ"), true);
        return;
    }
    _calculateTotals();
    _searchController->clear();
    _filteredProducts.clear();
    _searchQuery.clear();
    _clearSearch->setVisible(false);
    _showMatches();
    _showCart();
    _showHeaderInfo();
    // The line just added or grown comes into sight: a short window shows only a few lines.
    for (int index = 0; index < _cart.size(); ++index) {
        if (_cart[index].productId == product.id) {
            _scrollCartTo(index);
            break;
        }
    }
}

void AddEditSaleScreen::_scrollCartTo(int index) {
    // The new rows are laid out on the next turn of the event loop, whatever comes first.
    QTimer::singleShot(0, this, [this, index] {
        if (index >= _cartRowWidgets.size())
            return;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        _cartArea->ensureWidgetVisible(_cartRowWidgets[index], 0, 8);
    });
}

const Product* AddEditSaleScreen::_productById(qint64 id) const {
    for (const Product& product : _products) {
        if (product.id == id)
            return &product;
    }
    return nullptr;
}

// ---- What the screen shows ----

void AddEditSaleScreen::_showCustomers() {
    QList<SearchableDropdown::Item> items;
    items.reserve(_customers.size());
    for (const Customer& customer : _customers)
        items.append({customer.name, QString(), QVariant(customer.id.value_or(0))});
    _customerPicker->setItems(items);
    if (_selectedCustomer && _selectedCustomer->id)
        _customerPicker->setCurrentValue(QVariant(*_selectedCustomer->id));
}

void AddEditSaleScreen::_showMatches() {
    for (QPushButton* chip : _chips)
        chip->deleteLater();
    _chips.clear();
    const bool none = _filteredProducts.isEmpty();
    _stripIcon->setVisible(none);
    _stripText->setVisible(none);
    _stripText->setText(_searchQuery.isEmpty() ? QStringLiteral("ပစ္စည်းရှာပါ")
                                               : QStringLiteral("မတွေ့ပါ"));
    if (none)
        return;
    const int shown = std::min<int>(kMatchChips, static_cast<int>(_filteredProducts.size()));
    for (int i = 0; i < shown; ++i) {
        const Product product = _filteredProducts[i];
        const bool out = SaleCalculator::isOutOfStock(product);
        auto* chip = new QPushButton(_strip);
        chip->setObjectName(QStringLiteral("productChip"));
        chip->setProperty("outOfStock", out);
        chip->setAutoDefault(false);
        chip->setFocusPolicy(Qt::NoFocus);
        chip->setCursor(out ? Qt::ArrowCursor : Qt::PointingHandCursor);
        chip->setFixedHeight(30);
        auto* content = new QHBoxLayout(chip);
        content->setContentsMargins(12, 0, 8, 0);
        content->setSpacing(6);
        auto* name = Elements::label(product.name,
                                     {TextSize::Detail, out ? Tone::Danger : Tone::Normal}, chip);
        name->setObjectName(QStringLiteral("chipName"));
        content->addWidget(name);
        if (out) {
            auto* mark =
                Elements::label(QStringLiteral("(ကုန်)"), {TextSize::Micro, Tone::Danger}, chip);
            mark->setObjectName(QStringLiteral("chipOutOfStock"));
            content->addWidget(mark);
        }
        auto* badge = new QLabel(QString::number(product.productQty), chip);
        badge->setObjectName(QStringLiteral("chipBadge"));
        content->addWidget(badge);
        chip->setMinimumWidth(content->sizeHint().width());
        for (QLabel* label : chip->findChildren<QLabel*>())
            label->setAttribute(Qt::WA_TransparentForMouseEvents);
        if (!out)
            connect(chip, &QPushButton::clicked, this, [this, product] { _addProduct(product); });
        _stripLayout->insertWidget(_stripLayout->count() - 1, chip);
        _chips.append(chip);
    }
}

void AddEditSaleScreen::_showCart() {
    for (QWidget* row : _cartRowWidgets)
        row->deleteLater();
    _cartRowWidgets.clear();
    _emptyCartBox->setVisible(_cart.isEmpty());
    _cartArea->setVisible(!_cart.isEmpty());

    const bool wide = Responsive::isDesktop(this);
    const int shares[4] = {wide ? 4 : 2, 1, wide ? 2 : 1, wide ? 2 : 1};
    QWidget* lines = _cartArea->widget();
    for (int index = 0; index < _cart.size(); ++index) {
        const SaleItem& line = _cart[index];
        const Product* product = _productById(line.productId);
        auto* row = new QWidget(lines);
        row->setObjectName(QStringLiteral("cartRow"));
        Elements::makeCard(row);
        row->setFixedHeight(44);
        auto* layout = new QHBoxLayout(row);
        layout->setContentsMargins(12, 0, 4, 0);
        layout->setSpacing(8);
        auto* name = new ElidedLabel(product ? product->name : QStringLiteral("Unknown"), row);
        name->setObjectName(QStringLiteral("lineName"));
        Elements::setTextStyle(name, {TextSize::Body});
        auto* quantity = Elements::label(QString::number(line.quantity),
                                         {TextSize::Body, Tone::Normal, Weight::SemiBold}, row);
        quantity->setObjectName(QStringLiteral("lineQuantity"));
        quantity->setAlignment(Qt::AlignCenter);
        auto* price = Elements::label(kyatText(line.price), {TextSize::Detail, Tone::Muted}, row);
        price->setObjectName(QStringLiteral("linePrice"));
        auto* total = Elements::label(kyatText(line.total),
                                      {TextSize::Body, Tone::Positive, Weight::SemiBold}, row);
        total->setObjectName(QStringLiteral("lineTotal"));
        QLabel* columns[4] = {name, quantity, price, total};
        for (int c = 0; c < 4; ++c) {
            columns[c]->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
            layout->addWidget(columns[c], shares[c]);
        }
        auto* remove = iconButton(QStringLiteral("close"), Theme::kError, 20, QString(),
                                  QStringLiteral("removeLineButton"), row);
        remove->setFixedSize(32, 32);
        connect(remove, &QToolButton::clicked, this, [this, index] { _removeItem(index); });
        layout->addWidget(remove);
        _cartLayout->insertWidget(index, row);
        _cartRowWidgets.append(row);
    }
}

void AddEditSaleScreen::_showTotals() {
    _subtotalLabel->setText(kyatText(_totals.subtotal));
    _netLabel->setText(kyatText(_totals.net));
    Elements::setTone(_netLabel, Tone::Attention);
    _changeLabel->setText(kyatText(_totals.changeAmount));
    Elements::setTone(_changeLabel, _totals.changeAmount > 0 ? Tone::Positive : Tone::Muted);
    _balanceLabel->setText(kyatText(_totals.balance));
    Elements::setTone(_balanceLabel, _totals.owes() ? Tone::Danger : Tone::Positive);
    _debtBadge->setVisible(_totals.owes());
}

void AddEditSaleScreen::_showHeaderInfo() {
    _headerCustomer->setText(QStringLiteral("ဖောက်သည်: ") + (_selectedCustomer
                                                               ? _selectedCustomer->name
                                                               : QStringLiteral("မရွေးရသေး")));
    _headerCart->setText(QStringLiteral("ကုန်ပစ္စည်း: ") + QString::number(_cart.size()));
}

void AddEditSaleScreen::_showSaving() {
    const struct {
        QPushButton* button;
        LoadingIndicator* spinner;
        QString label;
    } buttons[] = {{_saveButton, _saveSpinner, QStringLiteral("သိမ်းမည်")},
                   {_savePrintButton, _savePrintSpinner, QStringLiteral("သိမ်း+Print")}};
    for (const auto& b : buttons) {
        b.button->setEnabled(!_isSaving);
        b.button->setText(_isSaving ? QString() : b.label);
        if (b.button == _savePrintButton) {
            b.button->setIcon(_isSaving ? QIcon()
                                        : Icons::icon(QStringLiteral("print"), 16, Theme::kWhite));
        }
        centre(b.spinner);
        b.spinner->setVisible(_isSaving);
    }
}

void AddEditSaleScreen::_showPrinting() {
    const struct {
        QAbstractButton* button;
        LoadingIndicator* spinner;
        bool busy;
        bool chip;
    } controls[] = {{_pdfChip, _pdfChipSpinner, _isPrintingPdf, true},
                    {_printChip, _printChipSpinner, _isPrintingHtml, true},
                    {_headerPdf, _headerPdfSpinner, _isPrintingPdf, false},
                    {_headerPrint, _headerPrintSpinner, _isPrintingHtml, false}};
    for (const auto& c : controls) {
        const QString icon = c.button->property("iconName").toString();
        const QColor color = c.button->property("iconColor").value<QColor>();
        c.button->setIcon(c.busy ? QIcon() : Icons::icon(icon, c.chip ? 16 : 22, color));
        if (c.chip)
            c.button->setText(c.busy ? QString() : c.button->property("chipText").toString());
        c.button->setCursor(c.busy ? Qt::ArrowCursor : Qt::PointingHandCursor);
        centre(c.spinner);
        c.spinner->setVisible(c.busy);
    }
    _lastSaleIdLabel->setText(_lastSaleId ? QStringLiteral("ID:") + QString::number(*_lastSaleId)
                                          : QString());
    _lastSaleIdLabel->setVisible(_lastSaleId.has_value());
}

// ---- Saving and receipts ----

void AddEditSaleScreen::_saveSale(bool printAfterSave) {
    if (_isSaving)
        return;
    if (!_selectedCustomer) {
        _showSnackBar(QStringLiteral("ဖောက်သည် ရွေးချယ်ပါ"), true);
        return;
    }
    if (_cart.isEmpty()) {
        _showSnackBar(QStringLiteral("ပစ္စည်း အနည်းဆုံး ၁ ခုထည့်ပါ"), true);
        return;
    }
    _isSaving = true;
    _showSaving();

    _calculateTotals();
    const Sale sale =
        SaleCalculator::buildSale(_selectedCustomer->id.value_or(0),
                                  SaleCalculator::saleCode(QDateTime::currentMSecsSinceEpoch()),
                                  _saleDate, _saleType, _totals, _noteController->text());
    whenDone(
        this, _saleRepository.createCompleteSaleWithDebt(sale, _cart),
        [this, printAfterSave, sale] { _afterSaleStored(printAfterSave, sale); },
        [this](const QString& error) {
            _showSnackBar(QStringLiteral("အမှားရှိပါသည်: ") + error, true);
            if (_isOpen()) {
                _isSaving = false;
                _showSaving();
            }
        });
}

void AddEditSaleScreen::_afterSaleStored(bool printAfterSave, const Sale& sale) {
    whenDone(
        this, _saleRepository.getAllSales(1),
        [this, printAfterSave, sale](QList<Sale> newest) {
            _lastSaleId = newest.isEmpty() ? std::nullopt : newest.first().id;
            _showPrinting();
            _finishSave(printAfterSave, sale);
        },
        [this, printAfterSave, sale](const QString& error) {
            // The sale is stored: the screen must not stay open for it to be stored again.
            // It goes on without the sale's id, so no receipt can be written for it here.
            _lastSaleId.reset();
            _showPrinting();
            _finishSave(printAfterSave, sale);
            _showSnackBar(QStringLiteral("အမှားရှိပါသည်: ") + error, true);
        });
}

void AddEditSaleScreen::_finishSave(bool printAfterSave, const Sale& sale) {
    if (!_isOpen())
        return;
    QString message = QStringLiteral("အရောင်းထည့်သွင်းမှုအောင်မြင်ပါသည်");
    if (sale.balance > 0)
        message += QStringLiteral("\nအကြွေးကျန်: ") + kyatText(sale.balance);
    _showSnackBar(message);

    auto close = [this] {
        _checkAlertProducts([this] {
            if (!_isOpen())
                return;
            _isSaving = false;
            _showSaving();
            MyApp::closePage(this, true);
        });
    };
    if (printAfterSave && _lastSaleId) {
        _printHtmlReceipt(*_lastSaleId, close);
    } else {
        close();
    }
}

Customer AddEditSaleScreen::_receiptCustomer(qint64 customerId) const {
    for (const Customer& customer : _customers) {
        if (customer.id == customerId)
            return customer;
    }
    return Customer{.id = 0,
                    .name = QStringLiteral("Walk-in Customer"),
                    .phone = QString(),
                    .address = QString()};
}

ProductNames AddEditSaleScreen::_productNames() const {
    ProductNames names;
    names.reserve(_products.size());
    for (const Product& product : _products) {
        if (product.id)
            names.insert(*product.id, product.name);
    }
    return names;
}

void AddEditSaleScreen::_printHtmlReceipt(qint64 saleId, std::function<void()> done) {
    _writeReceipt(saleId, false, std::move(done));
}

void AddEditSaleScreen::_printPdfReceipt(qint64 saleId) {
    _writeReceipt(saleId, true, {});
}

void AddEditSaleScreen::_writeReceipt(qint64 saleId, bool pdf, std::function<void()> done) {
    (pdf ? _isPrintingPdf : _isPrintingHtml) = true;
    _showPrinting();
    auto finish = [this, pdf, done] {
        if (_isOpen()) {
            (pdf ? _isPrintingPdf : _isPrintingHtml) = false;
            _showPrinting();
        }
        if (done)
            done();
    };
    auto failed = [this, pdf, finish](const QString& error) {
        _showSnackBar((pdf ? QStringLiteral("PDF ထုတ်ယူရာတွင်အမှားရှိပါသည်: ")
                           : QStringLiteral("Print ရာတွင်အမှားရှိပါသည်: ")) +
                          error,
                      true);
        finish();
    };
    whenDone(
        this, _saleRepository.getSaleById(saleId),
        [this, saleId, pdf, finish, failed](std::optional<Sale> sale) {
            if (!sale) {
                _showSnackBar(QStringLiteral("အရောင်းအချက်အလက်မရှိပါ"), true);
                finish();
                return;
            }
            whenDone(
                this, _saleRepository.getSaleItems(saleId),
                [this, sale = *sale, pdf, finish, failed](QList<SaleItem> items) {
                    const Customer customer = _receiptCustomer(sale.customerId);
                    // The PDF answers its path; the HTML receipt answers nothing.
                    QFuture<QString> written =
                        pdf ? _printerService.printToPdf(customer, items, sale, _productNames())
                            : _printerService
                                  .printHtmlReceipt(customer, items, sale, _productNames())
                                  .then([] { return QString(); });
                    whenDone(
                        this, written,
                        [this, pdf, finish](const QString& path) {
                            _showSnackBar(pdf ? QStringLiteral("PDF ထုတ်ယူမှုအောင်မြင်ပါသည်: ") + path
                                              : QStringLiteral("Print အောင်မြင်ပါသည်"));
                            finish();
                        },
                        failed);
                },
                failed);
        },
        failed);
}

void AddEditSaleScreen::_checkAlertProducts(std::function<void()> done) {
    whenDone(
        this, _saleRepository.getAlertProducts(),
        [this, done](QList<Product> low) {
            if (!low.isEmpty()) {
                QString message = QStringLiteral("အောက်ပါပစ္စည်းများကုန်ဆုံးတော့မည်:\n");
                for (const Product& product : low) {
                    message += QStringLiteral("• ") + product.name + QStringLiteral(" - ကျန် ") +
                               QString::number(product.productQty) + QStringLiteral(" ခု\n");
                }
                _showSnackBar(message, true);
            }
            done();
        },
        [done](const QString& error) {
            consoleLine(QStringLiteral("Error checking alert products: ") + error);
            done();
        });
}
