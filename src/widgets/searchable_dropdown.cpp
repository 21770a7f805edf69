/*
 * A dropdown field that shows the chosen record and, when clicked or opened from the keyboard, a
 * pop-up window with a search box over a list of the records that match it. The caller's records
 * live in _items. _shown holds display copies of their texts and _folded their case-folded texts
 * for searching. _listed holds, in list order, the indexes of the records that pass the filter,
 * and _current is the chosen record's index or -1. Typing restarts a single-shot timer whose
 * timeout runs applyFilter, which rebuilds _listed. fillRows then resets RowsModel, which reads
 * the owner's lists directly, and RowDelegate paints each row. Choosing a row sets _current,
 * updates the field, closes the pop-up and emits selected.
 */
#include "widgets/searchable_dropdown.h"

#include "utils/bounded_text.h"
#include "utils/syllable_wrap.h"
#include "widgets/elements.h"
#include "widgets/elided_label.h"
#include "widgets/fitted_hint.h"
#include "widgets/icons.h"
#include "widgets/theme.h"

#include <QAbstractListModel>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMouseEvent>
#include <QPainter>
#include <QSignalBlocker>
#include <QStyledItemDelegate>
#include <QTimer>
#include <QVBoxLayout>

namespace {
constexpr int kRowHeight = 40;         // a row of one line
constexpr int kTwoLineRowHeight = 54;  // a row with its detail under the text
constexpr int kSearchHeight = 56;
constexpr int kRowPadding = 10;
constexpr int kFewRows = 4;         // the list is never lower than this many rows
// Only the first rows of a long list are measured when sizing the pop-up, so the work of opening
// it stops growing beyond this many records.
constexpr int kMeasuredRows = 200;  // the rows measured for the pop-up's width
constexpr int kWindowMargin = 8;
// These roles sit above Qt::UserRole, so they cannot clash with Qt's own roles.
constexpr int kTextRole = Qt::UserRole + 1;
constexpr int kDetailRole = Qt::UserRole + 2;
constexpr int kChosenRole = Qt::UserRole + 3;

// A copy of the base font with only its pixel size and boldness changed, so the family and other
// settings carry over.
QFont dropdownFont(const QFont& base, int pixelSize, bool bold = false) {
    QFont font = base;
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
}

// One listed record: its text and the detail under it, each on one line cut with "…" at the
// end; the chosen one bold and blue on a blue tint, the one walked to by the keys on a faint
// one; a faint rule under each.
class RowDelegate : public QStyledItemDelegate {
  public:
    using QStyledItemDelegate::QStyledItemDelegate;

    static int heightOf(bool twoLines) { return twoLines ? kTwoLineRowHeight : kRowHeight; }

    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex& index) const override {
        // No width of its own: a row is as wide as the list, never wider.
        return {0, heightOf(!index.data(kDetailRole).toString().isEmpty())};
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        const bool chosen = index.data(kChosenRole).toBool();
        const QString detail = index.data(kDetailRole).toString();
        const QRect row = option.rect;
        painter->save();
        // The chosen row's tint wins over the faint one of the row under the keys or the mouse.
        if (chosen)
            painter->fillRect(row, Theme::kBlueTint);
        else if (option.state & (QStyle::State_Selected | QStyle::State_MouseOver))
            painter->fillRect(row, Theme::kCardLine);
        // The rule is the row's last line of pixels, and the inner rectangle leaves it out at the
        // bottom.
        painter->fillRect(QRect(row.left(), row.bottom(), row.width(), 1), Theme::kCardLine);
        const QRect inner = row.adjusted(kRowPadding, 0, -kRowPadding, -1);
        const QFont textFont = dropdownFont(option.font, 13, chosen);
        painter->setFont(textFont);
        painter->setPen(chosen ? Theme::kLightBlue : Theme::kWhite);
        const QString text = index.data(kTextRole).toString();
        const QRect textRect =
            detail.isEmpty() ? inner : QRect(inner.left(), inner.top() + 7, inner.width(), 22);
        painter->drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter,
                          SyllableWrap::elided(text, QFontMetricsF(textFont), textRect.width()));
        if (!detail.isEmpty()) {
            const QFont detailFont = dropdownFont(option.font, 12);
            painter->setFont(detailFont);
            painter->setPen(Theme::kGrey);
            const QRect detailRect(inner.left(), textRect.bottom() + 1, inner.width(), 18);
            painter->drawText(
                detailRect, Qt::AlignLeft | Qt::AlignVCenter,
                SyllableWrap::elided(detail, QFontMetricsF(detailFont), detailRect.width()));
        }
        painter->restore();
    }

    // The width a row needs to show its text and detail whole.
    static int widthOf(const QFont& base, const QString& text, const QString& detail) {
        // Measured in bold because the chosen row is drawn bold, so a width that fits it fits
        // every state: a 180-pixel text over a 150-pixel detail needs 180 + 20 + 2 = 202.
        const int textWidth = QFontMetrics(dropdownFont(base, 13, true)).horizontalAdvance(text);
        const int detailWidth = QFontMetrics(dropdownFont(base, 12)).horizontalAdvance(detail);
        return qMax(textWidth, detailWidth) + 2 * kRowPadding + 2;
    }
};

}  // namespace

