/*
 * Lays out and paints the summary boxes. setItems replaces the items and note, asks for new
 * geometry only when the row count changes, and fixes the height to sizeHint. rows() derives the
 * count from perRow, where 0 means one row holding every item. paintEvent splits the inner area
 * into perRow equal columns, reserving a note column at the right when a note is set. Each box is
 * a panel with a tinted overlay, with the label on its upper half and the value below, dimmed
 * while counting.
 */
#include "screens/report/components/report_summary.h"

#include "utils/syllable_wrap.h"
#include "widgets/icons.h"
#include "widgets/theme.h"

#include <QFontMetricsF>
#include <QPainter>

namespace {

// Each box's height; rows lie kGap apart.
constexpr int kBoxHeight = 56;
constexpr int kGap = 8;
// The note column is at most this wide and at most a third of the area.
constexpr int kNoteWidth = 220;

QFont summaryFont(QFont font, int pixelSize, bool bold = false) {
    font.setPixelSize(pixelSize);
    font.setWeight(bold ? QFont::Bold : QFont::Normal);
    return font;
}

}  // namespace

ReportSummary::ReportSummary(int perRow, QWidget* parent) : QWidget(parent), _perRow(perRow) {
    setObjectName(QStringLiteral("reportSummary"));
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

void ReportSummary::setItems(QList<Item> items, const QString& note) {
    // The row count before the change, so a layout pass is asked for only when the height can
    // differ.
    const int before = rows();
    _items = std::move(items);
    _note = note;
    if (rows() != before)
        updateGeometry();
    // With the fixed vertical policy, this height keeps the widget exactly as tall as its rows.
    setFixedHeight(sizeHint().height());
    update();
}

void ReportSummary::setCounting(bool counting) {
    // The same state needs no repaint.
    if (_counting == counting)
        return;
    _counting = counting;
    update();
}

// The first item with that label wins; an empty string when none has it.
QString ReportSummary::valueOf(const QString& label) const {
    for (const Item& item : _items) {
        if (item.label == label)
            return item.value;
    }
    return {};
}

QColor ReportSummary::colorOf(const QString& label) const {
    for (const Item& item : _items) {
        if (item.label == label)
            return item.color;
    }
    return {};
}

int ReportSummary::rows() const {
    // perRow 0 or no items still reserve one row, so the widget never collapses.
    if (_perRow <= 0 || _items.isEmpty())
        return 1;
    // Ceiling division: 7 items at 3 per row need (7 + 2) / 3 = 3 rows.
    return static_cast<int>((_items.size() + _perRow - 1) / _perRow);
}

QSize ReportSummary::sizeHint() const {
    // Rows of 56 px, 8 px gaps between them and 8 px margins above and below: two rows give 2 * 56
    // + 8 + 16 = 136.
    return {400, rows() * kBoxHeight + (rows() - 1) * kGap + 16};
}

void ReportSummary::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRect area = rect().adjusted(16, 8, -16, -8);
    // perRow 0 puts every item in one row; with no items too, there is nothing to paint.
    const int perRow = _perRow > 0 ? _perRow : static_cast<int>(_items.size());
    if (perRow == 0)
        return;
    const bool note = !_note.isEmpty();
    const int noteWidth = note ? qMin(kNoteWidth, area.width() / 3) : 0;
    // With a note, the boxes of every row narrow to leave its column free, though the note is
    // drawn in the last row only.
    const int boxesWidth = area.width() - (note ? noteWidth + kGap : 0);
    // An area 900 wide with a note (220, as 900 / 3 = 300 is larger) and 3 per row: boxes share
    // 900 - 228 = 672, each (672 - 16) / 3 = 218 wide.
    const int boxWidth = (boxesWidth - (perRow - 1) * kGap) / perRow;
    for (int i = 0; i < _items.size(); ++i) {
        const Item& item = _items[i];
        const int row = i / perRow;
        const int column = i % perRow;
        const QRect box(area.left() + column * (boxWidth + kGap),
                        area.top() + row * (kBoxHeight + kGap), boxWidth, kBoxHeight);
        QColor tint = item.color;
        tint.setAlpha(26);
        painter.setPen(Qt::NoPen);
        painter.setBrush(Theme::kPanel);
        // The opaque panel first, then the item's colour at 26 of 255 over it, so the tint never
        // lets the background show.
        painter.drawRoundedRect(box, 8, 8);
        painter.setBrush(tint);
        painter.drawRoundedRect(box, 8, 8);
        // The upper half of the box, less 10 px at the sides and 6 px at the top.
        QRect label = box.adjusted(10, 6, -10, -kBoxHeight / 2);
        if (!item.icon.isEmpty()) {
            Icons::paint(painter, QRectF(label.left(), label.top(), 16, label.height()), item.icon,
                         14, item.color);
            // An icon takes 16 px plus a 2 px gap from the label's width.
            label.setLeft(label.left() + 18);
        }
        painter.setFont(summaryFont(font(), 11));
        painter.setPen(Theme::kGrey);
        painter.drawText(label, Qt::AlignLeft | Qt::AlignVCenter,
                         SyllableWrap::elided(item.label, painter.fontMetrics(), label.width()));
        const QRect value = box.adjusted(10, kBoxHeight / 2 - 2, -10, -6);
        painter.setFont(summaryFont(font(), 15, true));
        QColor valueColor = item.color;
        // Counting dims only the value, not the label.
        if (_counting)
            valueColor.setAlpha(90);
        painter.setPen(valueColor);
        painter.drawText(value, Qt::AlignLeft | Qt::AlignVCenter,
                         SyllableWrap::elided(item.value, painter.fontMetrics(), value.width()));
    }
    if (note) {
        const int lastRow = rows() - 1;
        // The note sits in the last row's band, flush with the area's right edge, and wraps at
        // syllables rather than eliding.
        const QRect noteRect(area.right() - noteWidth + 1,
                             area.top() + lastRow * (kBoxHeight + kGap), noteWidth, kBoxHeight);
        painter.setFont(summaryFont(font(), 11));
        painter.setPen(Theme::kGrey);
        painter.drawText(
            noteRect, Qt::AlignRight | Qt::AlignVCenter,
            SyllableWrap::wrapped(_note, QFontMetricsF(painter.font()), noteRect.width()));
    }
}
