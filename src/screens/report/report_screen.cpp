/*
 * Builds the page every report shares and runs its loads. The constructor sets up the frame, a
 * filter host, a summary slot and a stack of four pages: spinner, empty state, failure state and
 * list. refreshContent alone chooses among them, checking loading, then failure, then the row
 * count. Subclasses supply filters, loads and delegates through the virtuals. The filter bar is
 * built on BandWatch's band change, and the first load is queued until construction ends. Paging
 * links the scroll bar to askForMore and the model to mayReadMore/readMore. _rowsShown counts row
 * replacements so stale page reads are dropped.
 */
#include "screens/report/report_screen.h"

#include "responsive.h"
#include "screens/report/components/report_chip.h"
#include "screens/report/components/report_search_field.h"
#include "screens/report/components/report_summary.h"
#include "utils/day_range.h"
#include "widgets/band_watch.h"
#include "widgets/date_picker.h"
#include "widgets/elements.h"
#include "widgets/empty_state.h"
#include "widgets/flow_layout.h"
#include "widgets/load_failure_state.h"
#include "widgets/loading_indicator.h"
#include "widgets/row_button_delegate.h"
#include "widgets/theme.h"

#include <QCoreApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollBar>
#include <QStackedWidget>
#include <QVBoxLayout>

// The defaults of a report whose header shows an icon: 20 px mark and trailing, a 16 px title, and
// a refresh tooltip, the same in both bands.
ReportScreenOptions ReportScreenOptions::withIcon(const QString& icon, const QString& title,
                                                  const QString& emptyIcon,
                                                  const QString& emptyText) {
    ReportScreenOptions options;
    options.header.mark = HeaderOptions::Mark::Icon;
    options.header.markIcon = icon;
    options.header.markSize = 20;
    options.header.markSizeWide = 20;
    options.header.title = title;
    options.header.titleSize = 16;
    options.header.titleSizeWide = 16;
    options.header.titleAlways = true;  // a report names itself in every band
    options.header.trailingSize = 20;
    options.header.trailingSizeWide = 20;
    options.header.trailingTooltip = QStringLiteral("ပြန်လည်စတင်ရန်");
    options.emptyIcon = emptyIcon;
    options.emptyText = emptyText;
    return options;
}

ReportScreen::ReportScreen(const ReportScreenOptions& options, QWidget* parent)
    : QWidget(parent), _options(options), _frame(new ScreenFrame(options.header, this)) {
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(_frame);
    // The frame's refresh runs the report's full load.
    connect(_frame, &ScreenFrame::refreshRequested, this, [this] { _loadData(); });

    auto* body = new QWidget;
    _column = new QVBoxLayout(body);
    _column->setContentsMargins(0, 0, 0, 0);
    _column->setSpacing(0);
    // Holds the filter bar, which rebuildFiltersForWidth builds later and replaces on each band
    // change.
    _filterHost = new QWidget(body);
    _filterHost->setObjectName(QStringLiteral("reportFilters"));
    Elements::setSurface(_filterHost, Elements::Surface::Panel);
    auto* filterLayout = new QVBoxLayout(_filterHost);
    filterLayout->setContentsMargins(16, 10, 16, 10);
    _column->addWidget(_filterHost);

    // The stack's pages are loading, empty, failure and list; only refreshContent switches between
    // them.
    _content = new QStackedWidget(body);
    _loadingArea = LoadingIndicator::centred(_content);
    _content->addWidget(_loadingArea);

    EmptyState::Parts empty;
    empty.button = QStringLiteral("စစ်ထုတ်မှုဖယ်ရှားရန်");
    empty.buttonName = QStringLiteral("emptyReset");
    _emptyState = new EmptyState(empty, _content);
    _emptyState->setObjectName(QStringLiteral("emptyState"));
    // The empty state's button clears the filters, like the clear button.
    connect(_emptyState, &EmptyState::buttonClicked, this, [this] { _resetFilters(); });
    _content->addWidget(_emptyState);
    _failureState = new LoadFailureState(_content);
    // Retry after a failure runs the full load again.
    connect(_failureState, &LoadFailureState::retryRequested, this, [this] { _loadData(); });
    _content->addWidget(_failureState);

    _listArea = new QWidget(_content);
    auto* list = new QVBoxLayout(_listArea);
    list->setContentsMargins(0, 8, 0, 0);
    list->setSpacing(4);
    _listView = new QListView(_listArea);
    _listView->setObjectName(QStringLiteral("reportRows"));
    Elements::setUpRowList(_listView);
    _listView->setFocusPolicy(Qt::NoFocus);
    // The model only counts rows; the delegate paints each row from the report's own data.
    _model = new ReportRowsModel(_listView);
    _listView->setModel(_model);
    list->addWidget(_listView, 1);
    _content->addWidget(_listArea);
    _column->addWidget(_content, 1);
    _frame->setContent(body);
    // The filter bar is built at the first resize or show, once its build (virtual) is there.
    auto* bands = new BandWatch(this, BandWatch::Split::WideOrNot);
    // Each change of band rebuilds the filter bar for the new width.
    connect(bands, &BandWatch::bandChanged, this, &ReportScreen::rebuildFiltersForWidth);

    // The first load starts once the report is fully built (its loads are virtual).
    QMetaObject::invokeMethod(
        this, [this] { _loadData(); }, Qt::QueuedConnection);
}

