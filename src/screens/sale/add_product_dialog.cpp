/*
 * Builds and runs the quantity dialog as a child widget laid over the whole window, not as a
 * separate top-level window. open() picks that window, builds the dialog, shows it and focuses the
 * quantity field. The unit price is fixed at construction from the sale type. The quantity lives
 * in _quantity: the step buttons change it through setQuantity, typing changes it through the
 * field's textChanged, and each change redraws the total. add() checks the typed text and the
 * stock, calls onAdd at most once and dismisses. dismiss() stops following the parent's resizes,
 * emits closed and closes, which deletes the widget.
 */
#include "screens/sale/add_product_dialog.h"

#include "services/sale_calculator.h"
#include "utils/money_text.h"
#include "utils/number_entry.h"
#include "widgets/elements.h"
#include "widgets/elided_label.h"
#include "widgets/page_stack.h"
#include "widgets/theme.h"

#include <QApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

constexpr int kDialogWidth = 280;
constexpr int kRefusalMs = 4000;

using Elements::TextSize;
using Elements::Tone;
using Elements::Weight;

}  // namespace

AddProductDialog* AddProductDialog::open(QWidget* from, const Product& product,
                                         const QString& saleType, OnAdd onAdd) {
    // The dialog's parent is the outermost page stack's widget when there is one, otherwise the
    // top window of from. place() then stretches the dialog over that parent's whole rect.
    PageStack* root = PageStack::outermostOf(from);
    QWidget* window = root ? root->stackWidget() : from->window();
    auto* dialog = new AddProductDialog(product, saleType, std::move(onAdd), window);
    dialog->show();
    dialog->raise();
    // Selecting the starting "1" lets a typed or scanned number replace it instead of being
    // appended to it.
    dialog->_quantityField->setFocus(Qt::PopupFocusReason);
    dialog->_quantityField->selectAll();
    return dialog;
}

AddProductDialog::AddProductDialog(const Product& product, const QString& saleType, OnAdd onAdd,
                                   QWidget* window)
    : QWidget(window),
      _product(product),
      _unitPrice(SaleCalculator::unitPrice(product, saleType)),
      _onAdd(std::move(onAdd)) {
    setObjectName(QStringLiteral("addProductDialog"));
    // close(), called from dismiss(), therefore also deletes the dialog.
    setAttribute(Qt::WA_DeleteOnClose);

    _panel = new QWidget(this);
    _panel->setObjectName(QStringLiteral("quantityPanel"));
    _panel->setAttribute(Qt::WA_StyledBackground);
    _panel->setFixedWidth(kDialogWidth);
    Elements::setSurface(_panel, Elements::Surface::Dialog);
    auto* column = new QVBoxLayout(_panel);
    column->setContentsMargins(20, 20, 20, 12);
    column->setSpacing(14);

    _title = new ElidedLabel(product.name, _panel);  // one line; a long name ends in "…"
    Elements::setTextStyle(_title, {TextSize::Title, Tone::Normal, Weight::SemiBold});
    _title->setObjectName(QStringLiteral("quantityTitle"));
    column->addWidget(_title);

    auto* facts = new QHBoxLayout;
    _stock = new QLabel(
        QStringLiteral("ကျန်: ") + QString::number(product.productQty) + QStringLiteral(" ခု"),
        _panel);
    _stock->setObjectName(QStringLiteral("quantityStock"));
    _stock->setProperty("low", product.isLowStock());
    Elements::setTextStyle(_stock,
                           {TextSize::Detail, product.isLowStock() ? Tone::Danger : Tone::Muted});
    _price = new QLabel(QStringLiteral("ဈေး: ") + kyatText(_unitPrice), _panel);
    _price->setObjectName(QStringLiteral("quantityPrice"));
    Elements::setTextStyle(_price, {TextSize::Detail, Tone::Muted});
    facts->addWidget(_stock);
    facts->addStretch(1);
    facts->addWidget(_price);
    column->addLayout(facts);

    auto* stepper = new QHBoxLayout;
    stepper->setSpacing(10);
    _minus = Elements::stepButton(QStringLiteral("remove"), _panel);
    _minus->setObjectName(QStringLiteral("minusButton"));
    _plus = Elements::stepButton(QStringLiteral("add"), _panel);
    _plus->setObjectName(QStringLiteral("plusButton"));
    // Tab focus only: a click on minus or plus leaves the keyboard focus in the quantity field, so
    // Enter still reaches returnPressed.
    for (QToolButton* step : {_minus, _plus})
        step->setFocusPolicy(Qt::TabFocus);
    _quantityField = new QLineEdit(QStringLiteral("1"), _panel);
    _quantityField->setObjectName(QStringLiteral("quantityField"));
    _quantityField->setAlignment(Qt::AlignCenter);
    _quantityField->setInputMethodHints(Qt::ImhDigitsOnly);
    _quantityField->setFixedHeight(40);
    stepper->addWidget(_minus);
    stepper->addWidget(_quantityField, 1);
    stepper->addWidget(_plus);
    column->addLayout(stepper);

    _total = new QLabel(_panel);
    _total->setObjectName(QStringLiteral("quantityTotal"));
    _total->setAlignment(Qt::AlignCenter);
    Elements::setTextStyle(_total, {TextSize::Subtitle, Tone::Positive, Weight::Bold});
    column->addWidget(_total);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    _cancel = Elements::textButton(QStringLiteral("မလုပ်တော့ပါ"), Tone::Muted, _panel);
    _cancel->setObjectName(QStringLiteral("cancelButton"));
    _add = new QPushButton(QStringLiteral("ထည့်မည်"), _panel);
    _add->setObjectName(QStringLiteral("addButton"));
    _add->setCursor(Qt::PointingHandCursor);
    _add->setAutoDefault(false);
    buttons->addWidget(_cancel);
    buttons->addWidget(_add);
    column->addLayout(buttons);

    connect(_minus, &QToolButton::clicked, this, [this] {
        // Minus never goes below 1, so the buttons alone cannot make the quantity 0.
        if (_quantity > 1)
            setQuantity(_quantity - 1);
    });
    connect(_plus, &QToolButton::clicked, this, [this] {
        // With a stock of 0, plus does nothing and the quantity stays 1, which add() then refuses.
        if (_quantity < _product.productQty)
            setQuantity(_quantity + 1);
    });
    connect(_quantityField, &QLineEdit::textChanged, this, [this](const QString& text) {
        // Text that does not parse as a quantity (empty, letters, 0) leaves _quantity and the
        // total as they were. setQuantity's own setText also passes through here and yields the
        // same value again.
        if (const auto typed = SaleCalculator::parseQuantity(text)) {
            _quantity = *typed;
            showTotal();
        }
    });
    connect(_quantityField, &QLineEdit::returnPressed, this, &AddProductDialog::add);
    connect(_cancel, &QPushButton::clicked, this, &AddProductDialog::dismiss);
    connect(_add, &QPushButton::clicked, this, &AddProductDialog::add);

    showTotal();
    // The parent's resize events reach eventFilter, which keeps the backdrop and the panel sized
    // to the window.
    window->installEventFilter(this);
    place();
}

