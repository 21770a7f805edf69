/*
 * Shows the sale report as a paged table with a summary, a mode-and-date filter bar, customer and
 * product pickers, a code search and a per-sale detail dialog. A full load (_loadData) runs in
 * three stages: the first page with its names, then the totals, then every customer and product
 * name. A later filter change (_loadSales) reads only the first page and the totals, and reuses
 * totals already counted for the same choice, held in _totalsOf. _rows and _rowsFilters keep what
 * was read and by which filters, so scrolling pages on from them even if the filters have changed
 * since. buildFilters rebuilds the controls, and updateFilters copies _report.filters back into
 * them.
 */
#include "screens/report/sale_report_screen.h"

#include "screens/report/components/report_chip.h"
#include "screens/report/components/report_search_field.h"
#include "screens/report/components/report_summary.h"
#include "screens/report/sale_report_detail_dialog.h"
#include "services/reports/report_format.h"
#include "utils/bounded_text.h"
#include "utils/date_text.h"
#include "utils/money.h"
#include "utils/money_text.h"
#include "widgets/date_chip.h"
#include "widgets/flow_layout.h"
#include "widgets/searchable_dropdown.h"
#include "widgets/theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

using Mode = SaleReportFilters::Mode;

constexpr int kCodeWidth = 126;

ReportScreenOptions saleReportOptions() {
    return ReportScreenOptions::withIcon(
        QStringLiteral("assessment"), QStringLiteral("အရောင်းအစီရင်ခံစာ"), QStringLiteral("assessment"),
        QStringLiteral("အစီရင်ခံစာ မရှိသေးပါ"));
}

// The first and last columns show only an icon. The last one holds the eye button whose clicks
// open the detail dialog.
QList<ReportColumn> saleColumns() {
    return {
        {{}, QStringLiteral("category"), 22, 0, Qt::AlignHCenter},
        // Wide enough for "SL-" and the 13 digits of its time.
        {QStringLiteral("ဘောင်ချာနံပါတ်"), {}, 0, 2, Qt::AlignLeft, kCodeWidth},
        {QStringLiteral("အမျိုးအစား"), {}, 100, 0, Qt::AlignHCenter},
        {QStringLiteral("ဖောက်သည်"), {}, 0, 2, Qt::AlignHCenter},
        {QStringLiteral("ရက်စွဲ"), {}, 0, 1, Qt::AlignHCenter, 76},
        {QStringLiteral("ပစ္စည်းအရေအတွက်"), {}, 0, 1, Qt::AlignHCenter},
        {QStringLiteral("ငွေပမာဏ"), {}, 0, 1, Qt::AlignRight},
        {QStringLiteral("အမြတ်"), {}, 0, 1, Qt::AlignRight},
        {QStringLiteral("အခြေအနေ"), {}, 0, 1, Qt::AlignHCenter},
        {{}, QStringLiteral("more_horiz"), 22, 0, Qt::AlignHCenter},
    };
}

QColor profitColor(double profit) {
    return ReportFormat::showsNonNegative(profit) ? Theme::kGreen : Theme::kError;
}

}  // namespace

SaleReportScreen::SaleReportScreen(QWidget* parent) : ReportScreen(saleReportOptions(), parent) {
    setObjectName(QStringLiteral("saleReportScreen"));
    setSummary(new ReportSummary(0, this));
    // Every row gets the accent colour. Row painting reads _rows through cellsOf each time it is
    // asked.
    ReportRowDelegate* rows = setTable(
        saleColumns(), [this](int row) { return cellsOf(row); },
        [](int) { return Theme::kAccent; });
    connect(rows, &ReportRowDelegate::buttonClicked, this, &SaleReportScreen::_showDetail);
    // Paging on scroll runs only while _rows.more is set.
    readPagesOnScroll([this] { return _rows.more; }, [this] { _loadMore(); });
    // Shows an empty table and zeroed totals before the first load answers, using default filters.
    applyRows({});
}

