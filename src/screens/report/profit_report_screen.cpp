/*
 * Shows the profit report on ReportScreen: a summary, one card per sale painted by
 * ProfitCardDelegate, and more pages read as the list scrolls. A change of days runs loadDays,
 * which asks through loadCounted for the days' first page and their totals together. The page
 * shows as soon as it comes while the summary keeps the previous totals dimmed. The totals then
 * arrive and are cached by day key in _totalsOf. _data holds the sales read so far and _dataDays
 * the days they were read for, which later pages use.
 */
#include "screens/report/profit_report_screen.h"

#include "screens/report/components/report_summary.h"
#include "screens/report/profit_card_delegate.h"
#include "services/reports/report_format.h"
#include "utils/money_text.h"
#include "widgets/date_chip.h"
#include "widgets/elements.h"
#include "widgets/flow_layout.h"
#include "widgets/theme.h"

#include <QLabel>
#include <QListView>
#include <QPushButton>

namespace {

// The header carries no row count. Mark and trailing sizes are 24 px and the title is 18 px at
// normal weight in both bands, overriding withIcon's 20 and 16.
ReportScreenOptions profitReportOptions() {
    ReportScreenOptions options = ReportScreenOptions::withIcon(
        QStringLiteral("bar_chart"), QStringLiteral("အမြတ်အစီရင်ခံစာ"), QStringLiteral("bar_chart"),
        QStringLiteral("အရောင်းဒေတာ မရှိသေးပါ"));
    options.countInHeader = false;
    options.header.markSize = 24;
    options.header.markSizeWide = 24;
    options.header.titleSize = 18;
    options.header.titleSizeWide = 18;
    options.header.titleWeight = QFont::Normal;
    options.header.trailingSize = 24;
    options.header.trailingSizeWide = 24;
    return options;
}

}  // namespace

ProfitReportScreen::ProfitReportScreen(QWidget* parent)
    : ReportScreen(profitReportOptions(), parent) {
    setObjectName(QStringLiteral("profitReportScreen"));
    setSummary(new ReportSummary(3, this));
    // The lambda returns a reference to _data, so the delegate paints whatever _data holds at
    // paint time. The delegate is parented to the list view.
    setDelegate(
        new ProfitCardDelegate([this]() -> const ProfitReportData& { return _data; }, listView()));
    // _data.more decides whether another page is wanted; _loadMore reads it.
    readPagesOnScroll([this] { return _data.more; }, [this] { _loadMore(); });
    // Gives the summary and the model an empty start. The spinner still shows, since the base
    // starts out loading and has queued the first _loadData.
    applyData({}, {});
}

QWidget* ProfitReportScreen::buildFilters(bool) {
    // One bar for every width.
    auto* bar = new QWidget;
    auto* flow = new FlowLayout(10, 10, bar);
    // The fields write straight into _report.days, the report's own filter; they are small,
    // unlabelled and do not mark a set day.
    std::tie(_from, _to) =
        addDayFields(flow, _report.days, false, false, QStringLiteral("d/M/yyyy"), bar);
    _reset = Elements::textButton(QStringLiteral("စစ်ထုတ်မှုဖယ်ရှားရန်"), Elements::Tone::Danger, bar);
    _reset->setObjectName(QStringLiteral("clearFilters"));
    connect(_reset, &QPushButton::clicked, this, [this] { _resetFilters(); });
    flow->addWidget(_reset);
    return bar;
}

void ProfitReportScreen::updateFilters() {
    _from->setDate(_report.days.from);
    _to->setDate(_report.days.to);
    // The reset button shows only while a day filter is set.
    _reset->setVisible(_report.isActive());
}

// showRows starts a new row generation in the base, so page reads begun for earlier data deliver
// nothing.
void ProfitReportScreen::applyData(ProfitReportData data, const DayRange& days) {
    _data = std::move(data);
    _dataDays = days;
    showSummary();
    showRows(static_cast<int>(_data.saleCount()));
}

// Totals change only the summary; the rows stay as they are.
void ProfitReportScreen::applyTotals(const ProfitTotals& totals) {
    _data.setTotals(totals);
    showSummary();
}

void ProfitReportScreen::showSummary() {
    const ProfitSummary& s = _data.summary;
    const auto pick = [](bool good, const QColor& yes, const QColor& no) {
        return good ? yes : no;
    };
    summary()->setItems({
        {QStringLiteral("စုစုပေါင်းရောင်း"), kyatText(s.totalSales), Theme::kBlue},
        {QStringLiteral("စုစုပေါင်း၀ယ်ရင်းစျေး"), kyatText(s.totalCost), Theme::kOrange},
        {QStringLiteral("အမြတ်"), kyatText(s.grossProfit),
         pick(ReportFormat::showsNonNegative(s.grossProfit), Theme::kGreen, Theme::kError)},
        {QStringLiteral("အသုံးစရိတ်"), kyatText(s.totalExpenses), Theme::kPurple},
        {QStringLiteral("အသုံးစရိတ်ပါအမြတ်"), kyatText(s.netProfit),
         pick(ReportFormat::showsNonNegative(s.netProfit), Theme::kDarkGreen, Theme::kDarkRed)},
        {QStringLiteral("အမြတ်%"), oneDecimalText(s.profitMargin) + QStringLiteral("%"),
         pick(ReportFormat::showsNonNegativePercent(s.profitMargin), Theme::kTeal, Theme::kError)},
    });
}

namespace {

// The cache key for a range comes from ReportSaleChoice, so equal ranges share one cached entry.
QString keyOf(const DayRange& days) {
    return ReportSaleChoice::days(days.from, days.to).key();
}

}  // namespace

void ProfitReportScreen::_loadData() {
    // The refresh button clears every cached total, so the full load counts them again.
    _totalsOf.clear();
    loadDays(std::nullopt);
}

void ProfitReportScreen::reloadRows() {
    // Every change of days is a full load with the spinner, the totals of days seen before
    // aside.
    const auto known = _totalsOf.constFind(keyOf(_report.days));
    // Hands any totals cached for the same days to loadTotals along with the days.
    loadDays(known != _totalsOf.cend() ? std::optional(*known) : std::nullopt);
}

void ProfitReportScreen::loadDays(std::optional<ProfitTotals> known) {
    // Copied at the start so a later filter change cannot alter what this load reads or where it
    // caches.
    const DayRange days = _report.days;
    loadCounted(
        Load::Full, [days] { return ProfitReport::loadFirstPage(days); },
        [this, days](ProfitReportData data) {
            // Until the days' totals are counted the summary keeps its figures, dimmed.
            data.setTotals(_data.totals);
            applyData(std::move(data), days);
        },
        [days, known] { return ProfitReport::loadTotals(days, known); },
        [this, days](const ProfitTotals& totals) {
            // Keyed by the days this load began with, not the current filter.
            _totalsOf.insert(keyOf(days), totals);
            applyTotals(totals);
        });
}

void ProfitReportScreen::_loadMore() {
    // Reads with _dataDays and the data read so far, not _report.days, so a page extends the rows
    // actually shown. If they were replaced meanwhile, loadPage drops the page.
    loadPage(ProfitReport::loadMore(_dataDays, _data), [this](ReportSales page) {
        _data.append(page, ProfitReport::kPageSize);
        // Grows the list to the new sale count with no end row.
        growRows(static_cast<int>(_data.saleCount()), false);
    });
}

void ProfitReportScreen::_resetFilters() {
    // Clears the days, then brings the bar in line (a no-op before it is built), then reloads the
    // rows with the spinner.
    _report.reset();
    refreshFilters();
    reloadRows();
}
