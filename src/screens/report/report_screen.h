#pragma once

#include "screens/report/components/report_table.h"
#include "utils/future_watch.h"
#include "utils/load_generation.h"
#include "widgets/date_chip.h"
#include "widgets/screen_frame.h"

#include <QDate>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>

class QLabel;
class QListView;
class QPushButton;
class QStackedWidget;
class QVBoxLayout;
class EmptyState;
class FlowLayout;
class LoadFailureState;
class ReportChip;
class ReportSearchField;
class ReportSummary;
class QLayout;
struct DayRange;

// What one report says: its header, its empty state, and whether its header counts rows.
struct ReportScreenOptions {
    HeaderOptions header{};
    bool countInHeader = true;  // "စုစုပေါင်း: " + the rows shown, on the wide layout
    QString emptyIcon{};        // Material Icons name when no filter is active
    QString emptyText{};

    // A report whose header shows a white icon (every report but the stock movements).
    static ReportScreenOptions withIcon(const QString& icon, const QString& title,
                                        const QString& emptyIcon, const QString& emptyText);
};

// The page every report shares: the frame with its header (count and refresh), a filter bar
// in a wide and a narrow variant (rebuilt when the window crosses 1100 px), the summary, and in
// the rest a spinner while loading, the empty state, the failure state (LoadFailureState) or the
// list with its table header. The rows are a count-only model painted by a delegate from the
// report's own figures.
//
// Loads that overlap: every load takes a new generation number; a load overtaken by a newer one
// delivers nothing, so the rows are always those of the latest load.
class ReportScreen : public QWidget, private PagedRowsModel::MoreRows {
    Q_OBJECT
  public:
  Q_SIGNALS:
    // A load ended: its result applied, dropped as overtaken, or its failure shown.
    void loaded();

  protected:
    ReportScreen(const ReportScreenOptions& options, QWidget* parent);

    // A full load is under way (the spinner shows in place of the rows).
    bool isLoading() const { return _isLoading; }

    // The full load (at creation and by the refresh button).
    virtual void _loadData() = 0;
    virtual void _resetFilters() = 0;

    ReportSummary* summary() const { return _summary; }
    QListView* listView() const { return _listView; }

    // The table: its columns, the cells of a row and its border colour.
    ReportRowDelegate* setTable(const QList<ReportColumn>& columns,
                                std::function<QList<ReportCell>(int row)> cells,
                                std::function<QColor(int row)> border);
    // A delegate of the report's own (the profit report's cards), with no table header.
    void setDelegate(QAbstractItemDelegate* delegate);

    // Builds the filter bar's content for the band; the base rebuilds it whenever the window
    // crosses 1100 px and calls updateFilters after.
    virtual QWidget* buildFilters(bool wide) = 0;
    // Brings the filter bar's chips, fields and clear button in line with the filters.
    virtual void updateFilters() = 0;
    virtual bool isFilterActive() const = 0;
    // The rows' load that a filter change runs (the report's own, or the full load).
    virtual void reloadRows() = 0;
    // A filter was stored: the bar follows it, then the rows reload.
    void filterChanged() {
        refreshFilters();
        reloadRows();
    }
    // The from and to fields of days, added to into: a click picks a day by the date rule, the
    // close icon clears it, and either is a filter change. Labelled ("📅 မှ:") fields are of the
    // regular size, the others small; marksDay: a set day turns the border and the icon blue.
    // dayFormat: how the fields write a day ("dd/MM/yyyy", "dd/MM", ...).
    std::pair<DateChip*, DateChip*> addDayFields(QLayout* into, DayRange& days, bool labelled,
                                                 bool marksDay, const QString& dayFormat,
                                                 QWidget* parent);
    // The filter bar of the reports with date fields: a first row with "စစ်ထုတ်မှု:" (wide) or
    // "စစ်ထုတ်:" and a chip per label (none: no label either) and the clear button; under it a
    // wrapping row with the from and to fields, to which the report adds its pickers and search.
    // A chip's click calls choose with its number, then is a filter change.
    struct FilterBar {
        QWidget* bar = nullptr;
        QVBoxLayout* column = nullptr;
        QWidget* second = nullptr;
        FlowLayout* flow = nullptr;
        QList<ReportChip*> chips{};
        QPushButton* clear = nullptr;
        DateChip* from = nullptr;
        DateChip* to = nullptr;
    };
    FilterBar makeFilterBar(bool wide, const QStringList& chipLabels,
                            std::function<void(int)> choose, DayRange& days,
                            const QString& dayFormat);
    // The search field whose query is query: the timer's text or the clear icon is a filter
    // change.
    ReportSearchField* makeSearchField(QString& query, bool labelled, const QString& hint,
                                       int width, int height, QWidget* parent);
    // updateFilters once the bar stands (a load may end before the screen is first shown).
    void refreshFilters() {
        if (_filterBar)
            updateFilters();
    }
    // Whether the filter bar stands in its wide form.
    bool isWide() const { return _wide; }

