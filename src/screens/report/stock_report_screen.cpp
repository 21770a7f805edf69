/*
 * Shows stock movements in a table with in and out totals, filtered by a date range, a direction,
 * a source and a name search. When _report.readsPages() is set, rows and totals are read page by
 * page with loadPaged. Otherwise one load reads every movement of a span of days into _held, and
 * _report.select filters it locally. _heldDays records which span _held covers, and holdsRange
 * decides whether a new range can be answered from it without reading again. Scroll-bar signals
 * run _onScroll, which calls _loadMore. _paged tells which of the two ways produced the current
 * rows.
 */
#include "screens/report/stock_report_screen.h"

#include "screens/report/components/report_chip.h"
#include "screens/report/components/report_range_field.h"
#include "screens/report/components/report_search_field.h"
#include "screens/report/components/report_summary.h"
#include "utils/date_text.h"
#include "widgets/date_picker.h"
#include "widgets/flow_layout.h"
#include "widgets/theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

namespace {

using Status = StockMovementReport::StatusFilter;
using Source = StockMovementReport::SourceFilter;

ReportScreenOptions stockReportOptions() {
    ReportScreenOptions options;
    options.header.mark = HeaderOptions::Mark::Logo;
    options.header.markSize = 32;
    options.header.markSizeWide = 32;
    options.header.title = QStringLiteral("စတော့အ၀င်/အထွက် အစီရင်ခံစာ");
    options.header.trailingTooltip = QStringLiteral("ပြန်လည်စတင်ရန်");
    options.emptyIcon = QStringLiteral("inbox");
    options.emptyText = QStringLiteral("စတော့အ၀င်/အထွက် မရှိသေးပါ");
    return options;
}

QList<ReportColumn> stockColumns() {
    return {
        {{}, QStringLiteral("swap_vert"), 32, 0, Qt::AlignHCenter},
        {QStringLiteral("ပစ္စည်းအမည်"), {}, 0, 2, Qt::AlignLeft},
        {QStringLiteral("အခြေအနေ"), {}, 50, 0, Qt::AlignHCenter},
        {QStringLiteral("အရေအတွက်"), {}, 60, 0, Qt::AlignHCenter},
        {QStringLiteral("လက်ကျန်"), {}, 60, 0, Qt::AlignHCenter},
        {QStringLiteral("ရင်းမြစ်"), {}, 70, 0, Qt::AlignHCenter},
        {QStringLiteral("ရက်စွဲ"), {}, 0, 2, Qt::AlignHCenter, 130},
        {QStringLiteral("မှတ်ချက်"), {}, 0, 2, Qt::AlignLeft},
    };
}

QColor colorOf(bool increase) {
    return increase ? Theme::kGreen : Theme::kError;
}

}  // namespace

// Both scroll signals trigger _onScroll. rangeChanged also fires when rows are added, so a list
// too short to scroll still asks for more.
StockReportScreen::StockReportScreen(QWidget* parent) : ReportScreen(stockReportOptions(), parent) {
    setObjectName(QStringLiteral("stockReportScreen"));
    setSummary(new ReportSummary(0, this));
    setTable(
        stockColumns(), [this](int row) { return cellsOf(row); },
        [this](int row) { return colorOf(_rows.isIncrease(row)); });
    connect(listView()->verticalScrollBar(), &QScrollBar::valueChanged, this,
            [this] { _onScroll(); });
    connect(listView()->verticalScrollBar(), &QScrollBar::rangeChanged, this,
            [this] { _onScroll(); });
    showSummary();
}

// Missing fields fall back to fixed values: "Unknown" for a name, 0 for the quantity on hand, an
// empty date and "-" for the note. Any source other than Sale gets the blue inventory badge.
QList<ReportCell> StockReportScreen::cellsOf(int row) const {
    const StockMovement m = _rows.movement(row);
    const bool in = m.isIncrease();
    const QColor color = colorOf(in);
    const bool sale = m.source == StockMovement::Source::Sale;
    const QString note = m.note.value_or(QString());
    return {
        ReportCell::iconBox(in ? QStringLiteral("arrow_upward") : QStringLiteral("arrow_downward"),
                            color, 32),
        ReportCell::label(m.productName.value_or(QStringLiteral("Unknown")), Theme::kWhite),
        ReportCell::badge(in ? QStringLiteral("၀င်") : QStringLiteral("ထွက်"), color),
        ReportCell::label(QString::number(m.quantity), color, true),
        ReportCell::label(QString::number(m.currentQty.value_or(0)), Theme::kLightBlue),
        ReportCell::badge(sale ? QStringLiteral("အရောင်း") : QStringLiteral("ပစ္စည်းညှိ"),
                          sale ? Theme::kOrange : Theme::kBlue,
                          sale ? QStringLiteral("shopping_cart") : QStringLiteral("inventory_2")),
        ReportCell::label(m.createdAt ? DateText::dateTime12h(*m.createdAt) : QString(),
                          Theme::kGrey),
        ReportCell::label(note.isEmpty() ? QStringLiteral("-") : note, Theme::kLightGrey),
    };
}

