#include "screens/dashboard/dashboard_card.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace DashboardCard {

QLabel* label(const QString& text, const QString& style, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setStyleSheet(style + QStringLiteral(" background: transparent; border: none;"));
    return label;
}

Titled titled(const QString& objectName, const QString& title, const QString& trailingStyle,
              QWidget* card) {
    if (!card)
        card = new QWidget;
    card->setObjectName(objectName);
    card->setProperty("card", true);
    card->setAttribute(Qt::WA_StyledBackground);
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(0);

    auto* head = new QHBoxLayout;
    head->setSpacing(8);
    head->addWidget(
        label(title, QStringLiteral("color: white; font-size: 16px; font-weight: 500;"), card));
    head->addStretch(1);
    QLabel* trailing = label(QString(), trailingStyle, card);
    head->addWidget(trailing);
    column->addLayout(head);
    return {card, column, trailing};
}

}  // namespace DashboardCard
