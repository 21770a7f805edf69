/*
 * Paints the report tables: a header band of column titles and card rows whose cells come from a
 * callback per row number. Both go through reportColumnSpans, which turns each column's fixed
 * width, share and minimum into x spans via Card::shareWidths, measured from the band or card less
 * kInner on each side. ReportRowsModel holds only a row count and an optional end row; the
 * delegate's callbacks supply the content, and the end row paints as a loading line. Button cells
 * become buttons of RowButtonDelegate, painted and hit-tested from the same rects, and a click
 * emits buttonClicked with the row.
 */
#include "screens/report/components/report_table.h"

#include "utils/bounded_text.h"
#include "utils/syllable_wrap.h"
#include "widgets/card_delegate.h"
#include "widgets/icons.h"
#include "widgets/theme.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QPainter>

#include <cmath>

namespace {

constexpr int kCellGap = 8;
constexpr int kInner = 12;  // the card's padding left and right
constexpr int kBadgeHeight = 20;
constexpr int kBadgePadding = 4;

// From the application font rather than a widget's, so the header and the delegate measure with
// the same face.
QFont tableFont(int pixelSize, bool bold = false) {
    QFont font = QApplication::font();
    font.setPixelSize(pixelSize);
    font.setWeight(bold ? QFont::Bold : QFont::Normal);
    return font;
}

// A copy of the colour with the given alpha; 51 of 255 gives the 20 % badge and icon-box fills.
QColor faint(QColor color, int alpha) {
    color.setAlpha(alpha);
    return color;
}

// Sets the font and pen, bounds the text, folds it to one line and elides it to the rect's width,
// centred vertically.
void drawElided(QPainter& painter, const QRect& rect, const QString& text, const QFont& font,
                const QColor& color, Qt::Alignment alignment,
                Qt::TextElideMode elide = Qt::ElideRight) {
    painter.setFont(font);
    painter.setPen(color);
    // Bounded at the end that gives way: a code keeps its end.
    const QString shown = elide == Qt::ElideLeft ? boundedTextEnd(text) : boundedText(text);
    painter.drawText(
        rect, alignment | Qt::AlignVCenter,
        SyllableWrap::elided(Card::oneLine(shown), painter.fontMetrics(), rect.width(), elide));
}

QFont columnTitleFont() {
    // Titles are 12 px bold; titleMinimum, titleLines and the header's height all measure with
    // this one font.
    return tableFont(12, true);
}

// The least width of a column whose title may wrap: its title's widest piece, so a title that
// does not fit its share wraps at a syllable and is never cut.
int titleMinimum(const ReportColumn& column) {
    // An untitled column, such as one with a header icon, adds no least width.
    if (column.title.isEmpty())
        return 0;
    // Rounded up with a pixel to spare so the widest syllable piece fits whole.
    return static_cast<int>(std::ceil(
               SyllableWrap::widestPiece(column.title, QFontMetricsF(columnTitleFont())))) +
           1;
}

// A column title as the header shows it: on one line where it fits, else wrapped at its
// syllables.
QStringList titleLines(const QString& title, int width) {
    const QFontMetricsF metrics(columnTitleFont());
    // A title 80 px wide in a 100 px cell stays one line; in a 60 px cell it wraps.
    if (metrics.horizontalAdvance(title) <= width)
        return {title};
    return SyllableWrap::wrap(title, metrics, width);
}

constexpr int kHeaderHeight = 36;
constexpr int kHeaderPadding = 2;  // above and below the band

// The x of a box of width w inside rect, by the horizontal alignment.
int alignedLeft(const QRect& rect, int width, Qt::Alignment alignment) {
    // Right alignment puts the box's last pixel on the rect's, since QRect::right() is left +
    // width - 1.
    if (alignment & Qt::AlignRight)
        return rect.right() - width + 1;
    if (alignment & Qt::AlignHCenter)
        return rect.left() + (rect.width() - width) / 2;
    return rect.left();
}

}  // namespace