    // A full load shows the spinner until it ends; a rows load (a filter change that reads)
    // keeps what is shown while it reads. A failure of either shows the failure state.
    enum class Load { Full, Rows };
    // Begins a load of read under a new generation. If it is still the latest when read ends,
    // a full load's spinner goes, then show takes the result, or the failure shows in place of
    // the rows and totals; an overtaken load delivers nothing. loaded() follows in every case.
    // read is the future, or a callable that asks for it: then the reads stop once the load is
    // overtaken or the screen closes.
    template <typename Read, typename Show>
    void load(Load kind, Read read, Show show) {
        const bool full = kind == Load::Full;
        if (full)
            setLoading(true);
        _loads.load(
            this, std::move(read),
            [this, full, show = std::move(show)](auto result) mutable {
                if (full)
                    setLoading(false);
                show(std::move(result));
                Q_EMIT loaded();
            },
            [this](const Failure& failure) {
                failLoad(failure);
                Q_EMIT loaded();
            },
            [this] { Q_EMIT loaded(); });
    }
    // A load in two parts, both asked for at once under one generation: the rows the list shows
    // (readRows; showRows takes them as soon as they come, a full load's spinner gone) and the
    // figures counted over every row the filters select (readCounted; showCounted takes them
    // after the rows). Counting may take a whole history's time where the rows take a page's:
    // until the figures come the summary shows the figures it has, dimmed. loaded() follows
    // once, when both are shown, the load was overtaken or it failed (as load's failure).
    template <typename ReadRows, typename ShowRows, typename ReadCounted, typename ShowCounted>
    void loadCounted(Load kind, ReadRows readRows, ShowRows showRows, ReadCounted readCounted,
                     ShowCounted showCounted) {
        loadCounted(kind, std::move(readRows), std::move(showRows), std::move(readCounted),
                    std::move(showCounted), nullptr, nullptr);
    }
    // The same with a third part asked for after the figures, and so read after them: what the
    // screen needs beside what it shows (the names its pickers offer). showLast takes it once
    // the figures are shown, which never wait for it; loaded() follows it.
    template <typename ReadRows, typename ShowRows, typename ReadCounted, typename ShowCounted,
              typename ReadLast, typename ShowLast>
    void loadCounted(Load kind, ReadRows readRows, ShowRows showRows, ReadCounted readCounted,
                     ShowCounted showCounted, ReadLast readLast, ShowLast showLast) {
        using Counted = typename FutureValue<std::invoke_result_t<ReadCounted>>::type;
        constexpr bool kHasLast = !std::is_same_v<ReadLast, std::nullptr_t>;
        struct NoLast {};
        using Last = typename std::conditional_t<kHasLast, std::invoke_result<ReadLast>,
                                                 std::type_identity<QFuture<NoLast>>>::type;
        using LastValue = typename FutureValue<Last>::type;
        struct Parts {
            bool rowsShown = false;
            bool countedShown = false;
            bool ended = false;
            std::optional<Counted> counted{};
            std::optional<LastValue> last{};
        };
        const bool full = kind == Load::Full;
        if (full)
            setLoading(true);
        auto parts = std::make_shared<Parts>();
        auto end = [this, parts] {
            if (!std::exchange(parts->ended, true))
                Q_EMIT loaded();
        };
        auto finish = [parts, end, showLast = std::move(showLast)]() mutable {
            if constexpr (kHasLast) {
                if (!parts->last)
                    return;
                showLast(std::move(*parts->last));
            }
            end();
        };
        auto showBoth = [this, parts, finish, showCounted = std::move(showCounted)]() mutable {
            setCounting(false);
            showCounted(std::move(*parts->counted));
            parts->countedShown = true;
            finish();
        };
        auto fail = [this, parts, end](const Failure& failure) {
            if (parts->ended)
                return;
            failLoad(failure);
            end();
        };
        const quint64 generation = _loads.load(
            this, std::move(readRows),
            [this, full, parts, showBoth, showRows = std::move(showRows)](auto rows) mutable {
                if (full)
                    setLoading(false);
                showRows(std::move(rows));
                parts->rowsShown = true;
                if (parts->counted)
                    showBoth();
                else
                    setCounting(true);
            },
            fail, end);
        _loads.deliver(
            this, generation, std::move(readCounted),
            [parts, showBoth](Counted counted) mutable {
                parts->counted = std::move(counted);
                if (parts->rowsShown)
                    showBoth();
            },
            fail, end);
        if constexpr (kHasLast) {
            _loads.deliver(
                this, generation, std::move(readLast),
                [parts, finish](LastValue last) mutable {
                    parts->last = std::move(last);
                    if (parts->countedShown)
                        finish();
                },
                fail, end);
        }
    }
    void setLoading(bool loading);
    // Rows read a page at a time: whenever the list is scrolled to within kMoreDistance of its
    // end (or its rows do not fill it), the view asks its model for more (canFetchMore,
    // fetchMore); wantsMore is asked and, when it says so, readMore starts the next page's read
    // through loadPage.
    static constexpr int kMoreDistance = 200;
    void readPagesOnScroll(std::function<bool()> wantsMore, std::function<void()> readMore);
    // Reads the page of read; its rows are shown by show unless the rows it follows were
    // replaced meanwhile (a filter change, a full load), when it delivers nothing. One page at
    // a time; loaded() follows in every case, and a failure leaves the rows as they are.
    template <typename T, typename Show>
    void loadPage(const QFuture<T>& read, Show show) {
        _readingPage = true;
        const int rows = _rowsShown;
        whenDone(
            this, read,
            [this, rows, show = std::move(show)](T result) mutable {
                _readingPage = false;
                if (rows == _rowsShown)
                    show(std::move(result));
                Q_EMIT loaded();
                askForMore();
            },
            [this](const Failure&) {
                _readingPage = false;
                Q_EMIT loaded();
            });
    }
    bool isReadingPage() const { return _readingPage; }
    // The header's count when it is not the rows shown (every row selected, some still unread).
    void setHeaderCount(int count);
    // A filter change of a report that selects its rows from what its full load holds: with
    // that held (held), select shows the rows at once and loaded() follows; with nothing held
    // the full load runs, unless one is under way (it selects by the filters as they are when
    // it arrives).
    void selectFromHeld(bool held, const std::function<void()>& select);
    // The rows shown: the count in the header, and the list or the empty state.
    void showRows(int count, bool endRow = false);
    void growRows(int count, bool endRow);
    // A day picked in the accent picker (1 January 2020 to today), starting from current.
    void pickDay(std::optional<QDate> current, std::function<void(QDate)> onPicked);
    // The red text button "ဖြုတ်" that runs the reset; shown while a filter is active.
    QPushButton* makeClearButton(QWidget* parent);
    // A small grey label of the filter bar.
    static QLabel* barLabel(const QString& text, QWidget* parent);

