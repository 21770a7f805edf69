/*
 * Builds the debt page for one customer: a header frame with back and refresh, a card with the
 * customer's name, phone and balance as handed over, a two-segment toggle, and a stacked area
 * holding the loading indicator, the failure state, the entry form and the history view. _loadData
 * reads the ledger lines and unpaid sales through _loads, and updateView picks the stacked page
 * from _isLoading, then _failed, then _isShowingHistory. A payment or opening debt is validated,
 * sent to _repository, and on success triggers a reload that ends by closing the page with true.
 * _isProcessing keeps a second operation from starting while one runs.
 */
#include "screens/customer/customer_debt_screen.h"

#include "models/store_messages.h"
#include "screens/customer/debt_detail_dialog.h"
#include "screens/customer/debt_entry_form.h"
#include "screens/customer/debt_history_view.h"
#include "screens/customer/payment_question.h"
#include "utils/bounded_text.h"
#include "utils/future_watch.h"
#include "utils/money.h"
#include "utils/money_text.h"
#include "utils/number_entry.h"
#include "widgets/card_delegate.h"
#include "widgets/confirm_dialog.h"
#include "widgets/elements.h"
#include "widgets/icons.h"
#include "widgets/load_failure_state.h"
#include "widgets/loading_indicator.h"
#include "widgets/page_stack.h"
#include "widgets/screen_frame.h"
#include "widgets/theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

// The header has a back arrow, a title shown at every width and a refresh button. The constructor
// wires the refresh button's signal to _loadData.
HeaderOptions debtHeaderOptions() {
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

// The fallback refusal handed to noNumberMessage when the amount field gives no usable number.
const QString kAmountMissing = QStringLiteral("ပမာဏ ထည့်သွင်းပါ");
// Every snack bar from this screen, whether error or success, stays up for 3000 ms.
const int kDebtMessageMs = 3000;

using Elements::TextSize;
using Elements::Tone;
using Elements::Weight;

}  // namespace

// The four stacked pages and both toggles must exist before updateView runs, since it uses them
// without null checks. _isLoading starts true, so the first updateView already shows the loading
// page.
CustomerDebtScreen::CustomerDebtScreen(Customer customer, QWidget* parent)
    : QWidget(parent), _customer(std::move(customer)) {
    setObjectName(QStringLiteral("customerDebtScreen"));
    _frame = new ScreenFrame(debtHeaderOptions(), this);
    // Refresh reloads only the lines and unpaid sales. _customer, and so the card's balance, stay
    // as handed over.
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
    // buildViewToggleButtons sets _entryToggle and _historyToggle, which updateView needs at the
    // end of this constructor.
    column->addWidget(buildViewToggleButtons());
    _content = new QStackedWidget(body);
    _loadingArea = LoadingIndicator::centred(_content);
    _content->addWidget(_loadingArea);
    _failureState = new LoadFailureState(_content);
    connect(_failureState, &LoadFailureState::retryRequested, this, [this] { _loadData(); });
    _content->addWidget(_failureState);
    _entryForm = new DebtEntryForm(_content);
    _content->addWidget(_entryForm);
    _historyView = new DebtHistoryView(_content);
    _content->addWidget(_historyView);
    column->addWidget(_content, 1);
    _frame->setContent(body);
    // The form only emits requests. The screen reads the amount and note itself when a request
    // arrives.
    connect(_entryForm, &DebtEntryForm::openingDebtRequested, this,
            &CustomerDebtScreen::_addOpeningDebt);
    connect(_entryForm, &DebtEntryForm::paymentRequested, this, &CustomerDebtScreen::_makePayment);
    connect(_historyView, &DebtHistoryView::lineChosen, this,
            &CustomerDebtScreen::_showDebtDetailDialog);

    updateView();
    _loadData();
}

// ---- Building ----

