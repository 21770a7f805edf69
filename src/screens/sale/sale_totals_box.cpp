/*
 * Builds the sale entry's totals card as a four-column grid: the subtotal, discount field,
 * other-cost field and net on the first row; the paid field, change, balance and debt badge on the
 * second. The box computes nothing: it shows whatever setTotals gives it and returns the typed
 * amounts unparsed. Every edit of a typed field emits amountsChanged; Enter moves focus from
 * discount to other cost to paid, and Enter on paid emits paidEntered.
 */
#include "screens/sale/sale_totals_box.h"

#include "utils/money_text.h"
#include "widgets/elements.h"
#include "widgets/icons.h"
#include "widgets/theme.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {

using Elements::TextSize;
using Elements::Tone;
using Elements::Weight;

// A box with a grey caption at its top; the caller adds what the caption names below it.
QVBoxLayout* captioned(const QString& caption, QWidget* box) {
    // The layout is installed on box itself, with no margins, so the caption and what follows fill
    // the box.
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    column->addWidget(Elements::label(caption, {TextSize::Caption, Tone::Muted}, box), 0,
                      Qt::AlignHCenter);
    return column;
}

// A caption over an amount.
QWidget* figure(const QString& caption, QLabel*& amount, const QString& name, QWidget* parent) {
    // amount is an out-parameter: the caller's member pointer is set here. It shows kyatText(0)
    // until the first setTotals.
    auto* box = new QWidget(parent);
    QVBoxLayout* column = captioned(caption, box);
    amount = Elements::label(kyatText(0), {TextSize::Amount, Tone::Normal, Weight::SemiBold}, box);
    amount->setObjectName(name);
    column->addWidget(amount, 0, Qt::AlignHCenter);
    return box;
}

// A caption over a field for an amount.
QWidget* amountField(const QString& caption, QLineEdit*& field, const QString& name,
                     QWidget* parent) {
    // field is an out-parameter, set here to the caller's member.
    auto* box = new QWidget(parent);
    QVBoxLayout* column = captioned(caption, box);
    // Asks for a number but takes any text; what is not a number counts as 0.
    field = new QLineEdit(box);
    field->setObjectName(name);
    field->setProperty("look", QStringLiteral("inset"));
    field->setPlaceholderText(QStringLiteral("0"));
    field->setFixedHeight(30);
    field->setAlignment(Qt::AlignCenter);
    // Only a hint to input methods; it does not limit what can be typed.
    field->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    column->addWidget(field);
    return box;
}

}  // namespace

SaleTotalsBox::SaleTotalsBox(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("totalsBox"));
    Elements::makeCard(this);
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(12, 10, 12, 10);
    grid->setHorizontalSpacing(12);
    grid->setVerticalSpacing(10);
    // Equal stretch makes the four columns share the width evenly.
    for (int c = 0; c < 4; ++c)
        grid->setColumnStretch(c, 1);

    grid->addWidget(figure(QStringLiteral("စုစုပေါင်း"), _subtotal, QStringLiteral("subtotal"), this),
                    0, 0);
    grid->addWidget(
        amountField(QStringLiteral("လျှော့ဈေး"), _discount, QStringLiteral("discountField"), this), 0,
        1);
    grid->addWidget(
        amountField(QStringLiteral("အခြားစရိတ်"), _otherCost, QStringLiteral("otherCostField"), this),
        0, 2);
    grid->addWidget(figure(QStringLiteral("အသားတင်"), _net, QStringLiteral("net"), this), 0, 3);
    Elements::setTone(_net, Tone::Attention);
    grid->addWidget(amountField(QStringLiteral("ပေးငွေ"), _paid, QStringLiteral("paidField"), this),
                    1, 0);
    grid->addWidget(figure(QStringLiteral("ပြန်အမ်းငွေ"), _change, QStringLiteral("change"), this), 1,
                    1);
    grid->addWidget(figure(QStringLiteral("ကျန်ငွေ"), _balance, QStringLiteral("balance"), this), 1,
                    2);

    // The badge sits centred in its own row layout so it keeps its natural size instead of
    // stretching across the grid cell.
    auto* debtColumn = new QWidget(this);
    auto* debtCentre = new QHBoxLayout(debtColumn);
    debtCentre->setContentsMargins(0, 0, 0, 0);
    _debtBadge = new QWidget(debtColumn);
    _debtBadge->setObjectName(QStringLiteral("debtBadge"));
    // Without this a plain QWidget does not paint a style-sheet background, so the badge's colour
    // would not show.
    _debtBadge->setAttribute(Qt::WA_StyledBackground);
    auto* badgeRow = new QHBoxLayout(_debtBadge);
    badgeRow->setContentsMargins(10, 4, 16, 4);
    badgeRow->setSpacing(4);
    badgeRow->addWidget(Icons::label(QStringLiteral("warning"), 16, Theme::kWhite, _debtBadge));
    auto* badgeText = Elements::label(
        QStringLiteral("အကြွေး"), {TextSize::Detail, Tone::Normal, Weight::SemiBold}, _debtBadge);
    badgeText->setObjectName(QStringLiteral("debtBadgeText"));
    badgeRow->addWidget(badgeText);
    debtCentre->addWidget(_debtBadge, 0, Qt::AlignCenter);
    grid->addWidget(debtColumn, 1, 3);

    // textChanged also fires for text set in code, so the screen recomputes whenever any of the
    // three amounts changes.
    for (QLineEdit* field : {_discount, _otherCost, _paid})
        connect(field, &QLineEdit::textChanged, this, &SaleTotalsBox::amountsChanged);
    connect(_discount, &QLineEdit::returnPressed, _otherCost,
            [this] { _otherCost->setFocus(Qt::TabFocusReason); });
    connect(_otherCost, &QLineEdit::returnPressed, _paid,
            [this] { _paid->setFocus(Qt::TabFocusReason); });
    connect(_paid, &QLineEdit::returnPressed, this, &SaleTotalsBox::paidEntered);
}

// Change takes the positive tone only when it is above zero; while owes() holds, the balance turns
// to the danger tone and the badge shows, and both go back when nothing is owed.
void SaleTotalsBox::setTotals(const SaleTotals& totals) {
    _subtotal->setText(kyatText(totals.subtotal));
    _net->setText(kyatText(totals.net));
    _change->setText(kyatText(totals.changeAmount));
    Elements::setTone(_change, totals.changeAmount > 0 ? Tone::Positive : Tone::Muted);
    _balance->setText(kyatText(totals.balance));
    Elements::setTone(_balance, totals.owes() ? Tone::Danger : Tone::Positive);
    _debtBadge->setVisible(totals.owes());
}

// Returned exactly as typed, possibly empty or not a number.
QString SaleTotalsBox::discountText() const {
    return _discount->text();
}

QString SaleTotalsBox::otherCostText() const {
    return _otherCost->text();
}

QString SaleTotalsBox::paidText() const {
    return _paid->text();
}
