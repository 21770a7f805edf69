/*
 * Paints and keys the report filter chip. The constructor makes it a checkable button that takes
 * focus only by Tab and carries its label as its accessible name. sizeHint and paintEvent both
 * measure with the same chip font, and paintEvent takes every colour from the checked state.
 */
#include "screens/report/components/report_chip.h"

#include "widgets/elements.h"
#include "widgets/theme.h"

#include <QKeyEvent>
#include <QPainter>

namespace {

// One 12 px medium font, used for both measuring and painting, so the hint and the drawn label
// agree.
QFont chipFont(const QWidget* widget) {
    QFont font = widget->font();
    font.setPixelSize(12);
    font.setWeight(QFont::Medium);
    return font;
}

}  // namespace

ReportChip::ReportChip(const QString& label, const QColor& color, QWidget* parent)
    : QAbstractButton(parent), _color(color) {
    setText(label);
    setCheckable(true);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);  // a click leaves the keyboard where it was
    setAccessibleName(label);
}

QSize ReportChip::sizeHint() const {
    // The label's advance plus 12 px on each side; a 60 px label gives an 84 x 28 chip, whose 14
    // px radius makes round ends.
    return {QFontMetrics(chipFont(this)).horizontalAdvance(text()) + 24, 28};
}

void ReportChip::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const bool selected = isChecked();
    QColor border = selected ? _color : Theme::kGrey;
    QColor label = selected ? _color : Theme::kLabelGrey;
    if (!selected)
        border.setAlpha(90);
    QColor fill = _color;
    // 77 of 255 is the 30 % fill, painted only when the chip is selected.
    fill.setAlpha(77);
    painter.setPen(QPen(border, 1));
    painter.setBrush(selected ? QBrush(fill) : QBrush(Qt::NoBrush));
    // Inset by half a pixel so the 1 px pen falls on whole pixels and is not cut at the edges.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 14, 14);
    if (hasFocus()) {  // the keyboard's chip: a blue ring
        painter.setPen(QPen(Theme::kBlue, 2));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 13, 13);
    }
    painter.setFont(chipFont(this));
    painter.setPen(label);
    painter.drawText(rect(), Qt::AlignCenter, text());
}

void ReportChip::keyPressEvent(QKeyEvent* event) {
    // Space presses it as any button; Enter too, as a push button does.
    if (Elements::isPlainEnter(event)) {
        click();
        return;
    }
    // Every other key, Space included, takes the button's own path.
    QAbstractButton::keyPressEvent(event);
}
