/*
 * Builds the card that lists the newest sales. The constructor creates a titled card, keeps its
 * trailing label for the count of all sales, adds a label for the empty case and a vertical list,
 * then calls setSales with nothing so the empty case shows before any data arrives. Each setSales
 * call rebuilds the whole list: the old row widgets tracked in _rows are deleted,
 * _buildActivityItem makes one row per sale in the order given, and the empty label shows only
 * when the list is empty.
 */
#include "screens/dashboard/recent_sales_card.h"

#include "screens/dashboard/dashboard_card.h"
#include "utils/date_text.h"
#include "utils/money_text.h"
#include "widgets/icons.h"
#include "widgets/theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

using Elements::TextSize;
using Elements::Tone;
using Elements::Weight;

RecentSalesCard::RecentSalesCard(QWidget* parent) : QWidget(parent) {
    const auto card = DashboardCard::titled(QStringLiteral("recentSalesCard"),
                                            QStringLiteral("မကြာသေးမီက အရောင်းများ"),
                                            {TextSize::Small, Tone::Soft}, this);
    QVBoxLayout* column = card.column;
    // The count text comes from the total passed to setSales, not from the number of rows, so it
    // can exceed the rows shown.
    _count = card.trailing;
    _count->setObjectName(QStringLiteral("recentSalesCount"));
    column->addSpacing(12);

    _empty = Elements::label(emptyText(), {TextSize::Body, Tone::Muted}, this);
    _empty->setObjectName(QStringLiteral("recentSalesEmpty"));
    _empty->setAlignment(Qt::AlignCenter);
    _empty->setContentsMargins(20, 20, 20, 20);
    column->addWidget(_empty);

    _list = new QVBoxLayout;
    _list->setSpacing(0);
    column->addLayout(_list);
    // An empty list and a total of 0 set the count text and leave the empty label visible from the
    // start.
    setSales({}, 0);
}

void RecentSalesCard::setSales(const QList<Sale>& recentSales, qint64 totalSales) {
    _count->setText(QStringLiteral("စုစုပေါင်း ") + QString::number(totalSales) +
                    QStringLiteral(" ခု"));
    // Deleting a row widget also takes it out of _list, so after the loop the layout holds only
    // the rows built below.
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
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 10, 0, 10);
    line->setSpacing(0);

    auto* icon = new QLabel(row);
    icon->setObjectName(QStringLiteral("activityIcon"));
    icon->setPixmap(Icons::glyph(QStringLiteral("shopping_cart"), 18, Theme::kOrange));
    icon->setAlignment(Qt::AlignCenter);
    // The glyph is 18 pixels with 8 pixels of room on each side: a 34 by 34 box.
    icon->setFixedSize(18 + 2 * 8, 18 + 2 * 8);
    line->addWidget(icon);
    line->addSpacing(12);

    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    auto* code =
        Elements::label(sale.saleCode, {TextSize::Body, Tone::Normal, Weight::Medium}, row);
    code->setObjectName(QStringLiteral("activityCode"));
    texts->addWidget(code);
    auto* amount = Elements::label(QStringLiteral("ငွေပမာဏ: ") + kyatText(sale.totalAmount),
                                   {TextSize::Small, Tone::Soft}, row);
    amount->setObjectName(QStringLiteral("activityAmount"));
    texts->addWidget(amount);
    // Stretch 1 gives the code and amount column the spare width, which pushes the date to the
    // row's right edge.
    line->addLayout(texts, 1);

    auto* date =
        Elements::label(DateText::formatDate(sale.saleDate), {TextSize::Caption, Tone::Muted}, row);
    date->setObjectName(QStringLiteral("activityDate"));
    line->addWidget(date);
    return row;
}
