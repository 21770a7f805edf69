/*
 * Builds the shared paged list: a header frame around a search bar, a count and page row, and a
 * QStackedWidget that switches between the spinner, the empty state, the load-failure state and
 * the card list. Each full load or search takes a generation from _loads, clears the rows and
 * shows the spinner. firstRowsShown and loadFailed do nothing unless isCurrent accepts their
 * generation, so the answer to an older load is dropped. Further pages pass through mayReadMore
 * and beginReadingMore, are triggered by _onScroll near the end of the list, and finish in
 * moreRowsShown or moreRowsFailed. refresh() derives what is visible from _isLoading, _failed,
 * _showAll, _searchQuery, the filter and the model's record count.
 */
#include "widgets/paged_list_screen.h"

#include "responsive.h"
#include "utils/one_line_text.h"
#include "widgets/band_watch.h"
#include "widgets/card_delegate.h"
#include "widgets/elements.h"
#include "widgets/empty_state.h"
#include "widgets/fitted_hint.h"
#include "widgets/icons.h"
#include "widgets/load_failure_state.h"
#include "widgets/loading_indicator.h"
#include "widgets/theme.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace {

void greyText(QLabel* label, Elements::TextSize size, Elements::Weight weight = {}) {
    Elements::setTextStyle(label, {size, Elements::Tone::Muted, weight});
}

// The list of cards keeps 16 pixels free above its first card and a little below its last;
// under a floating add button, a strip tall enough that the last card's buttons can always be
// scrolled out from under it.
class CardListView : public QListView {
  public:
    // With the floating button the bottom margin is 56 + 16 + 1 = 73 pixels; without it, 6.
    CardListView(bool underFloatingButton, QWidget* parent) : QListView(parent) {
        // Below the last row: room for the floating add button (56 pixels, 16 from the edge),
        // or a little air. Each row keeps a gap under its card, so the room is no more than the
        // button needs: cards that all show never scroll.
        setViewportMargins(0, 16, 0, underFloatingButton ? 56 + 16 + 1 : 6);
    }
};

}  // namespace

PagedListScreenBase::PagedListScreenBase(const PagedListOptions& options, QWidget* parent)
    : QWidget(parent), _options(options), _debounce(new QTimer(this)) {
    setObjectName(QStringLiteral("pagedListScreen"));
    _debounce->setObjectName(QStringLiteral("searchDelay"));
    // Single-shot: _onSearchChanged restarts it on every change, so only the text left after a
    // pause of debounceMs is searched.
    _debounce->setSingleShot(true);
    // What is searched for is what the box shows (a pasted line break is a space).
    connect(_debounce, &QTimer::timeout, this,
            [this] { _search(oneLineText(_searchBox->text())); });

    _frame = new ScreenFrame(options.header, this);
    // The frame's refresh runs the derived screen's full load through the virtual _loadData.
    connect(_frame, &ScreenFrame::refreshRequested, this, [this] { _loadData(); });
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->addWidget(_frame);

    auto* body = new QWidget;
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(buildSearchBar());
    _infoRow = buildInfoRow();
    column->addWidget(_infoRow);

    // The stacked widget holds, in this order, the spinner, the empty state, the failure state and
    // the list; refresh() alone chooses which one shows.
    _content = new QStackedWidget(body);
    _loadingArea = LoadingIndicator::centred(_content);
    _content->addWidget(_loadingArea);
    EmptyState::Parts empty;
    empty.hint = _options.emptyHint;
    empty.button = QStringLiteral("ရှာဖွေမှုကိုပြန်လည်စတင်ရန်");
    empty.buttonName = QStringLiteral("resetSearchButton");
    _emptyState = new EmptyState(empty);
    _emptyState->setObjectName(QStringLiteral("emptyState"));
    connect(_emptyState, &EmptyState::buttonClicked, this, [this] {
        // The filter is cleared before the search, and clearSearch then starts a single full load.
        clearFilter();
        clearSearch();
    });
    _content->addWidget(_emptyState);
    _failureState = new LoadFailureState(_content);
    // Again what failed: the search shown in the box, or the full load.
    connect(_failureState, &LoadFailureState::retryRequested, this, [this] {
        // _searchQuery survives a failed search (loadFailed keeps it), so a retry repeats that
        // same search.
        if (_searchQuery.isEmpty())
            _loadData();
        else
            _search(_searchQuery);
    });
    _content->addWidget(_failureState);
    _listView = new CardListView(options.addButton, _content);
    _listView->setObjectName(QStringLiteral("recordList"));
    Elements::setUpRowList(_listView);
    _listView->setFocusPolicy(Qt::NoFocus);  // until its delegate takes its keys
    _content->addWidget(_listView);
    column->addWidget(_content, 1);
    _frame->setContent(body);

    // Both a new scroll position and a new range re-check the end: rows that arrive and do not
    // fill the view change only the range, and that still has to trigger the next read.
    connect(_listView->verticalScrollBar(), &QScrollBar::valueChanged, this,
            [this] { _onScroll(); });
    connect(_listView->verticalScrollBar(), &QScrollBar::rangeChanged, this,
            [this] { _onScroll(); });

    if (options.addButton) {
        _addButton = new QPushButton;
        _addButton->setObjectName(QStringLiteral("addButton"));
        _addButton->setCursor(Qt::PointingHandCursor);
        connect(_addButton, &QPushButton::clicked, this, &PagedListScreenBase::addRequested);
        // The button's look follows the width band: bandChanged fires on every change and again
        // each time the screen is shown, and check() applies the current band right away.
        auto* bands =
            new BandWatch(this, BandWatch::Split::WideOrNot, BandWatch::OnShow::TellAgainOnShow);
        connect(bands, &BandWatch::bandChanged, this, &PagedListScreenBase::updateAddButton);
        bands->check();
    }

    // The first refresh shows a count of 0 and the spinner-free state before any load has begun.
    refresh();
    // The first load starts once the screen is fully built (its fetches are virtual).
    QMetaObject::invokeMethod(
        this, [this] { _loadData(); }, Qt::QueuedConnection);
}

