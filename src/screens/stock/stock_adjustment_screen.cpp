#include "screens/stock/stock_adjustment_screen.h"

#include "database/store_messages.h"
#include "responsive.h"
#include "screens/stock/adjustment_history_delegate.h"
#include "screens/stock/product_pick_delegate.h"
#include "utils/app_exception.h"
#include "utils/date_text.h"
#include "utils/future_watch.h"
#include "utils/number_entry.h"
#include "widgets/confirm_dialog.h"
#include "widgets/date_picker.h"
#include "widgets/elements.h"
#include "widgets/icons.h"
#include "widgets/loading_indicator.h"
#include "widgets/page_stack.h"
#include "widgets/screen_frame.h"
#include "widgets/searchable_dropdown.h"
#include "widgets/theme.h"

#include <QAction>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <memory>

namespace {

constexpr int kMessageMs = 3000;
const QString kLoadError = QStringLiteral("ဒေတာရယူရာတွင်အမှားရှိပါသည်: ");

HeaderOptions headerOptions() {
    HeaderOptions header;
    header.leading = HeaderOptions::Leading::Back;
    header.backResult = true;
    header.mark = HeaderOptions::Mark::None;
    header.title = QStringLiteral("စတော့ပြင်ဆင်ရန်");
    header.titleAlways = true;
    header.trailing = HeaderOptions::Trailing::Refresh;
    header.trailingTooltip = QStringLiteral("ပြန်လည်စတင်ရန်");
    return header;
}

QLabel* plainLabel(const QString& text, const QString& style, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setStyleSheet(style);
    return label;
}

QString greyText(int pixelSize) {
    return QStringLiteral("color: %1; font-size: %2px;")
        .arg(Theme::css(Theme::kGrey))
        .arg(pixelSize);
}

QWidget* panelCard(const QString& name) {
    auto* card = new QWidget;
    card->setObjectName(name);
    card->setAttribute(Qt::WA_StyledBackground);
    card->setStyleSheet(QStringLiteral("#%1 { background: %2; border: 1px solid %3;"
                                       " border-radius: 12px; }")
                            .arg(name, Theme::css(Theme::kPanel), Theme::css(Theme::kCardBorder)));
    return card;
}

QToolButton* iconButton(const QString& icon, int size, const QColor& color, const QString& tooltip,
                        QWidget* parent) {
    auto* button = new QToolButton(parent);
    button->setIcon(Icons::icon(icon, size, color));
    button->setIconSize(QSize(size, size));
    button->setAutoRaise(true);
    button->setCursor(Qt::PointingHandCursor);
    button->setToolTip(tooltip);
    return button;
}

QListView* plainListView(QWidget* parent) {
    auto* view = new QListView(parent);
    Elements::setUpRowList(view);
    return view;
}

// A chip's look: tinted with its colour, bordered and bold while chosen; plain grey otherwise.
void styleChip(QPushButton* chip, const QColor& color, bool chosen) {
    QColor tint = color;
    tint.setAlphaF(0.2);
    chip->setStyleSheet(
        chosen ? QStringLiteral("QPushButton { background: %1; color: %2; border: 2px solid %2;"
                                " border-radius: 8px; font-size: 14px; font-weight: bold; }")
                     .arg(Theme::css(tint), Theme::css(color))
               : QStringLiteral("QPushButton { background: transparent; color: %1;"
                                " border: 1px solid %1; border-radius: 8px; font-size: 14px; }")
                     .arg(Theme::css(Theme::kGrey)));
}

// The product filter's items change only when the products do: a key over ids and names.
size_t itemsKey(const QList<Product>& products) {
    size_t key = qHash(products.size());
    for (const Product& product : products)
        key = qHashMulti(key, product.id.value_or(-1), product.name);
    return key;
}

}  // namespace

StockAdjustmentScreen::StockAdjustmentScreen(std::optional<Product> product, QWidget* parent)
    : QWidget(parent), _selectedProduct(std::move(product)), _debounce(new QTimer(this)) {
    setObjectName(QStringLiteral("stockAdjustmentScreen"));
    _debounce->setSingleShot(true);
    _debounce->setInterval(kSearchDelayMs);
    connect(_debounce, &QTimer::timeout, this, [this] { searchNow(_search->text()); });

    _frame = new ScreenFrame(headerOptions(), this);
    connect(_frame, &ScreenFrame::refreshRequested, this, [this] { _loadData(); });
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->addWidget(_frame);

    // The wide layout's chip with the chosen product's name, before the refresh button.
    _headerChip = plainLabel(QString(),
                             QStringLiteral("color: %1; background: %2; border-radius: 10px;"
                                            " padding: 3px 10px; font-size: 12px;")
                                 .arg(Theme::css(Theme::kLightBlue), Theme::css(Theme::kBlueTint)),
                             _frame->header());
    _headerChip->setObjectName(QStringLiteral("headerProductChip"));
    _headerChip->setMaximumWidth(260);
    _headerChip->setFixedHeight(24);
    if (auto* bar = qobject_cast<QHBoxLayout*>(_frame->header()->layout())) {
        const int at = _frame->trailingButton() ? bar->indexOf(_frame->trailingButton()) : -1;
        bar->insertWidget(at, _headerChip);
    }

    auto* body = new QWidget;
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(16, 12, 16, 16);
    column->setSpacing(12);
    column->addWidget(buildToggle());
    _filterBar = buildFilterBar();
    column->addWidget(_filterBar);
    _content = new QStackedWidget(body);
    _loadingPage = LoadingIndicator::centred(_content);
    _content->addWidget(_loadingPage);
    _adjustmentView = buildAdjustmentView();
    _content->addWidget(_adjustmentView);
    _historyView = buildHistoryView();
    _content->addWidget(_historyView);
    column->addWidget(_content, 1);
    _frame->setContent(body);

    showState();
    updateForWidth();
    QMetaObject::invokeMethod(
        this, [this] { _loadData(); }, Qt::QueuedConnection);
}

