#include "screens/report/components/report_range_field.h"

#include "utils/syllable_wrap.h"
#include "widgets/elements.h"
#include "widgets/icons.h"
#include "widgets/theme.h"

#include <QKeyEvent>
#include <QPainter>

ReportRangeField::ReportRangeField(QWidget* parent) : QAbstractButton(parent) {
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);  // a click leaves the keyboard where it was
    setFixedHeight(32);
}

QSize ReportRangeField::sizeHint() const {
    QFont small = font();
    small.setPixelSize(12);
    return {QFontMetrics(small).horizontalAdvance(text()) + 44, 32};
}

void ReportRangeField::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // With the keyboard's focus the border is twice as thick, as a focused field's.
    const qreal border = hasFocus() ? 2 : 1;
    painter.setPen(QPen(Theme::kBlue, border));
    painter.setBrush(Theme::kPanel);
    const qreal inset = border / 2;
    painter.drawRoundedRect(QRectF(rect()).adjusted(inset, inset, -inset, -inset), 8, 8);
    Icons::paint(painter, QRectF(8, 0, 18, height()), QStringLiteral("calendar_today"), 16,
                 Theme::kLightBlue);
    QFont small = font();
    small.setPixelSize(12);
    painter.setFont(small);
    painter.setPen(Theme::kWhite);
    const QRect textRect = rect().adjusted(32, 0, -8, 0);
    painter.drawText(textRect, Qt::AlignVCenter | Qt::AlignLeft,
                     SyllableWrap::elided(text(), painter.fontMetrics(), textRect.width()));
}

void ReportRangeField::keyPressEvent(QKeyEvent* event) {
    // Space presses it as any button; Enter too, as a push button does.
    if (Elements::isPlainEnter(event)) {
        click();
        return;
    }
    QAbstractButton::keyPressEvent(event);
}