void ReportScreen::setSummary(ReportSummary* summary) {
    _summary = summary;
    // Index 1 puts the summary between the filter host (0) and the content stack.
    _column->insertWidget(1, summary);
}

ReportRowDelegate* ReportScreen::setTable(const QList<ReportColumn>& columns,
                                          std::function<QList<ReportCell>(int)> cells,
                                          std::function<QColor(int)> border) {
    // The table header goes above the list, at index 0 of the list area's layout.
    _tableHeader = new ReportTableHeader(columns, _listArea);
    static_cast<QVBoxLayout*>(_listArea->layout())->insertWidget(0, _tableHeader);
    auto* delegate = new ReportRowDelegate(columns, std::move(cells), std::move(border), _listView);
    setDelegate(delegate);
    return delegate;
}

void ReportScreen::setDelegate(QAbstractItemDelegate* delegate) {
    // Rows with buttons are reached by Tab and pressed by keys; cards without any are read only.
    if (auto* rows = qobject_cast<RowButtonDelegate*>(delegate))
        rows->install(_listView);
    else
        _listView->setItemDelegate(delegate);
}

namespace {

// Work posted by afterPaint.
class AfterPaintEvent : public QEvent {
  public:
    // The function-local static registers the event type once, so every AfterPaintEvent shares one
    // type.
    static Type kind() {
        static const auto registered = static_cast<Type>(registerEventType());
        return registered;
    }
    explicit AfterPaintEvent(std::function<void()> work) : QEvent(kind()), _work(std::move(work)) {}
    void run() const { _work(); }

  private:
    std::function<void()> _work;
};

}  // namespace

void ReportScreen::afterPaint(std::function<void()> work) {
    // Qt::LowEventPriority is -1, so the work is posted at -2, behind the paint posted before it.
    QCoreApplication::postEvent(this, new AfterPaintEvent(std::move(work)),
                                Qt::LowEventPriority - 1);
}

void ReportScreen::customEvent(QEvent* event) {
    if (event->type() == AfterPaintEvent::kind()) {
        // Qt deletes the event after delivery; run only calls the stored work.
        static_cast<AfterPaintEvent*>(event)->run();
        return;
    }
    QWidget::customEvent(event);
}

void ReportScreen::setCounting(bool counting) {
    // Reports without a summary skip the dimming.
    if (_summary)
        _summary->setCounting(counting);
}

void ReportScreen::setLoading(bool loading) {
    // Switches between the spinner and whatever the rest of the state calls for.
    _isLoading = loading;
    refreshContent();
}

// Not held and a full load already running: nothing is started, since that load selects by the
// filters as they are when it arrives.
void ReportScreen::selectFromHeld(bool held, const std::function<void()>& select) {
    if (!held) {
        if (!isLoading())
            _loadData();
        return;
    }
    select();
    Q_EMIT loaded();
}

void ReportScreen::readPagesOnScroll(std::function<bool()> wantsMore,
                                     std::function<void()> readMore) {
    _wantsMore = std::move(wantsMore);
    _readMore = std::move(readMore);
    // The model now asks this screen whether and how to read more rows.
    _model->setMoreRows(this);
    QScrollBar* bar = _listView->verticalScrollBar();
    // Both signals are needed: value changes as the user scrolls, range changes as rows are added
    // or the view is resized.
    connect(bar, &QScrollBar::valueChanged, this, [this] { askForMore(); });
    connect(bar, &QScrollBar::rangeChanged, this, [this] { askForMore(); });
}