StockAdjustmentScreen::~StockAdjustmentScreen() = default;

// ---- Building ----

QWidget* StockAdjustmentScreen::buildToggle() {
    auto* bar = new QWidget;
    bar->setObjectName(QStringLiteral("viewToggle"));
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    _adjustToggle = new QPushButton(QStringLiteral("စတော့ပြင်ဆင်"), bar);
    _adjustToggle->setObjectName(QStringLiteral("adjustToggle"));
    _historyToggle = new QPushButton(QStringLiteral("မှတ်တမ်း"), bar);
    _historyToggle->setObjectName(QStringLiteral("historyToggle"));
    for (QPushButton* half : {_adjustToggle, _historyToggle}) {
        half->setFixedHeight(32);
        half->setCursor(Qt::PointingHandCursor);
        row->addWidget(half, 1);
    }
    connect(_adjustToggle, &QPushButton::clicked, this, [this] { showHistory(false); });
    connect(_historyToggle, &QPushButton::clicked, this, [this] { showHistory(true); });
    return bar;
}

QWidget* StockAdjustmentScreen::buildDateChip(const QString& label, QPushButton** chip,
                                              QToolButton** clear) {
    auto* box = new QWidget;
    box->setObjectName(QStringLiteral("dateChip"));
    box->setAttribute(Qt::WA_StyledBackground);
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(8, 0, 4, 0);
    row->setSpacing(2);
    *chip = new QPushButton(Icons::icon(QStringLiteral("calendar_today"), 14, Theme::kGrey), label,
                            box);
    (*chip)->setFlat(true);
    (*chip)->setCursor(Qt::PointingHandCursor);
    (*chip)->setProperty("label", label);
    (*chip)->setStyleSheet(
        QStringLiteral("QPushButton { color: white; border: none;"
                       " font-size: 12px; padding: 0 4px; }"));
    row->addWidget(*chip);
    *clear = iconButton(QStringLiteral("close"), 14, Theme::kError, QString(), box);
    row->addWidget(*clear);
    box->setFixedHeight(32);
    return box;
}

QWidget* StockAdjustmentScreen::buildFilterBar() {
    auto* bar = new QWidget;
    bar->setObjectName(QStringLiteral("historyFilterBar"));
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);

    _productFilter = new SearchableDropdown(bar);
    _productFilter->setObjectName(QStringLiteral("historyProductFilter"));
    _productFilter->setHint(QStringLiteral("ပစ္စည်းအားလုံး"));
    _productFilter->setSearchHint(QStringLiteral("ပစ္စည်းရှာပါ..."));
    _productFilter->setFieldHeight(32);
    connect(_productFilter, &SearchableDropdown::selected, this,
            [this](const QVariant& value) { setFilterProduct(value.toLongLong()); });
    row->addWidget(_productFilter, 2);

    _statusFilter = new QComboBox(bar);
    _statusFilter->setObjectName(QStringLiteral("historyStatusFilter"));
    _statusFilter->addItem(QStringLiteral("အားလုံး"), StockHistoryFilter::kAll);
    _statusFilter->addItem(AdjustmentHistoryDelegate::badgeOf(kIncrease), kIncrease);
    _statusFilter->addItem(AdjustmentHistoryDelegate::badgeOf(kDecrease), kDecrease);
    _statusFilter->setFixedHeight(32);
    _statusFilter->setStyleSheet(
        QStringLiteral("QComboBox { background: %1; color: white; border: 1px solid %2;"
                       " border-radius: 8px; padding: 0 8px; font-size: 12px; }")
            .arg(Theme::css(Theme::kPanel), Theme::css(Theme::kFieldBorder)));
    connect(_statusFilter, &QComboBox::activated, this,
            [this](int i) { setFilterStatus(_statusFilter->itemData(i).toString()); });
    row->addWidget(_statusFilter, 1);

    row->addWidget(buildDateChip(QStringLiteral("စမည်"), &_fromChip, &_clearFrom));
    row->addWidget(buildDateChip(QStringLiteral("ပြီး"), &_toChip, &_clearTo));
    connect(_fromChip, &QPushButton::clicked, this, [this] {
        DatePicker::pick(this, DarkPickerTheme::Blue, _filter.fromDate,
                         [this](QDate day) { setFromDate(day); });
    });
    connect(_toChip, &QPushButton::clicked, this, [this] {
        DatePicker::pick(this, DarkPickerTheme::Blue, _filter.toDate,
                         [this](QDate day) { setToDate(day); });
    });
    connect(_clearFrom, &QToolButton::clicked, this, [this] { setFromDate({}); });
    connect(_clearTo, &QToolButton::clicked, this, [this] { setToDate({}); });

    _clearAll = iconButton(QStringLiteral("filter_alt_off"), 20, Theme::kError,
                           QStringLiteral("Filter အားလုံးဖြုတ်ရန်"), bar);
    _clearAll->setObjectName(QStringLiteral("clearAllFilters"));
    connect(_clearAll, &QToolButton::clicked, this, &StockAdjustmentScreen::_clearFilters);
    row->addWidget(_clearAll);
    return bar;
}

