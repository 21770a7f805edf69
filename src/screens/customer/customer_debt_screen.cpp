#include "screens/customer/customer_debt_screen.h"

#include "app/my_app.h"
#include "app/theme.h"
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
#include "widgets/form_field.h"
#include "widgets/icons.h"
#include "widgets/loading_indicator.h"
#include "widgets/screen_frame.h"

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

QLabel* plainLabel(const QString& text, const QString& style, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setStyleSheet(style);
    return label;
}

QString colourStyle(const QColor& color, int pixelSize, bool bold = false) {
    return QStringLiteral("color: %1; font-size: %2px;%3")
        .arg(Theme::css(color))
        .arg(pixelSize)
        .arg(bold ? QStringLiteral(" font-weight: bold;") : QString());
}

// A rounded box of a tint, for the confirmation's parts.
QWidget* tintedBox(const QColor& color, int alpha, QWidget* parent) {
    auto* box = new QWidget(parent);
    box->setObjectName(QStringLiteral("tintedBox"));
    box->setAttribute(Qt::WA_StyledBackground);
    QColor fill = color;
    fill.setAlpha(alpha);
    box->setStyleSheet(QStringLiteral("#tintedBox { background: %1; border-radius: 10px; }")
                           .arg(Theme::css(fill)));
    return box;
}

// "5/3": the day and month of a date chip, without leading zeros or a year.
QString chipDay(const QDate& day) {
    return QString::number(day.day()) + QLatin1Char('/') + QString::number(day.month());
}

