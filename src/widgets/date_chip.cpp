/*
 * Paints the whole day chip itself, with no child widgets. Its geometry comes from one chain:
 * labelWidth gives the label's strip, boxRect is the rest of the widget, and clearRect and
 * textRect are placed inside the box. paintEvent draws into these rects and mouseReleaseEvent
 * hit-tests the same ones, so changing one moves drawing and clicking together. The size is fixed
 * once, from the look and font, wide enough for any day in the format, so setDate only repaints.
 */
#include "widgets/date_chip.h"

#include "utils/syllable_wrap.h"
#include "widgets/icons.h"
#include "widgets/theme.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace {

// The narrowest box: the regular size's; the small one is 12 pixels narrower.
constexpr int kBoxWidth = 128;

QFont dateChipFont(QFont font, int pixelSize) {
    font.setPixelSize(pixelSize);
    return font;
}

}  // namespace

DateChip::DateChip(Side side, Look look, QWidget* parent)
    : QWidget(parent), _side(side), _look(std::move(look)) {
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);  // a click leaves the keyboard where it was
    // The size is taken from the font and look at construction; a later font change does not
    // resize the chip.
    setFixedSize(sizeHint());
}

int DateChip::labelWidth() const {
    const QString text = label();
    // Six pixels separate the label from the box; an empty label takes no width at all.
    return text.isEmpty() ? 0 : QFontMetrics(dateChipFont(font(), 12)).horizontalAdvance(text) + 6;
}

int DateChip::boxWidth() const {
    const bool small = isSmall();
    const QFontMetrics metrics(textFont());
    // The widest day: every digit the widest one.
    QChar widest = u'0';
    for (char16_t digit = u'1'; digit <= u'9'; ++digit) {
        if (metrics.horizontalAdvance(QChar(digit)) > metrics.horizontalAdvance(widest))
            widest = QChar(digit);
    }
    // The longest day of the format (two-digit day and month), every digit the widest one.
    QString day = QDate(2026, 12, 28).toString(_look.dayFormat);
    // The sample day has a two-digit day and month, so even "d/M" yields two digits, a slash and
    // two digits, the longest text that format can show.
    for (QChar& c : day) {
        if (c.isDigit())
            c = widest;
    }
    // Around the text: the icon and its margins, and the close icon while a day is set.
    const int icon = small ? 14 : 16;
    const int closeSide = (small ? 28 : 32) - 8;
    // At regular size the icon is 16 and the close area 32 − 8 = 24, so with a day the box needs
    // the text's advance plus 57, and without one the placeholder's plus 34. A 90-pixel day text
    // therefore needs 147, wider than the 128 floor.
    const int withDay = metrics.horizontalAdvance(_look.prefix + day) + icon + closeSide + 17;
    const int withoutDay = metrics.horizontalAdvance(_look.placeholder) + icon + 18;
    return qMax(small ? kBoxWidth - 12 : kBoxWidth, qMax(withDay, withoutDay));
}

QSize DateChip::sizeHint() const {
    return {labelWidth() + boxWidth(), isSmall() ? 28 : 32};
}

void DateChip::setDate(std::optional<QDate> date) {
    _date = date;
    update();
}

QString DateChip::shownText() const {
    if (_date)
        return _look.prefix + _date->toString(_look.dayFormat);
    return _look.placeholder;
}

QString DateChip::iconName() const {
    if (_look.icon == Icon::Calendar)
        return QStringLiteral("calendar_today");
    return _side == Side::From ? QStringLiteral("play_arrow") : QStringLiteral("stop");
}

QRect DateChip::boxRect() const {
    return rect().adjusted(labelWidth(), 0, 0, 0);
}

QRect DateChip::clearRect() const {
    const QRect box = boxRect();
    // The close square is the box height less 8: 24 at regular size and 20 small, matching the
    // close width boxWidth reserves. It sits 4 pixels below the box top and leaves 3 pixels before
    // the box's right edge.
    const int side = box.height() - 8;
    return QRect(box.right() - side - 3, box.top() + 4, side, side);
}

QFont DateChip::textFont() const {
    return dateChipFont(font(), isSmall() ? 11 : 12);
}

QRect DateChip::textRect() const {
    const QRect box = boxRect();
    // The text starts after the icon's slot: 6 pixels of margin, then the icon and the 2 extra
    // pixels it is drawn in, then 4 pixels of gap, which is 28 pixels at regular size.
    QRect text = box.adjusted((isSmall() ? 14 : 16) + 12, 0, -6, 0);
    // While a day is set, the text stops 2 pixels before the close icon so the two never overlap.
    if (_date)
        text.setRight(clearRect().left() - 2);
    return text;
}

void DateChip::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const bool small = isSmall();
    if (!label().isEmpty()) {
        painter.setFont(dateChipFont(font(), 12));
        painter.setPen(Theme::kLabelGrey);
        painter.drawText(rect().adjusted(0, 0, -boxRect().width(), 0), Qt::AlignVCenter, label());
    }
    const QRect box = boxRect();
    const bool marked = _date && _look.marksDay;
    // With the keyboard's focus the border is blue and twice as thick, as a focused field's.
    const bool focused = hasFocus();
    const QColor border = marked || focused ? Theme::kBlue : Theme::kFieldBorder;
    const qreal width = focused ? 2 : 1;
    painter.setPen(QPen(border, width));
    painter.setBrush(Theme::kPanel);
    // Insetting by half the pen width keeps a 2-pixel focus border wholly inside the widget
    // instead of clipped at its edges.
    const qreal inset = width / 2;
    painter.drawRoundedRect(QRectF(box).adjusted(inset, inset, -inset, -inset), 8, 8);
    const int iconSize = small ? 14 : 16;
    const QRect icon(box.left() + 6, box.top(), iconSize + 2, box.height());
    Icons::paint(painter, icon, iconName(), iconSize, marked ? Theme::kBlue : Theme::kGrey);
    const QRect text = textRect();
    painter.setFont(textFont());
    painter.setPen(_date ? Theme::kWhite : Theme::kGrey);
    painter.drawText(text, Qt::AlignVCenter | Qt::AlignLeft,
                     SyllableWrap::elided(shownText(), painter.fontMetrics(), text.width()));
    if (_date)
        Icons::paint(painter, clearRect(), QStringLiteral("close"), small ? 12 : 14, Theme::kError);
}

void DateChip::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return;
    const QPoint at = event->position().toPoint();
    // The close icon lies inside the box, so it is tested first; a release over the label emits
    // nothing.
    if (_date && clearRect().contains(at))
        Q_EMIT cleared();
    else if (boxRect().contains(at))
        Q_EMIT clicked();
}

void DateChip::keyPressEvent(QKeyEvent* event) {
    // Any modifier other than the keypad's goes to QWidget, so keypad Enter still counts as a
    // press while Ctrl+Enter does not.
    if ((event->modifiers() & ~Qt::KeyboardModifiers(Qt::KeypadModifier)) != Qt::NoModifier) {
        QWidget::keyPressEvent(event);
        return;
    }
    switch (event->key()) {
        case Qt::Key_Space:
        case Qt::Key_Return:
        case Qt::Key_Enter:
            Q_EMIT clicked();
            return;
        case Qt::Key_Delete:
        case Qt::Key_Backspace:
            if (_date) {
                Q_EMIT cleared();
                return;
            }
            // Without a day, Delete and Backspace are not consumed and pass on to QWidget.
            break;
        default:
            break;
    }
    QWidget::keyPressEvent(event);
}
