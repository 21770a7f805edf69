/*
 * Builds the debt report screen on top of ReportScreen: six table columns, one row of cells per
 * CustomerDebt read, and a filter bar with kind chips, a date range and a customer picker. The
 * filter choices are written into _report. _loadData and reloadRows each take a copy of it and
 * hand loadCounted two pairs: a reader and an applier for the first page, and a reader and an
 * applier for the choice's totals. Totals are kept in _totalsOf under the choice's key until the
 * next full load. Later pages are appended through _loadMore as the list scrolls.
 */
#include "screens/report/debt_report_screen.h"

#include "screens/report/components/report_chip.h"
#include "screens/report/components/report_summary.h"
#include "services/reports/report_format.h"
#include "utils/bounded_text.h"
#include "utils/date_text.h"
#include "utils/money_text.h"
#include "widgets/date_chip.h"
#include "widgets/flow_layout.h"
#include "widgets/searchable_dropdown.h"
#include "widgets/theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

using Kind = DebtReport::Kind;
using TypeFilter = DebtReport::TypeFilter;

ReportScreenOptions debtReportOptions() {
    return ReportScreenOptions::withIcon(
        QStringLiteral("credit_card"), QStringLiteral("အကြွေးအစီရင်ခံစာ"),
        QStringLiteral("credit_card_off"), QStringLiteral("အကြွေးဒေတာ မရှိသေးပါ"));
}

// The six columns follow the order of the six cells cellsOf returns. The 28 px icon column fits
// the iconBox side of 28, the kind badge gets a fixed 80 px, and the date never drops below 130
// px. The free width is split 2:2:2:1 among customer, date, note and amount.
QList<ReportColumn> debtColumns() {
    return {
        {{}, QStringLiteral("receipt_long"), 28, 0, Qt::AlignHCenter},
        {QStringLiteral("ဖောက်သည်"), {}, 0, 2, Qt::AlignLeft},
        {QStringLiteral("အမျိုးအစား"), {}, 80, 0, Qt::AlignHCenter},
        {QStringLiteral("ရက်စွဲ"), {}, 0, 2, Qt::AlignHCenter, 130},
        {QStringLiteral("မှတ်ချက်"), {}, 0, 2, Qt::AlignHCenter},
        {QStringLiteral("ပမာဏ"), {}, 0, 1, Qt::AlignRight},
    };
}

}  // namespace

// Opening leaves the switch and reaches the final return, so Opening, or any value the switch does
// not match, gets the opening label. kindIcon and kindColor have the same shape.
QString DebtReportScreen::kindLabel(Kind kind) {
    switch (kind) {
        case Kind::Payment:
            return QStringLiteral("အကြွေးဆပ်");
        case Kind::SaleDebt:
            return QStringLiteral("အရောင်းအကြွေး");
        case Kind::Opening:
            break;
    }
    return QStringLiteral("အစကတည်းက");
}

QString DebtReportScreen::kindIcon(Kind kind) {
    switch (kind) {
        case Kind::Payment:
            return QStringLiteral("payment");
        case Kind::SaleDebt:
            return QStringLiteral("shopping_cart");
        case Kind::Opening:
            break;
    }
    return QStringLiteral("account_balance");
}

// This colour is also used for each row's border, through setTable in the constructor. It matches
// the colours of the summary items in showSummary.
QColor DebtReportScreen::kindColor(Kind kind) {
    switch (kind) {
        case Kind::Payment:
            return Theme::kGreen;
        case Kind::SaleDebt:
            return Theme::kBlue;
        case Kind::Opening:
            break;
    }
    return Theme::kOrange;
}

// setSummary must run before applyRows, because applyRows reaches summary() through showSummary.
// applyRows({}, {}) then paints an empty list and zero figures before any load.
DebtReportScreen::DebtReportScreen(QWidget* parent) : ReportScreen(debtReportOptions(), parent) {
    setObjectName(QStringLiteral("debtReportScreen"));
    setSummary(new ReportSummary(0, this));
    setTable(
        debtColumns(), [this](int row) { return cellsOf(row); },
        [this](int row) { return kindColor(DebtReport::kindOf(_rows.debts.at(row))); });
    // More pages are read through _loadMore only while _rows.more is true.
    readPagesOnScroll([this] { return _rows.more; }, [this] { _loadMore(); });
    applyRows({}, {});
}

