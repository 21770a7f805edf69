#include "screens/customer/customer_debt_screen.h"

#include "database/store_messages.h"
#include "screens/customer/debt_detail_dialog.h"
#include "screens/customer/debt_line_delegate.h"
#include "screens/customer/debt_line_model.h"
#include "utils/future_watch.h"
#include "utils/money.h"
#include "utils/money_text.h"
#include "utils/number_entry.h"
#include "widgets/card_delegate.h"
#include "widgets/confirm_dialog.h"
#include "widgets/date_picker.h"
#include "widgets/elements.h"
#include "widgets/form_field.h"
#include "widgets/icons.h"
#include "widgets/loading_indicator.h"
#include "widgets/page_stack.h"
#include "widgets/screen_frame.h"
#include "widgets/theme.h"

#include <QAction>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

HeaderOptions headerOptions() {
    HeaderOptions h;
    h.leading = HeaderOptions::Leading::Back;
    h.markSize = 26;
    h.markSizeWide = 26;
    h.title = QStringLiteral("အကြွေးစီမံ");
    h.titleAlways = true;
    h.trailing = HeaderOptions::Trailing::Refresh;
    h.trailingTooltip = QStringLiteral("ပြန်လည်စတင်ရန်");
    return h;
}

const QString kAmountMissing = QStringLiteral("ပမာဏ ထည့်သွင်းပါ");
const int kMessageMs = 3000;

using Elements::TextSize;
using Elements::Tone;
using Elements::Weight;

// A box whose object name the theme tints (the balance, the payment, the debts behind it).
QWidget* namedBox(const QString& name, QWidget* parent) {
    auto* box = new QWidget(parent);
    box->setObjectName(name);
    box->setAttribute(Qt::WA_StyledBackground);
    return box;
}

// "5/3": the day and month of a date chip, without leading zeros or a year.
QString chipDay(const QDate& day) {
    return QString::number(day.day()) + QLatin1Char('/') + QString::number(day.month());
}

void setFlag(QWidget* widget, const char* property, bool on) {
    widget->setProperty(property, on);
    Elements::restyle(widget);
}

}  // namespace

CustomerDebtScreen::CustomerDebtScreen(Customer customer, QWidget* parent)
    : QWidget(parent), _customer(std::move(customer)) {
    setObjectName(QStringLiteral("customerDebtScreen"));
    _frame = new ScreenFrame(headerOptions(), this);
    connect(_frame, &ScreenFrame::refreshRequested, this, [this] { _loadData(); });
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->addWidget(_frame);

    auto* body = new QWidget;
    body->setObjectName(QStringLiteral("debtBody"));
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(16, 16, 16, 0);
    column->setSpacing(16);
    column->addWidget(buildCustomerCard());
    column->addWidget(buildViewToggleButtons());
    _content = new QStackedWidget(body);
    _loadingArea = LoadingIndicator::centred(_content);
    _content->addWidget(_loadingArea);
    _inputView = buildInputView();
    _content->addWidget(_inputView);
    _historyView = buildHistoryView();
    _content->addWidget(_historyView);
    column->addWidget(_content, 1);
    _frame->setContent(body);

    updateView();
    _loadData();
}

const QList<CustomerDebt>& CustomerDebtScreen::debts() const {
    return _lines->history().lines();
}

// ---- Building ----

