/*
 * Builders the settings screens share: a header option set, a card's inner column, the scrolling
 * page column, and placeCards, which the screens call again at every band change to rearrange
 * cards already built.
 */
#include "screens/settings/settings_layout.h"

#include "widgets/elements.h"

#include <QHBoxLayout>
#include <QScrollArea>
#include <QVBoxLayout>

namespace SettingsLayout {

HeaderOptions refreshHeader(const QString& icon, const QString& title) {
    HeaderOptions options;
    options.mark = HeaderOptions::Mark::Icon;
    options.markIcon = icon;
    // Narrow and wide sizes are set alike, so the header looks the same in every band.
    options.markSize = options.markSizeWide = 20;
    options.title = title;
    options.titleSize = options.titleSizeWide = 16;
    options.titleAlways = true;
    options.trailing = HeaderOptions::Trailing::Refresh;
    options.trailingSize = options.trailingSizeWide = 20;
    options.trailingTooltip = QStringLiteral("ပြန်လည်စတင်ရန်");
    return options;
}

QVBoxLayout* cardColumn(QWidget* card, int margin, int spacing) {
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(margin, margin, margin, margin);
    column->setSpacing(spacing);
    return column;
}

QScrollArea* scrollingColumn(const QString& objectName, QWidget** column) {
    auto* scroll = new QScrollArea;
    scroll->setFrameShape(QFrame::NoFrame);
    // A resizable widget follows the area's width, and with the horizontal bar off, the content
    // fits across and scrolls only up and down.
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    *column = new QWidget;
    (*column)->setObjectName(objectName);
    Elements::setSurface(*column, Elements::Surface::Page);
    scroll->setWidget(*column);
    return scroll;
}

void placeCards(QWidget* column, bool wide, int gap, const Cards& cards) {
    // A widget holds only one layout, so the old one must go before a new one is set; the cards
    // are children of column, not of the layout, and survive it.
    delete column->layout();
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(16, 16, 16, 16);
    layout->setSpacing(gap);
    auto add = [](QBoxLayout* to, const QList<QWidget*>& widgets) {
        for (QWidget* widget : widgets)
            to->addWidget(widget);
    };
    add(layout, cards.above);
    if (wide) {
        auto* row = new QHBoxLayout;
        row->setSpacing(gap);
        // The left side gets two shares of the row's width and the right one; example, 600 pixels
        // less one gap of 20 give about 387 and 193.
        for (const auto& [part, shares] : {std::pair{&cards.left, 2}, std::pair{&cards.right, 1}}) {
            auto* side = new QVBoxLayout;
            side->setSpacing(gap);
            add(side, *part);
            // Each side's trailing stretch keeps its cards at the top when the other side is
            // taller.
            side->addStretch(1);
            row->addLayout(side, shares);
        }
        layout->addLayout(row);
    } else {
        add(layout, cards.left);
        add(layout, cards.right);
    }
    add(layout, cards.below);
    // The final stretch keeps all cards at the top when the page is taller than they are.
    layout->addStretch(1);
}

}  // namespace SettingsLayout