// The row indexes _rows.debts with at(), so the model's count must equal debts.size(). applyRows
// and _loadMore keep this by passing that size on. A payment of 5000 shows "-" and
// kyatTextTight(5000) in green; other kinds show "+" in the error colour. A missing or empty note
// shows "-".
QList<ReportCell> DebtReportScreen::cellsOf(int row) const {
    const CustomerDebt& line = _rows.debts.at(row);
    const Kind kind = DebtReport::kindOf(line);
    const QColor color = kindColor(kind);
    const bool payment = kind == Kind::Payment;
    const QString note = line.note.value_or(QString());
    return {
        ReportCell::iconBox(kindIcon(kind), color, 28),
        ReportCell::label(_report.customerName(line.customerId), Theme::kWhite),
        ReportCell::badge(kindLabel(kind), color),
        ReportCell::label(DateText::dateTime12h(line.createdAt), Theme::kGrey),
        ReportCell::label(note.isEmpty() ? QStringLiteral("-") : note, Theme::kLightGrey),
        ReportCell::label(
            (payment ? QStringLiteral("-") : QStringLiteral("+")) + kyatTextTight(line.amount),
            payment ? Theme::kGreen : Theme::kError, true),
    };
}

// The position of each label is cast straight to TypeFilter, both in the chip callback and in
// updateFilters. So the wide and narrow lists must keep the same order, which is the order of that
// enum's values.
QWidget* DebtReportScreen::buildFilters(bool wide) {
    const QStringList labels =
        wide ? QStringList{QStringLiteral("အားလုံး"), QStringLiteral("📝 အစကတည်းက"),
                           QStringLiteral("🛒 အရောင်း"), QStringLiteral("✅ ဆပ်")}
             : QStringList{QStringLiteral("အားလုံး"), QStringLiteral("အစ"), QStringLiteral("အရောင်း"),
                           QStringLiteral("ဆပ်")};
    FilterBar parts = makeFilterBar(
        wide, labels, [this](int i) { _report.type = static_cast<TypeFilter>(i); }, _report.days,
        QStringLiteral("dd/MM/yyyy"));
    _chips = parts.chips;
    _clear = parts.clear;
    _from = parts.from;
    _to = parts.to;
    QWidget* second = parts.second;
    // The holder is parented to the second row and added to its flow, so the picker wraps together
    // with the other filter widgets.
    auto* holder = new QWidget(second);
    holder->setObjectName(QStringLiteral("customerPick"));
    auto* row = new QHBoxLayout(holder);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(6);
    if (wide)
        row->addWidget(barLabel(QStringLiteral("👤 ဖောက်သည်:"), holder));
    _customerPicker = new SearchableDropdown(holder);
    _customerPicker->setHint(wide ? QStringLiteral("ဖောက်သည်ရွေးပါ") : QStringLiteral("ဖောက်သည်"));
    _customerPicker->setSearchHint(QStringLiteral("ဖောက်သည်ရှာပါ..."));
    _customerPicker->setFixedWidth(wide ? 200 : 140);
    _customerPicker->setFieldHeight(wide ? 32 : 28);
    // The id is what fillPicker stored for the item: customer.id, or 0 for a customer without one.
    connect(_customerPicker, &SearchableDropdown::selected, this, [this](const QVariant& id) {
        _report.customerId = id.toLongLong();
        filterChanged();
    });
    row->addWidget(_customerPicker);
    parts.flow->addWidget(holder);
    fillPicker();
    return parts.bar;
}

// The early return covers calls made before buildFilters has created the picker, such as the one
// _loadData schedules after painting. Each item carries the name, a line with the phone number and
// the balance, and the id as data.
void DebtReportScreen::fillPicker() {
    if (!_customerPicker)
        return;
    QList<SearchableDropdown::Item> items;
    for (const Customer& customer : _report.customers()) {
        items.append({customer.name,
                      QStringLiteral("📞 ") + boundedText(customer.phone) +
                          QStringLiteral(" | လက်ကျန် ") + kyatTextTight(customer.balance),
                      QVariant::fromValue(customer.id.value_or(0))});
    }
    _customerPicker->setItems(std::move(items));
}

// Chip i is selected when its index equals the TypeFilter value. An empty QVariant clears the
// picker when no customer is chosen. The widgets are used without checks, so buildFilters must
// already have run.
void DebtReportScreen::updateFilters() {
    for (int i = 0; i < _chips.size(); ++i)
        _chips[i]->setSelected(static_cast<int>(_report.type) == i);
    _clear->setVisible(_report.isActive());
    _from->setDate(_report.days.from);
    _to->setDate(_report.days.to);
    _customerPicker->setCurrentValue(_report.customerId ? QVariant::fromValue(*_report.customerId)
                                                        : QVariant());
}

// _rowsFilters records the filters these rows were read by, so _loadMore reads later pages by them
// even after _report has changed. The header count is lineCount, the lines of the whole choice,
// not the number of rows read so far.
void DebtReportScreen::applyRows(DebtReportRows rows, const DebtReport& filters) {
    _rows = std::move(rows);
    _rowsFilters = filters;
    showSummary();
    showRows(static_cast<int>(_rows.debts.size()));
    setHeaderCount(static_cast<int>(_rows.lineCount));
}