QWidget* PagedListScreenBase::buildSearchBar() {
    auto* bar = new QWidget;
    auto* layout = new QHBoxLayout(bar);
    _searchBarRow = layout;
    layout->setContentsMargins(16, 16, 16, 16);
    _searchBox = new QLineEdit(bar);
    _searchBox->setObjectName(QStringLiteral("searchBox"));
    FittedHint::set(_searchBox, _options.searchHint);
    _searchBox->setMinimumHeight(48);
    _searchBox->addAction(Icons::icon(QStringLiteral("search"), 20, Theme::kGrey),
                          QLineEdit::LeadingPosition);
    _clearAction = _searchBox->addAction(Icons::icon(QStringLiteral("clear"), 20, Theme::kGrey),
                                         QLineEdit::TrailingPosition);
    _clearAction->setObjectName(QStringLiteral("clearSearch"));
    // The clear icon follows _searchQuery in refresh(), not the text in the box, so it appears
    // only once a search has actually run.
    _clearAction->setVisible(false);
    connect(_clearAction, &QAction::triggered, this, &PagedListScreenBase::clearSearch);
    // Every edit goes through _onSearchChanged, which searches at once or after the debounce
    // delay.
    connect(_searchBox, &QLineEdit::textChanged, this, &PagedListScreenBase::_onSearchChanged);
    // Enter only lets go of the keyboard focus.
    connect(_searchBox, &QLineEdit::returnPressed, _searchBox,
            [this] { _searchBox->clearFocus(); });
    layout->addWidget(_searchBox, 1);
    return bar;
}

QWidget* PagedListScreenBase::buildInfoRow() {
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(16, 0, 16, 0);
    layout->setSpacing(8);
    _countLabel = new QLabel(row);
    _countLabel->setObjectName(QStringLiteral("countLabel"));
    greyText(_countLabel, _options.countTextSize);
    layout->addWidget(_countLabel);
    layout->addStretch();
    _showAllButton = new QPushButton(row);
    _showAllButton->setObjectName(QStringLiteral("showAllButton"));
    _showAllButton->setCursor(Qt::PointingHandCursor);
    connect(_showAllButton, &QPushButton::clicked, this, &PagedListScreenBase::_toggleShowAll);
    layout->addWidget(_showAllButton);
    _pageLabel = new QLabel(row);
    _pageLabel->setObjectName(QStringLiteral("pageLabel"));
    greyText(_pageLabel, Elements::TextSize::Small);
    layout->addWidget(_pageLabel);
    return row;
}