// A column's least width is the larger of its minWidth and its title's widest piece, and a fixed
// width never drops below that piece. Spans follow one another gap apart from left.
QList<std::pair<int, int>> reportColumnSpans(const QList<ReportColumn>& columns, int left,
                                             int width, int gap) {
    QList<Card::WidthPart> parts;
    parts.reserve(columns.size());
    for (const ReportColumn& column : columns) {
        const int least = titleMinimum(column);
        parts.append({.fixed = column.fixedWidth > 0 ? qMax(column.fixedWidth, least) : 0,
                      .share = column.share,
                      .minimum = qMax(column.minWidth, least)});
    }
    QList<std::pair<int, int>> spans;
    int x = left;
    // Widths 100 and 200 from left 20 with gap 8 give spans (20, 100) and (128, 200).
    for (const int w : Card::shareWidths(width, parts, gap)) {
        spans.append({x, w});
        x += w + gap;
    }
    return spans;
}

// ---- ReportTableHeader ----

ReportTableHeader::ReportTableHeader(QList<ReportColumn> columns, QWidget* parent)
    : QWidget(parent), _columns(std::move(columns)) {
    setObjectName(QStringLiteral("reportTableHeader"));
    // Starts at the base height; resizeEvent grows it when titles wrap.
    setFixedHeight(kHeaderHeight);
}

QList<QRect> ReportTableHeader::titleCells() const {
    // The panel band inside the side padding and 2 px above and below; titles lie a further kInner
    // in from each side, as the row cells do inside the card.
    const QRect band =
        rect().adjusted(Card::kSidePadding, kHeaderPadding, -Card::kSidePadding, -kHeaderPadding);
    const auto spans =
        reportColumnSpans(_columns, band.left() + kInner, band.width() - 2 * kInner, kCellGap);
    QList<QRect> cells;
    for (const auto& [left, width] : spans)
        cells.append(QRect(left, band.top(), width, band.height()));
    return cells;
}

QStringList ReportTableHeader::shownTitle(int column) const {
    // column must index an existing column.
    return titleLines(_columns[column].title, titleCells()[column].width());
}

void ReportTableHeader::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // As tall as the title of the most lines needs: the width alone decides it, so setting the
    // height asks for no other width.
    const QFontMetricsF metrics(columnTitleFont());
    qsizetype most = 1;
    for (int i = 0; i < _columns.size(); ++i)
        most = qMax(most, shownTitle(i).size());
    // A title wrapping to two lines needs one line height plus one line spacing, rounded up, plus
    // 4 px of padding and 8 px of air; never below 36.
    const int needed =
        static_cast<int>(
            std::ceil(metrics.height() + metrics.lineSpacing() * static_cast<qreal>(most - 1))) +
        2 * kHeaderPadding + 8;
    const int height = qMax(kHeaderHeight, needed);
    // Only a changed height is set, so the resize it causes settles on the next pass instead of
    // looping.
    if (height != this->height())
        setFixedHeight(height);
}

void ReportTableHeader::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRect band =
        rect().adjusted(Card::kSidePadding, kHeaderPadding, -Card::kSidePadding, -kHeaderPadding);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Theme::kPanel);
    painter.drawRoundedRect(band, 8, 8);
    const QList<QRect> cells = titleCells();
    for (int i = 0; i < _columns.size(); ++i) {
        const ReportColumn& column = _columns[i];
        // A column with a header icon shows the icon in its cell instead of its title.
        if (!column.headerIcon.isEmpty()) {
            Icons::paint(painter, cells[i], column.headerIcon, 16, Theme::kGrey);
            continue;
        }
        painter.setFont(columnTitleFont());
        painter.setPen(Theme::kGrey);
        painter.drawText(cells[i], column.alignment | Qt::AlignVCenter,
                         shownTitle(i).join(QLatin1Char('\n')));
    }
}

// ---- ReportRowsModel ----

void ReportRowsModel::reset(int count, bool endRow) {
    // The end row is dropped before the count changes and set again after it.
    setEndRow(false);
    beginResetModel();
    _count = count;
    endResetModel();
    setEndRow(endRow);
}

void ReportRowsModel::grow(int count, bool endRow) {
    setEndRow(false);
    // Only growth inserts rows; a count not above the current one leaves the rows as they are and
    // only sets the end row.
    if (count > _count) {
        beginInsertRows({}, _count, count - 1);
        _count = count;
        endInsertRows();
    }
    setEndRow(endRow);
}