QWidget* StockReportScreen::buildFilters(bool wide) {
    auto* bar = new QWidget;
    auto* column = new QVBoxLayout(bar);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(wide ? 8 : 6);
    auto* first = new QHBoxLayout;
    first->setSpacing(8);
    first->addWidget(barLabel(QStringLiteral("📅 ရက်စွဲ:"), bar));
    _range = new ReportRangeField(bar);
    _range->setObjectName(QStringLiteral("rangeField"));
    // The picker opens on the current range. A chosen range is stored before filterChanged, so the
    // reload reads it.
    connect(_range, &ReportRangeField::clicked, this, [this] {
        DateRangePicker::pick(this, DarkPickerTheme::Range,
                              DateRangePicker::Range{_report.from.date(), _report.to.date()},
                              [this](QDate first, QDate last) {
                                  _report.pickRange(first, last);
                                  filterChanged();
                              });
    });
    first->addWidget(_range, wide ? 0 : 1);
    _clear = makeClearButton(bar);
    first->addWidget(_clear);
    if (wide)
        first->addStretch();
    column->addLayout(first);

    auto* second = new QWidget(bar);
    auto* flow = new FlowLayout(wide ? 8 : 4, wide ? 8 : 4, second);
    _statusChips.clear();
    _sourceChips.clear();
    const QString all = QStringLiteral("အားလုံး");
    const QString statusLabels[] = {all, QStringLiteral("၀င်"), QStringLiteral("ထွက်")};
    const QString sourceLabels[] = {all, QStringLiteral("အရောင်း"), QStringLiteral("ပစ္စည်းညှိ")};
    // Chip i sets the filter to the enum value i, and updateFilters highlights by the same cast.
    // The three labels must therefore follow the enum's numeric order.
    auto group = [&](const QString& label, const QString(&chips)[3], const QColor& color,
                     QList<ReportChip*>& into, std::function<void(int)> choose) {
        auto* holder = new QWidget(second);
        auto* row = new QHBoxLayout(holder);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(4);
        if (wide)
            row->addWidget(barLabel(label, holder));
        for (int i = 0; i < 3; ++i) {
            auto* chip = new ReportChip(chips[i], color, holder);
            connect(chip, &ReportChip::clicked, this, [choose, i] { choose(i); });
            into.append(chip);
            row->addWidget(chip);
        }
        flow->addWidget(holder);
    };
    group(QStringLiteral("📊 အခြေအနေ:"), statusLabels, Theme::kAccent, _statusChips, [this](int i) {
        _report.status = static_cast<Status>(i);
        filterChanged();
    });
    group(QStringLiteral("📦 ရင်းမြစ်:"), sourceLabels, Theme::kLightBlue, _sourceChips,
          [this](int i) {
              _report.source = static_cast<Source>(i);
              filterChanged();
          });
    QString& query = _report.searchQuery;
    // On the wide bar the search joins the flow. On the narrow one it takes its own full-width row
    // under the chips.
    if (wide) {
        _search = makeSearchField(query, true, QStringLiteral("ပစ္စည်းအမည်..."), 200, 32, second);
        flow->addWidget(_search);
        column->addWidget(second);
    } else {
        column->addWidget(second);
        _search = makeSearchField(query, false, QStringLiteral("ပစ္စည်းအမည်ရှာရန်..."), 0, 32, bar);
        column->addWidget(_search);
    }
    return bar;
}

void StockReportScreen::updateFilters() {
    for (int i = 0; i < _statusChips.size(); ++i)
        _statusChips[i]->setSelected(static_cast<int>(_report.status) == i);
    for (int i = 0; i < _sourceChips.size(); ++i)
        _sourceChips[i]->setSelected(static_cast<int>(_report.source) == i);
    // The range text uses a four-digit year on the wide bar and a two-digit year on the narrow
    // one.
    const QString format = isWide() ? QStringLiteral("dd/MM/yyyy") : QStringLiteral("dd/MM/yy");
    _range->setText(_report.from.date().toString(format) + QStringLiteral(" - ") +
                    _report.to.date().toString(format));
    // The text length changes with the format, so the field's size hint is refreshed.
    _range->updateGeometry();
    _clear->setVisible(_report.isActive());
    _search->setApplied(_report.searchQuery);
}