void repolish(QWidget* widget) {
    widget->style()->unpolish(widget);
    widget->style()->polish(widget);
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
    auto* card = new QWidget;
    card->setObjectName(QStringLiteral("debtCustomerCard"));
    card->setAttribute(Qt::WA_StyledBackground);
    card->setStyleSheet(
        QStringLiteral(
            "#debtCustomerCard { background: %1; border: 1px solid %2; border-radius: 12px; }")
            .arg(Theme::css(Theme::kPanel), Theme::css(Theme::kCardBorder)));
    auto* row = new QHBoxLayout(card);
    row->setContentsMargins(16, 14, 16, 14);
    row->setSpacing(14);

    const bool owes = isPositiveDebt(_customer.balance);
    const QColor tone = owes ? Theme::kError : Theme::kSuccess;
    auto* avatar = plainLabel(Card::initialOf(_customer.name),
                              QStringLiteral("color: white; background: %1; border-radius: 24px;"
                                             " font-size: 20px; font-weight: bold;")
                                  .arg(Theme::css(Theme::kAccent)),
                              card);
    avatar->setObjectName(QStringLiteral("debtAvatar"));
    avatar->setFixedSize(48, 48);
    avatar->setAlignment(Qt::AlignCenter);
    row->addWidget(avatar);

    auto* texts = new QVBoxLayout;
    texts->setSpacing(4);
    auto* name = plainLabel(
        _customer.name, QStringLiteral("color: white; font-size: 17px; font-weight: 600;"), card);
    name->setObjectName(QStringLiteral("debtCustomerName"));
    name->setMinimumWidth(1);
    name->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    texts->addWidget(name);
    auto* phone =
        plainLabel(QStringLiteral("📞 ") + _customer.phone, colourStyle(Theme::kGrey, 13), card);
    phone->setObjectName(QStringLiteral("debtCustomerPhone"));
    phone->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    texts->addWidget(phone);
    row->addLayout(texts, 1);

    auto* box = tintedBox(tone, 38, card);
    auto* boxColumn = new QVBoxLayout(box);
    boxColumn->setContentsMargins(14, 8, 14, 8);
    boxColumn->setSpacing(2);
    auto* caption = plainLabel(QStringLiteral("လက်ကျန်"), colourStyle(Theme::kGrey, 12), box);
    caption->setAlignment(Qt::AlignRight);
    boxColumn->addWidget(caption);
    _balance = plainLabel(kyatText(_customer.balance), colourStyle(tone, 18, true), box);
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
    bar->setStyleSheet(
        QStringLiteral("#viewToggle { background: %1; border-radius: 10px; }"
                       "#viewToggle QPushButton { color: %2; background: transparent; border: none;"
                       " border-radius: 8px; padding: 10px; font-size: 14px; }"
                       "#viewToggle QPushButton[active=\"true\"] { color: white; background: %3; }")
            .arg(Theme::css(Theme::kPanel), Theme::css(Theme::kGrey), Theme::css(Theme::kBlue)));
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
    auto makeButton = [view, buttons](const QString& name, const QString& text, const QColor& color,
                                      LoadingIndicator*& spinner) {
        auto* button = new QPushButton(text, view);
        button->setObjectName(name);
        button->setCursor(Qt::PointingHandCursor);
        button->setMinimumHeight(50);
        button->setStyleSheet(
            QStringLiteral("#%1 { background: %2; color: white; border: none; border-radius: 10px;"
                           " font-size: 14px; font-weight: 600; padding: 0 8px; }"
                           "#%1:disabled { background: %3; }")
                .arg(name, Theme::css(color), Theme::css(Theme::kFieldBorder)));
        spinner = new LoadingIndicator(20, 2.0, Qt::white, button);
        spinner->hide();
        buttons->addWidget(button, 1);
        return button;
    };
    _openingButton =
        makeButton(QStringLiteral("openingDebtButton"), QStringLiteral("အစကတည်းကအကြွေးထည့်ရန်"),
                   Theme::kOrange, _openingSpinner);
    _paymentButton = makeButton(QStringLiteral("paymentButton"), QStringLiteral("အကြွေးဆပ်ရန်"),
                                Theme::kGreen, _paymentSpinner);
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
    _historyList->setStyleSheet(QStringLiteral("QListView { background: transparent; }"));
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
    _searchController->setStyleSheet(
        QStringLiteral("#debtSearch { background: %1; border: 1px solid %2; border-radius: 10px;"
                       " padding: 4px 8px; color: white; font-size: 13px; }")
            .arg(Theme::css(Theme::kPanel), Theme::css(Theme::kSearchBorder)));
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
    _typeFilter->setStyleSheet(
        QStringLiteral(
            "#debtTypeFilter { background: %1; border: 1px solid %2; border-radius: 10px;"
            " padding: 4px 10px; color: white; font-size: 13px; }")
            .arg(Theme::css(Theme::kPanel), Theme::css(Theme::kSearchBorder)));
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
    const QString chipStyle =
        QStringLiteral(
            "QPushButton { background: %1; color: white; border: 1px solid %2; border-radius: 8px;"
            " padding: 6px 12px; font-size: 12px; }"
            "QPushButton[unset=\"true\"] { color: %3; }")
            .arg(Theme::css(Theme::kPanel), Theme::css(Theme::kSearchBorder),
                 Theme::css(Theme::kGrey));
    auto makeChip = [this, second, chipStyle](const QString& name, QToolButton*& clearButton) {
        auto* chip = new QPushButton(_dateRow);
        chip->setObjectName(name);
        chip->setCursor(Qt::PointingHandCursor);
        chip->setStyleSheet(chipStyle);
        chip->setIcon(Icons::icon(QStringLiteral("calendar_today"), 14, Theme::kGrey));
        second->addWidget(chip);
        clearButton = new QToolButton(_dateRow);
        clearButton->setIcon(Icons::icon(QStringLiteral("cancel"), 16, Theme::kError));
        clearButton->setAutoRaise(true);
        clearButton->setStyleSheet(
            QStringLiteral("QToolButton { border: none; background: transparent; }"));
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
    _clearAll = new QToolButton(_dateRow);
    _clearAll->setObjectName(QStringLiteral("clearAllFilters"));
    _clearAll->setIcon(Icons::icon(QStringLiteral("filter_alt_off"), 20, Theme::kError));
    _clearAll->setToolTip(QStringLiteral("Filter အားလုံးဖြုတ်ရန်"));
    _clearAll->setAutoRaise(true);
    _clearAll->setStyleSheet(
        QStringLiteral("QToolButton { border: none; background: transparent; }"));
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
        plainLabel(QString(), colourStyle(Theme::kGrey, 17) + QStringLiteral(" font-weight: 500;"),
                   _emptyState);
    _emptyText->setObjectName(QStringLiteral("debtEmptyText"));
    _emptyText->setAlignment(Qt::AlignCenter);
    layout->addWidget(_emptyText);
    _emptyHint = plainLabel(QStringLiteral("အစကတည်းက အကြွေး ထည့်ရန် သို့မဟုတ် အကြွေးဆပ်ရန်"),
                            colourStyle(Theme::kGrey, 13), _emptyState);
    _emptyHint->setObjectName(QStringLiteral("debtEmptyHint"));
    _emptyHint->setAlignment(Qt::AlignCenter);
    _emptyHint->setWordWrap(true);
    layout->addWidget(_emptyHint);
    _emptyClear = new QPushButton(QStringLiteral("Filter အားလုံးဖြုတ်ရန်"), _emptyState);
    _emptyClear->setObjectName(QStringLiteral("debtEmptyClear"));
    _emptyClear->setFlat(true);
    _emptyClear->setCursor(Qt::PointingHandCursor);
    _emptyClear->setStyleSheet(
        QStringLiteral("#debtEmptyClear { color: %1; border: none; padding: 8px;"
                       " font-size: 14px; }")
            .arg(Theme::css(Theme::kAccent)));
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
    repolish(_entryToggle);
    repolish(_historyToggle);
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
    _fromChip->setProperty("unset", !_filter.fromDate);
    repolish(_fromChip);
    _clearFrom->setVisible(_filter.fromDate.has_value());
    _toChip->setText(_filter.toDate ? QStringLiteral("ပ: ") + chipDay(*_filter.toDate)
                                    : QStringLiteral("ပြီးဆုံးရက်"));
    _toChip->setProperty("unset", !_filter.toDate);
    repolish(_toChip);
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
        MyApp::closePage(this, true);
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
    auto* content = new QWidget(dialog);
    content->setFixedWidth(380);
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    auto* name = plainLabel(QStringLiteral("ဖောက်သည်: ") + _customer.name,
                            colourStyle(Theme::kWhite, 14), content);
    name->setObjectName(QStringLiteral("confirmCustomer"));
    column->addWidget(name);
    auto* balance = plainLabel(
        QStringLiteral("လက်ကျန်: ") + kyatText(_customer.balance),
        colourStyle(isPositiveDebt(_customer.balance) ? Theme::kOrange : Theme::kSuccess, 14),
        content);
    balance->setObjectName(QStringLiteral("confirmBalance"));
    column->addWidget(balance);

    auto* payBox = tintedBox(Theme::kGreen, 38, content);
    auto* payRow = new QHBoxLayout(payBox);
    payRow->setContentsMargins(14, 12, 14, 12);
    payRow->addWidget(
        plainLabel(QStringLiteral("ဆပ်မည့်ငွေ"), colourStyle(Theme::kLightGrey, 14), payBox));
    payRow->addStretch();
    auto* payAmount = plainLabel(kyatText(amount), colourStyle(Theme::kSuccess, 20, true), payBox);
    payAmount->setObjectName(QStringLiteral("confirmAmount"));
    payRow->addWidget(payAmount);
    column->addWidget(payBox);

    auto* debtBox = tintedBox(Theme::kBlue, 38, content);
    auto* debtColumn = new QVBoxLayout(debtBox);
    debtColumn->setContentsMargins(14, 12, 14, 12);
    debtColumn->setSpacing(8);
    if (info.hasSaleDebt) {
        auto* sales = plainLabel(QStringLiteral("🛒 အရောင်းအကြွေး: ") +
                                     kyatText(info.totalSaleDebt),
                                 colourStyle(Theme::kLightBlue, 13), debtBox);
        sales->setObjectName(QStringLiteral("confirmSaleDebt"));
        debtColumn->addWidget(sales);
    }
    if (info.hasOpeningDebt) {
        auto* opening =
            plainLabel(QStringLiteral("📝 အစကတည်းက အကြွေး: ") + kyatText(info.totalOpeningDebt),
                       colourStyle(Theme::kOrange, 13), debtBox);
        opening->setObjectName(QStringLiteral("confirmOpeningDebt"));
        debtColumn->addWidget(opening);
    }
    auto* noteRow = new QHBoxLayout;
    noteRow->setSpacing(6);
    noteRow->addWidget(
        Icons::label(QStringLiteral("info_outline"), 16, Theme::kLightOrange, debtBox), 0,
        Qt::AlignTop);
    auto* order =
        plainLabel(QStringLiteral("အဟောင်းဆုံးအရောင်းကို အရင်ဆပ်မည်။ အရောင်းအကုန်ဆပ်ပြီးမှ အစကတည်းက အကြွေးကိုဆပ်မည်။"),
                   colourStyle(Theme::kLightOrange, 12), debtBox);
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
    MyApp::showMessage(this, text, isError ? MessageKind::Error : MessageKind::Success, kMessageMs);
}
