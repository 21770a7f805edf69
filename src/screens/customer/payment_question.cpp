/*
 * Builds the body of the payment confirmation and opens it in a ConfirmDialog. From top to bottom
 * the constructor lays out the customer name, the balance, a box with the amount to pay, and a box
 * with the sale and opening debts from info plus a note on the order in which they are settled.
 * ask wraps that body in a dialog and calls onConfirm only on a yes answer.
 */
#include "screens/customer/payment_question.h"

#include "utils/bounded_text.h"
#include "utils/money.h"
#include "utils/money_text.h"
#include "widgets/confirm_dialog.h"
#include "widgets/elements.h"
#include "widgets/icons.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

using Elements::TextSize;
using Elements::Tone;
using Elements::Weight;

}  // namespace

PaymentQuestion::PaymentQuestion(const Customer& customer, double amount,
                                 const CustomerDebtInfo& info, QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("paymentQuestion"));
    Elements::setSurface(this, Elements::Surface::Clear);
    // The content is fixed at 380 pixels wide, and the labels, including the wrapped note, lay out
    // within that width.
    setFixedWidth(380);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    auto* name = Elements::label(QStringLiteral("ဖောက်သည်: ") + boundedText(customer.name), {}, this);
    name->setObjectName(QStringLiteral("confirmCustomer"));
    column->addWidget(name);
    // The balance is in the attention tone when isPositiveDebt(customer.balance) is true and in
    // the positive tone otherwise.
    auto* balance = Elements::label(
        QStringLiteral("လက်ကျန်: ") + kyatText(customer.balance),
        {TextSize::Body, isPositiveDebt(customer.balance) ? Tone::Attention : Tone::Positive},
        this);
    balance->setObjectName(QStringLiteral("confirmBalance"));
    column->addWidget(balance);

    auto* payBox = Elements::namedBox(QStringLiteral("confirmPayBox"), this);
    auto* payRow = new QHBoxLayout(payBox);
    payRow->setContentsMargins(14, 12, 14, 12);
    payRow->addWidget(
        Elements::label(QStringLiteral("ဆပ်မည့်ငွေ"), {TextSize::Body, Tone::Soft}, payBox));
    // The stretch pushes the amount to the right edge of the pay box.
    payRow->addStretch();
    auto* payAmount = Elements::label(kyatText(amount),
                                      {TextSize::Heading, Tone::Positive, Weight::Bold}, payBox);
    payAmount->setObjectName(QStringLiteral("confirmAmount"));
    payRow->addWidget(payAmount);
    column->addWidget(payBox);

    auto* debtBox = Elements::namedBox(QStringLiteral("confirmDebtBox"), this);
    auto* debtColumn = new QVBoxLayout(debtBox);
    debtColumn->setContentsMargins(14, 12, 14, 12);
    debtColumn->setSpacing(8);
    // Each debt line appears only when info marks that kind as present; with neither, the box
    // holds only the order note.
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
    // The icon is aligned to the top so it stays beside the note's first line when the note wraps.
    noteRow->addWidget(Icons::label(QStringLiteral("info_outline"), 16,
                                    Elements::colour(Tone::Attention), debtBox),
                       0, Qt::AlignTop);
    auto* order = Elements::wrappedLabel(
        QStringLiteral("အဟောင်းဆုံးအရောင်းကို အရင်ဆပ်မည်။ အရောင်းအကုန်ဆပ်ပြီးမှ အစကတည်းက အကြွေးကိုဆပ်မည်။"),
        {TextSize::Small, Tone::Attention}, debtBox);
    // Stretch factor 1 gives the note all of the row's width left after the icon.
    noteRow->addWidget(order, 1);
    debtColumn->addLayout(noteRow);
    column->addWidget(debtBox);
}

ConfirmDialog* PaymentQuestion::ask(QWidget* parent, const Customer& customer, double amount,
                                    const CustomerDebtInfo& info, std::function<void()> onConfirm) {
    // The title comes from info; content stays empty because the PaymentQuestion added to the body
    // carries everything.
    auto* dialog = new ConfirmDialog({.title = info.confirmationTitle(),
                                      .content = QString(),
                                      .cancelText = QStringLiteral("မလုပ်တော့ပါ"),
                                      .confirmText = QStringLiteral("အကြွေးဆပ်မည်"),
                                      .confirmLook = ConfirmDialog::Look::GreenFilled},
                                     parent);
    dialog->setObjectName(QStringLiteral("paymentConfirmation"));
    dialog->body()->addWidget(new PaymentQuestion(customer, amount, info, dialog));
    // The dialog deletes itself when closed, so the returned pointer is good only until then.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // The connection's context is parent, so the handler goes away if parent is destroyed first.
    // onConfirm is moved into the lambda and runs only for a true answer; a cancel does nothing.
    QObject::connect(dialog, &ConfirmDialog::answered, parent,
                     [onConfirm = std::move(onConfirm)](bool yes) {
                         if (yes)
                             onConfirm();
                     });
    dialog->open();
    return dialog;
}
