/*
 * Builds a pop-up dialog showing one ledger line. The line's kind picks a look that supplies the
 * chip text, the tone and the amount's label. Below them come an optional note, an optional sale
 * number, the date and a close button. The constructor fixes the width. showEvent centres the
 * dialog over its opener's window on each show. The close icon rejects the dialog and the button
 * accepts it.
 */
#include "screens/customer/debt_detail_dialog.h"

#include "responsive.h"
#include "screens/customer/debt_line_delegate.h"
#include "utils/date_text.h"
#include "utils/money_text.h"
#include "widgets/elements.h"
#include "widgets/icons.h"
#include "widgets/theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

using Elements::TextSize;
using Elements::Tone;
using Elements::Weight;

// A row of an icon and a grey text (the sale's number, the date).
QLabel* infoRow(QVBoxLayout* column, const QString& icon, const QString& text, QWidget* parent) {
    // The icon is created with the given parent but laid out in the new row. The text label is
    // returned so the caller can name it.
    auto* row = new QHBoxLayout;
    row->setSpacing(8);
    row->addWidget(Icons::label(icon, 18, Theme::kGrey, parent));
    auto* label = Elements::label(text, {TextSize::Detail, Tone::Soft}, parent);
    row->addWidget(label, 1);
    column->addLayout(row);
    return label;
}

}  // namespace

DebtDetailDialog::DebtDetailDialog(const CustomerDebt& line, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("debtDetailDialog"));
    // A pop-up: a click outside it closes it, as Escape does.
    setWindowFlags(Qt::Popup | Qt::FramelessWindowHint);
    setAttribute(Qt::WA_StyledBackground);
    // The kind of the line picks the look: its chip text, tone and amount label.
    const DebtKindLook look = DebtKindLook::of(debtKindOf(line));
    // Without a parent the width is taken as 400, giving 360. With a 300-wide window the width is
    // 300 * 9 / 10 = 270; integer division truncates, so 355 gives 319.
    const int windowWidth = parent ? static_cast<int>(Responsive::windowWidth(parent)) : 400;
    setFixedWidth(qMin(360, windowWidth * 9 / 10));

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(20, 20, 20, 20);
    column->setSpacing(14);

    auto* top = new QHBoxLayout;
    // The chip and the amount's box take the kind's tone; the theme tints them by it.
    _chip = Elements::label(look.detailChip, {TextSize::Detail, look.tone, Weight::SemiBold}, this);
    _chip->setObjectName(QStringLiteral("detailChip"));
    top->addWidget(_chip);
    top->addStretch();
    _closeIcon = Elements::iconButton(QStringLiteral("close"), 22, Theme::kGrey, this);
    _closeIcon->setObjectName(QStringLiteral("detailCloseIcon"));
    // The icon rejects and the button accepts; either one closes the dialog.
    connect(_closeIcon, &QToolButton::clicked, this, &QDialog::reject);
    top->addWidget(_closeIcon);
    column->addLayout(top);

    auto* amountBox = new QWidget(this);
    amountBox->setObjectName(QStringLiteral("detailAmountBox"));
    amountBox->setAttribute(Qt::WA_StyledBackground);
    amountBox->setProperty("tone", Elements::name(look.tone));
    auto* amountRow = new QHBoxLayout(amountBox);
    amountRow->setContentsMargins(16, 14, 16, 14);
    amountRow->addWidget(Elements::label(look.label, {TextSize::Body, Tone::Soft}, amountBox));
    amountRow->addStretch();
    _amount = Elements::label(kyatText(line.amount), {TextSize::Figure, look.tone, Weight::Bold},
                              amountBox);
    _amount->setObjectName(QStringLiteral("detailAmount"));
    amountRow->addWidget(_amount);
    column->addWidget(amountBox);

    // The note section appears only for a present, non-empty note; otherwise _note stays null.
    if (line.note && !line.note->isEmpty()) {
        column->addWidget(
            Elements::label(QStringLiteral("မှတ်ချက်"), {TextSize::Detail, Tone::Muted}, this));
        _note = Elements::wrappedLabel(*line.note, {TextSize::Body}, this);
        _note->setObjectName(QStringLiteral("detailNote"));
        column->addWidget(_note);
    }
    // The sale row appears only when saleId is present and above 0. A saleId of 0 adds no row, and
    // _sale stays null.
    if (line.saleId && *line.saleId > 0) {
        _sale = infoRow(column, QStringLiteral("receipt"),
                        QStringLiteral("အရောင်းနံပါတ်: ") + QString::number(*line.saleId), this);
        _sale->setObjectName(QStringLiteral("detailSale"));
    }
    _date = infoRow(column, QStringLiteral("calendar_today"),
                    QStringLiteral("ရက်စွဲ: ") + DateText::monthDayYearTime(line.createdAt), this);
    _date->setObjectName(QStringLiteral("detailDate"));

    _close = Elements::raisedButton(QStringLiteral("ပိတ်ရန်"), Tone::Info, QString(), this);
    _close->setObjectName(QStringLiteral("detailCloseButton"));
    _close->setCursor(Qt::PointingHandCursor);
    // With autoDefault off, the button does not become the dialog's default when it takes focus.
    _close->setAutoDefault(false);
    _close->setMinimumHeight(44);
    connect(_close, &QPushButton::clicked, this, &QDialog::accept);
    column->addWidget(_close);
}

// The base showEvent runs first, so width() and height() hold the laid-out size. The position is
// in global coordinates because a pop-up is a top-level window. For example, a window centre at
// (800, 450) with a 360 by 300 dialog moves it to (620, 300).
void DebtDetailDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Centred over the window it was opened from.
    if (const QWidget* parent = parentWidget()) {
        const QWidget* window = parent->window();
        const QPoint centre = window->mapToGlobal(window->rect().center());
        move(centre.x() - width() / 2, centre.y() - height() / 2);
    }
}