QWidget* CustomerDebtScreen::buildCustomerCard() {
    auto* card = Elements::card();
    card->setObjectName(QStringLiteral("debtCustomerCard"));
    auto* row = new QHBoxLayout(card);
    row->setContentsMargins(16, 14, 16, 14);
    row->setSpacing(14);

    auto* avatar = Elements::label(Card::initialOf(_customer.name),
                                   {TextSize::Heading, Tone::Normal, Weight::Bold}, card);
    avatar->setObjectName(QStringLiteral("debtAvatar"));
    avatar->setFixedSize(48, 48);
    avatar->setAlignment(Qt::AlignCenter);
    row->addWidget(avatar);

    auto* texts = new QVBoxLayout;
    texts->setSpacing(4);
    auto* name =
        Elements::label(_customer.name, {TextSize::Subtitle, Tone::Normal, Weight::SemiBold}, card);
    name->setObjectName(QStringLiteral("debtCustomerName"));
    name->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    texts->addWidget(name);
    auto* phone = Elements::label(QStringLiteral("📞 ") + _customer.phone,
                                  {TextSize::Detail, Tone::Muted}, card);
    phone->setObjectName(QStringLiteral("debtCustomerPhone"));
    phone->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    texts->addWidget(phone);
    row->addLayout(texts, 1);

    // Red while the customer owes, green otherwise; the box's tint follows the tone.
    const Tone tone = isPositiveDebt(_customer.balance) ? Tone::Danger : Tone::Positive;
    auto* box = namedBox(QStringLiteral("debtBalanceBox"), card);
    box->setProperty("tone", Elements::name(tone));
    auto* boxColumn = new QVBoxLayout(box);
    boxColumn->setContentsMargins(14, 8, 14, 8);
    boxColumn->setSpacing(2);
    auto* caption = Elements::label(QStringLiteral("လက်ကျန်"), {TextSize::Small, Tone::Muted}, box);
    caption->setAlignment(Qt::AlignRight);
    boxColumn->addWidget(caption);
    _balance =
        Elements::label(kyatText(_customer.balance), {TextSize::Title, tone, Weight::Bold}, box);
    _balance->setObjectName(QStringLiteral("debtBalance"));
    _balance->setAlignment(Qt::AlignRight);
    boxColumn->addWidget(_balance);
    row->addWidget(box);
    return card;
}

QWidget* CustomerDebtScreen::buildViewToggleButtons() {
    auto* bar = new QWidget;
    bar->setObjectName(QStringLiteral("viewToggle"));
    bar->setAttribute(Qt::WA_StyledBackground);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(4, 4, 4, 4);
    row->setSpacing(4);
    auto segment = [bar, row](const QString& icon, const QString& text) {
        auto* button = new QPushButton(Icons::icon(icon, 18, Theme::kWhite), text, bar);
        button->setCursor(Qt::PointingHandCursor);
        row->addWidget(button, 1);
        return button;
    };
    _entryToggle = segment(QStringLiteral("edit"), QStringLiteral("ပြင်ဆင်"));
    _entryToggle->setObjectName(QStringLiteral("entryToggle"));
    _historyToggle = segment(QStringLiteral("history"), QStringLiteral("မှတ်တမ်း"));
    _historyToggle->setObjectName(QStringLiteral("historyToggle"));
    connect(_entryToggle, &QPushButton::clicked, this, [this] { _showHistory(false); });
    connect(_historyToggle, &QPushButton::clicked, this, [this] { _showHistory(true); });
    return bar;
}

QWidget* CustomerDebtScreen::buildInputView() {
    auto* view = new QWidget;
    auto* column = new QVBoxLayout(view);
    column->setContentsMargins(0, 0, 0, 16);
    column->setSpacing(16);
    _amountController = new FormField(QStringLiteral("ပမာဏ *"), QStringLiteral("ငွေပမာဏ ထည့်ပါ"),
                                      QStringLiteral("payments"), view);
    _amountController->setObjectName(QStringLiteral("debtAmount"));
    _amountController->edit()->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    column->addWidget(_amountController);
    _noteController = new FormField(QStringLiteral("မှတ်ချက်"), QStringLiteral("မှတ်ချက် ထည့်ပါ"),
                                    QStringLiteral("note"), 2, view);
    _noteController->setObjectName(QStringLiteral("debtNote"));
    column->addWidget(_noteController);
    // Enter moves from the amount to the note, and in the note lets go of the keyboard: with two
    // operations on the page, Enter starts neither.
    connect(_amountController, &FormField::enterPressed, this,
            [this] { _noteController->input()->setFocus(Qt::TabFocusReason); });
    connect(_noteController, &FormField::enterPressed, this,
            [this] { _noteController->input()->clearFocus(); });

    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(12);
    auto makeButton = [view, buttons](const QString& name, const QString& text, Tone tone,
                                      LoadingIndicator*& spinner) {
        auto* button = Elements::filledButton(text, tone, view);
        button->setObjectName(name);
        button->setCursor(Qt::PointingHandCursor);
        button->setMinimumHeight(50);
        spinner = new LoadingIndicator(20, 2.0, Qt::white, button);
        spinner->hide();
        buttons->addWidget(button, 1);
        return button;
    };
    _openingButton =
        makeButton(QStringLiteral("openingDebtButton"), QStringLiteral("အစကတည်းကအကြွေးထည့်ရန်"),
                   Tone::Attention, _openingSpinner);
    _paymentButton = makeButton(QStringLiteral("paymentButton"), QStringLiteral("အကြွေးဆပ်ရန်"),
                                Tone::Positive, _paymentSpinner);
    connect(_openingButton, &QPushButton::clicked, this, &CustomerDebtScreen::_addOpeningDebt);
    connect(_paymentButton, &QPushButton::clicked, this, &CustomerDebtScreen::_makePayment);
    column->addLayout(buttons);
    column->addStretch();
    return view;
}