    // Runs work once the events posted before it, the paint of rows just shown among them,
    // have been handled (Qt posts a paint at a low priority; work is posted lower still).
    void afterPaint(std::function<void()> work);

    void showEvent(QShowEvent* event) override;
    void customEvent(QEvent* event) override;

  private:
    template <typename>
    struct FutureValue;
    template <typename T>
    struct FutureValue<QFuture<T>> {
        using type = T;
    };
    // The summary's figures dimmed while they are being counted.
    void setCounting(bool counting);
    void rebuildFiltersForWidth(Responsive::Band band);
    bool mayReadMore() const override;
    void readMore() override { _readMore(); }
    void askForMore();
    void refreshContent();
    // A load failed: in place of the rows and the totals the failure state, until a load
    // succeeds.
    void failLoad(const Failure& failure);

    ReportScreenOptions _options;
    ScreenFrame* _frame;
    QVBoxLayout* _column;
    QWidget* _filterHost;
    QWidget* _filterBar = nullptr;
    ReportSummary* _summary = nullptr;
    QStackedWidget* _content;
    QWidget* _loadingArea;
    EmptyState* _emptyState;
    LoadFailureState* _failureState;
    QWidget* _listArea;
    ReportTableHeader* _tableHeader = nullptr;
    QListView* _listView;
    ReportRowsModel* _model;
    bool _wide = false;
    bool _isLoading = true;
    bool _failed = false;
    LoadGeneration _loads;
    // Pages: which rows a page read follows (each showRows begins new ones), and whether one is
    // being read.
    int _rowsShown = 0;
    bool _readingPage = false;
    std::function<bool()> _wantsMore{};
    std::function<void()> _readMore{};

  protected:
    // The summary the report fills (a row of boxes; the profit report's two rows).
    void setSummary(ReportSummary* summary);
};
