/*
 * Builds a titled dashboard card. It names the widget and styles it as a card, gives it a column
 * padded 16 pixels, and puts a head row first: the title, a stretch, then an empty trailing label
 * for the caller to fill.
 */
#include "screens/dashboard/dashboard_card.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace DashboardCard {

Titled titled(const QString& objectName, const QString& title, Elements::TextStyle trailingStyle,
              QWidget* card) {
    // Without a card, a new widget with no parent is made; it has no owner until the caller places
    // it.
    if (!card)
        card = new QWidget;
    card->setObjectName(objectName);
    Elements::makeCard(card);
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(0);

    auto* head = new QHBoxLayout;
    head->setSpacing(8);
    using Elements::TextSize;
    head->addWidget(Elements::label(
        title, {TextSize::Subtitle, Elements::Tone::Normal, Elements::Weight::Medium}, card));
    head->addStretch(1);
    QLabel* trailing = Elements::label(QString(), trailingStyle, card);
    head->addWidget(trailing);
    column->addLayout(head);
    return {card, column, trailing};
}

}  // namespace DashboardCard
