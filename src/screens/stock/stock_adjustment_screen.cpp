/*
 * Drives the stock screen: a frame with a header chip, a toggle between the adjustment form and
 * the history view, and a stacked content area that also holds a loading page and a failure page.
 * The flags _isLoading, _failed, _showHistory and _isProcessing decide, in showState(), which page
 * is shown. Loads and searches go through _loads with a work function plus success and failure
 * handlers, and _loadData also passes a callback for a result it does not apply. Submitting and
 * undoing run through whenDone() on the repository. They set processing first and clear it only
 * after the follow-up reload or on failure.
 */
#include "screens/stock/stock_adjustment_screen.h"

#include "models/store_messages.h"
#include "responsive.h"
#include "screens/stock/stock_adjustment_form.h"
#include "screens/stock/stock_history_view.h"
#include "screens/stock/undo_adjustment_question.h"
#include "utils/bounded_text.h"
#include "utils/future_watch.h"
#include "utils/number_entry.h"
#include "widgets/band_watch.h"
#include "widgets/confirm_dialog.h"
#include "widgets/elements.h"
#include "widgets/load_failure_state.h"
#include "widgets/loading_indicator.h"
#include "widgets/page_stack.h"
#include "widgets/screen_frame.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// How long, in milliseconds, each snack bar message stays up.
constexpr int kStockMessageMs = 3000;
const QString kUndoError = QStringLiteral("ဖျက်ရာတွင်အမှားရှိပါသည်: ");

// The header has a back arrow that returns a result, no mark, a title that is always shown, and a
// trailing refresh button that reloads.
HeaderOptions stockHeaderOptions() {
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

}  // namespace

// An opening product is handed to the form before the first showState(), so the header chip can
// show it at once.
StockAdjustmentScreen::StockAdjustmentScreen(std::optional<Product> product, QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("stockAdjustmentScreen"));
    _frame = new ScreenFrame(stockHeaderOptions(), this);
    connect(_frame, &ScreenFrame::refreshRequested, this, [this] { _loadData(); });
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->addWidget(_frame);

    // The wide layout's chip with the chosen product's name, before the refresh button.
    _headerChip = new QLabel(_frame->header());
    _headerChip->setTextFormat(Qt::PlainText);
    _headerChip->setObjectName(QStringLiteral("headerProductChip"));
    _headerChip->setMaximumWidth(260);
    _headerChip->setFixedHeight(24);
    // With no trailing button, insertWidget(-1) appends the chip at the end; otherwise it goes
    // right before the refresh button.
    if (auto* bar = qobject_cast<QHBoxLayout*>(_frame->header()->layout())) {
        const int at = _frame->trailingButton() ? bar->indexOf(_frame->trailingButton()) : -1;
        bar->insertWidget(at, _headerChip);
    }

    auto* body = new QWidget;
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(16, 12, 16, 16);
    column->setSpacing(12);
    column->addWidget(buildToggle());
    _content = new QStackedWidget(body);
    _loadingPage = LoadingIndicator::centred(_content);
    _content->addWidget(_loadingPage);
    _failurePage = new LoadFailureState(_content);
    connect(_failurePage, &LoadFailureState::retryRequested, this, [this] { _loadData(); });
    _content->addWidget(_failurePage);
    _form = new StockAdjustmentForm(_content);
    // chosenChanged is emitted here before the connection further down exists, so the explicit
    // showState() after the connections covers this first choice.
    _form->choose(std::move(product));
    _content->addWidget(_form);
    _historyView = new StockHistoryView(_content);
    _content->addWidget(_historyView);
    column->addWidget(_content, 1);
    _frame->setContent(body);

    connect(_form, &StockAdjustmentForm::searchRequested, this, &StockAdjustmentScreen::search);
    connect(_form, &StockAdjustmentForm::chosenChanged, this, &StockAdjustmentScreen::showState);
    connect(_form, &StockAdjustmentForm::submitRequested, this,
            &StockAdjustmentScreen::_submitAdjustment);
    connect(_historyView, &StockHistoryView::filterChanged, this,
            &StockAdjustmentScreen::setFilter);
    connect(_historyView, &StockHistoryView::undoRequested, this,
            &StockAdjustmentScreen::_deleteAdjustment);

    showState();
    // The band is checked once at construction so the form gets its width band before any resize
    // happens.
    auto* bands = new BandWatch(this);
    connect(bands, &BandWatch::bandChanged, this, &StockAdjustmentScreen::updateForWidth);
    bands->check();
    // The first load is queued to run after the constructor returns; until then _isLoading, which
    // starts true, keeps the loading page up.
    QMetaObject::invokeMethod(
        this, [this] { _loadData(); }, Qt::QueuedConnection);
}

StockAdjustmentScreen::~StockAdjustmentScreen() = default;

