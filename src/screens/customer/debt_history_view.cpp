/*
 * Shows a customer's ledger lines in a list with a filter bar above it. The lines live in
 * DebtLineModel, and _filter is the one held filter. Each control change copies _filter, alters
 * one part and passes the copy to setFilter. setFilter stores it, has the model apply it and calls
 * showFilter. showFilter writes the filter back into the controls with their signals blocked,
 * shows the date row only while the filter is active, and switches between the list and the empty
 * state by the model's shown count. setLines hands new lines to the model and refreshes the
 * controls without reapplying _filter.
 */
#include "screens/customer/debt_history_view.h"

#include "screens/customer/debt_line_delegate.h"
#include "screens/customer/debt_line_model.h"
#include "widgets/date_chip.h"
#include "widgets/date_picker.h"
#include "widgets/elements.h"
#include "widgets/empty_state.h"
#include "widgets/fitted_hint.h"
#include "widgets/icons.h"
#include "widgets/theme.h"

#include <QAction>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListView>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

using Elements::TextSize;
using Elements::Tone;
using Elements::Weight;

}  // namespace

DebtHistoryView::DebtHistoryView(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("debtHistoryView"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    column->addWidget(buildFilterBar());

    _pages = new QStackedWidget(this);
    // The model is owned by the view itself; the list and empty state live in _pages.
    _lines = new DebtLineModel(this);
    _list = new QListView(_pages);
    _list->setObjectName(QStringLiteral("debtHistoryList"));
    _list->setModel(_lines);
    _list->setItemDelegate(new DebtLineDelegate(_list));
    _list->setFrameShape(QFrame::NoFrame);
    _list->setSelectionMode(QAbstractItemView::NoSelection);
    Elements::chooseRowsByKeys(_list);
    _list->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    _list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Cards differ in height only by the note line: laid out in batches, so thousands of lines
    // cost no wait when the filter changes.
    _list->setLayoutMode(QListView::Batched);
    // 200 rows are laid out per batch.
    _list->setBatchSize(200);
    _list->viewport()->setAutoFillBackground(false);
    connect(_list, &QListView::clicked, this, [this](const QModelIndex& index) {
        // A click is passed on only for a valid index whose row is below the model's shown count.
        if (index.isValid() && index.row() < _lines->shownCount())
            Q_EMIT lineChosen(_lines->line(index.row()));
    });
    _pages->addWidget(_list);
    EmptyState::Parts empty;
    empty.hint = QStringLiteral("အစကတည်းက အကြွေး ထည့်ရန် သို့မဟုတ် အကြွေးဆပ်ရန်");
    empty.button = QStringLiteral("Filter အားလုံးဖြုတ်ရန်");
    empty.textName = QStringLiteral("debtEmptyText");
    empty.hintName = QStringLiteral("debtEmptyHint");
    empty.buttonName = QStringLiteral("debtEmptyClear");
    _empty = new EmptyState(empty, _pages);
    _empty->setObjectName(QStringLiteral("debtEmptyState"));
    // The empty state's button resets the filter to its default, the same as the clear-all icon.
    connect(_empty, &EmptyState::buttonClicked, this, [this] { setFilter({}); });
    _pages->addWidget(_empty);
    column->addWidget(_pages, 1);
    // Run once before any lines arrive, so the controls and the empty state match the default
    // filter.
    showFilter();
}

QWidget* DebtHistoryView::buildFilterBar() {
    auto* bar = new QWidget;
    auto* column = new QVBoxLayout(bar);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);

    auto* first = new QHBoxLayout;
    first->setSpacing(8);
    _search = new QLineEdit(bar);
    _search->setObjectName(QStringLiteral("debtSearch"));
    FittedHint::set(_search, QStringLiteral("ရှာရန်..."));
    _search->setMinimumHeight(40);
    _search->addAction(Icons::icon(QStringLiteral("search"), 18, Theme::kGrey),
                       QLineEdit::LeadingPosition);
    // The clear action is added after the search icon, so it is the last of the field's actions,
    // which showFilter relies on.
    QAction* clear = _search->addAction(Icons::icon(QStringLiteral("clear"), 16, Theme::kGrey),
                                        QLineEdit::TrailingPosition);
    clear->setObjectName(QStringLiteral("clearNoteFilter"));
    clear->setVisible(false);
    connect(clear, &QAction::triggered, this, [this] {
        _search->clear();  // the change runs the filters
    });
    // Every keystroke refilters. The clear action shows whenever any text is present.
    connect(_search, &QLineEdit::textChanged, this, [this, clear](const QString& text) {
        clear->setVisible(!text.isEmpty());
        DebtHistoryFilter changed = _filter;
        changed.searchQuery = text;
        setFilter(changed);
    });
    // Enter only releases focus; the filter already followed the text.
    connect(_search, &QLineEdit::returnPressed, _search, [this] { _search->clearFocus(); });
    first->addWidget(_search, 2);

    _typeFilter = new QComboBox(bar);
    _typeFilter->setObjectName(QStringLiteral("debtTypeFilter"));
    _typeFilter->setMinimumHeight(40);
    // The item order is the mapping used here and in showFilter: 0 is no type, 1 is Opening, 2 is
    // Payment.
    _typeFilter->addItem(QStringLiteral("အားလုံး"));
    _typeFilter->addItem(QStringLiteral("📝 အစ"));
    _typeFilter->addItem(QStringLiteral("✅ ဆပ်"));
    connect(_typeFilter, &QComboBox::currentIndexChanged, this, [this](int index) {
        DebtHistoryFilter changed = _filter;
        changed.type = index == 1   ? std::optional(DebtLineType::Opening)
                       : index == 2 ? std::optional(DebtLineType::Payment)
                                    : std::nullopt;
        setFilter(changed);
    });
    first->addWidget(_typeFilter, 1);
    column->addLayout(first);

    _dateRow = new QWidget(bar);
    _dateRow->setObjectName(QStringLiteral("debtDateRow"));
    auto* second = new QHBoxLayout(_dateRow);
    second->setContentsMargins(0, 0, 0, 0);
    second->setSpacing(6);
    auto makeChip = [this, second](DateChip::Side side, const QString& name,
                                   const QString& placeholder, const QString& prefix) {
        auto* chip = new DateChip(side,
                                  {.size = DateChip::Size::Regular,
                                   .label = QString(),
                                   .placeholder = placeholder,
                                   .prefix = prefix,
                                   .marksDay = true,
                                   .dayFormat = QStringLiteral("d/M"),
                                   .icon = DateChip::Icon::BySide},
                                  _dateRow);
        chip->setObjectName(name);
        second->addWidget(chip);
        return chip;
    };
    _fromChip = makeChip(DateChip::Side::From, QStringLiteral("fromDateChip"),
                         QStringLiteral("စမည့်ရက်"), QStringLiteral("စ: "));
    _toChip = makeChip(DateChip::Side::To, QStringLiteral("toDateChip"), QStringLiteral("ပြီးဆုံးရက်"),
                       QStringLiteral("ပ: "));
    // Replaces one side of the day range in a copy of the filter. For example, from = true with no
    // day clears only the start day.
    auto setDay = [this](bool from, std::optional<QDate> day) {
        DebtHistoryFilter changed = _filter;
        (from ? changed.days.from : changed.days.to) = day;
        setFilter(changed);
    };
    connect(_fromChip, &DateChip::clicked, this, [this, setDay] {
        // The picker opens at the side's current day, and a chosen day goes through setDay.
        DatePicker::pick(this, DarkPickerTheme::Blue, _filter.days.from,
                         [setDay](QDate day) { setDay(true, day); });
    });
    connect(_toChip, &DateChip::clicked, this, [this, setDay] {
        DatePicker::pick(this, DarkPickerTheme::Blue, _filter.days.to,
                         [setDay](QDate day) { setDay(false, day); });
    });
    // Clearing a chip empties only its own side of the range.
    connect(_fromChip, &DateChip::cleared, this, [setDay] { setDay(true, std::nullopt); });
    connect(_toChip, &DateChip::cleared, this, [setDay] { setDay(false, std::nullopt); });
    second->addStretch();
    QToolButton* clearAll =
        Elements::iconButton(QStringLiteral("filter_alt_off"), 20, Theme::kError,
                             QStringLiteral("Filter အားလုံးဖြုတ်ရန်"), _dateRow);
    clearAll->setObjectName(QStringLiteral("clearAllFilters"));
    // setFilter({}) replaces the whole filter with a default-constructed one.
    connect(clearAll, &QToolButton::clicked, this, [this] { setFilter({}); });
    second->addWidget(clearAll);
    column->addWidget(_dateRow);
    return bar;
}

