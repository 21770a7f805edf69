/*
 * Builds and runs the price dialog: three number fields filled from the product's prices, a cancel
 * button and a save button. save() checks that every field holds text and that none passes the
 * entry limit, then emits saved with the raw texts and closes; turning the texts into numbers is
 * left to whoever receives them. ask() ties that signal to a callback and opens the dialog without
 * blocking.
 */
#include "screens/product/price_dialog.h"

#include "utils/bounded_text.h"
#include "utils/number_entry.h"
#include "widgets/elements.h"
#include "widgets/form_field.h"
#include "widgets/page_stack.h"
#include "widgets/window_fit.h"
#include "widgets/wrapped_label.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <utility>

namespace {

// Each field starts with the stored price as text, so a field left untouched saves the same price
// again; the input-method hint asks on-screen keyboards for a numeric layout.
FormField* priceField(const QString& label, double price, QWidget* parent) {
    auto* field = new FormField(label, QString(), QStringLiteral("attach_money"), parent);
    field->edit()->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    field->setText(numberFieldText(price));
    return field;
}

}  // namespace

PriceDialog::PriceDialog(const Product& product, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("priceDialog"));
    setModal(true);
    Elements::setSurface(this, Elements::Surface::Dialog);
    // The name goes through boundedText once, and that one result serves as both the window title
    // and the heading label.
    const QString title = boundedText(product.name) + QStringLiteral(" - စျေးနှုန်းသတ်မှတ်ရန်");
    setWindowTitle(title);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 24, 24, 16);
    layout->setSpacing(16);
    _title = new WrappedLabel(title, this);
    _title->setObjectName(QStringLiteral("dialogTitle"));
    // Plain text keeps markup-like characters in a product name from being read as rich text.
    _title->setTextFormat(Qt::PlainText);
    _title->setWordWrap(true);
    Elements::setTextStyle(
        _title, {Elements::TextSize::Heading, Elements::Tone::Normal, Elements::Weight::Medium});
    layout->addWidget(_title);

    auto* content = new QWidget(this);
    // The fixed 350 px column sets the dialog's width; the word-wrapped title breaks into lines
    // rather than widening it.
    content->setFixedWidth(350);
    auto* fields = new QVBoxLayout(content);
    fields->setContentsMargins(0, 0, 0, 0);
    fields->setSpacing(12);
    _retail = priceField(QStringLiteral("လက်လီဈေး *"), product.retailPrice, content);
    _wholesale = priceField(QStringLiteral("လက်ကားဈေး *"), product.wholeSalePrice, content);
    _purchase = priceField(QStringLiteral("၀ယ်ဈေး *"), product.purchasePrice, content);
    _retail->setObjectName(QStringLiteral("retailPrice"));
    _wholesale->setObjectName(QStringLiteral("wholesalePrice"));
    _purchase->setObjectName(QStringLiteral("purchasePrice"));
    fields->addWidget(_retail);
    fields->addWidget(_wholesale);
    fields->addWidget(_purchase);
    layout->addWidget(content);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    _cancel = Elements::textButton(QStringLiteral("မလုပ်တော့ပါ"), Elements::Tone::Muted, this);
    _cancel->setObjectName(QStringLiteral("cancelButton"));
    // A dialog's action, padded as its cancel button is.
    _save = Elements::raisedButton(QStringLiteral("သိမ်းမည်"), Elements::Tone::Info, QString(), this);
    _save->setObjectName(QStringLiteral("saveButton"));
    for (QPushButton* button : {_cancel, _save}) {
        // With auto-default off, Enter in a field presses no button; the enterPressed connections
        // below send Enter to save instead.
        button->setAutoDefault(false);
        button->setCursor(Qt::PointingHandCursor);
        buttons->addWidget(button);
    }
    layout->addLayout(buttons);

    WindowFit::keepInside(this);
    connect(_cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(_save, &QPushButton::clicked, this, &PriceDialog::save);
    // Enter in any price saves, as the save button does; Escape cancels (the dialog's own).
    for (FormField* field : {_retail, _wholesale, _purchase})
        connect(field, &FormField::enterPressed, this, &PriceDialog::save);
    // The retail text starts selected and focused, so typing replaces it at once.
    _retail->edit()->selectAll();
    _retail->edit()->setFocus(Qt::OtherFocusReason);
}

void PriceDialog::save() {
    const Texts typed{_retail->text(), _wholesale->text(), _purchase->text()};
    // isEmpty counts spaces as text, so " " passes this check and is left for the number reading
    // to reject.
    if (typed.retail.isEmpty() || typed.wholesale.isEmpty() || typed.purchase.isEmpty()) {
        PageStack::showMessage(this, QStringLiteral("စျေးနှုန်းအားလုံးထည့်သွင်းပါ"), MessageKind::Error,
                               2000);
        return;
    }
    // A price past the one entry limit stays in the dialog with its field's message.
    const std::pair<const QString*, QString> fields[] = {
        {&typed.retail, QStringLiteral("လက်လီဈေး")},
        {&typed.wholesale, QStringLiteral("လက်ကားဈေး")},
        {&typed.purchase, QStringLiteral("၀ယ်ဈေး")}};
    // The fields are checked in the order retail, wholesale, purchase, and only the first one past
    // the limit is reported.
    for (const auto& [text, name] : fields) {
        if (isPastEntryLimit(*text)) {
            PageStack::showMessage(this, entryLimitMessage(name), MessageKind::Error, 2000);
            return;
        }
    }
    // saved is emitted before accept(), so receivers run while the dialog still exists.
    Q_EMIT saved(typed);
    accept();
}

PriceDialog* PriceDialog::ask(QWidget* parent, const Product& product,
                              std::function<void(const Texts&)> onSave) {
    auto* dialog = new PriceDialog(product, parent);
    // The dialog deletes itself once closed, so the returned pointer is good only while it is
    // open.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // The parent is the connection's context: if the parent is destroyed first, the connection is
    // dropped and onSave never runs.
    connect(dialog, &PriceDialog::saved, parent,
            [onSave = std::move(onSave)](const Texts& typed) { onSave(typed); });
    // open() returns at once; the result arrives only through saved.
    dialog->open();
    return dialog;
}