QWidget* CustomerDebtScreen::buildCustomerCard() {
    auto* card = Elements::card();
    card->setObjectName(QStringLiteral("debtCustomerCard"));
    auto* row = new QHBoxLayout(card);
    row->setContentsMargins(16, 14, 16, 14);
    row->setSpacing(14);

    // The avatar shows the initial of the customer's name in a fixed 48 by 48 square.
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
    // An Ignored horizontal policy lets a long name take only the width the row gives it instead
    // of widening the card.
    name->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    texts->addWidget(name);
    auto* phone = Elements::label(QStringLiteral("📞 ") + boundedText(_customer.phone),
                                  {TextSize::Detail, Tone::Muted}, card);
    phone->setObjectName(QStringLiteral("debtCustomerPhone"));
    phone->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    texts->addWidget(phone);
    row->addLayout(texts, 1);

    // Red while the customer owes, green otherwise; the box's tint follows the tone.
    const Tone tone = isPositiveDebt(_customer.balance) ? Tone::Danger : Tone::Positive;
    auto* box = Elements::namedBox(QStringLiteral("debtBalanceBox"), card);
    box->setProperty("tone", Elements::name(tone));
    auto* boxColumn = new QVBoxLayout(box);
    boxColumn->setContentsMargins(14, 8, 14, 8);
    boxColumn->setSpacing(2);
    auto* caption = Elements::label(QStringLiteral("လက်ကျန်"), {TextSize::Small, Tone::Muted}, box);
    caption->setAlignment(Qt::AlignRight);
    boxColumn->addWidget(caption);
    auto* balance =
        Elements::label(kyatText(_customer.balance), {TextSize::Title, tone, Weight::Bold}, box);
    balance->setObjectName(QStringLiteral("debtBalance"));
    balance->setAlignment(Qt::AlignRight);
    boxColumn->addWidget(balance);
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
    // Each segment gets stretch 1, so the two buttons share the bar's width equally.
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
    // Clicking the already active segment still calls _showHistory; for history this reapplies the
    // filter.
    connect(_entryToggle, &QPushButton::clicked, this, [this] { _showHistory(false); });
    connect(_historyToggle, &QPushButton::clicked, this, [this] { _showHistory(true); });
    return bar;
}

// ---- Loading and showing ----

void CustomerDebtScreen::_loadData(std::function<void()> done) {
    // Both flags are reset before updateView, so the loading page replaces even a failure page
    // left by the previous load.
    _isLoading = true;
    _failed = false;
    updateView();
    // current is false only when the load was overtaken. State and view are then left to the newer
    // load and only done runs. So done runs on every outcome, which showSucceeded relies on to
    // clear processing and close the page.
    auto finish = [this, done](bool current) {
        if (current) {
            _isLoading = false;
            updateView();
            Q_EMIT loaded();
        }
        if (done)
            done();
    };
    // The reader receives only the id copied now, read as 0 for a customer without one. The three
    // callbacks handle success, failure and being overtaken.
    _loads.load(
        this, [id = _customer.id.value_or(0)] { return DebtHistory::read(id); },
        [this, finish](DebtRead read) {
            // Every line shows until the next filter change.
            _historyView->setLines(std::move(read.lines));
            // The unpaid sales are replaced together with the lines, so _getDebtInfo always
            // combines data from one load.
            _unpaidSales = std::move(read.unpaidSales);
            finish(true);
        },
        [this, finish](const Failure& failure) {
            // _failed stays true until the next _loadData resets it. The lines and unpaid sales of
            // the last successful load remain held but are hidden behind the failure state.
            _failed = true;
            _failureState->showFailure(failure);
            finish(true);
        },
        [finish] { finish(false); });
}

// Entering history reapplies the held filter to the current lines. Switching to the entry view
// leaves the filter untouched.
void CustomerDebtScreen::_showHistory(bool history) {
    _isShowingHistory = history;
    if (history)
        _historyView->applyFilter();
    updateView();
}

void CustomerDebtScreen::updateView() {
    // Each toggle gets its "active" property and is then restyled, so the property change takes
    // effect in the look.
    _entryToggle->setProperty("active", !_isShowingHistory);
    _historyToggle->setProperty("active", _isShowingHistory);
    Elements::restyle(_entryToggle);
    Elements::restyle(_historyToggle);
    // Loading wins over failure, and failure over either view. For example, a refresh after a
    // failed load shows the loading page, not the failure.
    if (_isLoading) {
        _content->setCurrentWidget(_loadingArea);
    } else if (_failed) {
        _content->setCurrentWidget(_failureState);
    } else {
        _content->setCurrentWidget(_isShowingHistory ? static_cast<QWidget*>(_historyView)
                                                     : _entryForm);
    }
}