QWidget* StockAdjustmentScreen::buildAdjustmentView() {
    auto* view = new QWidget;
    auto* row = new QHBoxLayout(view);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(16);
    _productPanel = buildProductPanel();
    _form = buildAdjustmentForm();
    row->addWidget(_productPanel, 2);
    row->addWidget(_form, 1, Qt::AlignTop);
    return view;
}

QWidget* StockAdjustmentScreen::buildProductPanel() {
    QWidget* panel = panelCard(QStringLiteral("productPanel"));
    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(12);
    auto* title = new QHBoxLayout;
    title->setSpacing(8);
    title->addWidget(Icons::label(QStringLiteral("inventory_2"), 20, Theme::kLightBlue, panel));
    title->addWidget(
        plainLabel(QStringLiteral("ပစ္စည်းရွေးချယ်ရန်"),
                   QStringLiteral("color: white; font-size: 15px; font-weight: 600;"), panel),
        1);
    column->addLayout(title);

    _search = new QLineEdit(panel);
    _search->setObjectName(QStringLiteral("productSearch"));
    _search->setPlaceholderText(QStringLiteral("ပစ္စည်းအမည် သို့မဟုတ် Barcode..."));
    _search->setMinimumHeight(40);
    _search->setStyleSheet(
        QStringLiteral("#productSearch { background: %1; border: 1px solid %2; border-radius: 8px;"
                       " padding: 2px 8px; color: white; font-size: 13px; }")
            .arg(Theme::css(Theme::kPage), Theme::css(Theme::kSearchBorder)));
    _search->addAction(Icons::icon(QStringLiteral("search"), 18, Theme::kGrey),
                       QLineEdit::LeadingPosition);
    QAction* clear = _search->addAction(Icons::icon(QStringLiteral("clear"), 18, Theme::kGrey),
                                        QLineEdit::TrailingPosition);
    clear->setObjectName(QStringLiteral("clearProductSearch"));
    clear->setVisible(false);
    connect(_search, &QLineEdit::textChanged, clear,
            [clear](const QString& text) { clear->setVisible(!text.isEmpty()); });
    connect(clear, &QAction::triggered, this, [this] {
        _debounce->stop();
        const QSignalBlocker quiet(_search);
        _search->clear();
        _search->actions().last()->setVisible(false);
        _loadData();
    });
    connect(_search, &QLineEdit::textChanged, this, &StockAdjustmentScreen::_onSearchChanged);
    column->addWidget(_search);

    _productRows =
        new RecordListModel<Product>([](const Product& product) { return product.name; }, this);
    _productList = plainListView(panel);
    _productList->setObjectName(QStringLiteral("productPickList"));
    _productList->setModel(_productRows);
    _productList->setItemDelegate(new ProductPickDelegate(
        [this](int row) -> const Product* {
            return row >= 0 && row < _productRows->recordCount() ? &_productRows->at(row) : nullptr;
        },
        _productList));
    connect(_productList, &QListView::clicked, this, [this](const QModelIndex& index) {
        if (index.row() < 0 || index.row() >= _productRows->recordCount())
            return;
        chooseProduct(_productRows->at(index.row()));
        // The box empties without a search: the list keeps what it holds.
        _debounce->stop();
        const QSignalBlocker quiet(_search);
        _search->clear();
        _search->actions().last()->setVisible(false);
    });
    column->addWidget(_productList, 1);

    _chosenBox = new QWidget(panel);
    _chosenBox->setObjectName(QStringLiteral("chosenProduct"));
    _chosenBox->setAttribute(Qt::WA_StyledBackground);
    _chosenBox->setStyleSheet(
        QStringLiteral("#chosenProduct { background: %1; border: 1px solid %2;"
                       " border-radius: 10px; }")
            .arg(Theme::css(Theme::kBlueTint), Theme::css(Theme::kBlue)));
    auto* chosen = new QHBoxLayout(_chosenBox);
    chosen->setContentsMargins(14, 10, 6, 10);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(4);
    _chosenName = plainLabel(
        QString(), QStringLiteral("color: white; font-size: 15px; font-weight: bold;"), _chosenBox);
    _chosenStock = plainLabel(QString(), greyText(13), _chosenBox);
    texts->addWidget(_chosenName);
    texts->addWidget(_chosenStock);
    chosen->addLayout(texts, 1);
    _unchoose = iconButton(QStringLiteral("clear"), 22, Theme::kError, QString(), _chosenBox);
    _unchoose->setObjectName(QStringLiteral("unchooseProduct"));
    connect(_unchoose, &QToolButton::clicked, this, [this] { chooseProduct(std::nullopt); });
    chosen->addWidget(_unchoose);
    column->addWidget(_chosenBox);
    column->addStretch();
    return panel;
}

