/*
 * Provides the adjustment view: a product panel with a search box, a product list and a
 * chosen-product box, beside a form with direction chips, a quantity stepper, a note and a submit
 * button. The state lives in _chosen, _direction, _quantity and _busy. Each setter stores its
 * value and calls showState(), which redraws visibility, chip flags, the quantity text and the
 * submit button from that state. Typing restarts a single-shot timer whose timeout emits
 * searchRequested. Choosing a product or pressing clear stops that timer and empties the box with
 * its signals blocked, so no late search fires.
 */
#include "screens/stock/stock_adjustment_form.h"

#include "screens/stock/product_pick_delegate.h"
#include "utils/number_entry.h"
#include "widgets/busy_button.h"
#include "widgets/elements.h"
#include "widgets/elided_label.h"
#include "widgets/fitted_hint.h"
#include "widgets/icons.h"
#include "widgets/theme.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

using Elements::TextSize;
using Elements::Tone;
using Elements::Weight;

}  // namespace

// _debounce is made in the initialiser list because buildProductPanel() connects the search box's
// textChanged to it, and showState() at the end needs every widget that both builders create.
StockAdjustmentForm::StockAdjustmentForm(QWidget* parent)
    : QWidget(parent), _debounce(new QTimer(this)) {
    setObjectName(QStringLiteral("adjustmentView"));
    _debounce->setObjectName(QStringLiteral("productSearchTimer"));
    // Single shot with a fixed interval: each start() restarts the countdown, so keys typed less
    // than kSearchDelayMs apart produce one request, for the text as it stands at timeout.
    _debounce->setSingleShot(true);
    _debounce->setInterval(kSearchDelayMs);
    connect(_debounce, &QTimer::timeout, this, [this] { Q_EMIT searchRequested(_search->text()); });

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(16);
    // The panel is built before the form and both before showState(), which reads _productList,
    // _chosenBox, the chips, _quantityField and _submit.
    _productPanel = buildProductPanel();
    _form = buildForm();
    // A 2:1 stretch gives the panel two thirds at first; setWidthBand() later changes these
    // factors.
    row->addWidget(_productPanel, 2);
    row->addWidget(_form, 1, Qt::AlignTop);
    showState();
}

QWidget* StockAdjustmentForm::buildProductPanel() {
    QWidget* panel = Elements::card();
    panel->setObjectName(QStringLiteral("productPanel"));
    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(12);
    auto* title = new QHBoxLayout;
    title->setSpacing(8);
    title->addWidget(Icons::label(QStringLiteral("inventory_2"), 20, Theme::kLightBlue, panel));
    title->addWidget(Elements::label(QStringLiteral("ပစ္စည်းရွေးချယ်ရန်"),
                                     {TextSize::Amount, Tone::Normal, Weight::SemiBold}, panel),
                     1);
    column->addLayout(title);

    _search = new QLineEdit(panel);
    _search->setObjectName(QStringLiteral("stockProductSearch"));
    FittedHint::set(_search, QStringLiteral("ပစ္စည်းအမည် သို့မဟုတ် Barcode..."));
    _search->setMinimumHeight(40);
    _search->addAction(Icons::icon(QStringLiteral("search"), 18, Theme::kGrey),
                       QLineEdit::LeadingPosition);
    QAction* clear = _search->addAction(Icons::icon(QStringLiteral("clear"), 18, Theme::kGrey),
                                        QLineEdit::TrailingPosition);
    clear->setObjectName(QStringLiteral("clearProductSearch"));
    // The clear action starts hidden and is shown only while the box holds text.
    clear->setVisible(false);
    connect(_search, &QLineEdit::textChanged, clear,
            [clear](const QString& text) { clear->setVisible(!text.isEmpty()); });
    // Clearing asks for the full list at once, with an empty text, instead of after the pause;
    // clearSearchQuietly() stops the timer and blocks textChanged, so no second request follows.
    connect(clear, &QAction::triggered, this, [this] {
        clearSearchQuietly();
        Q_EMIT searchRequested(QString());
    });
    // Every textChanged restarts the timer, including changes made in code, unless the box's
    // signals are blocked.
    connect(_search, &QLineEdit::textChanged, _debounce, [this] { _debounce->start(); });
    column->addWidget(_search);

    _productRows =
        new RecordListModel<Product>([](const Product& product) { return product.name; }, this);
    _productList = new QListView(panel);
    Elements::setUpRowList(_productList);
    _productList->setObjectName(QStringLiteral("productPickList"));
    _productList->setModel(_productRows);
    _productList->setItemDelegate(new ProductPickDelegate(_productList));
    Elements::chooseRowsByKeys(_productList);
    connect(_productList, &QListView::clicked, this, [this](const QModelIndex& index) {
        // Guards against an index outside the rows the model holds.
        if (index.row() < 0 || index.row() >= _productRows->recordCount())
            return;
        // choose() emits chosenChanged, which lets the screen update its header chip.
        choose(_productRows->at(index.row()));
        // The box empties without a search: the list keeps what it holds.
        clearSearchQuietly();
    });
    column->addWidget(_productList, 1);

    _chosenBox = new QWidget(panel);
    _chosenBox->setObjectName(QStringLiteral("chosenProduct"));
    _chosenBox->setAttribute(Qt::WA_StyledBackground);
    auto* chosen = new QHBoxLayout(_chosenBox);
    chosen->setContentsMargins(14, 10, 6, 10);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(4);
    // A long name is cut with "…": it never widens the panel against the form.
    _chosenName = new ElidedLabel(QString(), _chosenBox);
    Elements::setTextStyle(_chosenName, {TextSize::Amount, Tone::Normal, Weight::Bold});
    _chosenName->setObjectName(QStringLiteral("chosenProductName"));
    _chosenStock = Elements::label(QString(), {TextSize::Detail, Tone::Muted}, _chosenBox);
    _chosenStock->setObjectName(QStringLiteral("chosenProductStock"));
    texts->addWidget(_chosenName);
    texts->addWidget(_chosenStock);
    chosen->addLayout(texts, 1);
    QToolButton* unchoose =
        Elements::iconButton(QStringLiteral("clear"), 22, Theme::kError, _chosenBox);
    unchoose->setObjectName(QStringLiteral("unchooseProduct"));
    // Taking the choice off hides the chosen box, and showState() shows the list again if it has
    // rows.
    connect(unchoose, &QToolButton::clicked, this, [this] { choose(std::nullopt); });
    chosen->addWidget(unchoose);
    column->addWidget(_chosenBox);
    column->addStretch();
    return panel;
}