void AddProductDialog::setQuantity(qint64 quantity) {
    _quantity = quantity;
    // Setting the field's text keeps the field and _quantity in step after a step-button click.
    _quantityField->setText(QString::number(quantity));
    showTotal();
}

void AddProductDialog::showTotal() {
    _total->setText(QStringLiteral("စုစုပေါင်း: ") +
                    kyatText(static_cast<double>(_quantity) * _unitPrice));
}

void AddProductDialog::add() {
    // Once an add or a dismissal has begun, a second Enter or click does nothing, so onAdd cannot
    // run twice. _closing is set before onAdd for the same reason.
    if (_closing)
        return;
    // A typed size past the entry limit (a scanned barcode) never becomes the quantity.
    if (isPastEntryLimit(_quantityField->text())) {
        PageStack::showMessage(this, entryLimitMessage(QStringLiteral("အရေအတွက်")),
                               MessageKind::Error, kRefusalMs, false);
        return;
    }
    // Example: with a stock of 5, a quantity of 5 is added and the dialog closes. A typed 7 shows
    // the refusal message and the dialog stays open with 7 in the field.
    if (_quantity > 0 && _product.productQty >= _quantity) {
        _closing = true;
        if (_onAdd)
            _onAdd(_product, _quantity, _unitPrice);
        dismiss();
        return;
    }
    PageStack::showMessage(this, QStringLiteral("ပစ္စည်းအလုံအလောက်မရှိပါ"), MessageKind::Error, kRefusalMs,
                           false);
}

void AddProductDialog::dismiss() {
    _closing = true;
    // Detaching first means a later resize of the window no longer calls place() on a closing
    // dialog.
    if (parentWidget())
        parentWidget()->removeEventFilter(this);
    Q_EMIT closed();
    close();
}

void AddProductDialog::place() {
    if (!parentWidget())
        return;
    // The dialog covers the parent's whole rect, and the panel is centred in it at its fixed width
    // with its hinted height. Example: a parent of 800×600 and a panel of 200 px height put the
    // panel at (260, 200).
    setGeometry(parentWidget()->rect());
    _panel->adjustSize();
    const QSize size = _panel->sizeHint().expandedTo(QSize(kDialogWidth, 0));
    _panel->setGeometry((width() - kDialogWidth) / 2, (height() - size.height()) / 2, kDialogWidth,
                        size.height());
}

bool AddProductDialog::eventFilter(QObject* watched, QEvent* event) {
    // The filter only watches and never consumes: every event still goes on to the parent.
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        place();
    return QWidget::eventFilter(watched, event);
}

void AddProductDialog::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        dismiss();
        return;
    }
    QWidget::keyPressEvent(event);
}

void AddProductDialog::mousePressEvent(QMouseEvent* event) {
    // A click on the backdrop, outside the dialog, closes it without adding anything.
    if (!_panel->geometry().contains(event->position().toPoint())) {
        dismiss();
        return;
    }
    QWidget::mousePressEvent(event);
}

void AddProductDialog::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // Only the scrim is painted here; the panel draws its own styled background over it.
    painter.fillRect(rect(), Theme::kScrim);
}

bool AddProductDialog::focusNextPrevChild(bool next) {
    // The dialog is modal: Tab goes round its own controls in reading order.
    const QList<QWidget*> order = {_minus, _quantityField, _plus, _cancel, _add};
    const auto at = order.indexOf(QApplication::focusWidget());
    const auto count = order.size();
    // Focus outside the list goes to index 1, the quantity field. Moving back adds count − 1, so
    // from minus (0) Shift+Tab goes to (0 + 4) % 5 = 4, the add button. Returning true stops Qt
    // from moving focus out of the dialog.
    const auto to = at < 0 ? 1 : (at + (next ? 1 : count - 1)) % count;
    order[to]->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
}