// Row indexes count into _rows in shown order. Retail sales are blue with a shopping-bag icon, and
// others are orange with a cart. A positive debt turns the status badge orange and adds the
// balance to it; otherwise the badge is green.
QList<ReportCell> SaleReportScreen::cellsOf(int row) const {
    const ReportSale& sale = _rows.saleAt(row);
    const double profit = _rows.profitOf(sale);
    const bool retail = sale.retail;
    const QColor typeColor = retail ? Theme::kBlue : Theme::kOrange;
    const bool owes = isPositiveDebt(sale.balance);
    return {
        ReportCell::iconBox(
            retail ? QStringLiteral("shopping_bag") : QStringLiteral("shopping_cart"), typeColor,
            22),
        ReportCell::code(sale.saleCode, Theme::kWhite),
        ReportCell::badge(retail ? QStringLiteral("လက်လီ") : QStringLiteral("လက်ကား"), typeColor),
        ReportCell::label(_report.customerOf(sale.customerId).name, Theme::kGrey),
        ReportCell::label(DateText::formatDate(sale.saleDate), Theme::kGrey),
        ReportCell::label(QString::number(sale.lineCount), Theme::kGrey),
        ReportCell::label(wholeNumberText(sale.totalAmount), Theme::kGreen, true),
        ReportCell::label(wholeNumberText(profit), profitColor(profit), true),
        ReportCell::badge(
            owes ? QStringLiteral("ကျန်") + wholeNumberText(sale.balance) : QStringLiteral("ပြီး"),
            owes ? Theme::kOrange : Theme::kGreen),
        ReportCell::button(QStringLiteral("visibility"), Theme::kBlue),
    };
}

QWidget* SaleReportScreen::buildFilters(bool wide) {
    // The chip at index i chooses modes[i]. updateFilters highlights the chip whose index equals
    // the mode's numeric value, so this array must list the modes in their numeric order.
    const Mode modes[] = {Mode::All, Mode::Customer, Mode::Product};
    FilterBar parts = makeFilterBar(
        wide, {QStringLiteral("အားလုံး"), QStringLiteral("ဖောက်သည်"), QStringLiteral("ပစ္စည်း")},
        [this, modes](int i) { _report.filters.chooseMode(modes[i]); }, _report.filters.days,
        QStringLiteral("dd/MM"));
    _chips = parts.chips;
    _clear = parts.clear;
    _from = parts.from;
    _to = parts.to;
    QWidget* second = parts.second;
    FlowLayout* flow = parts.flow;

    // Each picker sits alone in a holder widget. updateFilters hides and shows that holder through
    // parentWidget(), so the picker must stay its direct child. The label appears only on the wide
    // bar.
    auto makePicker = [&](const QString& name, const QString& label, const QString& searchHint) {
        auto* holder = new QWidget(second);
        holder->setObjectName(name);
        auto* row = new QHBoxLayout(holder);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(6);
        if (wide)
            row->addWidget(barLabel(label, holder));
        auto* picker = new SearchableDropdown(holder);
        picker->setHint(QStringLiteral("အားလုံး"));
        picker->setSearchHint(searchHint);
        picker->setFixedWidth(wide ? 180 : 140);
        picker->setFieldHeight(wide ? 32 : 28);
        row->addWidget(picker);
        flow->addWidget(holder);
        return picker;
    };
    _customerPicker = makePicker(QStringLiteral("customerPick"), QStringLiteral("👤 ဖောက်သည်:"),
                                 QStringLiteral("ဖောက်သည်ရှာပါ..."));
    _productPicker = makePicker(QStringLiteral("productPick"), QStringLiteral("📦 ပစ္စည်း:"),
                                QStringLiteral("ပစ္စည်းရှာပါ..."));
    // A picked id is stored in the filters before filterChanged runs, so the reload it starts
    // reads the new choice.
    connect(_customerPicker, &SearchableDropdown::selected, this, [this](const QVariant& id) {
        _report.filters.pickCustomer(id.toLongLong());
        filterChanged();
    });
    connect(_productPicker, &SearchableDropdown::selected, this, [this](const QVariant& id) {
        _report.filters.pickProduct(id.toLongLong());
        filterChanged();
    });

    // The search field is given a reference to the filters' query string, not a copy.
    QString& query = _report.filters.searchQuery;
    _search =
        wide ? makeSearchField(query, true, QStringLiteral("ဘောင်ချာနံပါတ်နဲ့ရှာရန်..."), 160, 32, second)
             : makeSearchField(query, false, QStringLiteral("ဘောင်ချာနံပါတ်ရှာ..."), 120, 28, second);
    flow->addWidget(_search);
    // A rebuilt bar gets the names already read straight away, instead of waiting for the next
    // names stage.
    fillPickers();
    return parts.bar;
}

