#pragma once

#include "utils/future_watch.h"
#include "utils/load_generation.h"
#include "widgets/elements.h"
#include "widgets/page_stack.h"
#include "widgets/record_list_model.h"
#include "widgets/screen_frame.h"

#include <QFuture>
#include <QPointer>

#include <optional>

class CardDelegate;
class EmptyState;
class LoadFailureState;
class QAction;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QListView;
class QPushButton;
class QStackedWidget;
class QTimer;

// What one list screen says and how it searches.
struct PagedListOptions {
    HeaderOptions header;
    QString searchHint;
    int debounceMs = 500;  // 0: every change of the search box searches at once
    QString emptyIcon;     // Material Icons name of the empty state when not searching
    QString emptyText;     // "<kind> မရှိသေးပါ"
    QString emptyHint;  // "<kind> အသစ်ထည့်ရန် + ခလုတ်ကိုနှိပ်ပါ"
    QString countPrefix = QStringLiteral("စုစုပေါင်း: ");
    QString countSuffix = QStringLiteral(" ခု");
    Elements::TextSize countTextSize = Elements::TextSize::Body;
    QString endRowText = QStringLiteral("Loading more...");
    int endRowSpinner = 24;
    Elements::TextSize endRowTextSize = Elements::TextSize::Body;
    int messageMs = 3000;
    bool addButton = true;
    // The add button's words in the wide layout ("ဖောက်သည်အသစ်"); empty: a round plus button at
    // every width.
    QString wideAddLabel;
};

// The list behaviour shared by the sale, product, category, unit, customer and expense lists:
// pages of 10 rows, the next page fetched when the scroll position comes within 200 pixels of
// the end, a show-all toggle, a search (debounced, or at every change), a count and a page
// text, the empty states, all inside a ScreenFrame. The rows are a model painted by a card
// delegate, not widgets. A full load or search that fails shows the LoadFailureState in place of
// the rows, with no count, no page text and no add button, until a load succeeds (its retry and
// the header's refresh run the load again); a next page that fails keeps the rows shown and says
// so in the message bar.
//
// Show-all lists every row (or every match) in one list with no page text and no end row, but
// reads it as it is shown: its first kShowAllChunk rows, then the next ones whenever the scroll
// position comes within two list heights of the end, so its cost follows what the shop keeper
// scrolls through, not the table's size.
//
// The view asks for the rows that follow through its model (canFetchMore, fetchMore), which
// hands them to this list (PagedRowsModel::MoreRows): the next page, or the next rows of
// show-all.
//
// Overlapping loads: every full load and search takes a new generation number and a next page
// remembers the one it started under; a result that arrives under an older generation is
// dropped. So the rows shown are always those of the latest load, never duplicated.
//
// A screen derives from PagedListScreen<Record> (below), implements its four fetches, sets its
// card delegate and reacts to the delegate's buttons and to addRequested().
class PagedListScreenBase : public QWidget, private PagedRowsModel::MoreRows {
    Q_OBJECT
  public:
    static constexpr int kPageSize = 10;
    static constexpr int kLoadMoreDistance = 200;
    // The rows show-all reads at a time.
    static constexpr int kShowAllChunk = 500;

  Q_SIGNALS:
    void addRequested();
    // A full load or search began (tests count searches by it).
    void loadStarted(const QString& searchText);
    // Rows, count or state changed and the page shows them.
    void refreshed();

  protected:
    PagedListScreenBase(const PagedListOptions& options, QWidget* parent);

    // The full load: also run at creation, by the refresh button, after a delete and when an
    // add or edit page closes with true.
    virtual void _loadData() = 0;
    // Reads the rows that follow those shown (the next page, or show-all's next rows).
    virtual void _loadMore() = 0;
    virtual void _search(const QString& text) = 0;
    void _toggleShowAll();
    // Asks the model for the rows that follow when the end has come within reach.
    void _onScroll();

    // A filter of the screen's own besides the search (the product list's category). While it
    // is set the full load reads fetchFiltered and counts the rows it brought, no page text and
    // no end row show, and the empty state is that of a search; the empty state's reset button
    // clears it (clearFilter) together with the search.
    virtual bool hasFilter() const { return false; }
    virtual void clearFilter() {}
    // The parts a screen adjusts: the frame (its header's wide information), the search box
    // and show-all button (their size, or hidden), the list (its delegate, a repaint).
    ScreenFrame* frame() const { return _frame; }
    QLineEdit* searchBox() const { return _searchBox; }
    QPushButton* showAllButton() const { return _showAllButton; }
    QListView* listView() const { return _listView; }
    // The search bar's row, where a screen adds its own boxes after the search box.
    QHBoxLayout* searchBarRow() const { return _searchBarRow; }

    void setRowsModel(PagedRowsModel* model);
    void setCardDelegate(CardDelegate* delegate);
    // Opens an add or edit page; the list loads again when it closes with true.
    void openPage(QWidget* page);
    void _showSnackBar(const QString& message, bool isError = false);