// The listed records, one row each: the text (and the detail under it), the chosen one in bold
// blue on a blue tint.
class SearchableDropdown::RowsModel : public QAbstractListModel {
  public:
    // Parented to the dropdown and reading the dropdown's lists through _owner, so the model holds
    // no rows of its own.
    explicit RowsModel(SearchableDropdown& owner) : QAbstractListModel(&owner), _owner(owner) {}

    void reset() {
        // A reset with nothing changed in between: the view drops its rows and its current index,
        // then asks again against the owner's current lists.
        beginResetModel();
        endResetModel();
    }

    int rowCount(const QModelIndex& parent = {}) const override {
        // A flat list: no item has children.
        return parent.isValid() ? 0 : static_cast<int>(_owner._listed.size());
    }

    QVariant data(const QModelIndex& index, int role) const override {
        if (!index.isValid() || index.row() >= _owner._listed.size())
            return {};
        // A row number maps through _listed to an index into _shown, and that index is compared
        // with _current; both are indexed like _items.
        const int i = _owner._listed.at(index.row());
        const Item& item = _owner._shown.at(i);
        const bool chosen = i == _owner._current;
        switch (role) {
            case Qt::DisplayRole:
                return item.detail.isEmpty() ? item.text
                                             : item.text + QLatin1Char('\n') + item.detail;
            case kTextRole:
                return item.text;
            case kDetailRole:
                return item.detail;
            case kChosenRole:
                return chosen;
            default:
                return {};
        }
    }

  private:
    SearchableDropdown& _owner;
};