QWidget* CustomerDebtScreen::buildHistoryView() {
    auto* view = new QWidget;
    auto* column = new QVBoxLayout(view);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    column->addWidget(buildFilterBar());

    _historyContent = new QStackedWidget(view);
    _lines = new DebtLineModel(this);
    _historyList = new QListView(_historyContent);
    _historyList->setObjectName(QStringLiteral("debtHistoryList"));
    _historyList->setModel(_lines);
    _historyList->setItemDelegate(new DebtLineDelegate(_historyList));
    _historyList->setFrameShape(QFrame::NoFrame);
    _historyList->setSelectionMode(QAbstractItemView::NoSelection);
    _historyList->setFocusPolicy(Qt::NoFocus);
    _historyList->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    _historyList->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Cards differ in height only by the note line: laid out in batches, so thousands of lines
    // cost no wait when the filter changes.
    _historyList->setLayoutMode(QListView::Batched);
    _historyList->setBatchSize(200);
    _historyList->viewport()->setAutoFillBackground(false);
    connect(_historyList, &QListView::clicked, this, [this](const QModelIndex& index) {
        if (index.isValid() && index.row() < _lines->shownCount())
            _showDebtDetailDialog(_lines->line(index.row()));
    });
    _historyContent->addWidget(_historyList);
    _historyContent->addWidget(buildEmptyState());
    column->addWidget(_historyContent, 1);
    return view;
}