bool ReportScreen::mayReadMore() const {
    // More is read only when paging is set up, no page read or full load is running, and the
    // report says it wants more.
    return _wantsMore && !_readingPage && !_isLoading && _wantsMore();
}

void ReportScreen::askForMore() {
    const QScrollBar* bar = _listView->verticalScrollBar();
    // Also when the rows do not fill the list: there is nothing to scroll then.
    if (bar->value() >= bar->maximum() - kMoreDistance)
        _model->fetchMore({});
}

void ReportScreen::setHeaderCount(int count) {
    if (_options.countInHeader)
        _frame->setWideInfo(QStringLiteral("စုစုပေါင်း: ") + QString::number(count));
}

void ReportScreen::showRows(int count, bool endRow) {
    // A new row generation: loadPage compares it and drops any page begun before this reset.
    ++_rowsShown;
    // A successful show clears an earlier failure, so refreshContent shows the list or the empty
    // state again.
    _failed = false;
    if (_summary)
        _summary->show();
    _model->reset(count, endRow);
    // New rows start at the top (the view keeps its offset while the spinner hides it).
    _listView->verticalScrollBar()->setValue(0);
    if (_options.countInHeader)
        _frame->setWideInfo(QStringLiteral("စုစုပေါင်း: ") + QString::number(count));
    refreshContent();
}

void ReportScreen::growRows(int count, bool endRow) {
    _model->grow(count, endRow);
    if (_options.countInHeader)
        _frame->setWideInfo(QStringLiteral("စုစုပေါင်း: ") + QString::number(count));
}

void ReportScreen::refreshContent() {
    // The order matters: the spinner wins over a failure, and a failure over any rows.
    if (_isLoading) {
        _content->setCurrentWidget(_loadingArea);
        return;
    }
    if (_failed) {
        _content->setCurrentWidget(_failureState);
        return;
    }
    if (_model->count() > 0) {
        _content->setCurrentWidget(_listArea);
        return;
    }
    // With a filter set, the empty state shows a no-results icon and text and its reset button;
    // otherwise the report's own empty icon and text.
    const bool filtered = isFilterActive();
    _emptyState->showState(filtered ? QStringLiteral("search_off") : _options.emptyIcon,
                           filtered ? QStringLiteral("ရလဒ်မရှိပါ") : _options.emptyText, filtered);
    _content->setCurrentWidget(_emptyState);
}

void ReportScreen::failLoad(const Failure& failure) {
    // Ends the spinner first; refreshContent then runs again below, once _failed is set.
    setLoading(false);
    // What the last load showed is no answer to this one: no rows, no totals, the failure.
    _failed = true;
    // Bumped so any page read still running delivers nothing into the emptied list.
    ++_rowsShown;
    _model->reset(0);
    if (_summary)
        _summary->hide();
    if (_options.countInHeader)
        _frame->setWideInfo(QString());
    _failureState->showFailure(failure);
    refreshContent();
}

void ReportScreen::pickDay(std::optional<QDate> current, std::function<void(QDate)> onPicked) {
    DatePicker::pick(this, DarkPickerTheme::Accent, current, std::move(onPicked));
}

std::pair<DateChip*, DateChip*> ReportScreen::addDayFields(QLayout* into, DayRange& days,
                                                           bool labelled, bool marksDay,
                                                           const QString& dayFormat,
                                                           QWidget* parent) {
    // Labelled fields are regular size and carry their label; unlabelled ones are small with only
    // the placeholder.
    const auto look = [&](const QString& label, const QString& placeholder) {
        return DateChip::Look{.size = labelled ? DateChip::Size::Regular : DateChip::Size::Small,
                              .label = labelled ? label : QString(),
                              .placeholder = placeholder,
                              .prefix = QString(),
                              .marksDay = marksDay,
                              .dayFormat = dayFormat,
                              .icon = DateChip::Icon::BySide};
    };
    auto* from = new DateChip(DateChip::Side::From,
                              look(QStringLiteral("📅 မှ:"), QStringLiteral("မှ")), parent);
    auto* to =
        new DateChip(DateChip::Side::To, look(QStringLiteral("📅 ထိ:"), QStringLiteral("ထိ")), parent);
    from->setObjectName(QStringLiteral("fromDay"));
    to->setObjectName(QStringLiteral("toDay"));
    for (DateChip* field : {from, to}) {
        const bool isFrom = field == from;
        // days is captured by reference, so it must outlive the chips; callers pass a member of
        // their report.
        connect(field, &DateChip::clicked, this, [this, &days, isFrom] {
            pickDay(isFrom ? days.from : days.to, [this, &days, isFrom](QDate day) {
                isFrom ? days.pickFrom(day) : days.pickTo(day);
                filterChanged();
            });
        });
        connect(field, &DateChip::cleared, this, [this, &days, isFrom] {
            (isFrom ? days.from : days.to).reset();
            filterChanged();
        });
        into->addWidget(field);
    }
    return {from, to};
}