void StockReportScreen::showSummary() {
    summary()->setItems({{QStringLiteral("စုစုပေါင်း ၀င်"), QString::number(_rows.totalIn),
                          Theme::kGreen, QStringLiteral("arrow_upward")},
                         {QStringLiteral("စုစုပေါင်း ထွက်"), QString::number(_rows.totalOut),
                          Theme::kError, QStringLiteral("arrow_downward")}},
                        QStringLiteral("အ၀င်: ") + QString::number(_rows.totalIn) +
                            QStringLiteral(" | အထွက်: ") + QString::number(_rows.totalOut));
}

void StockReportScreen::_loadData() {
    // The rows go at once; the totals stay until the load has answered.
    _rows.kept.clear();
    _held.reset();
    _shown = 0;
    _paged = false;
    showRows(0);
    if (_report.readsPages()) {
        loadPaged(Load::Full);
        return;
    }
    // In held mode the days are captured here. The answer is checked against the range current
    // when it arrives.
    const std::pair<QDate, QDate> days = _report.days();
    load(
        Load::Full, [days] { return StockMovementReport::loadMovements(days); },
        [this, days](std::shared_ptr<const StockMovementTable> movements) {
            _held = std::move(movements);
            _heldDays = days;
            // The range may have moved on while the days were read.
            if (!holdsRange()) {
                // Reloads when the range moved outside the days just read. The answer is still
                // stored first.
                _loadData();
                return;
            }
            showSelected();
        });
}

// The held days must cover the whole range. For example, held days 1 to 31 answer 5 to 10, but not
// 25 to 40.
bool StockReportScreen::holdsRange() const {
    const auto [first, last] = _report.days();
    return _held && first >= _heldDays.first && last <= _heldDays.second;
}

void StockReportScreen::loadPaged(Load kind) {
    // A copy of the filters, so the answer and later pages use what this read asked for.
    const StockMovementReport filters = _report;
    loadCounted(
        kind, [filters] { return filters.loadPage(kPageSize); },
        [this, filters](std::pair<StockReportRows, bool> page) {
            _pagedFilters = filters;
            // Until the new totals are counted the summary keeps those it shows, dimmed.
            page.first.totalIn = _rows.totalIn;
            page.first.totalOut = _rows.totalOut;
            // A paged answer replaces any held table. Later range changes then read again instead
            // of selecting locally.
            _held.reset();
            _rows = std::move(page.first);
            _paged = true;
            _pagedMore = page.second;
            _shown = static_cast<int>(_rows.size());
            showRows(_shown, hasMore());
        },
        [filters] { return filters.loadTotals(); },
        [this](const StockMovementTotals& totals) {
            _rows.totalIn = totals.in;
            _rows.totalOut = totals.out;
            showSummary();
        });
}

// In paged mode every filter change reads a fresh first page and its totals.
void StockReportScreen::reloadRows() {
    if (_report.readsPages()) {
        loadPaged(Load::Rows);
        return;
    }
    // A range beyond the days held reads its own days.
    if (_held && !holdsRange()) {
        // A load already running will check holdsRange itself when it answers, so no second load
        // is started.
        if (!isLoading())
            _loadData();
        return;
    }
    selectFromHeld(_held != nullptr, [this] { showSelected(); });
}

void StockReportScreen::showSelected() {
    _rows = _report.select(_held);
    // Only the first kPageSize selected rows are shown. _loadMore reveals more from the same
    // _rows.
    _shown = static_cast<int>(qMin<qsizetype>(kPageSize, _rows.size()));
    showSummary();
    showRows(_shown, hasMore());
}

void StockReportScreen::_loadMore() {
    if (isLoading() || !hasMore())
        return;
    if (_paged) {
        if (isReadingPage())
            return;
        // The first rows again, 20 more of them: a page's read however far the list goes.
        loadPage(_pagedFilters.loadPage(_shown + kPageSize),
                 [this](std::pair<StockReportRows, bool> page) {
                     page.first.totalIn = _rows.totalIn;
                     page.first.totalOut = _rows.totalOut;
                     _rows = std::move(page.first);
                     _pagedMore = page.second;
                     _shown = static_cast<int>(_rows.size());
                     growRows(_shown, hasMore());
                 });
        return;
    }
    // Held rows are already in memory, so this only shows more: with 45 selected and 40 shown,
    // _shown becomes 45.
    _shown = static_cast<int>(qMin<qsizetype>(_shown + kPageSize, _rows.size()));
    growRows(_shown, hasMore());
}

void StockReportScreen::_onScroll() {
    const QScrollBar* bar = listView()->verticalScrollBar();
    // Also when the rows do not fill the list: there is nothing to scroll then.
    if (bar->value() >= bar->maximum() - kLoadMoreDistance)
        _loadMore();
}

void StockReportScreen::_resetFilters() {
    _report.reset();
    // The search field holds its own text, so it is cleared as well as the filters.
    if (_search)
        _search->clear();
    filterChanged();
}