    // What the list shows.
    int totalCount() const { return _totalCount; }
    bool showsAll() const { return _showAll; }
    int pageSize() const { return _pageSize; }
    // The search whose rows are shown; empty while they are the plain list's (also when a
    // search text stands in the box).
    const QString& shownSearch() const { return _shownSearch; }

    // State changes shared by the loads (each answers the new generation).
    quint64 beginFullLoad();
    quint64 beginSearch(const QString& text);
    bool isCurrent(quint64 generation) const { return _loads.isLatest(generation); }
    LoadGeneration& loads() { return _loads; }
    void setTotalCount(int count) { _totalCount = count; }
    // The first rows of the load of generation are in the model: got of them, asked for limit.
    // Then: a first page (page 1, more when it came back full; a search's first page pages no
    // further all the same), show-all's first rows (more when they came back full), or all
    // there is (the filter's rows). A generation overtaken changes nothing.
    enum class Then { Paged, ShowAll, Nothing };
    void firstRowsShown(quint64 generation, int got, int limit, Then then);
    // The rows that follow: beginReadingMore answers false while none may be read (and else
    // marks them as being read); moreRowsShown or moreRowsFailed ends that.
    bool beginReadingMore();
    void moreRowsShown(int got, int limit);
    void moreRowsFailed(const QString& error);
    // The next page's offset in paged mode.
    int nextPageOffset() const { return _currentPage * _pageSize; }
    // The full load or search of generation failed: the failure state shows (if it is still
    // the latest load).
    void loadFailed(quint64 generation, const Failure& failure);
    // The last full load or search failed and its failure shows.
    bool showsLoadFailure() const { return _failed; }
    // A new load shows its rows from the first: the list goes back to its top.
    void scrollToTop();
    virtual void clearRows() = 0;
    // Shows the state: content area, info row, end row. Call after each change.
    void refresh();

  private:
    bool mayReadMore() const override;
    void readMore() override { _loadMore(); }
    void _onSearchChanged(const QString& text);
    void clearSearch();
    // The end row, while it stands at the end of the list.
    QWidget* endRow() const;
    QWidget* buildSearchBar();
    QWidget* buildInfoRow();
    QWidget* buildLoadingMore();
    void updateEndRow();
    // The add button for the band: labelled in the wide layout when the list has words for it.
    void updateAddButton();
    // When the rows shown do not fill the list, no scroll change will come: look once the
    // list is laid out, so an end row in view fetches its page.
    void scheduleScrollCheck();

    PagedListOptions _options;
    QTimer* _debounce;
    bool _isLoading = true;
    bool _isLoadingMore = false;
    QString _searchQuery;
    QString _shownSearch;
    int _currentPage = 0;
    const int _pageSize = kPageSize;
    int _totalCount = 0;
    bool _hasMore = true;
    // What the rows that follow are: a page, show-all's next rows, or none.
    Then _then = Then::Nothing;
    bool _showAll = false;
    bool _failed = false;
    LoadGeneration _loads;

    ScreenFrame* _frame;
    QHBoxLayout* _searchBarRow = nullptr;
    QLineEdit* _searchBox = nullptr;
    QAction* _clearAction = nullptr;
    QWidget* _infoRow = nullptr;
    QLabel* _countLabel = nullptr;
    QPushButton* _showAllButton = nullptr;
    QLabel* _pageLabel = nullptr;
    QStackedWidget* _content = nullptr;
    QWidget* _loadingArea = nullptr;
    EmptyState* _emptyState = nullptr;
    LoadFailureState* _failureState = nullptr;
    QListView* _listView = nullptr;
    PagedRowsModel* _rowsModel = nullptr;
    QPushButton* _addButton = nullptr;
};

// The algorithms of the paged list over one record type. A screen supplies the four fetches
// of its repository (getCount, getAll, getSearchCount, search).
template <class R>
class PagedListScreen : public PagedListScreenBase {
  public:
    using Rows = QList<R>;

    // The records the list shows, in their order.
    const Rows& items() const { return _model->rows(); }

  protected:
    void _loadData() override { loadThen({}); }

    // The full load; done runs when it has ended, whatever its outcome (a delete waits for the
    // list to reload before it reports success). A screen whose cards need more than their rows
    // (the names they show) reads that too and then ends with loadRowsThen.
    virtual void loadThen(std::function<void()> done) { loadRowsThen(std::move(done)); }

    // How a list reads itself again after a delete: the full load, or its rows alone (when
    // nothing else it shows can have changed).
    enum class Reload { Full, RowsOnly };
    // The end of a delete, the same on every list: once removal is done the list reads itself
    // again and then says doneText; a failure says failedText and the reason, the list left as
    // it is.
    void removeThenReload(QFuture<int> removal, const QString& doneText, const QString& failedText,
                          Reload reload = Reload::Full) {
        whenDone(
            this, removal,
            [this, doneText, reload](int) {
                auto said = [this, doneText] { _showSnackBar(doneText); };
                if (reload == Reload::Full)
                    loadThen(said);
                else
                    loadRowsThen(said);
            },
            [this, failedText](const QString& error) { _showSnackBar(failedText + error, true); });
    }