QWidget* StockAdjustmentScreen::buildAdjustmentForm() {
    QWidget* form = panelCard(QStringLiteral("adjustmentForm"));
    auto* column = new QVBoxLayout(form);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(10);
    const QString labelStyle = QStringLiteral("color: white; font-size: 14px; font-weight: 500;");

    column->addWidget(plainLabel(QStringLiteral("ပြင်ဆင်မှုအမျိုးအစား"), labelStyle, form));
    auto* chips = new QHBoxLayout;
    chips->setSpacing(10);
    _increaseChip = new QPushButton(QStringLiteral("တိုးမြှင့်"), form);
    _increaseChip->setObjectName(QStringLiteral("increaseChip"));
    _decreaseChip = new QPushButton(QStringLiteral("လျှော့ချ"), form);
    _decreaseChip->setObjectName(QStringLiteral("decreaseChip"));
    for (QPushButton* chip : {_increaseChip, _decreaseChip}) {
        chip->setFixedHeight(40);
        chip->setCursor(Qt::PointingHandCursor);
        chips->addWidget(chip, 1);
    }
    connect(_increaseChip, &QPushButton::clicked, this, [this] { setStatus(kIncrease); });
    connect(_decreaseChip, &QPushButton::clicked, this, [this] { setStatus(kDecrease); });
    column->addLayout(chips);
    column->addSpacing(6);

    column->addWidget(plainLabel(QStringLiteral("အရေအတွက်"), labelStyle, form));
    auto* stepper = new QHBoxLayout;
    stepper->setSpacing(8);
    _minus = iconButton(QStringLiteral("remove"), 22, Theme::kWhite, QString(), form);
    _minus->setObjectName(QStringLiteral("minusButton"));
    _plus = iconButton(QStringLiteral("add"), 22, Theme::kWhite, QString(), form);
    _plus->setObjectName(QStringLiteral("plusButton"));
    _quantityField = new QLineEdit(QStringLiteral("1"), form);
    _quantityField->setObjectName(QStringLiteral("quantityField"));
    _quantityField->setAlignment(Qt::AlignCenter);
    _quantityField->setInputMethodHints(Qt::ImhDigitsOnly);
    _quantityField->setMinimumHeight(40);
    _quantityField->setStyleSheet(
        QStringLiteral("#quantityField { background: %1; border: 1px solid %2;"
                       " border-radius: 8px; color: white; font-size: 16px; }")
            .arg(Theme::css(Theme::kPage), Theme::css(Theme::kFieldBorder)));
    connect(_minus, &QToolButton::clicked, this, [this] {
        if (_quantity > 1)
            setQuantity(_quantity - 1);
    });
    connect(_plus, &QToolButton::clicked, this, [this] { setQuantity(_quantity + 1); });
    // A typed whole number above 0 becomes the quantity; any other text leaves the last one.
    connect(_quantityField, &QLineEdit::textEdited, this, [this](const QString& text) {
        const std::optional<qint64> typed = readWholeNumber(text);
        if (typed && *typed > 0)
            _quantity = *typed;
    });
    stepper->addWidget(_minus);
    stepper->addWidget(_quantityField, 1);
    stepper->addWidget(_plus);
    column->addLayout(stepper);
    column->addSpacing(6);

    column->addWidget(plainLabel(QStringLiteral("မှတ်ချက်"), labelStyle, form));
    _note = new QPlainTextEdit(form);
    _note->setObjectName(QStringLiteral("noteField"));
    _note->setPlaceholderText(QStringLiteral("မှတ်ချက်ထည့်ပါ..."));
    _note->setFixedHeight(64);
    _note->setStyleSheet(
        QStringLiteral("#noteField { background: %1; border: 1px solid %2; border-radius: 8px;"
                       " color: white; font-size: 13px; padding: 4px; }")
            .arg(Theme::css(Theme::kPage), Theme::css(Theme::kFieldBorder)));
    column->addWidget(_note);
    column->addSpacing(6);

    _submit = new QPushButton(form);
    _submit->setObjectName(QStringLiteral("submitAdjustment"));
    _submit->setFixedHeight(40);
    _submit->setCursor(Qt::PointingHandCursor);
    _submitSpinner = new LoadingIndicator(18, 2.0, Qt::white, _submit);
    _submitSpinner->hide();
    connect(_submit, &QPushButton::clicked, this, &StockAdjustmentScreen::_submitAdjustment);
    column->addWidget(_submit);
    return form;
}

