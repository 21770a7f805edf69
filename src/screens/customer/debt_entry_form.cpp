/*
 * Lays out the debt entry view: an amount field, a two-line note field and two filled busy buttons
 * side by side. The buttons only re-emit their clicks as request signals. The owning screen drives
 * reading, clearing and the busy state through the four public methods.
 */
#include "screens/customer/debt_entry_form.h"

#include "widgets/busy_button.h"
#include "widgets/elements.h"
#include "widgets/form_field.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <tuple>

namespace {

const QString kOpeningText = QStringLiteral("အစကတည်းကအကြွေးထည့်ရန်");
const QString kPaymentText = QStringLiteral("အကြွေးဆပ်ရန်");

}  // namespace

DebtEntryForm::DebtEntryForm(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("debtEntryForm"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 16);
    column->setSpacing(16);
    _amount = new FormField(QStringLiteral("ပမာဏ *"), QStringLiteral("ငွေပမာဏ ထည့်ပါ"),
                            QStringLiteral("payments"), this);
    _amount->setObjectName(QStringLiteral("debtAmount"));
    // The input method hint only asks virtual keyboards for number input. It does not limit typed
    // text, so the screen still parses the amount.
    _amount->edit()->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    column->addWidget(_amount);
    _note = new FormField(QStringLiteral("မှတ်ချက်"), QStringLiteral("မှတ်ချက် ထည့်ပါ"),
                          QStringLiteral("note"), 2, this);
    _note->setObjectName(QStringLiteral("debtNote"));
    column->addWidget(_note);
    connect(_amount, &FormField::enterPressed, this,
            [this] { _note->input()->setFocus(Qt::TabFocusReason); });
    connect(_note, &FormField::enterPressed, this, [this] { _note->input()->clearFocus(); });

    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(12);
    // Each button gets stretch 1 and a minimum height of 50, so the two share the row equally.
    auto makeButton = [this, buttons](const QString& name, const QString& text,
                                      Elements::Tone tone) {
        auto* button = new BusyButton(text, this);
        Elements::makeFilled(button, tone);
        button->setObjectName(name);
        button->setMinimumHeight(50);
        buttons->addWidget(button, 1);
        return button;
    };
    _openingButton =
        makeButton(QStringLiteral("openingDebtButton"), kOpeningText, Elements::Tone::Attention);
    _paymentButton =
        makeButton(QStringLiteral("paymentButton"), kPaymentText, Elements::Tone::Positive);
    connect(_openingButton, &QPushButton::clicked, this, &DebtEntryForm::openingDebtRequested);
    connect(_paymentButton, &QPushButton::clicked, this, &DebtEntryForm::paymentRequested);
    column->addLayout(buttons);
    column->addStretch();
}

QString DebtEntryForm::amountText() const {
    return _amount->text();
}

std::optional<QString> DebtEntryForm::note() const {
    // Surrounding whitespace is dropped, so a note of only spaces counts as none.
    const QString note = _note->text().trimmed();
    return note.isEmpty() ? std::nullopt : std::optional<QString>(note);
}

// Both fields are emptied; the busy state is left as it was.
void DebtEntryForm::clear() {
    _amount->setText(QString());
    _note->setText(QString());
}

// Both buttons always change together, so neither operation can start while either one runs.
void DebtEntryForm::setBusy(bool busy) {
    _openingButton->setBusy(busy);
    _paymentButton->setBusy(busy);
}