    // The rows the full load reads first: a page, or show-all's first rows.
    int firstRowsLimit() const { return showsAll() ? kShowAllChunk : pageSize(); }

    // The rows alone: the count and the first page (show-all's first rows in show-all mode),
    // or the rows of the filter; done runs when it has ended, whatever its outcome.
    void loadRowsThen(std::function<void()> done) {
        const quint64 generation = beginFullLoad();
        const bool all = showsAll();
        auto finish = [done] {
            if (done)
                done();
        };
        auto failed = [this, generation, finish](const Failure& failure) {
            loadFailed(generation, failure);
            finish();
        };
        if (hasFilter()) {
            // A category's rows are few: all of them at once in show-all mode.
            const int limit = all ? -1 : pageSize();
            loads().deliver(
                this, generation, [this, limit] { return fetchFiltered(limit); },
                [this, generation, limit, finish](Rows rows) {
                    setTotalCount(static_cast<int>(rows.size()));
                    showFirstRows(generation, std::move(rows), limit, Then::Nothing);
                    finish();
                },
                failed, finish);
            return;
        }
        // The page is asked for once the count is in (a load overtaken meanwhile asks nothing).
        const int limit = firstRowsLimit();
        loads().deliver(
            this, generation, [this] { return fetchCount(); },
            [this, generation, all, limit, finish, failed](int count) {
                setTotalCount(count);
                loads().deliver(
                    this, generation, [this, limit] { return fetchPage(limit, 0); },
                    [this, generation, all, count, finish](Rows rows) {
                        showFirstPage(generation, all, count, std::move(rows));
                        finish();
                    },
                    failed, finish);
            },
            failed, finish);
    }

    void _search(const QString& text) override {
        const quint64 generation = beginSearch(text);
        if (text.isEmpty()) {
            _loadData();
            return;
        }
        const bool all = showsAll();
        const int limit = firstRowsLimit();
        auto failed = [this, generation](const Failure& failure) {
            loadFailed(generation, failure);
        };
        loads().deliver(
            this, generation, [this, text] { return fetchSearchCount(text); },
            [this, generation, all, limit, text, failed](int count) {
                setTotalCount(count);
                loads().deliver(
                    this, generation, [this, text, limit] { return fetchSearch(text, limit, 0); },
                    [this, generation, all, limit](Rows rows) {
                        // A search pages no further; in show-all mode it lists every match.
                        showFirstRows(generation, std::move(rows), limit,
                                      all ? Then::ShowAll : Then::Paged);
                    },
                    failed);
            },
            failed);
    }

    void _loadMore() override {
        if (!beginReadingMore())
            return;
        const bool all = showsAll();
        const int limit = all ? kShowAllChunk : pageSize();
        const int offset = all ? _model->recordCount() : nextPageOffset();
        const QString text = shownSearch();
        loads().deliver(
            this, loads().latest(),
            [this, text, limit, offset] {
                return text.isEmpty() ? fetchPage(limit, offset) : fetchSearch(text, limit, offset);
            },
            [this, limit](Rows rows) {
                const int got = static_cast<int>(rows.size());
                _model->append(rows);
                moreRowsShown(got, limit);
            },
            [this](const QString& error) { moreRowsFailed(error); });
    }

    PagedListScreen(const PagedListOptions& options, std::function<QString(const R&)> text,
                    QWidget* parent)
        : PagedListScreenBase(options, parent),
          _model(new RecordListModel<R>(std::move(text), this)) {
        setRowsModel(_model);
    }

    virtual QFuture<int> fetchCount() = 0;
    virtual QFuture<Rows> fetchPage(int limit, int offset) = 0;
    virtual QFuture<int> fetchSearchCount(const QString& text) = 0;
    virtual QFuture<Rows> fetchSearch(const QString& text, int limit, int offset) = 0;
    // The rows of the screen's own filter (see hasFilter), newest first, at most limit (-1: all).
    virtual QFuture<Rows> fetchFiltered(int) { return {}; }

    void clearRows() override { _model->clear(); }

    // The end of a full load without a filter whose count and first rows (show-all's first
    // rows when all, else the first page) a screen read in its own way.
    void showFirstPage(quint64 generation, bool all, int count, Rows rows) {
        if (!isCurrent(generation))
            return;
        setTotalCount(count);
        showFirstRows(generation, std::move(rows), all ? kShowAllChunk : pageSize(),
                      all ? Then::ShowAll : Then::Paged);
    }

    RecordListModel<R>* _model;

  private:
    void showFirstRows(quint64 generation, Rows rows, int limit, Then then) {
        if (!isCurrent(generation))
            return;
        const int got = static_cast<int>(rows.size());
        _model->setRows(std::move(rows));
        firstRowsShown(generation, got, limit, then);
    }
};