QWidget* StockAdjustmentScreen::buildHistoryView() {
    auto* view = new QWidget;
    auto* column = new QVBoxLayout(view);
    column->setContentsMargins(0, 0, 0, 0);
    _historyPages = new QStackedWidget(view);
    _historyRows = new RecordListModel<StockAdjustment>(
        [this](const StockAdjustment& adjustment) { return _getProductName(adjustment.productId); },
        this);
    _historyList = plainListView(_historyPages);
    _historyList->setObjectName(QStringLiteral("historyList"));
    _historyList->setModel(_historyRows);
    _historyDelegate = new AdjustmentHistoryDelegate(
        [this](int row) -> const StockAdjustment* {
            return row >= 0 && row < _historyRows->recordCount() ? &_historyRows->at(row) : nullptr;
        },
        [this](qint64 id) { return _getProductName(id); }, _historyList);
    _historyList->setItemDelegate(_historyDelegate);
    connect(_historyDelegate, &CardDelegate::buttonClicked, this, [this](const QString&, int row) {
        if (row >= 0 && row < _historyRows->recordCount() && _historyRows->at(row).id)
            _deleteAdjustment(*_historyRows->at(row).id);
    });
    _historyPages->addWidget(_historyList);

    _historyEmpty = new QWidget(_historyPages);
    auto* empty = new QVBoxLayout(_historyEmpty);
    empty->addStretch();
    _historyEmptyIcon = new QLabel(_historyEmpty);
    _historyEmptyIcon->setAlignment(Qt::AlignCenter);
    empty->addWidget(_historyEmptyIcon);
    _historyEmptyText = plainLabel(QString(), greyText(16), _historyEmpty);
    _historyEmptyText->setObjectName(QStringLiteral("historyEmptyText"));
    _historyEmptyText->setAlignment(Qt::AlignCenter);
    empty->addWidget(_historyEmptyText);
    _historyEmptyButton = new QPushButton(QStringLiteral("Filter အားလုံးဖြုတ်ရန်"), _historyEmpty);
    _historyEmptyButton->setObjectName(QStringLiteral("historyClearFilters"));
    _historyEmptyButton->setFlat(true);
    _historyEmptyButton->setCursor(Qt::PointingHandCursor);
    _historyEmptyButton->setStyleSheet(
        QStringLiteral("QPushButton { color: %1; border: none; font-size: 14px; padding: 8px; }")
            .arg(Theme::css(Theme::kAccent)));
    connect(_historyEmptyButton, &QPushButton::clicked, this,
            &StockAdjustmentScreen::_clearFilters);
    empty->addWidget(_historyEmptyButton, 0, Qt::AlignHCenter);
    empty->addStretch();
    _historyPages->addWidget(_historyEmpty);
    column->addWidget(_historyPages);
    return view;
}

// ---- Showing the state ----

void StockAdjustmentScreen::showState() {
    const QString on = QStringLiteral(
                           "QPushButton { background: %1; color: white; border: none;"
                           " font-size: 13px; font-weight: 600; }")
                           .arg(Theme::css(Theme::kBlue));
    const QString off = QStringLiteral(
                            "QPushButton { background: %1; color: %2; border: none;"
                            " font-size: 13px; }")
                            .arg(Theme::css(Theme::kPanel), Theme::css(Theme::kGrey));
    _adjustToggle->setStyleSheet(
        (_showHistory ? off : on) +
        QStringLiteral(
            "QPushButton { border-top-left-radius: 8px; border-bottom-left-radius: 8px; }"));
    _historyToggle->setStyleSheet(
        (_showHistory ? on : off) +
        QStringLiteral(
            "QPushButton { border-top-right-radius: 8px; border-bottom-right-radius: 8px; }"));
    _filterBar->setVisible(_showHistory);
    if (_isLoading)
        _content->setCurrentWidget(_loadingPage);
    else
        _content->setCurrentWidget(_showHistory ? _historyView : _adjustmentView);
    const bool chip = Responsive::isDesktop(this) && _selectedProduct.has_value();
    _headerChip->setText(_selectedProduct ? _selectedProduct->name : QString());
    _headerChip->setVisible(chip);
    showProductPanel();
    showForm();
    showFilters();
}

void StockAdjustmentScreen::showProductPanel() {
    const bool chosen = _selectedProduct.has_value();
    _productList->setVisible(!chosen && _productRows->recordCount() > 0);
    _chosenBox->setVisible(chosen);
    if (chosen) {
        _chosenName->setText(_selectedProduct->name);
        _chosenStock->setText(ProductPickDelegate::stockText(*_selectedProduct));
    }
}

void StockAdjustmentScreen::showForm() {
    const bool increase = _status == kIncrease;
    styleChip(_increaseChip, Theme::kGreen, increase);
    styleChip(_decreaseChip, Theme::kError, !increase);
    if (_quantityField->text() != QString::number(_quantity) &&
        readWholeNumber(_quantityField->text()) != _quantity) {
        _quantityField->setText(QString::number(_quantity));
    }
    _submit->setEnabled(!_isProcessing);
    _submit->setText(_isProcessing ? QString()
                     : increase ? QStringLiteral("စတော့တိုးမြှင့်မည်")
                                : QStringLiteral("စတော့လျှော့ချမည်"));
    _submit->setStyleSheet(
        QStringLiteral("QPushButton { background: %1; color: white; border: none;"
                       " border-radius: 8px; font-size: 14px; font-weight: 600; }"
                       "QPushButton:disabled { background: %2; }")
            .arg(Theme::css(increase ? Theme::kGreen : Theme::kOrange),
                 Theme::css(Theme::kFieldBorder)));
    _submitSpinner->move((_submit->width() - _submitSpinner->width()) / 2,
                         (_submit->height() - _submitSpinner->height()) / 2);
    _submitSpinner->setVisible(_isProcessing);
}