QVariant ReportRowsModel::data(const QModelIndex& index, int role) const {
    // An invalid index or one past the rows has no data.
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    if (isEndRow(index))
        return endRowData(role);
    // Ordinary rows carry no data of their own; the delegate fetches their cells by row number,
    // and EndRowRole answers false.
    return role == EndRowRole ? QVariant(false) : QVariant();
}

// ---- ReportRowDelegate ----

ReportRowDelegate::ReportRowDelegate(QList<ReportColumn> columns,
                                     std::function<QList<ReportCell>(int)> cells,
                                     std::function<QColor(int)> border, QObject* parent)
    : RowButtonDelegate(parent),
      _columns(std::move(columns)),
      _cells(std::move(cells)),
      _border(std::move(border)) {}

// Spans are recomputed for each cell from the card's inner width, kInner in from each side, as the
// header does.
QRect ReportRowDelegate::cellRect(const QRect& rowRect, int column) const {
    const QRect card = Card::cardRect(rowRect);
    const auto spans =
        reportColumnSpans(_columns, card.left() + kInner, card.width() - 2 * kInner, kCellGap);
    // column must be below the column count.
    return QRect(spans[column].first, card.top(), spans[column].second, card.height());
}

QSize ReportRowDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const {
    // A fixed row height: the card plus the gap between cards; the width of 200 is only nominal.
    return {200, kCardHeight + Card::kGap};
}

void ReportRowDelegate::paintCell(QPainter& painter, const QRect& rect, const ReportCell& cell,
                                  Qt::Alignment alignment) {
    switch (cell.kind) {
        case ReportCell::Kind::Text:
            drawElided(painter, rect, cell.text, tableFont(cell.pixelSize, cell.bold), cell.color,
                       alignment, cell.elide);
            break;
        case ReportCell::Kind::Badge: {
            // Measured with the painter's own metrics, with a pixel to spare: the Burmese
            // fallback font's advances are not always whole pixels.
            // A label too long for its column takes a pixel less before it is cut.
            const int iconWidth = cell.icon.isEmpty() ? 0 : 14;
            // Badges start at 10 px bold and drop once to 9 px when label, icon and padding do not
            // fit; what still does not fit is elided.
            int pixelSize = 10;
            painter.setFont(tableFont(pixelSize, true));
            const QString label = boundedText(cell.text);
            int textWidth = painter.fontMetrics().horizontalAdvance(label) + 2;
            if (textWidth + iconWidth + 2 * kBadgePadding > rect.width()) {
                pixelSize = 9;
                painter.setFont(tableFont(pixelSize, true));
                textWidth = painter.fontMetrics().horizontalAdvance(label) + 2;
            }
            // Never wider than the cell: a 40 px label measure with an icon gives 40 + 14 + 8 = 62
            // px.
            const int width = qMin(rect.width(), textWidth + iconWidth + 2 * kBadgePadding);
            const QRect badge(alignedLeft(rect, width, alignment),
                              rect.top() + (rect.height() - kBadgeHeight) / 2, width, kBadgeHeight);
            painter.setPen(Qt::NoPen);
            painter.setBrush(faint(cell.color, 51));
            painter.drawRoundedRect(badge, 6, 6);
            // The icon takes 14 px from the text's left: 12 px drawn and 2 px of air.
            QRect text = badge.adjusted(kBadgePadding, 0, -kBadgePadding, 0);
            if (iconWidth > 0) {
                Icons::paint(painter, QRectF(text.left(), text.top(), 12, text.height()), cell.icon,
                             11, cell.color);
                text.setLeft(text.left() + iconWidth);
            }
            drawElided(painter, text, label, tableFont(pixelSize, true), cell.color,
                       Qt::AlignHCenter);
            break;
        }
        case ReportCell::Kind::IconBox: {
            // A square of pixelSize, shrunk to the cell's width when the cell is narrower.
            const int side = qMin(rect.width(), cell.pixelSize);
            const QRect box(alignedLeft(rect, side, alignment),
                            rect.top() + (rect.height() - side) / 2, side, side);
            painter.setPen(Qt::NoPen);
            painter.setBrush(faint(cell.color, 51));
            painter.drawRoundedRect(box, 6, 6);
            // With no text the icon fills five eighths of the side, 20 px in a 32 px box; text is
            // drawn at half the side.
            if (cell.text.isEmpty()) {
                Icons::paint(painter, box, cell.icon, side * 5 / 8, cell.color);
            } else {
                painter.setFont(tableFont(side / 2, true));
                painter.setPen(cell.color);
                painter.drawText(box, Qt::AlignCenter, boundedText(cell.text));
            }
            break;
        }
        case ReportCell::Kind::Button:
            Icons::paint(painter, rect, cell.icon, 20, cell.color);
            break;
    }
}