void DebtHistoryView::setLines(QList<CustomerDebt> lines) {
    // The model receives the new lines but _filter is not reapplied here; showFilter only
    // refreshes the controls and the empty state.
    _lines->setLines(std::move(lines));
    showFilter();
}

const QList<CustomerDebt>& DebtHistoryView::lines() const {
    // The reference comes from the model and is valid only until its lines next change.
    return _lines->history().lines();
}

void DebtHistoryView::applyFilter() {
    _lines->applyFilter(_filter);
    showFilter();
}

void DebtHistoryView::setFilter(const DebtHistoryFilter& filter) {
    _filter = filter;
    applyFilter();
}

void DebtHistoryView::showFilter() {
    // The text is rewritten only when it differs, so typing does not reset the caret.
    // QSignalBlocker keeps textChanged from calling setFilter again.
    if (_search->text() != _filter.searchQuery) {
        const QSignalBlocker quiet(_search);
        _search->setText(_filter.searchQuery);
        _search->actions().last()->setVisible(!_filter.searchQuery.isEmpty());
    }
    // Maps the type back to the combo index: none is 0, Opening is 1, Payment is 2.
    const int type = !_filter.type ? 0 : *_filter.type == DebtLineType::Opening ? 1 : 2;
    if (_typeFilter->currentIndex() != type) {
        const QSignalBlocker quiet(_typeFilter);
        _typeFilter->setCurrentIndex(type);
    }
    const bool active = _filter.isActive();
    // The date row is hidden whenever _filter.isActive() is false, which includes every reset to
    // the default filter.
    _dateRow->setVisible(active);
    _fromChip->setDate(_filter.days.from);
    _toChip->setDate(_filter.days.to);

    // The list shows whenever at least one line passes the filter.
    if (_lines->shownCount() > 0) {
        _pages->setCurrentWidget(_list);
        return;
    }
    // With an active filter the empty state reports no results; otherwise it reports no history.
    _empty->showState(active ? QStringLiteral("search_off") : QStringLiteral("money_off"),
                      active ? QStringLiteral("ရလဒ်မရှိပါ") : QStringLiteral("အကြွေးမှတ်တမ်း မရှိသေးပါ"),
                      active);
    _pages->setCurrentWidget(_empty);
}
