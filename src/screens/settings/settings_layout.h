#pragma once

#include "widgets/screen_frame.h"

#include <QList>

class QScrollArea;
class QVBoxLayout;
class QWidget;

// What the backup, shop information and About screens build alike.
namespace SettingsLayout {

// The header of the backup and shop information screens: the menu button, a white icon of 20,
// the title (16, always shown) and a refresh button of 20.
HeaderOptions refreshHeader(const QString& icon, const QString& title);

// A card's column: the card's inner margin all round and the gap between its parts.
QVBoxLayout* cardColumn(QWidget* card, int margin = 16, int spacing = 12);

// The screen's scrolling content: a frameless area that scrolls only up and down, holding a
// widget of the page's colour named objectName, which *column receives.
QScrollArea* scrollingColumn(const QString& objectName, QWidget** column);

// The cards of a screen in their places.
struct Cards {
    QList<QWidget*> above;  // across the whole width
    QList<QWidget*> left;   // in the wide layout: two shares of the width
    QList<QWidget*> right;  // in the wide layout: one share, gap to the left
    QList<QWidget*> below;  // across the whole width
};

// Lays the cards into column anew (a layout it had goes; the cards stay): in the wide layout
// above, a row of the left and the right column, then below; otherwise every card one under
// the other in that order. A margin of 16 all round, gap between cards.
void placeCards(QWidget* column, bool wide, int gap, const Cards& cards);

}  // namespace SettingsLayout