void StockAdjustmentScreen::showFilters() {
    const QList<std::pair<QPushButton*, std::optional<QDate>>> chips = {
        {_fromChip, _filter.fromDate}, {_toChip, _filter.toDate}};
    for (const auto& [chip, day] : chips) {
        chip->setText(day ? QString::number(day->day()) + QLatin1Char('/') +
                                QString::number(day->month())
                          : chip->property("label").toString());
        chip->setIcon(day ? QIcon()
                          : Icons::icon(QStringLiteral("calendar_today"), 14, Theme::kGrey));
        QWidget* box = chip->parentWidget();
        box->setStyleSheet(QStringLiteral("#dateChip { background: %1; border: 1px solid %2;"
                                          " border-radius: 8px; }")
                               .arg(Theme::css(Theme::kPanel),
                                    Theme::css(day ? Theme::kBlue : Theme::kFieldBorder)));
    }
    _clearFrom->setVisible(_filter.fromDate.has_value());
    _clearTo->setVisible(_filter.toDate.has_value());
    const int status = _statusFilter->findData(_filter.status);
    if (status >= 0 && status != _statusFilter->currentIndex())
        _statusFilter->setCurrentIndex(status);
    if (_productFilter->currentValue() !=
        (_filter.productId ? QVariant(*_filter.productId) : QVariant())) {
        _productFilter->setCurrentValue(_filter.productId ? QVariant(*_filter.productId)
                                                          : QVariant());
    }

    const bool any = _historyRows->recordCount() > 0;
    _historyPages->setCurrentWidget(any ? static_cast<QWidget*>(_historyList) : _historyEmpty);
    if (!any) {
        const bool filtered = _filter.isSet();
        _historyEmptyIcon->setPixmap(Icons::glyph(
            filtered ? QStringLiteral("search_off") : QStringLiteral("history"), 64, Theme::kGrey));
        _historyEmptyText->setText(filtered ? QStringLiteral("ရလဒ်မရှိပါ")
                                            : QStringLiteral("စတော့ပြင်ဆင်မှုမှတ်တမ်း မရှိသေးပါ"));
        _historyEmptyButton->setVisible(filtered);
    }
}

void StockAdjustmentScreen::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    updateForWidth();
}

void StockAdjustmentScreen::updateForWidth() {
    const bool wide = Responsive::isDesktop(this);
    if (_wide == wide)
        return;
    _wide = wide;
    auto* row = static_cast<QHBoxLayout*>(_adjustmentView->layout());
    // Wide: two thirds and one third. Narrower: the form keeps a width of its own and the
    // panel takes the rest.
    row->setStretchFactor(_productPanel, wide ? 2 : 1);
    row->setStretchFactor(_form, wide ? 1 : 0);
    if (wide) {
        _form->setMinimumWidth(0);
        _form->setMaximumWidth(QWIDGETSIZE_MAX);
    } else {
        _form->setFixedWidth(Responsive::isMobile(this) ? 300 : 340);
    }
    showState();
}

void StockAdjustmentScreen::showMessage(const QString& text, bool isError) {
    PageStack::showMessage(this, text, isError ? MessageKind::Error : MessageKind::Success,
                           kMessageMs);
}

// ---- Loading ----

void StockAdjustmentScreen::showHistory(bool history) {
    // A search typed before the switch never runs after it.
    _debounce->stop();
    _showHistory = history;
    showState();
    _loadData();
}

void StockAdjustmentScreen::_loadData(std::function<void()> done) {
    const quint64 generation = ++_generation;
    const bool history = _showHistory;
    _isLoading = true;
    showState();
    auto finish = [this, done](bool current) {
        if (current) {
            _isLoading = false;
            showState();
            Q_EMIT loaded();
        }
        if (done)
            done();
    };
    auto failed = [this, generation, finish](const QString& error) {
        const bool current = generation == _generation;
        if (current)
            showMessage(kLoadError + error, true);
        finish(current);
    };
    whenDone(
        this, _productRepository.getAll(-1),
        [this, generation, history, finish, failed](QList<Product> products) {
            if (generation != _generation)
                return finish(false);
            setProducts(products);
            if (!history)
                return finish(true);
            whenDone(
                this, _adjustmentRepository.getAll(-1),
                [this, generation, finish](QList<StockAdjustment> adjustments) {
                    if (generation != _generation)
                        return finish(false);
                    _adjustments = std::move(adjustments);
                    _applyFilters();
                    finish(true);
                },
                failed);
        },
        failed);
}

void StockAdjustmentScreen::setProducts(const QList<Product>& products) {
    _productRows->setRows(products);
    _productNames.clear();
    _productNames.reserve(products.size());
    for (const Product& product : products) {
        if (product.id && !_productNames.contains(*product.id))
            _productNames.insert(*product.id, product.name);
    }
    // A chosen product that is gone is unchosen; one still there stays the copy chosen.
    if (_selectedProduct &&
        (!_selectedProduct->id || !_productNames.contains(*_selectedProduct->id)))
        _selectedProduct.reset();
    // The product filter lists every product; it is filled again only when they changed.
    const size_t key = itemsKey(products);
    if (key != _filterItemsKey) {
        _filterItemsKey = key;
        QList<SearchableDropdown::Item> items;
        items.reserve(products.size());
        for (const Product& product : products) {
            if (product.id)
                items.append({product.name, QString(), *product.id});
        }
        _productFilter->setItems(std::move(items));
    }
    _historyList->viewport()->update();
}

