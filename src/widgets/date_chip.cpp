#include "widgets/date_chip.h"

#include "widgets/icons.h"
#include "widgets/theme.h"

#include <QMouseEvent>
#include <QPainter>

namespace {

constexpr int kBoxWidth = 128;

QFont sized(QFont font, int pixelSize) {
    font.setPixelSize(pixelSize);
    return font;
}

}  // namespace

DateChip::DateChip(Side side, Look look, QWidget* parent)
    : QWidget(parent), _side(side), _look(std::move(look)) {
    setCursor(Qt::PointingHandCursor);
    setFixedSize(sizeHint());
}

int DateChip::labelWidth() const {
    const QString text = label();
    return text.isEmpty() ? 0 : QFontMetrics(sized(font(), 12)).horizontalAdvance(text) + 6;
}

QSize DateChip::sizeHint() const {
    const bool small = isSmall();
    return {labelWidth() + (small ? kBoxWidth - 12 : kBoxWidth), small ? 28 : 32};
}

void DateChip::setDate(std::optional<QDate> date) {
    _date = date;
    update();
}

QString DateChip::shownText() const {
    if (_date)
        return _date->toString(_look.format);
    return _look.placeholder;
}

QRect DateChip::boxRect() const {
    return rect().adjusted(labelWidth(), 0, 0, 0);
}

QRect DateChip::clearRect() const {
    const QRect box = boxRect();
    const int side = box.height() - 8;
    return QRect(box.right() - side - 3, box.top() + 4, side, side);
}

void DateChip::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const bool small = isSmall();
    if (!label().isEmpty()) {
        painter.setFont(sized(font(), 12));
        painter.setPen(Theme::kLabelGrey);
        painter.drawText(rect().adjusted(0, 0, -boxRect().width(), 0), Qt::AlignVCenter, label());
    }
    const QRect box = boxRect();
    const bool marked = _date && _look.marksDay;
    QColor border = marked ? Theme::kBlue : Theme::kFieldBorder;
    painter.setPen(QPen(border, 1));
    painter.setBrush(Theme::kPanel);
    painter.drawRoundedRect(QRectF(box).adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
    const int iconSize = small ? 14 : 16;
    const QRect icon(box.left() + 6, box.top(), iconSize + 2, box.height());
    Icons::paint(painter, icon,
                 _side == Side::From ? QStringLiteral("play_arrow") : QStringLiteral("stop"),
                 iconSize, marked ? Theme::kBlue : Theme::kGrey);
    QRect text = box.adjusted(iconSize + 12, 0, -6, 0);
    if (_date)
        text.setRight(clearRect().left() - 2);
    painter.setFont(sized(font(), small ? 11 : 12));
    painter.setPen(_date ? Theme::kWhite : Theme::kGrey);
    painter.drawText(text, Qt::AlignVCenter | Qt::AlignLeft,
                     painter.fontMetrics().elidedText(shownText(), Qt::ElideRight, text.width()));
    if (_date)
        Icons::paint(painter, clearRect(), QStringLiteral("close"), small ? 12 : 14, Theme::kError);
}

void DateChip::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return;
    const QPoint at = event->position().toPoint();
    if (_date && clearRect().contains(at))
        Q_EMIT cleared();
    else if (boxRect().contains(at))
        Q_EMIT clicked();
}