QWidget* StockAdjustmentScreen::buildToggle() {
    auto* bar = new QWidget;
    bar->setObjectName(QStringLiteral("stockViewToggle"));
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

// ---- Showing the state ----

void StockAdjustmentScreen::showState() {
    Elements::setFlag(_adjustToggle, "active", !_showHistory);
    Elements::setFlag(_historyToggle, "active", _showHistory);
    // The loading page replaces only the form: the history view stays in place and gets
    // setLoading() instead. A failure shows only once loading has ended. Example: history shown
    // while loading keeps the history view, and a failed load in the adjust view shows the failure
    // page.
    if (_isLoading && !_showHistory)
        _content->setCurrentWidget(_loadingPage);
    else if (_failed && !_isLoading)
        _content->setCurrentWidget(_failurePage);
    else
        _content->setCurrentWidget(_showHistory ? static_cast<QWidget*>(_historyView) : _form);
    _historyView->setLoading(_isLoading);
    const std::optional<Product>& chosen = _form->chosen();
    _headerChip->setText(chosen ? boundedText(chosen->name) : QString());
    // The chip is shown only on desktop widths and only with a chosen product, so showState() must
    // run again when the width band changes.
    _headerChip->setVisible(Responsive::isDesktop(this) && chosen.has_value());
}

void StockAdjustmentScreen::updateForWidth() {
    // showState() follows because the chip's visibility depends on the desktop test.
    _form->setWidthBand(Responsive::isDesktop(this), Responsive::isMobile(this));
    showState();
}

void StockAdjustmentScreen::_showSnackBar(const QString& text, bool isError) {
    PageStack::showMessage(this, text, isError ? MessageKind::Error : MessageKind::Success,
                           kStockMessageMs);
}

// ---- Loading ----

void StockAdjustmentScreen::showHistory(bool history) {
    // A search typed before the switch never runs after it.
    _form->cancelSearch();
    _showHistory = history;
    showState();
    // Every switch reloads, because the read depends on _showHistory; the history view asks for
    // all adjustments.
    _loadData();
}

// Only the failure is recorded here; _isLoading is cleared by the caller's finish step.
void StockAdjustmentScreen::failLoad(const Failure& failure) {
    _failed = true;
    _failurePage->showFailure(failure);
}

void StockAdjustmentScreen::_loadData(std::function<void()> done) {
    _isLoading = true;
    _failed = false;
    showState();
    // When current is false, state and loaded() are left untouched but done still runs, so a
    // caller waiting on it, such as one clearing processing, is never left hanging.
    auto finish = [this, done](bool current) {
        if (current) {
            _isLoading = false;
            showState();
            Q_EMIT loaded();
        }
        if (done)
            done();
    };
    // _showHistory is captured by value, so the read reflects the view at the time of the call.
    _loads.load(
        this, [all = _showHistory] { return StockHistory::read(all); },
        [this, finish](const StockScreenRead& read) {
            showRead(read);
            finish(true);
        },
        [this, finish](const Failure& failure) {
            failLoad(failure);
            finish(true);
        },
        [finish] { finish(false); });
}

void StockAdjustmentScreen::search(const QString& text) {
    // An empty search is the same as a full load.
    if (text.isEmpty()) {
        _loadData();
        return;
    }
    _isLoading = true;
    _failed = false;
    showState();
    auto finish = [this] {
        _isLoading = false;
        showState();
        Q_EMIT loaded();
    };
    // Unlike _loadData, no callback is passed for a result that is not applied, and no done step
    // runs.
    _loads.load(
        this, [text] { return StockHistory::search(text); },
        [this, finish](const StockScreenRead& read) {
            showRead(read);
            finish();
        },
        [this, finish](const Failure& failure) {
            failLoad(failure);
            finish();
        });
}

void StockAdjustmentScreen::showRead(const StockScreenRead& read) {
    // The same products reach the in-memory history, the form and the history view; adjustments
    // are replaced only when the read carries them.
    _history.setProducts(read.products);
    _form->setProducts(read.products);
    _historyView->setProducts(read.products);
    if (read.adjustments)
        _history.setAdjustments(*read.adjustments);
    _applyFilters();
}

// ---- History filters ----

void StockAdjustmentScreen::_applyFilters() {
    // Filtering is done in memory by _history; the view gets the rows, the names and the filter it
    // shows.
    _historyView->setRows(_history.filtered(_filter), _history.names(), _filter);
}

void StockAdjustmentScreen::setFilter(const StockHistoryFilter& filter) {
    _filter = filter;
    _applyFilters();
}

// ---- The adjustment ----

void StockAdjustmentScreen::setProcessing(bool processing) {
    // Both views go busy together, so neither can start a second submit or undo.
    _isProcessing = processing;
    _historyView->setBusy(processing);
    _form->setBusy(processing);
}

void StockAdjustmentScreen::_submitAdjustment() {
    // The checks run in order: already processing, a chosen product with an id, raw text past the
    // limit, a quantity above 0, and enough stock for a decrease.
    if (_isProcessing)
        return;
    const std::optional<Product>& product = _form->chosen();
    if (!product || !product->id) {
        _showSnackBar(QStringLiteral("ပစ္စည်းရွေးချယ်ပါ"), true);
        return;
    }
    if (_form->quantityPastLimit()) {
        _showSnackBar(entryLimitMessage(QStringLiteral("အရေအတွက်")), true);
        return;
    }
    const qint64 quantity = _form->quantity();
    if (quantity <= 0) {
        _showSnackBar(QStringLiteral("အရေအတွက်သည် 0 ထက်ကြီးရပါမည်"), true);
        return;
    }
    const StockDirection direction = _form->direction();
    // Example: a decrease of 5 on a product whose chosen copy holds 3 is refused with the stock
    // message; the count comes from that copy, not a fresh read.
    if (direction == StockDirection::Decrease && product->productQty < quantity) {
        _showSnackBar(StoreMessages::stockTooLow(product->productQty), true);
        return;
    }
    // Processing stays set until the reload after success ends, or until failure.
    setProcessing(true);
    const StockAdjustment adjustment{.productId = *product->id,
                                     .status = statusOf(direction),
                                     .quantity = quantity,
                                     .note = _form->note()};
    // The direction is captured now because the form can change before the result arrives.
    const bool increase = direction == StockDirection::Increase;
    whenDone(
        this, _adjustmentRepository.create(adjustment),
        [this, increase](qint64) {
            _showSnackBar(increase ? QStringLiteral("ပစ္စည်းအရေအတွက် တိုးမြှင့်မှုအောင်မြင်ပါသည်")
                                   : QStringLiteral("ပစ္စည်းအရေအတွက် လျှော့ချမှုအောင်မြင်ပါသည်"),
                          false);
            // startAgain() emits chosenChanged, which hides the header chip through showState().
            _form->startAgain();
            // The adjustment is stored: a reload that fails says so in its own words only.
            _loadData([this] {
                setProcessing(false);
                Q_EMIT processed();
            });
        },
        [this](const QString& error) {
            _showSnackBar(QStringLiteral("ပစ္စည်းအရေအတွက်ပြင်ဆင်ရာတွင်အမှားရှိပါသည်: ") + error, true);
            setProcessing(false);
            Q_EMIT processed();
        });
}

// ---- Undo ----

void StockAdjustmentScreen::_deleteAdjustment(qint64 id) {
    if (_isProcessing)
        return;
    // The adjustment and its product are read again before the question, so it reflects the stored
    // state.
    whenDone(
        this, StockHistory::readForUndo(id),
        [this](const UndoSubject& subject) {
            const StockAdjustment adjustment = subject.adjustment;
            // The dialog ask() returns is passed out through deleteConfirmShown; confirming calls
            // undo() with the adjustment copy captured here.
            Q_EMIT deleteConfirmShown(UndoAdjustmentQuestion::ask(
                this, subject, [this, adjustment] { undo(adjustment); }));
        },
        [this](const Failure& failure) {
            // The store's own refusals read as the screen's plain messages.
            _showSnackBar(failure.refusal().value_or(kUndoError + failure.text()), true);
        });
}

void StockAdjustmentScreen::undo(const StockAdjustment& adjustment) {
    // One undo at a time; the data store also finds a row undone twice gone.
    if (_isProcessing || !adjustment.id)
        return;
    setProcessing(true);
    // Direction and quantity are taken before the asynchronous call, for the message shown after
    // it.
    const bool increase = adjustment.direction() == StockDirection::Increase;
    const QString quantity = QString::number(adjustment.quantity);
    auto finish = [this] {
        setProcessing(false);
        Q_EMIT processed();
    };
    // On success the message waits until the reload has ended, then processing is cleared.
    whenDone(
        this, _adjustmentRepository.undo(*adjustment.id),
        [this, increase, quantity, finish](const StockAdjustment&) {
            _loadData([this, increase, quantity, finish] {
                _showSnackBar(increase ? QStringLiteral("ဖျက်ပြီးပါပြီ။ ပစ္စည်းအရေအတွက် ") + quantity +
                                             QStringLiteral(" လျှော့ချထားပါသည်")
                                       : QStringLiteral("ဖျက်ပြီးပါပြီ။ ပစ္စည်းအရေအတွက် ") + quantity +
                                             QStringLiteral(" တိုးမြှင့်ထားပါသည်"),
                              false);
                finish();
            });
        },
        [this, finish](const Failure& failure) {
            // The store's own refusals read as the screen's plain messages.
            _showSnackBar(failure.refusal().value_or(kUndoError + failure.text()), true);
            // A failed undo reloads nothing and only ends processing.
            finish();
        });
}