ReportScreen::FilterBar ReportScreen::makeFilterBar(bool wide, const QStringList& chipLabels,
                                                    std::function<void(int)> choose, DayRange& days,
                                                    const QString& dayFormat) {
    FilterBar parts;
    parts.bar = new QWidget;
    parts.column = new QVBoxLayout(parts.bar);
    parts.column->setContentsMargins(0, 0, 0, 0);
    parts.column->setSpacing(wide ? 8 : 6);
    auto* first = new QHBoxLayout;
    first->setSpacing(wide ? 8 : 4);
    // The filter label appears only when there are chips to label.
    if (!chipLabels.isEmpty()) {
        first->addWidget(
            barLabel(wide ? QStringLiteral("စစ်ထုတ်မှု:") : QStringLiteral("စစ်ထုတ်:"), parts.bar));
    }
    for (int i = 0; i < chipLabels.size(); ++i) {
        auto* chip = new ReportChip(chipLabels[i], Theme::kAccent, parts.bar);
        // Each chip keeps its own copy of choose and its index i.
        connect(chip, &ReportChip::clicked, this, [this, choose, i] {
            choose(i);
            filterChanged();
        });
        parts.chips.append(chip);
        first->addWidget(chip);
    }
    parts.clear = makeClearButton(parts.bar);
    first->addWidget(parts.clear);
    first->addStretch();
    parts.column->addLayout(first);

    parts.second = new QWidget(parts.bar);
    parts.flow = new FlowLayout(wide ? 8 : 4, wide ? 8 : 4, parts.second);
    std::tie(parts.from, parts.to) =
        addDayFields(parts.flow, days, wide, true, dayFormat, parts.second);
    parts.column->addWidget(parts.second);
    return parts;
}

ReportSearchField* ReportScreen::makeSearchField(QString& query, bool labelled, const QString& hint,
                                                 int width, int height, QWidget* parent) {
    auto* search = new ReportSearchField(labelled, hint, width, height, parent);
    // Starts with the stored query, so a bar rebuilt on a band change keeps the search.
    search->lineEdit()->setText(query);
    // query is written by reference into the report's filter before the change runs.
    connect(search, &ReportSearchField::searched, this, [this, &query](const QString& text) {
        query = text;
        filterChanged();
    });
    connect(search, &ReportSearchField::cleared, this, [this, &query] {
        query.clear();
        filterChanged();
    });
    return search;
}

QPushButton* ReportScreen::makeClearButton(QWidget* parent) {
    auto* clear = Elements::textButton(QStringLiteral("ဖြုတ်"), Elements::Tone::Danger, parent);
    clear->setObjectName(QStringLiteral("clearFilters"));
    // Hidden while no filter is active, its place kept: the bar does not move as it comes and
    // goes (while a search is typed).
    QSizePolicy policy = clear->sizePolicy();
    // A hidden button keeps its space, so the bar's layout does not shift.
    policy.setRetainSizeWhenHidden(true);
    clear->setSizePolicy(policy);
    connect(clear, &QPushButton::clicked, this, [this] { _resetFilters(); });
    return clear;
}

QLabel* ReportScreen::barLabel(const QString& text, QWidget* parent) {
    return Elements::label(text, {Elements::TextSize::Small, Elements::Tone::Soft}, parent);
}

void ReportScreen::rebuildFiltersForWidth(Responsive::Band band) {
    const bool wide = band == Responsive::Band::Wide;
    _wide = wide;
    // The old bar is hidden at once and deleted later from the event loop, not while this call is
    // running.
    if (_filterBar) {
        _filterBar->hide();
        _filterBar->deleteLater();
    }
    _filterBar = buildFilters(wide);
    _filterBar->setParent(_filterHost);
    _filterHost->layout()->addWidget(_filterBar);
    // The new bar's chips and fields start unset, so updateFilters brings them in line with the
    // stored filters.
    updateFilters();
}

void ReportScreen::showEvent(QShowEvent* event) {
    // Only forwards to QWidget; the filter bar is built by the band watch, not here.
    QWidget::showEvent(event);
}