QWidget* StockAdjustmentForm::buildForm() {
    QWidget* form = Elements::card();
    form->setObjectName(QStringLiteral("adjustmentForm"));
    auto* column = new QVBoxLayout(form);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(10);
    const Elements::TextStyle caption{TextSize::Body, Tone::Normal, Weight::Medium};

    column->addWidget(Elements::label(QStringLiteral("ပြင်ဆင်မှုအမျိုးအစား"), caption, form));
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
    connect(_increaseChip, &QPushButton::clicked, this,
            [this] { setDirection(StockDirection::Increase); });
    connect(_decreaseChip, &QPushButton::clicked, this,
            [this] { setDirection(StockDirection::Decrease); });
    column->addLayout(chips);
    column->addSpacing(6);

    column->addWidget(Elements::label(QStringLiteral("အရေအတွက်"), caption, form));
    auto* stepper = new QHBoxLayout;
    stepper->setSpacing(8);
    QToolButton* minus = Elements::iconButton(QStringLiteral("remove"), 22, Theme::kWhite, form);
    minus->setObjectName(QStringLiteral("minusButton"));
    QToolButton* plus = Elements::iconButton(QStringLiteral("add"), 22, Theme::kWhite, form);
    plus->setObjectName(QStringLiteral("plusButton"));
    _quantityField = new QLineEdit(QStringLiteral("1"), form);
    _quantityField->setObjectName(QStringLiteral("adjustmentQuantity"));
    _quantityField->setAlignment(Qt::AlignCenter);
    _quantityField->setInputMethodHints(Qt::ImhDigitsOnly);
    _quantityField->setMinimumHeight(40);
    connect(minus, &QToolButton::clicked, this, [this] {
        // The stepper stays within 1..kLargestEntry. setQuantity() changes the text in code, which
        // does not emit textEdited, so the handler below does not run for steps.
        if (_quantity > 1)
            setQuantity(_quantity - 1);
    });
    connect(plus, &QToolButton::clicked, this, [this] {
        if (_quantity < kLargestEntry)
            setQuantity(_quantity + 1);
    });
    // A typed whole number above 0 becomes the quantity; any other text leaves the last one.
    connect(_quantityField, &QLineEdit::textEdited, this, [this](const QString& text) {
        // Example: "12" sets _quantity to 12. "0" or "abc" leaves the previous value, and the
        // field keeps the typed text until showState() rewrites it.
        const std::optional<qint64> typed = readWholeNumber(text);
        if (typed && *typed > 0)
            _quantity = *typed;
    });
    stepper->addWidget(minus);
    stepper->addWidget(_quantityField, 1);
    stepper->addWidget(plus);
    column->addLayout(stepper);
    column->addSpacing(6);

    column->addWidget(Elements::label(QStringLiteral("မှတ်ချက်"), caption, form));
    _note = new QPlainTextEdit(form);
    _note->setObjectName(QStringLiteral("adjustmentNote"));
    _note->setPlaceholderText(QStringLiteral("မှတ်ချက်ထည့်ပါ..."));
    _note->setFixedHeight(64);
    _note->setTabChangesFocus(true);  // Tab goes on to the submit button
    column->addWidget(_note);
    column->addSpacing(6);

    _submit = new BusyButton(QString(), form);
    _submit->setObjectName(QStringLiteral("submitAdjustment"));
    _submit->setFixedHeight(40);
    // The button only signals; every check on product, quantity and stock is made by the receiver.
    connect(_submit, &QPushButton::clicked, this, &StockAdjustmentForm::submitRequested);
    column->addWidget(_submit);
    return form;
}

