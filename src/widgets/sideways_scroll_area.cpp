/*
 * Turns an ordinary mouse wheel's vertical turn into a sideways scroll of the horizontal bar; the
 * vertical bar is hidden, and every other wheel event goes to QScrollArea unchanged.
 */
#include "widgets/sideways_scroll_area.h"

#include <QApplication>
#include <QScrollBar>
#include <QWheelEvent>

SidewaysScrollArea::SidewaysScrollArea(QWidget* parent) : QScrollArea(parent) {
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
}

void SidewaysScrollArea::wheelEvent(QWheelEvent* event) {
    const QPoint angle = event->angleDelta();
    QScrollBar* bar = horizontalScrollBar();
    // Only a purely vertical turn is moved sideways, and only while the row is wider than the
    // view: a sideways or diagonal swipe, or a row that fits (maximum 0), is left to the base
    // class.
    if (angle.y() == 0 || angle.x() != 0 || bar->maximum() == 0) {
        QScrollArea::wheelEvent(event);
        return;
    }
    // 120 is one notch; a notch moves as many steps as a list scrolls lines.
    const double notches = angle.y() / 120.0;
    const int pixels = qRound(notches * QApplication::wheelScrollLines() * bar->singleStep());
    // A turn up (positive y) moves left. With one notch (120), 3 wheel lines and a single step of
    // 20, the bar moves 60 pixels; a fine touch-wheel delta that rounds to 0 still moves one pixel
    // its way.
    bar->setValue(bar->value() - (pixels == 0 ? (angle.y() > 0 ? 1 : -1) : pixels));
    event->accept();
}