void SaleReportScreen::fillPickers() {
    // Returns while the filter bar has not yet been built, because the pickers do not exist then.
    if (!_customerPicker)
        return;
    QList<SearchableDropdown::Item> customers;
    for (const ReportCustomer& customer : _report.customers())
        customers.append({customer.name, QStringLiteral("📞 ") + boundedText(customer.phone),
                          QVariant::fromValue(customer.id.value_or(0))});
    _customerPicker->setItems(std::move(customers));
    QList<SearchableDropdown::Item> products;
    for (const ReportProduct& product : _report.products())
        products.append({product.name, QStringLiteral("📦 ") + QString::number(product.productQty),
                         QVariant::fromValue(product.id.value_or(0))});
    _productPicker->setItems(std::move(products));
}

void SaleReportScreen::updateFilters() {
    const SaleReportFilters& filters = _report.filters;
    for (int i = 0; i < _chips.size(); ++i)
        _chips[i]->setSelected(static_cast<int>(filters.mode) == i);
    // The clear button appears only while a filter is active. The picker holders follow the mode,
    // and an empty QVariant clears a picker's current value.
    _clear->setVisible(filters.isActive());
    _from->setDate(filters.days.from);
    _to->setDate(filters.days.to);
    _customerPicker->parentWidget()->setVisible(filters.showsCustomerPicker());
    _productPicker->parentWidget()->setVisible(filters.showsProductPicker());
    _customerPicker->setCurrentValue(filters.customerId ? QVariant::fromValue(*filters.customerId)
                                                        : QVariant());
    _productPicker->setCurrentValue(filters.productId ? QVariant::fromValue(*filters.productId)
                                                      : QVariant());
    _search->setApplied(filters.searchQuery);
}

// The filters are kept so that _loadMore reads the next page by the same choice as the rows on
// screen. The summary is repainted before the rows.
void SaleReportScreen::applyRows(SaleReportRows rows, const SaleReportFilters& filters) {
    _rows = std::move(rows);
    _rowsFilters = filters;
    showTotals();
    showRows(static_cast<int>(_rows.shown()));
    setHeaderCount(_rows.saleCount);
}

// Totals arrive after their first page. They update _rows so that the header count and the summary
// both read the counted figures.
void SaleReportScreen::applyTotals(const ReportSaleTotals& totals) {
    _rows.setTotals(totals);
    showTotals();
    setHeaderCount(_rows.saleCount);
}

void SaleReportScreen::showTotals() {
    summary()->setItems(
        {{QStringLiteral("စုစုပေါင်းရောင်း"), kyatTextTight(_rows.totalSales), Theme::kBlue},
         {QStringLiteral("စုစုပေါင်းအမြတ်"), kyatTextTight(_rows.totalProfit), Theme::kGreen},
         {QStringLiteral("စုစုပေါင်းအရောင်း"), QString::number(_rows.saleCount), Theme::kOrange}},
        QStringLiteral("ပစ္စည်းစုစုပေါင်း: ") + QString::number(_rows.lineCount));
}

namespace {

// Turns the figures the rows currently hold back into totals, so that a new page can carry them
// until its own totals arrive.
ReportSaleTotals totalsOf(const SaleReportRows& rows) {
    return {.sales = rows.saleCount,
            .totalAmount = rows.totalSales,
            .lines = rows.lineCount,
            .profit = rows.totalProfit};
}

}  // namespace