void ReportRowDelegate::paintEndRow(QPainter& painter, const QRect& rect) {
    // A 16 px spinner 70 px left of the centre and the text from 46 px left of it, so the pair
    // sits near the middle.
    const QRect spinner(rect.center().x() - 70, rect.center().y() - 8, 16, 16);
    painter.setPen(QPen(Theme::kWhite, 2));
    painter.setBrush(Qt::NoBrush);
    // Angles are in sixteenths of a degree: from 12 o'clock, 270 degrees clockwise, a
    // three-quarter ring.
    painter.drawArc(spinner, 90 * 16, -270 * 16);
    drawElided(painter, rect.adjusted(rect.width() / 2 - 46, 0, 0, 0),
               QStringLiteral("Loading more..."), tableFont(14), Theme::kGrey, Qt::AlignLeft);
}

void ReportRowDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const {
    // save and restore bracket every exit, the end row's early return included, so the view's
    // painter is left as it was.
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    if (index.data(PagedRowsModel::EndRowRole).toBool()) {
        paintEndRow(*painter, option.rect);
        painter->restore();
        return;
    }
    const QRect card = Card::cardRect(option.rect);
    painter->setBrush(Theme::kPanel);
    // The border colour comes per row from the callback, at 77 of 255.
    painter->setPen(QPen(faint(_border(index.row()), 77), 1));
    painter->drawRoundedRect(QRectF(card).adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
    const QList<ReportCell> cells = _cells(index.row());
    // Cells beyond the columns, or columns without a cell, are not painted.
    for (int i = 0; i < _columns.size() && i < cells.size(); ++i) {
        const QRect rect = cellRect(option.rect, i);
        // Button cells paint through the base delegate from buttonOf, the same rects rowButtons
        // reports for clicks.
        if (cells[i].kind == ReportCell::Kind::Button) {
            paintButton(*painter, buttonOf(rect, cells[i], i));
        } else {
            paintCell(*painter, rect, cells[i], _columns[i].alignment);
        }
    }
    // The focus frame is drawn last, over the cells, with the card's 8 px radius.
    paintFocusFrame(*painter, option, card, 8);
    painter->restore();
}

RowButtonDelegate::RowButton ReportRowDelegate::buttonOf(const QRect& rect, const ReportCell& cell,
                                                         int column) {
    // The column index is the button id; Return triggers it from the keyboard.
    return {.id = column,
            .rect = rect,
            .icon = cell.icon,
            .iconSize = 20,
            .color = cell.color,
            .tooltip = QStringLiteral("အသေးစိတ်"),
            .takesClicks = true,
            .key = QKeySequence(Qt::Key_Return)};
}

QList<RowButtonDelegate::RowButton> ReportRowDelegate::rowButtons(const QRect& rowRect,
                                                                  const QModelIndex& index) const {
    // The end row has no buttons.
    if (index.data(PagedRowsModel::EndRowRole).toBool())
        return {};
    QList<RowButton> buttons;
    const QList<ReportCell> cells = _cells(index.row());
    for (int i = 0; i < _columns.size() && i < cells.size(); ++i) {
        if (cells[i].kind == ReportCell::Kind::Button)
            buttons.append(buttonOf(cellRect(rowRect, i), cells[i], i));
    }
    return buttons;
}

void ReportRowDelegate::clicked(int, const QModelIndex& index) {
    // The button id is ignored: the signal carries only the row number.
    Q_EMIT buttonClicked(index.row());
}