void StockAdjustmentScreen::_onSearchChanged(const QString&) {
    _debounce->start();
}

void StockAdjustmentScreen::searchNow(const QString& text) {
    if (text.isEmpty()) {
        _loadData();
        return;
    }
    const quint64 generation = ++_generation;
    _isLoading = true;
    showState();
    whenDone(
        this, _productRepository.search(text, -1),
        [this, generation](QList<Product> products) {
            if (generation != _generation)
                return;
            setProducts(products);
            _isLoading = false;
            showState();
            Q_EMIT loaded();
        },
        [this, generation](const QString& error) {
            if (generation != _generation)
                return;
            _isLoading = false;
            showState();
            showMessage(QStringLiteral("ရှာဖွေရာတွင်အမှားရှိပါသည်: ") + error, true);
            Q_EMIT loaded();
        });
}

QString StockAdjustmentScreen::_getProductName(qint64 productId) const {
    return _productNames.value(productId, QStringLiteral("ပစ္စည်းမတွေ့ပါ"));
}

// ---- The adjustment form ----

void StockAdjustmentScreen::chooseProduct(const std::optional<Product>& product) {
    _selectedProduct = product;
    showState();
}

void StockAdjustmentScreen::setStatus(const QString& status) {
    _status = status;
    showForm();
}

void StockAdjustmentScreen::setQuantity(qint64 quantity) {
    _quantity = quantity;
    _quantityField->setText(QString::number(quantity));
}

void StockAdjustmentScreen::setProcessing(bool processing) {
    _isProcessing = processing;
    _historyDelegate->setButtonsEnabled(!processing);
    _historyList->viewport()->update();
    showForm();
}

void StockAdjustmentScreen::_submitAdjustment() {
    if (_isProcessing)
        return;
    if (!_selectedProduct || !_selectedProduct->id) {
        showMessage(QStringLiteral("ပစ္စည်းရွေးချယ်ပါ"), true);
        return;
    }
    if (_quantity <= 0) {
        showMessage(QStringLiteral("အရေအတွက်သည် 0 ထက်ကြီးရပါမည်"), true);
        return;
    }
    if (_status == kDecrease && _selectedProduct->productQty < _quantity) {
        showMessage(StoreMessages::stockTooLow(_selectedProduct->productQty), true);
        return;
    }
    setProcessing(true);
    const QString note = _note->toPlainText().trimmed();
    const StockAdjustment adjustment{
        .productId = *_selectedProduct->id,
        .status = _status,
        .quantity = _quantity,
        .note = note.isEmpty() ? std::nullopt : std::optional<QString>(note)};
    const bool increase = _status == kIncrease;
    whenDone(
        this, _adjustmentRepository.create(adjustment),
        [this, increase](qint64) {
            showMessage(increase ? QStringLiteral("ပစ္စည်းအရေအတွက် တိုးမြှင့်မှုအောင်မြင်ပါသည်")
                                 : QStringLiteral("ပစ္စည်းအရေအတွက် လျှော့ချမှုအောင်မြင်ပါသည်"),
                        false);
            setQuantity(1);
            _note->clear();
            _selectedProduct.reset();
            showState();
            // The adjustment is stored: a reload that fails says so in its own words only.
            _loadData([this] {
                setProcessing(false);
                Q_EMIT processed();
            });
        },
        [this](const QString& error) {
            showMessage(QStringLiteral("ပစ္စည်းအရေအတွက်ပြင်ဆင်ရာတွင်အမှားရှိပါသည်: ") + error, true);
            setProcessing(false);
            Q_EMIT processed();
        });
}

// ---- History filters ----

void StockAdjustmentScreen::_applyFilters() {
    _historyRows->setRows(_filter.apply(_adjustments));
    showFilters();
}

void StockAdjustmentScreen::_clearFilters() {
    _filter = StockHistoryFilter{};
    _applyFilters();
}

void StockAdjustmentScreen::setFilterProduct(std::optional<qint64> productId) {
    _filter.productId = productId;
    _applyFilters();
}

void StockAdjustmentScreen::setFilterStatus(const QString& status) {
    _filter.status = status;
    _applyFilters();
}

void StockAdjustmentScreen::setFromDate(std::optional<QDate> day) {
    _filter.fromDate = day;
    _applyFilters();
}

void StockAdjustmentScreen::setToDate(std::optional<QDate> day) {
    _filter.toDate = day;
    _applyFilters();
}

// ---- Undo ----

