/*
 * Paints a box from its Look. The interior uses the colour's own alpha scaled by the fill opacity.
 * An optional one-pixel border uses the colour at the edge opacity, and the corners are rounded
 * when the radius is above zero. The two factories build a centred icon tile and a full-strength
 * line from it, and setColour repaints with a new colour while the other Look settings stay.
 */
#include "widgets/tint_box.h"

#include "widgets/icons.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>

TintBox::TintBox(const Look& look, QWidget* parent) : QWidget(parent), _look(look) {}

TintBox* TintBox::iconTile(const QString& icon, int iconSize, const QColor& colour, int size,
                           QWidget* parent) {
    auto* tile = new TintBox({.colour = colour}, parent);
    tile->setFixedSize(size, size);
    auto* layout = new QHBoxLayout(tile);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(Icons::label(icon, iconSize, colour, tile), 0, Qt::AlignCenter);
    return tile;
}

TintBox* TintBox::rule(const QColor& colour, QWidget* parent) {
    // With fill 1.0 the line keeps the colour's own alpha, and radius 0 sends painting to drawRect
    // over the whole one-pixel-high rect.
    auto* line = new TintBox({.colour = colour, .fill = 1.0, .radius = 0}, parent);
    line->setFixedHeight(1);
    return line;
}

void TintBox::setColour(const QColor& colour) {
    _look.colour = colour;
    update();
}

void TintBox::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QColor fill = _look.colour;
    // The fill multiplies the colour's alpha: a colour at alpha 0.5 with the default fill 0.1
    // paints at 0.05.
    fill.setAlphaF(static_cast<float>(_look.fill * _look.colour.alphaF()));
    // The half-pixel inset puts a 1-pixel pen on whole pixels, so the rounded border is not
    // clipped at the widget's edge.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    if (_look.edge > 0) {
        QColor edge = _look.colour;
        // Unlike the fill, the border opacity replaces the colour's alpha instead of scaling it.
        edge.setAlphaF(static_cast<float>(_look.edge));
        painter.setPen(QPen(edge, 1));
    } else {
        painter.setPen(Qt::NoPen);
    }
    painter.setBrush(fill);
    if (_look.radius > 0)
        painter.drawRoundedRect(box, _look.radius, _look.radius);
    else
        painter.drawRect(rect());
}