void SaleReportScreen::_loadData() {
    // Totals counted before a full load may be stale, so none are reused after it.
    _totalsOf.clear();
    // Every stage captures this copy, so edits made during the load do not change what it reads.
    const SaleReportFilters filters = _report.filters;
    loadCounted(
        Load::Full, [filters] { return SaleReport::loadFirstPageWithItsNames(filters); },
        [this, filters](SaleReportRead read) {
            // The names of the page's sales for now; every name comes after the totals.
            _report.setNames(std::move(read.names));
            // Only the names of this page are known so far. Until the last stage sets this flag,
            // each filter change starts a full load.
            _namesWhole = false;
            refreshFilters();
            keepTotalsShown(read.rows);
            applyRows(std::move(read.rows), filters);
        },
        // The totals, shown as soon as they are counted; every name is read after them.
        [filters] { return SaleReport::loadTotals(filters); },
        [this, filters](const ReportSaleTotals& totals) {
            // Stored under the choice's key so that _loadSales can pass these totals back as
            // already counted.
            _totalsOf.insert(SaleReport::choiceOf(filters).key(), totals);
            applyTotals(totals);
        },
        [] { return SaleReport::loadNames(); },
        [this](SaleReportNames names) {
            _report.setNames(std::move(names));
            _namesWhole = true;
            fillPickers();
            refreshFilters();
        });
}

void SaleReportScreen::keepTotalsShown(SaleReportRows& page) const {
    // Until the new totals are counted the summary keeps the figures it shows, dimmed.
    page.setTotals(totalsOf(_rows));
}

void SaleReportScreen::_loadSales() {
    // A full load under way read by the filters it began with (its names not all read yet):
    // it begins again with these.
    if (isLoading() || !_namesWhole) {
        _loadData();
        return;
    }
    const SaleReportFilters filters = _report.filters;
    const QString key = SaleReport::choiceOf(filters).key();
    const auto known = _totalsOf.constFind(key);
    // Totals counted earlier for this same choice are passed to loadTotals. When none exist,
    // counted is empty.
    const std::optional<ReportSaleTotals> counted =
        known != _totalsOf.cend() ? std::optional(*known) : std::nullopt;
    loadCounted(
        Load::Rows, [filters] { return SaleReport::loadFirstPage(filters); },
        [this, filters](SaleReportRows rows) {
            keepTotalsShown(rows);
            applyRows(std::move(rows), filters);
        },
        [filters, counted] { return SaleReport::loadTotals(filters, counted); },
        [this, key](const ReportSaleTotals& totals) {
            _totalsOf.insert(key, totals);
            applyTotals(totals);
        });
}

void SaleReportScreen::_loadMore() {
    // The page is read by _rowsFilters and the rows already held, not by the current filters, so
    // it continues the list on screen.
    loadPage(SaleReport::loadMore(_rowsFilters, _rows), [this](ReportSales page) {
        _rows.append(page, SaleReport::kPageSize);
        growRows(static_cast<int>(_rows.shown()), false);
        setHeaderCount(_rows.saleCount);
    });
}

void SaleReportScreen::_resetFilters() {
    _report.filters.reset();
    if (_search)
        _search->clear();
    filterChanged();
}

void SaleReportScreen::_showDetail(int row) {
    // Ignores rows outside the range shown, so a stale click cannot index past _rows.
    if (row < 0 || row >= _rows.shown())
        return;
    const ReportSale& sale = _rows.saleAt(row);
    auto* dialog = new SaleReportDetailDialog(
        _rows.recordOf(sale), _report.customerOf(sale.customerId), _rows.lineRecordsOf(sale),
        [this](qint64 productId) { return _report.productName(productId); }, this);
    // open() shows the dialog and returns at once. The dialog deletes itself when closed, so
    // nothing here keeps the pointer.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
}
