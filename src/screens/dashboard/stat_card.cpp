/*
 * StatCard shows a tinted icon, a large number and a caption, kept vertically centred by stretches
 * at both ends. StatGrid places its cards in a grid of _columns columns: addCard and setColumns
 * both re-place every card, and fitHeights gives every card one fixed height derived from the cell
 * width and kCellAspect, then fixes the grid's own height to hold all rows. The grid refits on
 * resize only when the width changes, since the heights depend on width alone.
 */
#include "screens/dashboard/stat_card.h"

#include "widgets/elements.h"
#include "widgets/icons.h"
#include "widgets/theme.h"

#include <QGridLayout>
#include <QLabel>
#include <QResizeEvent>
#include <QVBoxLayout>

#include <cmath>

StatCard::StatCard(const QString& label, const QString& iconName, const QColor& color,
                   QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("statCard"));
    Elements::makeCard(this);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(0);
    column->addStretch(1);

    QColor tint = color;
    // The icon's background is the card's colour at 10% opacity, while the glyph uses the full
    // colour.
    tint.setAlphaF(0.10f);
    auto* iconBox = new QLabel(this);
    iconBox->setObjectName(QStringLiteral("statIcon"));
    iconBox->setPixmap(Icons::glyph(iconName, 24, color));
    iconBox->setProperty("iconName", iconName);
    iconBox->setAlignment(Qt::AlignCenter);
    iconBox->setFixedSize(24 + 2 * 8, 24 + 2 * 8);
    iconBox->setStyleSheet(
        QStringLiteral("background: %1; border-radius: 10px;").arg(Theme::css(tint)));
    column->addWidget(iconBox, 0, Qt::AlignHCenter);
    column->addSpacing(8);

    _number = Elements::label(
        QStringLiteral("0"),
        {Elements::TextSize::Figure, Elements::Tone::Normal, Elements::Weight::Bold}, this);
    _number->setObjectName(QStringLiteral("statNumber"));
    _number->setAlignment(Qt::AlignCenter);
    column->addWidget(_number);

    QLabel* text = Elements::label(label, {Elements::TextSize::Detail, Elements::Tone::Soft}, this);
    text->setObjectName(QStringLiteral("statLabel"));
    text->setAlignment(Qt::AlignCenter);
    column->addWidget(text);
    column->addStretch(1);
}

void StatCard::setNumber(qint64 number) {
    _number->setText(QString::number(number));
}

StatGrid::StatGrid(QWidget* parent) : QWidget(parent), _grid(new QGridLayout(this)) {
    setObjectName(QStringLiteral("statisticsRow"));
    _grid->setContentsMargins(0, 0, 0, 0);
    _grid->setSpacing(kSpacing);
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
}

void StatGrid::addCard(StatCard* card) {
    // A card is reparented to the grid whatever parent it was built with.
    card->setParent(this);
    card->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    _cards.append(card);
    place();
}

void StatGrid::setColumns(int columns) {
    if (columns == _columns)
        return;
    _columns = columns;
    place();
}

void StatGrid::place() {
    for (StatCard* card : _cards)
        _grid->removeWidget(card);
    for (int column = 0; column < 4; ++column)
        _grid->setColumnStretch(column, 0);
    for (int i = 0; i < _cards.size(); ++i) {
        // Cards fill row by row: with 4 cards in 2 columns, card 2 goes to row 1, column 0.
        // _columns must be positive, since this and fitHeights divide by it.
        _grid->addWidget(_cards[i], i / _columns, i % _columns);
    }
    for (int column = 0; column < _columns; ++column)
        _grid->setColumnStretch(column, 1);
    // width() can still be the old width here; resizeEvent refits once the new width arrives.
    fitHeights(width());
}

void StatGrid::fitHeights(int width) {
    // The cells share the width; their height follows from the aspect ratio.
    const double cellWidth = (width - (_columns - 1) * kSpacing) / static_cast<double>(_columns);
    // Rounded to whole pixels and floored at 0, so a grid narrower than its spacing gets
    // zero-height cards rather than a negative height.
    const int cellHeight = qMax(0, static_cast<int>(std::lround(cellWidth / kCellAspect)));
    for (StatCard* card : _cards)
        card->setFixedHeight(cellHeight);
    // Rows round up: 4 cards in 3 columns need 2 rows.
    const int rows = (static_cast<int>(_cards.size()) + _columns - 1) / _columns;
    // Spacing is added only between rows, not above the first or below the last.
    setFixedHeight(rows * cellHeight + qMax(0, rows - 1) * kSpacing);
}

void StatGrid::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The grid's own setFixedHeight also causes resize events; skipping those whose width is
    // unchanged avoids refitting for a change of height alone.
    if (event->size().width() != event->oldSize().width())
        fitHeights(event->size().width());
}
