#include "screens/customer/debt_detail_dialog.h"

#include "app/theme.h"
#include "responsive.h"
#include "screens/customer/debt_line_delegate.h"
#include "utils/date_text.h"
#include "utils/money_text.h"
#include "widgets/icons.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

QLabel* plainLabel(const QString& text, const QString& style, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setStyleSheet(style);
    return label;
}

// A row of an icon and a grey text (the sale's number, the date).
QLabel* infoRow(QVBoxLayout* column, const QString& icon, const QString& text, QWidget* parent) {
    auto* row = new QHBoxLayout;
    row->setSpacing(8);
    row->addWidget(Icons::label(icon, 18, Theme::kGrey, parent));
    auto* label = plainLabel(
        text, QStringLiteral("color: %1; font-size: 13px;").arg(Theme::css(Theme::kLightGrey)),
        parent);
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
    const DebtKindLook look = DebtKindLook::of(debtKindOf(line));
    QColor tint = look.color;
    tint.setAlpha(38);
    setStyleSheet(QStringLiteral("#debtDetailDialog { background: %1; border-radius: 16px; }")
                      .arg(Theme::css(Theme::kPanel)));
    const int windowWidth = parent ? static_cast<int>(Responsive::windowWidth(parent)) : 400;
    setFixedWidth(qMin(360, windowWidth * 9 / 10));

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(20, 20, 20, 20);
    column->setSpacing(14);

    auto* top = new QHBoxLayout;
    _chip = plainLabel(look.detailChip,
                       QStringLiteral("color: %1; background: %2; border-radius: 8px;"
                                      " padding: 6px 12px; font-size: 13px; font-weight: 600;")
                           .arg(Theme::css(look.color), Theme::css(tint)),
                       this);
    _chip->setObjectName(QStringLiteral("detailChip"));
    top->addWidget(_chip);
    top->addStretch();
    _closeIcon = new QToolButton(this);
    _closeIcon->setObjectName(QStringLiteral("detailCloseIcon"));
    _closeIcon->setIcon(Icons::icon(QStringLiteral("close"), 22, Theme::kGrey));
    _closeIcon->setAutoRaise(true);
    _closeIcon->setStyleSheet(
        QStringLiteral("QToolButton { border: none; background: transparent; }"));
    connect(_closeIcon, &QToolButton::clicked, this, &QDialog::reject);
    top->addWidget(_closeIcon);
    column->addLayout(top);

    auto* amountBox = new QWidget(this);
    amountBox->setObjectName(QStringLiteral("detailAmountBox"));
    amountBox->setAttribute(Qt::WA_StyledBackground);
    amountBox->setStyleSheet(
        QStringLiteral("#detailAmountBox { background: %1; border-radius: 12px; }")
            .arg(Theme::css(tint)));
    auto* amountRow = new QHBoxLayout(amountBox);
    amountRow->setContentsMargins(16, 14, 16, 14);
    amountRow->addWidget(
        plainLabel(look.label,
                   QStringLiteral("color: %1; font-size: 14px;").arg(Theme::css(Theme::kLightGrey)),
                   amountBox));
    amountRow->addStretch();
    _amount = plainLabel(kyatText(line.amount),
                         QStringLiteral("color: %1; font-size: 22px; font-weight: bold;")
                             .arg(Theme::css(look.color)),
                         amountBox);
    _amount->setObjectName(QStringLiteral("detailAmount"));
    amountRow->addWidget(_amount);
    column->addWidget(amountBox);

    if (line.note && !line.note->isEmpty()) {
        column->addWidget(plainLabel(
            QStringLiteral("မှတ်ချက်"),
            QStringLiteral("color: %1; font-size: 13px;").arg(Theme::css(Theme::kGrey)), this));
        _note = plainLabel(*line.note,
                           QStringLiteral("color: white; font-size: 14px; background: %1;"
                                          " border-radius: 10px; padding: 12px;")
                               .arg(Theme::css(Theme::kGreyTint)),
                           this);
        _note->setObjectName(QStringLiteral("detailNote"));
        _note->setWordWrap(true);
        column->addWidget(_note);
    }
    if (line.saleId && *line.saleId > 0) {
        _sale = infoRow(column, QStringLiteral("receipt"),
                        QStringLiteral("အရောင်းနံပါတ်: ") + QString::number(*line.saleId), this);
        _sale->setObjectName(QStringLiteral("detailSale"));
    }
    _date = infoRow(column, QStringLiteral("calendar_today"),
                    QStringLiteral("ရက်စွဲ: ") + DateText::monthDayYearTime(line.createdAt), this);
    _date->setObjectName(QStringLiteral("detailDate"));

    _close = new QPushButton(QStringLiteral("ပိတ်ရန်"), this);
    _close->setObjectName(QStringLiteral("detailCloseButton"));
    _close->setCursor(Qt::PointingHandCursor);
    _close->setAutoDefault(false);
    _close->setMinimumHeight(44);
    _close->setStyleSheet(QStringLiteral("#detailCloseButton { background: %1; color: white;"
                                         " border: none; border-radius: 10px; font-size: 15px; }")
                              .arg(Theme::css(Theme::kBlue)));
    connect(_close, &QPushButton::clicked, this, &QDialog::accept);
    column->addWidget(_close);
}

void DebtDetailDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Centred over the window it was opened from.
    if (const QWidget* parent = parentWidget()) {
        const QWidget* window = parent->window();
        const QPoint centre = window->mapToGlobal(window->rect().center());
        move(centre.x() - width() / 2, centre.y() - height() / 2);
    }
}