QWidget* CustomerDebtScreen::buildFilterBar() {
    auto* bar = new QWidget;
    auto* column = new QVBoxLayout(bar);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);

    auto* first = new QHBoxLayout;
    first->setSpacing(8);
    _searchController = new QLineEdit(bar);
    _searchController->setObjectName(QStringLiteral("debtSearch"));
    _searchController->setPlaceholderText(QStringLiteral("ရှာရန်..."));
    _searchController->setMinimumHeight(40);
    _searchController->addAction(Icons::icon(QStringLiteral("search"), 18, Theme::kGrey),
                                 QLineEdit::LeadingPosition);
    QAction* clear = _searchController->addAction(
        Icons::icon(QStringLiteral("clear"), 16, Theme::kGrey), QLineEdit::TrailingPosition);
    clear->setObjectName(QStringLiteral("clearNoteFilter"));
    clear->setVisible(false);
    connect(clear, &QAction::triggered, this, [this] {
        _searchController->clear();  // the change runs the filters
    });
    connect(_searchController, &QLineEdit::textChanged, this, [this, clear](const QString& text) {
        clear->setVisible(!text.isEmpty());
        _filter.searchQuery = text;
        _applyFilters();
    });
    connect(_searchController, &QLineEdit::returnPressed, _searchController,
            [this] { _searchController->clearFocus(); });
    first->addWidget(_searchController, 2);

    _typeFilter = new QComboBox(bar);
    _typeFilter->setObjectName(QStringLiteral("debtTypeFilter"));
    _typeFilter->setMinimumHeight(40);
    _typeFilter->addItem(QStringLiteral("အားလုံး"), DebtHistoryFilter::kAll);
    _typeFilter->addItem(QStringLiteral("📝 အစ"), QStringLiteral("opening"));
    _typeFilter->addItem(QStringLiteral("✅ ဆပ်"), QStringLiteral("payment"));
    connect(_typeFilter, &QComboBox::currentIndexChanged, this, [this](int index) {
        _filter.selectedType = _typeFilter->itemData(index).toString();
        _applyFilters();
    });
    first->addWidget(_typeFilter, 1);
    column->addLayout(first);

    _dateRow = new QWidget(bar);
    auto* second = new QHBoxLayout(_dateRow);
    second->setContentsMargins(0, 0, 0, 0);
    second->setSpacing(6);
    auto makeChip = [this, second](const QString& name, QToolButton*& clearButton) {
        auto* chip = new QPushButton(_dateRow);
        chip->setObjectName(name);
        chip->setCursor(Qt::PointingHandCursor);
        chip->setIcon(Icons::icon(QStringLiteral("calendar_today"), 14, Theme::kGrey));
        second->addWidget(chip);
        clearButton = Elements::iconButton(QStringLiteral("cancel"), 16, Theme::kError, _dateRow);
        second->addWidget(clearButton);
        return chip;
    };
    _fromChip = makeChip(QStringLiteral("fromDateChip"), _clearFrom);
    _toChip = makeChip(QStringLiteral("toDateChip"), _clearTo);
    connect(_fromChip, &QPushButton::clicked, this, [this] {
        DatePicker::pick(this, DarkPickerTheme::Blue, _filter.fromDate,
                         [this](QDate day) { setFromDate(day); });
    });
    connect(_toChip, &QPushButton::clicked, this, [this] {
        DatePicker::pick(this, DarkPickerTheme::Blue, _filter.toDate,
                         [this](QDate day) { setToDate(day); });
    });
    connect(_clearFrom, &QToolButton::clicked, this, [this] { setFromDate(std::nullopt); });
    connect(_clearTo, &QToolButton::clicked, this, [this] { setToDate(std::nullopt); });
    second->addStretch();
    _clearAll = Elements::iconButton(QStringLiteral("filter_alt_off"), 20, Theme::kError, _dateRow);
    _clearAll->setObjectName(QStringLiteral("clearAllFilters"));
    _clearAll->setToolTip(QStringLiteral("Filter အားလုံးဖြုတ်ရန်"));
    connect(_clearAll, &QToolButton::clicked, this, &CustomerDebtScreen::_clearFilters);
    second->addWidget(_clearAll);
    column->addWidget(_dateRow);
    return bar;
}

QWidget* CustomerDebtScreen::buildEmptyState() {
    _emptyState = new QWidget;
    _emptyState->setObjectName(QStringLiteral("debtEmptyState"));
    auto* layout = new QVBoxLayout(_emptyState);
    layout->addStretch();
    _emptyIcon = new QLabel(_emptyState);
    _emptyIcon->setAlignment(Qt::AlignCenter);
    layout->addWidget(_emptyIcon);
    _emptyText =
        Elements::label(QString(), {TextSize::Subtitle, Tone::Muted, Weight::Medium}, _emptyState);
    _emptyText->setObjectName(QStringLiteral("debtEmptyText"));
    _emptyText->setAlignment(Qt::AlignCenter);
    layout->addWidget(_emptyText);
    _emptyHint = Elements::label(QStringLiteral("အစကတည်းက အကြွေး ထည့်ရန် သို့မဟုတ် အကြွေးဆပ်ရန်"),
                                 {TextSize::Detail, Tone::Muted}, _emptyState);
    _emptyHint->setObjectName(QStringLiteral("debtEmptyHint"));
    _emptyHint->setAlignment(Qt::AlignCenter);
    _emptyHint->setWordWrap(true);
    layout->addWidget(_emptyHint);
    _emptyClear =
        Elements::textButton(QStringLiteral("Filter အားလုံးဖြုတ်ရန်"), Tone::Accent, _emptyState);
    _emptyClear->setObjectName(QStringLiteral("debtEmptyClear"));
    _emptyClear->setCursor(Qt::PointingHandCursor);
    connect(_emptyClear, &QPushButton::clicked, this, &CustomerDebtScreen::_clearFilters);
    layout->addWidget(_emptyClear, 0, Qt::AlignHCenter);
    layout->addStretch();
    return _emptyState;
}

