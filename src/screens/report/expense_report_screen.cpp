/*
 * Builds the expense report screen on top of ReportScreen: five table columns, one row of cells
 * per expense, a filter bar with a date range and a search field but no chips, and a summary of
 * total, count, average, smallest and largest. Each load reads the rows and the summary in one
 * call through load, with no separate totals, no paging and no cache. Load::Full serves the
 * opening and Load::Rows serves filter changes. Both readers use _report as it stands when they
 * run.
 */
#include "screens/report/expense_report_screen.h"

#include "screens/report/components/report_search_field.h"
#include "screens/report/components/report_summary.h"
#include "services/reports/report_format.h"
#include "utils/date_text.h"
#include "utils/money_text.h"
#include "widgets/date_chip.h"
#include "widgets/flow_layout.h"
#include "widgets/theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

ReportScreenOptions expenseReportOptions() {
    return ReportScreenOptions::withIcon(QStringLiteral("receipt"), QStringLiteral("အသုံးစရိတ်အစီရင်ခံစာ"),
                                         QStringLiteral("money_off"),
                                         QStringLiteral("အသုံးစရိတ်ဒေတာ မရှိသေးပါ"));
}

// The five columns follow the order of the five cells in cellsOf, and the 32 px fixed column fits
// the letterBox side of 32. The free width is split 2:3:2:1, so the description gets the widest
// share.
QList<ReportColumn> expenseColumns() {
    return {
        {{}, QStringLiteral("receipt"), 32, 0, Qt::AlignHCenter},
        {QStringLiteral("အမည်"), {}, 0, 2, Qt::AlignLeft},
        {QStringLiteral("ဖော်ပြချက်"), {}, 0, 3, Qt::AlignHCenter},
        {QStringLiteral("ရက်စွဲ"), {}, 0, 2, Qt::AlignHCenter, 130},
        {QStringLiteral("ပမာဏ"), {}, 0, 1, Qt::AlignRight},
    };
}

}  // namespace

ExpenseReportScreen::ExpenseReportScreen(QWidget* parent)
    : ReportScreen(expenseReportOptions(), parent) {
    setObjectName(QStringLiteral("expenseReportScreen"));
    setSummary(new ReportSummary(0, this));
    // Every row's border takes the error colour, whatever the row holds.
    setTable(
        expenseColumns(), [this](int row) { return cellsOf(row); },
        [](int) { return Theme::kError; });
    // This shows an empty list and zero figures before the first load. It relies on setSummary
    // having run just before.
    applyRows({});
}

// An empty description shows "-". The price is painted bold in the error colour, with no sign,
// unlike the debt amounts.
QList<ReportCell> ExpenseReportScreen::cellsOf(int row) const {
    const ReportExpense expense = _rows.at(row);
    return {
        ReportCell::letterBox(ReportFormat::initialOf(expense.name), Theme::kError, 32),
        ReportCell::label(expense.name, Theme::kWhite),
        ReportCell::label(expense.description.isEmpty() ? QStringLiteral("-") : expense.description,
                          Theme::kLightGrey),
        ReportCell::label(DateText::dateTime12h(expense.createdAt), Theme::kGrey),
        ReportCell::label(kyatTextTight(expense.price), Theme::kError, true),
    };
}

QWidget* ExpenseReportScreen::buildFilters(bool wide) {
    // No chips: the first row holds only the clear button, while a filter is active.
    FilterBar parts = makeFilterBar(
        wide, {}, [](int) {}, _report.days, QStringLiteral("dd/MM/yyyy"));
    _clear = parts.clear;
    _from = parts.from;
    _to = parts.to;
    QWidget* second = parts.second;
    // query refers into _report, and makeSearchField receives it by reference, as it does in both
    // the wide and the narrow layout. Only the hint, width (250 or 150) and height (32 or 28)
    // differ between the two.
    QString& query = _report.searchQuery;
    _search =
        wide ? makeSearchField(query, true, QStringLiteral("အမည် / ဖော်ပြချက်..."), 250, 32, second)
             : makeSearchField(query, false, QStringLiteral("ရှာရန်..."), 150, 28, second);
    parts.flow->addWidget(_search);
    return parts.bar;
}

void ExpenseReportScreen::updateFilters() {
    _clear->setVisible(_report.isActive());
    _from->setDate(_report.days.from);
    _to->setDate(_report.days.to);
    _search->setApplied(_report.searchQuery);
}

// The footer shows the smallest and the largest expense as whole numbers.
void ExpenseReportScreen::applyRows(ExpenseReportRows rows) {
    _rows = std::move(rows);
    const ExpenseSummary& s = _rows.summary;
    summary()->setItems({{QStringLiteral("စုစုပေါင်း"), kyatTextTight(s.total), Theme::kError},
                         {QStringLiteral("အရေအတွက်"), QString::number(s.count), Theme::kBlue},
                         {QStringLiteral("ပျမ်းမျှ"), kyatTextTight(s.average), Theme::kOrange}},
                        QStringLiteral("အနည်းဆုံး: ") + wholeNumberText(s.smallest) +
                            QStringLiteral(" | အများဆုံး: ") + wholeNumberText(s.largest));
    showRows(static_cast<int>(_rows.size()));
}

void ExpenseReportScreen::_loadData() {
    load(
        Load::Full, [this] { return _report.loadExpenses(); },
        [this](ExpenseReportRows rows) { applyRows(std::move(rows)); });
}

// This reads the same data as _loadData and differs only in passing Load::Rows.
void ExpenseReportScreen::_loadExpenses() {
    load(
        Load::Rows, [this] { return _report.loadExpenses(); },
        [this](ExpenseReportRows rows) { applyRows(std::move(rows)); });
}

void ExpenseReportScreen::reloadRows() {
    // A change while the full load is under way runs it again, so its spinner ends with it.
    if (isLoading())
        _loadData();
    else
        _loadExpenses();
}

// The search field is cleared along with _report. The check is needed because the field exists
// only once buildFilters has run.
void ExpenseReportScreen::_resetFilters() {
    _report.reset();
    if (_search)
        _search->clear();
    filterChanged();
}