// WA_DeleteOnClose frees each dialog once closed. open() returns at once, so the signal hands the
// live dialog to listeners.
void CustomerDebtScreen::_showDebtDetailDialog(const CustomerDebt& line) {
    auto* dialog = new DebtDetailDialog(line, this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
    Q_EMIT detailShown(dialog);
}

// ---- Payments and opening debts ----

CustomerDebtInfo CustomerDebtScreen::_getDebtInfo() const {
    // Combines the lines held by the history view with the unpaid sales of the last successful
    // load.
    return CustomerDebtInfo::of(_historyView->lines(), _unpaidSales);
}

// The amount text is parsed once per request. For example, "-5" or "0" fails the test and shows
// the refusal built from the typed text, the field's name and kAmountMissing.
std::optional<double> CustomerDebtScreen::typedAmount() {
    const QString typed = _entryForm->amountText();
    const std::optional<double> amount = readNumber(typed);
    // Writing !(*amount > 0) rather than <= 0 also refuses NaN, since every comparison with NaN is
    // false.
    if (!amount || !(*amount > 0)) {
        _showSnackBar(noNumberMessage(typed, QStringLiteral("ပမာဏ"), kAmountMissing), true);
        return std::nullopt;
    }
    return amount;
}

void CustomerDebtScreen::_makePayment() {
    // A click while an operation runs is dropped without a message.
    if (_isProcessing)
        return;
    const std::optional<double> amount = typedAmount();
    if (!amount)
        return;
    // The same words as the data store's own refusal, tested first on the handed-over balance.
    if (*amount > _customer.balance) {
        _showSnackBar(StoreMessages::paymentAboveBalance(_customer.balance), true);
        return;
    }
    // Checked after the balance test: an amount within the handed-over balance is still refused
    // when the loaded lines and unpaid sales show no debt. For example, balance 5000 and 6000
    // typed is refused before this point.
    const CustomerDebtInfo info = _getDebtInfo();
    if (!info.hasDebt()) {
        _showSnackBar(QStringLiteral("ဤဖောက်သည်တွင် အကြွေးမရှိပါ"), true);
        return;
    }
    // The amount is captured when asked, but the note is read only when the confirmation is
    // answered. So edits to the note made while the dialog is open are sent.
    const double paid = *amount;
    // The confirm callback runs later, so it checks _isProcessing again. It sets processing before
    // the store call, leaving both buttons off while the call runs.
    ConfirmDialog* question = PaymentQuestion::ask(this, _customer, paid, info, [this, paid] {
        if (_isProcessing)
            return;
        setProcessing(true);
        whenDone(
            this, _repository.makePayment(_customer.id.value_or(0), _entryForm->note(), paid),
            [this] { showSucceeded(QStringLiteral("အကြွေးဆပ်ခြင်းအောင်မြင်ပါသည်")); },
            [this](const QString& error) {
                // On failure processing is cleared so the user can retry. On success it stays set
                // through showSucceeded until the page closes.
                setProcessing(false);
                _showSnackBar(QStringLiteral("အမှားရှိပါသည်: ") + error, true);
            });
    });
    Q_EMIT confirmationShown(question);
}

void CustomerDebtScreen::_addOpeningDebt() {
    if (_isProcessing)
        return;
    const std::optional<double> amount = typedAmount();
    if (!amount)
        return;
    // An opening debt has no confirmation and no balance check: any amount above 0 is sent as
    // typed.
    setProcessing(true);
    whenDone(
        this, _repository.addOpeningDebt(_customer.id.value_or(0), _entryForm->note(), *amount),
        [this] { showSucceeded(QStringLiteral("အစကတည်းက အကြွေး ထည့်သွင်းပြီးပါပြီ")); },
        [this](const QString& error) {
            setProcessing(false);
            _showSnackBar(QStringLiteral("အမှားရှိပါသည်: ") + error, true);
        });
}

// The form is emptied before the reload. The page closes with true only once the reload has ended,
// whether it succeeded, failed or was overtaken.
void CustomerDebtScreen::showSucceeded(const QString& message) {
    _showSnackBar(message, false);
    _entryForm->clear();
    // Processing lasts until the page has closed, so nothing starts a second operation.
    _loadData([this] {
        setProcessing(false);
        PageStack::closePage(this, true);
    });
}

// Keeps the screen's flag and the form's buttons in step.
void CustomerDebtScreen::setProcessing(bool processing) {
    _isProcessing = processing;
    _entryForm->setBusy(processing);
}

// isError picks the Error or Success message kind; the duration is the same for both.
void CustomerDebtScreen::_showSnackBar(const QString& text, bool isError) {
    PageStack::showMessage(this, text, isError ? MessageKind::Error : MessageKind::Success,
                           kDebtMessageMs);
}