void StockAdjustmentScreen::_deleteAdjustment(qint64 id) {
    if (_isProcessing)
        return;
    whenDone(
        this, _adjustmentRepository.getById(id),
        [this](std::optional<StockAdjustment> adjustment) {
            if (!adjustment) {
                showMessage(StoreMessages::kAdjustmentNotFound, true);
                return;
            }
            whenDone(
                this, _productRepository.getById(adjustment->productId),
                [this, adjustment](std::optional<Product> product) {
                    if (!product) {
                        showMessage(StoreMessages::kProductNotFound, true);
                        return;
                    }
                    askToUndo(*adjustment, *product);
                },
                [this](const QString& error) {
                    showMessage(QStringLiteral("ဖျက်ရာတွင်အမှားရှိပါသည်: ") + error, true);
                });
        },
        [this](const QString& error) {
            showMessage(QStringLiteral("ဖျက်ရာတွင်အမှားရှိပါသည်: ") + error, true);
        });
}

void StockAdjustmentScreen::askToUndo(const StockAdjustment& adjustment, const Product& product) {
    const bool increase = adjustment.status == kIncrease;
    const QString quantity = QString::number(adjustment.quantity);
    ConfirmDialog* dialog =
        ConfirmDialog::ask(this,
                           {.title = QStringLiteral("ဖျက်ရန်"),
                            .content = QStringLiteral("ဤမှတ်တမ်းကိုဖျက်ရန်သေချာပါသလား?"),
                            .cancelText = QStringLiteral("မလုပ်တော့ပါ"),
                            .confirmText = QStringLiteral("ဖျက်မည်"),
                            .confirmLook = ConfirmDialog::Look::RedOnRedTint},
                           [this, adjustment] { undo(adjustment); });
    auto* box = new QWidget(dialog);
    box->setObjectName(QStringLiteral("undoDetails"));
    box->setAttribute(Qt::WA_StyledBackground);
    box->setStyleSheet(QStringLiteral("#undoDetails { background: %1; border-radius: 8px; }")
                           .arg(Theme::css(Theme::kBlueTint)));
    auto* lines = new QVBoxLayout(box);
    lines->setContentsMargins(12, 10, 12, 10);
    lines->setSpacing(6);
    const QString white = QStringLiteral("color: white; font-size: 13px;");
    lines->addWidget(plainLabel(QStringLiteral("ပစ္စည်း: ") + product.name, white, box));
    auto* kind = new QHBoxLayout;
    kind->addWidget(plainLabel(QStringLiteral("အမျိုးအစား: "), white, box));
    kind->addWidget(plainLabel(AdjustmentHistoryDelegate::badgeOf(adjustment.status),
                               QStringLiteral("color: %1; font-size: 13px; font-weight: 600;")
                                   .arg(Theme::css(increase ? Theme::kGreen : Theme::kError)),
                               box),
                    1);
    lines->addLayout(kind);
    lines->addWidget(plainLabel(QStringLiteral("အရေအတွက်: ") + quantity, white, box));
    QLabel* warning = plainLabel(
        increase
            ? QStringLiteral(
                  "⚠️ ဖျက်ပါက ပစ္စည်းအရေအတွက် ") +
                  quantity + QStringLiteral(" လျှော့ချမည်")
            : QStringLiteral(
                  "⚠️ ဖျက်ပါက ပစ္စည်းအရေအတွက် ") +
                  quantity + QStringLiteral(" တိုးမြှင့်မည်"),
        QStringLiteral("color: %1; font-size: 12px;").arg(Theme::css(Theme::kOrange)), box);
    warning->setObjectName(QStringLiteral("undoWarning"));
    warning->setWordWrap(true);
    lines->addWidget(warning);
    dialog->body()->addWidget(box);
    Q_EMIT deleteConfirmShown(dialog);
}

void StockAdjustmentScreen::undo(const StockAdjustment& adjustment) {
    // One undo at a time; the data store also finds a row undone twice gone.
    if (_isProcessing || !adjustment.id)
        return;
    setProcessing(true);
    const bool increase = adjustment.status == kIncrease;
    const QString quantity = QString::number(adjustment.quantity);
    auto finish = [this] {
        setProcessing(false);
        Q_EMIT processed();
    };
    whenDone(
        this, _adjustmentRepository.undo(*adjustment.id),
        [this, increase, quantity, finish](const StockAdjustment&) {
            _loadData([this, increase, quantity, finish] {
                showMessage(increase ? QStringLiteral("ဖျက်ပြီးပါပြီ။ ပစ္စည်းအရေအတွက် ") + quantity +
                                           QStringLiteral(" လျှော့ချထားပါသည်")
                                     : QStringLiteral("ဖျက်ပြီးပါပြီ။ ပစ္စည်းအရေအတွက် ") + quantity +
                                           QStringLiteral(" တိုးမြှင့်ထားပါသည်"),
                            false);
                finish();
            });
        },
        [this, finish](const QString& error) {
            // The store's own refusals read as the screen's plain messages.
            for (const QString& refusal :
                 {StoreMessages::kStockWouldBeNegative, StoreMessages::kAdjustmentNotFound,
                  StoreMessages::kProductNotFound}) {
                if (error == AppException(refusal).shownText()) {
                    showMessage(refusal, true);
                    return finish();
                }
            }
            showMessage(QStringLiteral("ဖျက်ရာတွင်အမှားရှိပါသည်: ") + error, true);
            finish();
        });
}