// ---- Loading and showing ----

void CustomerDebtScreen::_loadData(std::function<void()> done) {
    const quint64 generation = ++_generation;
    _isLoading = true;
    updateView();
    const qint64 id = _customer.id.value_or(0);
    auto finish = [this, generation, done](bool current) {
        if (current) {
            _isLoading = false;
            updateView();
            Q_EMIT loaded();
        }
        if (done)
            done();
    };
    auto failed = [this, generation, finish](const QString& error) {
        const bool current = generation == _generation;
        if (current)
            showMessage(QStringLiteral("ဒေတာရယူရာတွင်အမှားရှိပါသည်: ") + error, true);
        finish(current);
    };
    whenDone(
        this, _repository.getCustomerDebts(id, -1),
        [this, id, generation, finish, failed](QList<CustomerDebt> debts) {
            if (generation != _generation)
                return finish(false);
            whenDone(
                this, _repository.getUnpaidSales(id),
                [this, generation, finish,
                 debts = std::move(debts)](QList<UnpaidSale> unpaid) mutable {
                    if (generation != _generation)
                        return finish(false);
                    // Every line shows until the next filter change.
                    _lines->setLines(std::move(debts));
                    _unpaidSales = std::move(unpaid);
                    finish(true);
                },
                failed);
        },
        failed);
}

void CustomerDebtScreen::_showHistory(bool history) {
    _isShowingHistory = history;
    if (history)
        _applyFilters();
    updateView();
}

void CustomerDebtScreen::updateView() {
    _entryToggle->setProperty("active", !_isShowingHistory);
    _historyToggle->setProperty("active", _isShowingHistory);
    Elements::restyle(_entryToggle);
    Elements::restyle(_historyToggle);
    if (_isLoading) {
        _content->setCurrentWidget(_loadingArea);
    } else {
        _content->setCurrentWidget(_isShowingHistory ? _historyView : _inputView);
    }
    updateFilterBar();
}

void CustomerDebtScreen::updateFilterBar() {
    const bool active = _filter.isActive();
    _dateRow->setVisible(active);
    _fromChip->setText(_filter.fromDate ? QStringLiteral("စ: ") + chipDay(*_filter.fromDate)
                                        : QStringLiteral("စမည့်ရက်"));
    setFlag(_fromChip, "unset", !_filter.fromDate);
    _clearFrom->setVisible(_filter.fromDate.has_value());
    _toChip->setText(_filter.toDate ? QStringLiteral("ပ: ") + chipDay(*_filter.toDate)
                                    : QStringLiteral("ပြီးဆုံးရက်"));
    setFlag(_toChip, "unset", !_filter.toDate);
    _clearTo->setVisible(_filter.toDate.has_value());

    if (_lines->shownCount() > 0) {
        _historyContent->setCurrentWidget(_historyList);
        return;
    }
    _emptyIcon->setPixmap(Icons::glyph(
        active ? QStringLiteral("search_off") : QStringLiteral("money_off"), 72, Theme::kGrey));
    _emptyText->setText(active ? QStringLiteral("ရလဒ်မရှိပါ") : QStringLiteral("အကြွေးမှတ်တမ်း မရှိသေးပါ"));
    _emptyHint->setVisible(!active);
    _emptyClear->setVisible(active);
    _historyContent->setCurrentWidget(_emptyState);
}

// ---- Filters ----

void CustomerDebtScreen::_applyFilters() {
    _lines->applyFilter(_filter);
    updateFilterBar();
}

void CustomerDebtScreen::_clearFilters() {
    _filter = DebtHistoryFilter{};
    {
        const QSignalBlocker quiet(_searchController);
        _searchController->clear();
    }
    _searchController->actions().last()->setVisible(false);
    {
        const QSignalBlocker quiet(_typeFilter);
        _typeFilter->setCurrentIndex(0);
    }
    _applyFilters();
}