// The end row shown under the last card while more pages may follow; updateEndRow sets it as the
// index widget of the row that comes after the last record.
QWidget* PagedListScreenBase::buildLoadingMore() {
    auto* row = new QWidget;
    row->setObjectName(QStringLiteral("loadingMoreRow"));
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(16, 16, 16, 16);
    layout->setSpacing(12);
    layout->addStretch();
    layout->addWidget(new LoadingIndicator(_options.endRowSpinner, 2.0, Qt::white, row));
    auto* text = new QLabel(_options.endRowText, row);
    text->setObjectName(QStringLiteral("loadingMoreText"));
    greyText(text, _options.endRowTextSize);
    layout->addWidget(text);
    layout->addStretch();
    return row;
}

void PagedListScreenBase::updateAddButton() {
    if (!_addButton)
        return;
    // The label shows only when wideAddLabel is set and the window is in the desktop band.
    // Otherwise the button is a 56-pixel round icon with a 24-pixel icon instead of 20.
    const bool wide = !_options.wideAddLabel.isEmpty() && Responsive::isDesktop(this);
    const int iconSize = wide ? 20 : 24;
    _addButton->setText(wide ? _options.wideAddLabel : QString());
    _addButton->setIcon(Icons::icon(QStringLiteral("add"), iconSize, Theme::kWhite));
    _addButton->setIconSize(QSize(iconSize, iconSize));
    // The theme draws a floating button with words as a raised rectangle; its size below
    // follows from that look.
    _addButton->setProperty("floatingButton", true);
    _addButton->setProperty("withText", wide);
    Elements::restyle(_addButton);
    _addButton->setMinimumSize(0, 0);
    _addButton->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    _addButton->setFixedSize(wide ? _addButton->sizeHint() : QSize(56, 56));
    _frame->setFloatingButton(_addButton);  // placed again at its new size
    // A screen whose load failed offers no add.
    _addButton->setVisible(!_failed);
}

void PagedListScreenBase::setRowsModel(PagedRowsModel* model) {
    _rowsModel = model;
    // The model gets this screen through setMoreRows before the view is given the model.
    model->setMoreRows(this);
    _listView->setModel(model);
}

void PagedListScreenBase::setCardDelegate(CardDelegate* delegate) {
    // Parented to the list view, the delegate is deleted together with it.
    delegate->setParent(_listView);
    delegate->install(_listView);
}

QWidget* PagedListScreenBase::endRow() const {
    if (!_rowsModel || !_rowsModel->hasEndRow())
        return nullptr;
    // The end row's index is recordCount, one past the last record.
    return _listView->indexWidget(_rowsModel->index(_rowsModel->recordCount()));
}

void PagedListScreenBase::updateEndRow() {
    if (!_rowsModel)
        return;
    // Shown only while plain paged results, with no search, filter or show-all, may have more to
    // read and no load runs. For example, switching to show-all hides it.
    const bool shown = _hasMore && !_showAll && _searchQuery.isEmpty() && !hasFilter() &&
                       !_isLoading && _rowsModel->recordCount() > 0;
    _rowsModel->setEndRow(shown);
    // The row's widget is built once and kept while the model keeps the end row.
    if (shown && !endRow()) {
        _listView->setIndexWidget(_rowsModel->index(_rowsModel->recordCount()), buildLoadingMore());
    }
}