SearchableDropdown::SearchableDropdown(QWidget* parent)
    : QWidget(parent), _filterTimer(new QTimer(this)) {
    setObjectName(QStringLiteral("searchableDropdown"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    _label = new QLabel(this);
    _label->setTextFormat(Qt::PlainText);
    Elements::setTextStyle(_label, {Elements::TextSize::Small, Elements::Tone::Muted});
    _label->hide();
    layout->addWidget(_label);

    _field = new QWidget(this);
    _field->setObjectName(QStringLiteral("dropdownField"));
    _field->setAttribute(Qt::WA_StyledBackground);
    _field->setCursor(Qt::PointingHandCursor);
    _field->setMinimumHeight(48);
    _field->setFocusPolicy(Qt::StrongFocus);
    auto* row = new QHBoxLayout(_field);
    row->setContentsMargins(12, 4, 8, 4);
    row->setSpacing(10);
    _icon = new QLabel(_field);
    _icon->hide();
    row->addWidget(_icon);
    _text = new ElidedLabel(QString(), _field);
    _text->setObjectName(QStringLiteral("dropdownText"));
    row->addWidget(_text, 1);
    row->addWidget(Icons::label(QStringLiteral("arrow_drop_down"), 24, Theme::kGrey, _field));
    // The field's clicks and keys reach eventFilter, which opens the pop-up from them.
    _field->installEventFilter(this);
    layout->addWidget(_field);
    // Giving focus to the dropdown gives it to the field.
    setFocusProxy(_field);

    _error = new QLabel(this);
    _error->setTextFormat(Qt::PlainText);
    Elements::setTextStyle(_error, {Elements::TextSize::Small, Elements::Tone::Danger});
    _error->hide();
    layout->addWidget(_error);

    // The Qt::Popup flag makes the frame a top-level window of its own, which Qt closes on a click
    // outside it.
    _popup = new QFrame(this, Qt::Popup);
    _popup->setObjectName(QStringLiteral("dropdownPopup"));
    auto* column = new QVBoxLayout(_popup);
    column->setContentsMargins(8, 8, 8, 8);
    column->setSpacing(4);
    _search = new QLineEdit(_popup);
    _search->setObjectName(QStringLiteral("dropdownSearch"));
    _search->addAction(Icons::icon(QStringLiteral("search"), 20, Theme::kGrey),
                       QLineEdit::LeadingPosition);
    _search->setMinimumHeight(40);
    column->addWidget(_search);
    _rowsModel = new RowsModel(*this);
    _rows = new QListView(_popup);
    _rows->setObjectName(QStringLiteral("dropdownRows"));
    _rows->setFrameShape(QFrame::NoFrame);
    _rows->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Rows are exactly as wide as the list, so a horizontal scroll bar is never needed.
    _rows->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Rows may differ in height, so scrolling goes by pixels rather than by rows.
    _rows->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    // Mouse tracking lets the delegate see the hovered row and tint it.
    _rows->setMouseTracking(true);
    _rows->setItemDelegate(new RowDelegate(_rows));
    _rows->setModel(_rowsModel);
    column->addWidget(_rows, 1);
    _noData = new QLabel(QStringLiteral("No data found"), _popup);
    _noData->setAlignment(Qt::AlignCenter);
    _noData->setObjectName(QStringLiteral("dropdownNoData"));
    Elements::setTone(_noData, Elements::Tone::Muted);
    _noData->hide();
    column->addWidget(_noData);

    _filterTimer->setObjectName(QStringLiteral("filterDelay"));
    _filterTimer->setSingleShot(true);
    _filterTimer->setInterval(kFilterDelayMs);
    // Each keystroke restarts the timer, so the filter runs once, kFilterDelayMs after the last
    // keystroke.
    connect(_search, &QLineEdit::textChanged, _filterTimer, qOverload<>(&QTimer::start));
    _search->installEventFilter(this);
    connect(_filterTimer, &QTimer::timeout, this, &SearchableDropdown::applyFilter);
    connect(_rows, &QListView::clicked, this,
            [this](const QModelIndex& index) { chooseListedRow(index.row()); });
    // With no record chosen yet, the field shows the placeholder in the muted tone.
    updateField();
}

void SearchableDropdown::setLabel(const QString& label) {
    _label->setText(label);
    _label->setVisible(!label.isEmpty());
}

void SearchableDropdown::setFieldHeight(int height) {
    _field->setFixedHeight(height);
    // Tighter side margins and none above or below, to suit a field of fixed height.
    _field->layout()->setContentsMargins(10, 0, 4, 0);
}

void SearchableDropdown::setHint(const QString& placeholder) {
    _placeholder = placeholder;
    updateField();
}

void SearchableDropdown::setSearchHint(const QString& hint) {
    FittedHint::set(_search, hint);
}

void SearchableDropdown::setPrefixIcon(const QString& iconName) {
    _icon->setPixmap(Icons::glyph(iconName, 20, Theme::kGrey));
    // An empty icon name hides the icon.
    _icon->setVisible(!iconName.isEmpty());
}

void SearchableDropdown::setItems(QList<Item> items) {
    // The choice is remembered by value before the records change and looked up again afterwards;
    // if no new record has that value, nothing is chosen.
    const QVariant chosen = currentValue();
    _items = std::move(items);
    _shown.clear();
    _shown.reserve(_items.size());
    for (const Item& item : _items)
        _shown.append({boundedText(item.text), boundedText(item.detail), item.value});
    // Cleared so that applyFilter folds the new texts at the next search.
    _folded.clear();
    _current = -1;
    if (chosen.isValid())
        setCurrentValue(chosen);
    applyFilter();
    updateField();
}

void SearchableDropdown::setCurrentValue(const QVariant& value) {
    _current = -1;
    // The first record with an equal value wins, and an invalid value chooses nothing. No selected
    // signal is emitted here.
    for (int i = 0; i < _items.size(); ++i) {
        if (value.isValid() && _items[i].value == value) {
            _current = i;
            break;
        }
    }
    updateField();
}

std::optional<SearchableDropdown::Item> SearchableDropdown::currentItem() const {
    if (_current < 0)
        return std::nullopt;
    return _items.at(_current);
}

QVariant SearchableDropdown::currentValue() const {
    return _current < 0 ? QVariant() : _items.at(_current).value;
}

QString SearchableDropdown::shownText() const {
    // The label's whole text, before any cut with "…".
    return _text->fullText();
}

void SearchableDropdown::updateField() {
    const bool chosen = _current >= 0;
    _text->setFullText(chosen ? _shown.at(_current).text : _placeholder);
    Elements::setTextStyle(
        _text, {Elements::TextSize::Body, chosen ? Elements::Tone::Normal : Elements::Tone::Muted});
    // A message under the field speaks of the choice it was given for: a new choice (by the
    // pop-up, or a record added on the spot) is judged again, and a good one clears it.
    if (!_error->isHidden())
        validate();
}

bool SearchableDropdown::validate() {
    // Without a validator the message is empty and the choice counts as valid.
    const QString message = _validator ? _validator(currentItem()) : QString();
    _error->setText(message);
    _error->setVisible(!message.isEmpty());
    // The "error" property is set and Elements::restyle is called after it, for the field's style.
    _field->setProperty("error", !message.isEmpty());
    Elements::restyle(_field);
    return message.isEmpty();
}

QString SearchableDropdown::errorText() const {
    // isVisibleTo(this) still counts a shown message while the dropdown itself is hidden.
    return _error->isVisibleTo(this) ? _error->text() : QString();
}

void SearchableDropdown::applyFilter() {
    _filter = _search->text();
    _listed.clear();
    // The folded list is rebuilt only for a non-empty search whose texts are not folded yet. An
    // empty search lists everything and needs no folded texts.
    if (!_filter.isEmpty() && _folded.size() != _items.size()) {
        // Each record's whole text without case, made once for the records set: a search then
        // reads each text once, and no keystroke folds them again.
        _folded.clear();
        _folded.reserve(_items.size());
        for (const Item& item : _items)
            _folded.append(item.text.toCaseFolded());
    }
    const QString wanted = _filter.toCaseFolded();
    for (int i = 0; i < _items.size(); ++i) {
        // Both sides are case-folded, so "ab" finds "Abc" and "CAB". The search runs over the
        // caller's full texts, not the display copies.
        if (_filter.isEmpty() || _folded.at(i).contains(wanted))
            _listed.append(i);
    }
    fillRows();
}

void SearchableDropdown::fillRows() {
    // Rows of one height (all with a detail or none) are laid out without asking each one.
    bool oneHeight = true;
    for (const int i : _listed) {
        // Every listed record is compared with the first one; an empty list leaves oneHeight true.
        if (_items.at(i).detail.isEmpty() != _items.at(_listed.first()).detail.isEmpty()) {
            oneHeight = false;
            break;
        }
    }
    _rows->setUniformItemSizes(oneHeight);
    _rowsModel->reset();
    _rows->setVisible(!_listed.isEmpty());
    _noData->setVisible(_listed.isEmpty());
    // When the pop-up is already open, openPopup only sets its geometry again.
    if (isPopupOpen())
        openPopup();  // fit the height to the rows
}

void SearchableDropdown::openPopup() {
    if (!_popup->isVisible()) {
        // Each opening starts with an empty search and every record.
        _filterTimer->stop();
        const QSignalBlocker quiet(_search);
        _search->clear();
        _filter.clear();
        _listed.clear();
        for (int i = 0; i < _items.size(); ++i)
            _listed.append(i);
        // The pop-up is not visible yet, so fillRows does not refit it here; the geometry is set
        // just below.
        fillRows();
    }
    _popup->setGeometry(popupGeometry());
    if (!_popup->isVisible()) {
        _popup->show();
        _search->setFocus();
    }
}

QRect SearchableDropdown::popupGeometry() const {
    // Tall enough for a few rows (every listed row when they are fewer than 350 pixels), as
    // wide as the rows' texts need, at least the field's width: both within the window.
    int rowsHeight = 48;  // "No data found"
    int width = _field->width();
    if (!_listed.isEmpty()) {
        rowsHeight = 0;
        int measured = 0;
        for (const int i : _listed) {
            if (measured++ == kMeasuredRows)
                break;
            const Item& item = _shown.at(i);
            // Heights stop adding once they reach kMaxPopupHeight, since the result is capped
            // there anyway, while widths go on being measured up to kMeasuredRows rows.
            if (rowsHeight < kMaxPopupHeight)
                rowsHeight += RowDelegate::heightOf(!item.detail.isEmpty());
            width = qMax(width, RowDelegate::widthOf(font(), item.text, item.detail) + 16 + 8);
        }
        // The list is at least as tall as four one-line rows (160 pixels). For example, two
        // one-line rows give 80, raised to 160, so the pop-up asks for 56 + 160 + 16 = 232 pixels
        // unless kMaxPopupHeight is lower.
        rowsHeight = qMax(rowsHeight, kFewRows * kRowHeight);
    }
    int height = qMin(kMaxPopupHeight, kSearchHeight + rowsHeight + 16);

    // The program's window, also for a field inside a dialog.
    const QWidget* window = _field->window();
    // window() stops at a dialog, so the loop climbs through each parent's window up to the
    // outermost one.
    while (window->parentWidget())
        window = window->parentWidget()->window();
    const QRect area(window->mapToGlobal(QPoint(0, 0)), window->size());
    const QRect room = area.adjusted(kWindowMargin, kWindowMargin, -kWindowMargin, -kWindowMargin);
    width = qMin(width, room.width());
    const QPoint fieldTop = _field->mapToGlobal(QPoint(0, 0));
    // The pop-up starts at the field's left edge but is pushed inside the room's sides. The width
    // was capped first, so the lower bound never exceeds the upper one.
    const int x = qBound(room.left(), fieldTop.x(), room.right() + 1 - width);
    int y = fieldTop.y() + _field->height();
    // Below the field; above it when the window has more room there.
    const int below = room.bottom() + 1 - y;
    const int above = fieldTop.y() - room.top();
    // Example: with 150 pixels below and 500 above, a 400-pixel pop-up goes above the field at its
    // full height, its top 400 pixels above the field.
    if (height > below && above > below) {
        height = qMin(height, above);
        y = fieldTop.y() - height;
    } else {
        // Below the field, the height is cut to the room there but kept at least 120 (search 56, a
        // 48-pixel "No data found" row and 16 of margins), so it may reach past the room.
        height = qMin(height, qMax(below, kSearchHeight + 48 + 16));
    }
    return {x, y, width, height};
}

void SearchableDropdown::closePopup() {
    const bool wasOpen = _popup->isVisible();
    _popup->hide();
    // Focus returns to the field only when the pop-up was actually open, so closing a closed
    // pop-up leaves focus where it is.
    if (wasOpen)
        _field->setFocus();  // the keyboard goes on from the field
}

bool SearchableDropdown::isPopupOpen() const {
    return _popup->isVisible();
}

void SearchableDropdown::chooseListedRow(int row) {
    // An out-of-range row does nothing and the pop-up stays open, as when Enter is pressed on an
    // empty list and row 0 is asked for.
    if (row < 0 || row >= _listed.size())
        return;
    _current = _listed.at(row);
    updateField();
    closePopup();
    // The model reset repaints the chosen row in bold. The pop-up is already closed, so fillRows
    // does not refit it.
    fillRows();
    // Emitted last, so a handler finds the new choice in the field and the pop-up closed.
    Q_EMIT selected(_items.at(_current).value);
}

bool SearchableDropdown::eventFilter(QObject* watched, QEvent* event) {
    if (watched == _field && event->type() == QEvent::MouseButtonRelease) {
        openPopup();
        // Returning true keeps the release from reaching the field.
        return true;
    }
    if (event->type() != QEvent::KeyPress)
        return QWidget::eventFilter(watched, event);
    const int key = static_cast<QKeyEvent*>(event)->key();
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    // The closed field opens from the keyboard, as a click opens it.
    if (watched == _field && (enter || key == Qt::Key_Down || key == Qt::Key_Space)) {
        openPopup();
        return true;
    }
    // In the search box: the arrows walk the rows, Enter chooses, Escape closes.
    if (watched == _search) {
        if (key == Qt::Key_Down || key == Qt::Key_Up) {
            // A pending filter is applied first, so the arrows walk the rows that match what is
            // typed; the model reset this causes clears the current row.
            if (_filterTimer->isActive()) {
                _filterTimer->stop();
                applyFilter();
            }
            const int count = static_cast<int>(_listed.size());
            if (count > 0) {
                const int row = currentListedRow();
                // Down from no row goes to the first row, and both keys stop at the ends: with 5
                // rows, Down from 4 stays at 4, and Up from 0 or from no row gives 0.
                const int next = key == Qt::Key_Down ? (row < 0 ? 0 : qMin(row + 1, count - 1))
                                                     : qMax(row - 1, 0);
                _rows->setCurrentIndex(_rowsModel->index(next));
                _rows->scrollTo(_rowsModel->index(next));
            }
            return true;
        }
        if (enter) {
            if (_filterTimer->isActive()) {  // the typed text counts at once
                _filterTimer->stop();
                applyFilter();
            }
            const int row = currentListedRow();
            // With no row walked to, Enter takes the first listed row.
            chooseListedRow(row >= 0 ? row : 0);
            return true;
        }
        if (key == Qt::Key_Escape) {
            closePopup();
            return true;
        }
    }
    // Any other key goes on to the search box or the field as usual.
    return QWidget::eventFilter(watched, event);
}

int SearchableDropdown::currentListedRow() const {
    const QModelIndex current = _rows->currentIndex();
    // -1 when the view has no current row, as after a model reset.
    return current.isValid() ? current.row() : -1;
}