// Only the list's rows change here: _chosen keeps its old copy and is not refreshed from the new
// rows.
void StockAdjustmentForm::setProducts(const QList<Product>& products) {
    _productRows->setRows(products);
    // A chosen product that is gone is unchosen; one still there stays the copy chosen.
    if (_chosen && (!_chosen->id || std::none_of(products.begin(), products.end(),
                                                 [id = *_chosen->id](const Product& product) {
                                                     return product.id == id;
                                                 })))
        _chosen.reset();
    showState();
}

void StockAdjustmentForm::choose(const std::optional<Product>& product) {
    _chosen = product;
    showState();
    Q_EMIT chosenChanged();
}

void StockAdjustmentForm::setDirection(StockDirection direction) {
    _direction = direction;
    showState();
}

bool StockAdjustmentForm::quantityPastLimit() const {
    // Reads the raw field text, because text past the limit never became _quantity and would
    // otherwise go unseen.
    return isPastEntryLimit(_quantityField->text());
}

void StockAdjustmentForm::setQuantity(qint64 quantity) {
    // Sets both the number and the text; setText() emits no textEdited, so the two cannot disagree
    // here.
    _quantity = quantity;
    _quantityField->setText(QString::number(quantity));
}

std::optional<QString> StockAdjustmentForm::note() const {
    // Whitespace-only notes such as "  " count as no note.
    const QString note = _note->toPlainText().trimmed();
    return note.isEmpty() ? std::nullopt : std::optional<QString>(note);
}

void StockAdjustmentForm::startAgain() {
    // Quantity and note are reset before choose(), so chosenChanged is emitted only once the
    // fields are already clear; _direction is left as it was.
    setQuantity(1);
    _note->clear();
    choose(std::nullopt);
}

void StockAdjustmentForm::setBusy(bool busy) {
    _busy = busy;
    showState();
}

void StockAdjustmentForm::cancelSearch() {
    _debounce->stop();
}

void StockAdjustmentForm::clearSearchQuietly() {
    // Stopping first keeps a search typed just before from firing after the box is emptied.
    _debounce->stop();
    // The blocker keeps textChanged silent, which also skips the lambda that hides the clear
    // action, so that action is hidden by hand below.
    const QSignalBlocker quiet(_search);
    _search->clear();
    // The last action is the clear button, because it was added after the leading search icon.
    _search->actions().last()->setVisible(false);
}

void StockAdjustmentForm::setWidthBand(bool wide, bool mobile) {
    // layout() is the QHBoxLayout the constructor installed on this widget.
    auto* row = static_cast<QHBoxLayout*>(layout());
    row->setStretchFactor(_productPanel, wide ? 2 : 1);
    row->setStretchFactor(_form, wide ? 1 : 0);
    // Wide undoes the fixed width by resetting the minimum and maximum. Narrow gives the form
    // stretch 0 and a fixed 300 or 340 px, and the panel takes the rest.
    if (wide) {
        _form->setMinimumWidth(0);
        _form->setMaximumWidth(QWIDGETSIZE_MAX);
    } else {
        _form->setFixedWidth(mobile ? 300 : 340);
    }
}

void StockAdjustmentForm::showState() {
    const bool chosen = _chosen.has_value();
    // The list is hidden while a product is chosen and when it has no rows.
    _productList->setVisible(!chosen && _productRows->recordCount() > 0);
    _chosenBox->setVisible(chosen);
    if (chosen) {
        _chosenName->setFullText(_chosen->name);
        _chosenStock->setText(ProductPickDelegate::stockText(*_chosen));
    }

    const bool increase = _direction == StockDirection::Increase;
    Elements::setFlag(_increaseChip, "chosen", increase);
    Elements::setFlag(_decreaseChip, "chosen", !increase);
    // The text is rewritten only when it neither equals nor reads as _quantity. Example: "007"
    // reads as 7 and stays when _quantity is 7, while "abc" with _quantity 3 becomes "3".
    if (_quantityField->text() != QString::number(_quantity) &&
        readWholeNumber(_quantityField->text()) != _quantity) {
        _quantityField->setText(QString::number(_quantity));
    }
    // The label, busy spinner and tone all follow the same direction flag as the chips.
    _submit->setLabel(increase ? QStringLiteral("စတော့တိုးမြှင့်မည်") : QStringLiteral("စတော့လျှော့ချမည်"));
    _submit->setBusy(_busy);
    Elements::setTone(_submit, increase ? Tone::Positive : Tone::Attention);
}