void PagedListScreenBase::refresh() {
    _countLabel->setText(_options.countPrefix + QString::number(_totalCount) +
                         _options.countSuffix);
    _showAllButton->setText(_showAll ? QStringLiteral("စာမျက်နှာခွဲပြရန်")
                                     : QStringLiteral("အားလုံးပြရန်"));
    _showAllButton->setProperty("active", _showAll);
    Elements::restyle(_showAllButton);
    // Page numbers only make sense for unfiltered paged results that have records.
    const bool paging = !_showAll && _totalCount > 0 && !hasFilter();
    _pageLabel->setVisible(paging);
    if (paging) {
        // Rounds up: with 25 records and a page size of 10, (25 + 9) / 10 gives 3 pages.
        const int pages = (_totalCount + _pageSize - 1) / _pageSize;
        _pageLabel->setText(QStringLiteral("စာမျက်နှာ ") + QString::number(_currentPage) +
                            QStringLiteral(" / ") + QString::number(pages));
    }
    _clearAction->setVisible(!_searchQuery.isEmpty());

    // A search or filter that finds nothing shows a search-off icon, a no-results text and the
    // reset button, instead of the screen's own empty text.
    const bool searching = !_searchQuery.isEmpty() || hasFilter();
    // A shop that cannot be read shows no count and offers no add: it is not an empty shop.
    _infoRow->setVisible(!_failed);
    if (_addButton && _addButton->parentWidget())  // once the frame holds it
        _addButton->setVisible(!_failed);
    // Loading takes precedence over failure, failure over empty, and empty over the list.
    if (_isLoading) {
        _content->setCurrentWidget(_loadingArea);
    } else if (_failed) {
        _content->setCurrentWidget(_failureState);
    } else if (!_rowsModel || _rowsModel->recordCount() == 0) {
        _emptyState->showState(searching ? QStringLiteral("search_off") : _options.emptyIcon,
                               searching ? QStringLiteral("ရလဒ်မရှိပါ") : _options.emptyText,
                               searching);
        _content->setCurrentWidget(_emptyState);
    } else {
        _content->setCurrentWidget(_listView);
    }
    updateEndRow();
    Q_EMIT refreshed();
}

// Keeps _searchQuery and clears only _shownSearch. The returned generation must be passed to
// firstRowsShown or loadFailed.
quint64 PagedListScreenBase::beginFullLoad() {
    const quint64 generation = _loads.begin();
    _isLoading = true;
    _failed = false;
    _isLoadingMore = false;
    _shownSearch.clear();
    _then = Then::Nothing;
    _currentPage = 0;
    _hasMore = true;
    clearRows();
    scrollToTop();
    refresh();
    Q_EMIT loadStarted(QString());
    return generation;
}

quint64 PagedListScreenBase::beginSearch(const QString& text) {
    const quint64 generation = _loads.begin();
    _isLoading = true;
    _failed = false;
    _isLoadingMore = false;
    _searchQuery = text;
    _shownSearch = text;
    _then = Then::Nothing;
    _currentPage = 0;
    _hasMore = true;
    clearRows();
    scrollToTop();
    refresh();
    // Emptying the box runs a search with empty text, which reports no loadStarted.
    if (!text.isEmpty())
        Q_EMIT loadStarted(text);
    return generation;
}

void PagedListScreenBase::firstRowsShown(quint64 generation, int got, int limit, Then then) {
    if (!isCurrent(generation))
        return;
    _isLoading = false;
    _then = then;
    // Only paged results count pages. Show-all and one-shot results keep page 0.
    _currentPage = then == Then::Paged ? 1 : 0;
    // A full first batch means more may follow: 10 rows with a limit of 10 allow another read,
    // while 7 do not. Then::Nothing never reads on.
    _hasMore = then != Then::Nothing && got == limit;
    scrollToTop();
    refresh();
    // Queued so that the view first lays out the new rows. If they do not fill the viewport,
    // _onScroll reads the next page at once.
    scheduleScrollCheck();
}

bool PagedListScreenBase::mayReadMore() const {
    if (_isLoading || _isLoadingMore || _failed || !_hasMore || hasFilter() || !_rowsModel ||
        _rowsModel->recordCount() == 0) {
        return false;
    }
    // Each kind of result reads more only in the mode it came from: paged results outside search
    // and show-all, show-all results only while show-all is on.
    switch (_then) {
        case Then::Paged:
            return !_showAll && _searchQuery.isEmpty();
        case Then::ShowAll:
            return _showAll;
        case Then::Nothing:
            break;
    }
    return false;
}

bool PagedListScreenBase::beginReadingMore() {
    if (!mayReadMore())
        return false;
    // The flag blocks any further scroll event from starting a second read until moreRowsShown or
    // moreRowsFailed clears it.
    _isLoadingMore = true;
    return true;
}

void PagedListScreenBase::moreRowsShown(int got, int limit) {
    // An empty page adds no page: with exactly ten rows the text stays "1 / 1".
    if (_then == Then::Paged && got > 0)
        _currentPage += 1;
    // A short batch ends the reading: 4 rows with a limit of 10 set _hasMore to false, and so does
    // 0.
    _hasMore = got == limit;
    _isLoadingMore = false;
    refresh();
    scheduleScrollCheck();
}

