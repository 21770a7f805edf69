#include "screens/dashboard/recent_sales_card.h"

#include "app/theme.h"
#include "screens/dashboard/dashboard_card.h"
#include "utils/date_text.h"
#include "utils/money_text.h"
#include "widgets/icons.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

RecentSalesCard::RecentSalesCard(QWidget* parent) : QWidget(parent) {
    const auto card = DashboardCard::titled(
        QStringLiteral("recentSalesCard"), QStringLiteral("မကြာသေးမီက အရောင်းများ"),
        QStringLiteral("color: %1; font-size: 12px;").arg(Theme::css(Theme::kLabelGrey)), this);
    QVBoxLayout* column = card.column;
    _count = card.trailing;
    _count->setObjectName(QStringLiteral("recentSalesCount"));
    column->addSpacing(12);

    _empty = DashboardCard::label(
        emptyText(), QStringLiteral("color: %1; font-size: 14px;").arg(Theme::css(Theme::kGrey)),
        this);
    _empty->setObjectName(QStringLiteral("recentSalesEmpty"));
    _empty->setAlignment(Qt::AlignCenter);
    _empty->setContentsMargins(20, 20, 20, 20);
    column->addWidget(_empty);

    _list = new QVBoxLayout;
    _list->setSpacing(0);
    column->addLayout(_list);
    setSales({}, 0);
}

void RecentSalesCard::setSales(const QList<Sale>& recentSales, qint64 totalSales) {
    _count->setText(QStringLiteral("စုစုပေါင်း ") + QString::number(totalSales) +
                    QStringLiteral(" ခု"));
    for (QWidget* row : _rows)
        delete row;
    _rows.clear();
    for (const Sale& sale : recentSales) {
        QWidget* row = _buildActivityItem(sale);
        _list->addWidget(row);
        _rows.append(row);
    }
    _empty->setVisible(recentSales.isEmpty());
}

QWidget* RecentSalesCard::_buildActivityItem(const Sale& sale) {
    auto* row = new QWidget(this);
    row->setObjectName(QStringLiteral("activityItem"));
    row->setAttribute(Qt::WA_StyledBackground);
    row->setStyleSheet(QStringLiteral("#activityItem { border-bottom: 1px solid %1; }")
                           .arg(Theme::css(Theme::kCardLine)));
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 10, 0, 10);
    line->setSpacing(0);

    QColor tint = Theme::kOrange;
    tint.setAlphaF(0.10f);
    auto* icon = new QLabel(row);
    icon->setPixmap(Icons::glyph(QStringLiteral("shopping_cart"), 18, Theme::kOrange));
    icon->setAlignment(Qt::AlignCenter);
    icon->setFixedSize(18 + 2 * 8, 18 + 2 * 8);
    icon->setStyleSheet(
        QStringLiteral("background: %1; border-radius: 8px; border: none;").arg(Theme::css(tint)));
    line->addWidget(icon);
    line->addSpacing(12);

    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    auto* code = DashboardCard::label(
        sale.saleCode, QStringLiteral("color: white; font-size: 14px; font-weight: 500;"), row);
    code->setObjectName(QStringLiteral("activityCode"));
    texts->addWidget(code);
    auto* amount = DashboardCard::label(
        QStringLiteral("ငွေပမာဏ: ") + kyatText(sale.totalAmount),
        QStringLiteral("color: %1; font-size: 12px;").arg(Theme::css(Theme::kLabelGrey)), row);
    amount->setObjectName(QStringLiteral("activityAmount"));
    texts->addWidget(amount);
    line->addLayout(texts, 1);

    auto* date = DashboardCard::label(
        DateText::formatDate(sale.saleDate),
        QStringLiteral("color: %1; font-size: 11px;").arg(Theme::css(Theme::kGrey)), row);
    date->setObjectName(QStringLiteral("activityDate"));
    line->addWidget(date);
    return row;
}