void CustomerDebtScreen::setFromDate(std::optional<QDate> day) {
    _filter.fromDate = day;
    _applyFilters();
}

void CustomerDebtScreen::setToDate(std::optional<QDate> day) {
    _filter.toDate = day;
    _applyFilters();
}

void CustomerDebtScreen::_showDebtDetailDialog(const CustomerDebt& line) {
    auto* dialog = new DebtDetailDialog(line, this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
    Q_EMIT detailShown(dialog);
}

// ---- Payments and opening debts ----

CustomerDebtInfo CustomerDebtScreen::_getDebtInfo() const {
    return CustomerDebtInfo::of(debts(), _unpaidSales);
}

std::optional<double> CustomerDebtScreen::typedAmount() {
    const std::optional<double> amount = readNumber(_amountController->text());
    if (!amount || !(*amount > 0)) {
        showMessage(kAmountMissing, true);
        return std::nullopt;
    }
    return amount;
}

std::optional<QString> CustomerDebtScreen::typedNote() const {
    const QString note = _noteController->text().trimmed();
    return note.isEmpty() ? std::nullopt : std::optional<QString>(note);
}

void CustomerDebtScreen::_makePayment() {
    if (_isProcessing)
        return;
    const std::optional<double> amount = typedAmount();
    if (!amount)
        return;
    // The same words as the data store's own refusal, tested first on the handed-over balance.
    if (*amount > _customer.balance) {
        showMessage(StoreMessages::paymentAboveBalance(_customer.balance), true);
        return;
    }
    const CustomerDebtInfo info = _getDebtInfo();
    if (!info.hasDebt()) {
        showMessage(QStringLiteral("ဤဖောက်သည်တွင် အကြွေးမရှိပါ"), true);
        return;
    }
    const double paid = *amount;
    _showPaymentConfirmation(paid, info, [this, paid] {
        if (_isProcessing)
            return;
        setProcessing(true);
        whenDone(
            this, _repository.makePayment(_customer.id.value_or(0), typedNote(), paid),
            [this] { showSucceeded(QStringLiteral("အကြွေးဆပ်ခြင်းအောင်မြင်ပါသည်")); },
            [this](const QString& error) {
                setProcessing(false);
                showMessage(QStringLiteral("အမှားရှိပါသည်: ") + error, true);
            });
    });
}

void CustomerDebtScreen::_addOpeningDebt() {
    if (_isProcessing)
        return;
    const std::optional<double> amount = typedAmount();
    if (!amount)
        return;
    setProcessing(true);
    whenDone(
        this, _repository.addOpeningDebt(_customer.id.value_or(0), typedNote(), *amount),
        [this] { showSucceeded(QStringLiteral("အစကတည်းက အကြွေး ထည့်သွင်းပြီးပါပြီ")); },
        [this](const QString& error) {
            setProcessing(false);
            showMessage(QStringLiteral("အမှားရှိပါသည်: ") + error, true);
        });
}

void CustomerDebtScreen::showSucceeded(const QString& message) {
    showMessage(message, false);
    _amountController->setText(QString());
    _noteController->setText(QString());
    // Processing lasts until the page has closed, so nothing starts a second operation.
    _loadData([this] {
        setProcessing(false);
        PageStack::closePage(this, true);
    });
}

void CustomerDebtScreen::_showPaymentConfirmation(double amount, const CustomerDebtInfo& info,
                                                  std::function<void()> onConfirm) {
    auto* dialog = new ConfirmDialog({.title = info.confirmationTitle(),
                                      .content = QString(),
                                      .cancelText = QStringLiteral("မလုပ်တော့ပါ"),
                                      .confirmText = QStringLiteral("အကြွေးဆပ်မည်"),
                                      .confirmLook = ConfirmDialog::Look::GreenFilled},
                                     this);
    dialog->setObjectName(QStringLiteral("paymentConfirmation"));
    auto* content = Elements::surface(Elements::Surface::Clear, dialog);
    content->setFixedWidth(380);
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    auto* name = Elements::label(QStringLiteral("ဖောက်သည်: ") + _customer.name, {}, content);
    name->setObjectName(QStringLiteral("confirmCustomer"));
    column->addWidget(name);
    auto* balance = Elements::label(
        QStringLiteral("လက်ကျန်: ") + kyatText(_customer.balance),
        {TextSize::Body, isPositiveDebt(_customer.balance) ? Tone::Attention : Tone::Positive},
        content);
    balance->setObjectName(QStringLiteral("confirmBalance"));
    column->addWidget(balance);

    auto* payBox = namedBox(QStringLiteral("confirmPayBox"), content);
    auto* payRow = new QHBoxLayout(payBox);
    payRow->setContentsMargins(14, 12, 14, 12);
    payRow->addWidget(
        Elements::label(QStringLiteral("ဆပ်မည့်ငွေ"), {TextSize::Body, Tone::Soft}, payBox));
    payRow->addStretch();
    auto* payAmount = Elements::label(kyatText(amount),
                                      {TextSize::Heading, Tone::Positive, Weight::Bold}, payBox);
    payAmount->setObjectName(QStringLiteral("confirmAmount"));
    payRow->addWidget(payAmount);
    column->addWidget(payBox);

    auto* debtBox = namedBox(QStringLiteral("confirmDebtBox"), content);
    auto* debtColumn = new QVBoxLayout(debtBox);
    debtColumn->setContentsMargins(14, 12, 14, 12);
    debtColumn->setSpacing(8);
    if (info.hasSaleDebt) {
        auto* sales =
            Elements::label(QStringLiteral("🛒 အရောင်းအကြွေး: ") +
                                kyatText(info.totalSaleDebt),
                            {TextSize::Detail, Tone::Info}, debtBox);
        sales->setObjectName(QStringLiteral("confirmSaleDebt"));
        debtColumn->addWidget(sales);
    }
    if (info.hasOpeningDebt) {
        auto* opening =
            Elements::label(QStringLiteral("📝 အစကတည်းက အကြွေး: ") + kyatText(info.totalOpeningDebt),
                            {TextSize::Detail, Tone::Attention}, debtBox);
        opening->setObjectName(QStringLiteral("confirmOpeningDebt"));
        debtColumn->addWidget(opening);
    }
    auto* noteRow = new QHBoxLayout;
    noteRow->setSpacing(6);
    noteRow->addWidget(Icons::label(QStringLiteral("info_outline"), 16,
                                    Elements::colour(Tone::Attention), debtBox),
                       0, Qt::AlignTop);
    auto* order = Elements::label(
        QStringLiteral("အဟောင်းဆုံးအရောင်းကို အရင်ဆပ်မည်။ အရောင်းအကုန်ဆပ်ပြီးမှ အစကတည်းက အကြွေးကိုဆပ်မည်။"),
        {TextSize::Small, Tone::Attention}, debtBox);
    order->setWordWrap(true);
    noteRow->addWidget(order, 1);
    debtColumn->addLayout(noteRow);
    column->addWidget(debtBox);
    dialog->body()->addWidget(content);

    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog, &ConfirmDialog::answered, this, [onConfirm = std::move(onConfirm)](bool yes) {
        if (yes)
            onConfirm();
    });
    dialog->open();
    Q_EMIT confirmationShown(dialog);
}

void CustomerDebtScreen::setProcessing(bool processing) {
    _isProcessing = processing;
    for (auto [button, spinner, text] :
         {std::tuple{_openingButton, _openingSpinner, QStringLiteral("အစကတည်းကအကြွေးထည့်ရန်")},
          std::tuple{_paymentButton, _paymentSpinner, QStringLiteral("အကြွေးဆပ်ရန်")}}) {
        button->setEnabled(!processing);
        button->setText(processing ? QString() : text);
        spinner->move((button->width() - spinner->width()) / 2,
                      (button->height() - spinner->height()) / 2);
        spinner->setVisible(processing);
    }
}

void CustomerDebtScreen::showMessage(const QString& text, bool isError) {
    PageStack::showMessage(this, text, isError ? MessageKind::Error : MessageKind::Success,
                           kMessageMs);
}