void PagedListScreenBase::moreRowsFailed(const QString& error) {
    // The page and what may follow stay, so reaching the end again reads it again.
    _isLoadingMore = false;
    refresh();
    // The error text is appended to a fixed red prefix.
    _showSnackBar(QStringLiteral("ထပ်မံရယူရာတွင်အမှားရှိပါသည်: ") + error, true);
}

void PagedListScreenBase::scheduleScrollCheck() {
    // Queued for the same reason as in firstRowsShown: the layout must take in the new rows before
    // the end is measured.
    QMetaObject::invokeMethod(
        this, [this] { _onScroll(); }, Qt::QueuedConnection);
}

void PagedListScreenBase::loadFailed(quint64 generation, const Failure& failure) {
    if (!isCurrent(generation))
        return;
    _isLoading = false;
    _failed = true;
    // The count and rows are emptied, so nothing shows a partial shop beside the failure state.
    _totalCount = 0;
    _hasMore = false;
    clearRows();
    _failureState->showFailure(failure);
    refresh();
}

void PagedListScreenBase::scrollToTop() {
    // Also while the list is hidden behind the spinner, whose scroll range is not yet renewed.
    _listView->verticalScrollBar()->setValue(0);
}

void PagedListScreenBase::_onScroll() {
    // Nothing is read while the list is hidden or while the model reports that it cannot fetch
    // more.
    if (!_listView->isVisible() || !_rowsModel || !_rowsModel->canFetchMore({}))
        return;
    // The end of the list from the rows themselves (every card has the same height): the
    // view's own scroll range can lag a row behind while it lays out.
    auto* delegate = qobject_cast<CardDelegate*>(_listView->itemDelegate());
    const int viewHeight = _listView->viewport()->height();
    // Example: 20 cards of 100 pixels in a 500-pixel viewport give content 2000 and maximum 1500.
    // Without a CardDelegate, the scroll bar's maximum plus the viewport height stands in.
    const int contentHeight = delegate ? _rowsModel->rowCount() * delegate->rowHeight()
                                       : _listView->verticalScrollBar()->maximum() + viewHeight;
    const int maximum = qMax(0, contentHeight - viewHeight);
    // Show-all reads ahead, so a scrolling person never meets the end of what was read.
    const int distance = _showAll ? qMax(kLoadMoreDistance, 2 * viewHeight) : kLoadMoreDistance;
    if (_listView->verticalScrollBar()->value() >= maximum - distance)
        _rowsModel->fetchMore({});
}

void PagedListScreenBase::_onSearchChanged(const QString& text) {
    _debounce->stop();
    // A debounceMs of zero or less searches on every change, with the box's text as it stands.
    if (_options.debounceMs <= 0) {
        _search(text);
        return;
    }
    _debounce->start(_options.debounceMs);
}

void PagedListScreenBase::_toggleShowAll() {
    _showAll = !_showAll;
    // Switching modes restarts from the first rows through the full load.
    _loadData();
}

void PagedListScreenBase::clearSearch() {
    _debounce->stop();
    {
        // Blocking signals keeps clear() from firing textChanged, which would start a second
        // search before the full load below.
        const QSignalBlocker quiet(_searchBox);
        _searchBox->clear();
    }
    _searchQuery.clear();
    _loadData();
}

void PagedListScreenBase::openPage(QWidget* page) {
    PageStack* app = PageStack::of(this);
    // With no stack to show it in, the page is deleted and nothing opens.
    if (!app) {
        delete page;
        return;
    }
    // The screen may be gone by the time the page closes; the QPointer makes the callback a no-op
    // then. Only a true result reloads.
    QPointer<PagedListScreenBase> self(this);
    app->push(page, [self](const QVariant& result) {
        if (self && PageStack::isTrue(result))
            self->_loadData();
    });
}

void PagedListScreenBase::_showSnackBar(const QString& message, bool isError) {
    // Every message of the screen lasts options.messageMs and uses the floating bar.
    PageStack::showMessage(this, message, isError ? MessageKind::Error : MessageKind::Success,
                           _options.messageMs);
}