// Only the summary and the count change here. The rows already painted stay as they are.
void DebtReportScreen::applyTotals(const ReportDebtTotals& totals) {
    _rows.setTotals(totals);
    showSummary();
    setHeaderCount(static_cast<int>(_rows.lineCount));
}

// The balance shows in light orange when ReportFormat::showsNonNegative accepts it, and in the
// error colour otherwise.
void DebtReportScreen::showSummary() {
    const DebtSummary& s = _rows.summary;
    summary()->setItems(
        {{QStringLiteral("အစကတည်းက"), kyatTextTight(s.opening), Theme::kOrange},
         {QStringLiteral("အရောင်းအကြွေး"), kyatTextTight(s.saleDebt), Theme::kBlue},
         {QStringLiteral("အကြွေးဆပ်"), kyatTextTight(s.paid), Theme::kGreen},
         {QStringLiteral("လက်ကျန်"), kyatTextTight(s.balance),
          ReportFormat::showsNonNegative(s.balance) ? Theme::kLightOrange : Theme::kError}},
        QStringLiteral("စုစုပေါင်း: ") + QString::number(_rows.lineCount));
}

namespace {

ReportDebtTotals totalsOf(const DebtReportRows& rows) {
    return {.lines = rows.lineCount,
            .opening = rows.summary.opening,
            .saleDebt = rows.summary.saleDebt,
            .paid = rows.summary.paid};
}

}  // namespace

// This runs on each fresh first page before applyRows replaces _rows. Without it, the page would
// bring its own summary and line count as read.
void DebtReportScreen::keepTotalsShown(DebtReportRows& page) const {
    // Until the new figures are counted the summary keeps those it shows, dimmed.
    page.setTotals(totalsOf(_rows));
}

// The cache is cleared so that no totals counted before a full load are reused after it. Both
// callbacks capture the copy in filters, so they act on the choice the load began with, even if
// the user changes a filter meanwhile.
void DebtReportScreen::_loadData() {
    _totalsOf.clear();
    const DebtReport filters = _report;
    loadCounted(
        Load::Full, [filters] { return filters.loadCustomersAndFirstPage(); },
        [this, filters](DebtReportRead read) {
            _report.setCustomers(std::move(read.customers));
            // The picker takes every customer: filled once the rows are painted.
            afterPaint([this] {
                fillPicker();
                refreshFilters();
            });
            // The filters are refreshed at once, and again once the picker has been filled after
            // painting.
            refreshFilters();
            keepTotalsShown(read.rows);
            applyRows(std::move(read.rows), filters);
        },
        [filters] { return filters.loadTotals(); },
        [this, filters](const ReportDebtTotals& totals) {
            // The totals are stored under the key of the filters the load began with, not under
            // the current _report.
            _totalsOf.insert(filters.choice().key(), totals);
            applyTotals(totals);
        });
}

void DebtReportScreen::reloadRows() {
    // A full load under way read by the filters it began with: it begins again with these.
    if (isLoading()) {
        _loadData();
        return;
    }
    // A total already counted for this choice is handed to loadTotals as counted; otherwise
    // counted is nullopt. The key is captured so the result is stored under the choice that was
    // read.
    const DebtReport filters = _report;
    const QString key = filters.choice().key();
    const auto known = _totalsOf.constFind(key);
    const std::optional<ReportDebtTotals> counted =
        known != _totalsOf.cend() ? std::optional(*known) : std::nullopt;
    loadCounted(
        Load::Rows, [filters] { return filters.loadFirstPage(); },
        [this, filters](DebtReportRows rows) {
            keepTotalsShown(rows);
            applyRows(std::move(rows), filters);
        },
        [filters, counted] { return filters.loadTotals(counted); },
        [this, key](const ReportDebtTotals& totals) {
            _totalsOf.insert(key, totals);
            applyTotals(totals);
        });
}

// loadMore builds the next read from the rows already held, using the filters they were read by.
// growRows adds to the list without resetting it, with false as the end-row flag.
void DebtReportScreen::_loadMore() {
    loadPage(_rowsFilters.loadMore(_rows), [this](ReportDebtPage page) {
        _rows.append(page, DebtReport::kPageSize);
        growRows(static_cast<int>(_rows.debts.size()), false);
        setHeaderCount(static_cast<int>(_rows.lineCount));
    });
}

// After the reset, filterChanged carries the cleared choice into the usual reload path.
void DebtReportScreen::_resetFilters() {
    _report.reset();
    filterChanged();
}
