/*
 * Builds the history view: a filter bar above a stack that shows a spinner, the adjustment list or
 * an empty state. Every control edits a copy of the stored filter through change() and emits
 * filterChanged. The stored filter itself moves only when setRows brings back the filter the new
 * rows passed, so the controls never decide on their own what is shown. showFilter then writes
 * that filter back into each control and picks the page from the row count. Product names for
 * painting come from the hash handed in with the rows.
 */
#include "screens/stock/stock_history_view.h"

#include "screens/stock/adjustment_history_delegate.h"
#include "widgets/date_chip.h"
#include "widgets/date_picker.h"
#include "widgets/elements.h"
#include "widgets/empty_state.h"
#include "widgets/loading_indicator.h"
#include "widgets/searchable_dropdown.h"
#include "widgets/theme.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QListView>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

using Elements::TextSize;
using Elements::Tone;

// The product picker's items change only when the products do: a key over ids and names.
size_t itemsKey(const QList<Product>& products) {
    // Seeding with the count and folding in each id and name in order makes the key depend on
    // order too, so a reordered list sets the items again. A product with no id folds in -1.
    size_t key = qHash(products.size());
    for (const Product& product : products)
        key = qHashMulti(key, product.id.value_or(-1), product.name);
    return key;
}

// The direction picker's entries: none for every direction.
const QList<std::optional<StockDirection>> kDirections = {std::nullopt, StockDirection::Increase,
                                                          StockDirection::Decrease};

}  // namespace

StockHistoryView::StockHistoryView(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("historyView"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    // The bar must be built before showFilter runs at the end, since showFilter writes into the
    // chips and pickers this creates.
    column->addWidget(buildFilterBar());

    _pages = new QStackedWidget(this);
    _loadingPage = LoadingIndicator::centred(_pages);
    _pages->addWidget(_loadingPage);
    // The lambda reads _names on each call, so names handed in by a later setRows apply without
    // rebuilding the model. An id missing from the hash paints the fallback text.
    auto productName = [this](const StockAdjustment& adjustment) {
        return _names.value(adjustment.productId, QStringLiteral("ပစ္စည်းမတွေ့ပါ"));
    };
    _rows = new RecordListModel<StockAdjustment>(productName, this);
    // The same lookup serves as the model's text and as the delegate's product name role, so both
    // always agree.
    _rows->setText(AdjustmentHistoryDelegate::ProductNameRole, productName);
    _list = new QListView(_pages);
    Elements::setUpRowList(_list);
    _list->setObjectName(QStringLiteral("historyList"));
    _list->setModel(_rows);
    _delegate = new AdjustmentHistoryDelegate(_list);
    _delegate->install(_list);
    connect(_delegate, &CardDelegate::buttonClicked, this, [this](const QString&, int row) {
        // The row is checked against the current record count and for an id, so a click on a stale
        // index or on a record with no id emits nothing.
        if (row >= 0 && row < _rows->recordCount() && _rows->at(row).id)
            Q_EMIT undoRequested(*_rows->at(row).id);
    });
    _pages->addWidget(_list);
    EmptyState::Parts empty;
    empty.button = QStringLiteral("Filter အားလုံးဖြုတ်ရန်");
    empty.textName = QStringLiteral("historyEmptyText");
    empty.buttonName = QStringLiteral("historyClearFilters");
    _empty = new EmptyState(empty, _pages);
    connect(_empty, &EmptyState::buttonClicked, this,
            [this] { change([](StockHistoryFilter& filter) { filter = {}; }); });
    _pages->addWidget(_empty);
    column->addWidget(_pages, 1);
    // Syncs the controls to the default filter and picks the page from whatever the model holds at
    // this point.
    showFilter();
}

QWidget* StockHistoryView::buildFilterBar() {
    auto* bar = new QWidget;
    bar->setObjectName(QStringLiteral("historyFilterBar"));
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);

    _productFilter = new SearchableDropdown(bar);
    _productFilter->setObjectName(QStringLiteral("historyProductFilter"));
    _productFilter->setHint(QStringLiteral("ပစ္စည်းအားလုံး"));
    _productFilter->setSearchHint(QStringLiteral("ပစ္စည်းရှာပါ..."));
    _productFilter->setFieldHeight(32);
    connect(_productFilter, &SearchableDropdown::selected, this, [this](const QVariant& value) {
        // The picked value is the product id that setProducts put into the item.
        change([&value](StockHistoryFilter& filter) { filter.productId = value.toLongLong(); });
    });
    row->addWidget(_productFilter, 2);

    _directionFilter = new QComboBox(bar);
    _directionFilter->setObjectName(QStringLiteral("historyStatusFilter"));
    for (const std::optional<StockDirection>& direction : kDirections) {
        _directionFilter->addItem(direction ? AdjustmentHistoryDelegate::badgeOf(*direction)
                                            : QStringLiteral("အားလုံး"));
    }
    _directionFilter->setFixedHeight(32);
    // activated is emitted only on a user's choice, not on setCurrentIndex, so showFilter's
    // syncing does not emit a filter change. The bound check maps the index onto kDirections.
    connect(_directionFilter, &QComboBox::activated, this, [this](int index) {
        if (index >= 0 && index < kDirections.size())
            change([index](StockHistoryFilter& filter) { filter.direction = kDirections[index]; });
    });
    row->addWidget(_directionFilter, 1);

    // Day and month only, after a calendar icon: "7/12".
    const auto look = [](const QString& placeholder) {
        return DateChip::Look{.size = DateChip::Size::Regular,
                              .label = QString(),
                              .placeholder = placeholder,
                              .prefix = QString(),
                              .marksDay = true,
                              .dayFormat = QStringLiteral("d/M"),
                              .icon = DateChip::Icon::Calendar};
    };
    _fromChip = new DateChip(DateChip::Side::From, look(QStringLiteral("စမည်")), bar);
    _toChip = new DateChip(DateChip::Side::To, look(QStringLiteral("ပြီး")), bar);
    _fromChip->setObjectName(QStringLiteral("historyFromChip"));
    _toChip->setObjectName(QStringLiteral("historyToChip"));
    row->addWidget(_fromChip);
    row->addWidget(_toChip);
    connect(_fromChip, &DateChip::clicked, this, [this] {
        // The picker opens on the current from day, or on none. The chosen day goes through
        // change, so the chip shows it only after setRows returns the filter.
        DatePicker::pick(this, DarkPickerTheme::Blue, _filter.days.from, [this](QDate day) {
            change([day](StockHistoryFilter& filter) { filter.days.from = day; });
        });
    });
    connect(_toChip, &DateChip::clicked, this, [this] {
        DatePicker::pick(this, DarkPickerTheme::Blue, _filter.days.to, [this](QDate day) {
            change([day](StockHistoryFilter& filter) { filter.days.to = day; });
        });
    });
    // Clearing one chip resets only its own side of the range.
    connect(_fromChip, &DateChip::cleared, this,
            [this] { change([](StockHistoryFilter& filter) { filter.days.from.reset(); }); });
    connect(_toChip, &DateChip::cleared, this,
            [this] { change([](StockHistoryFilter& filter) { filter.days.to.reset(); }); });

    QToolButton* clearAll =
        Elements::iconButton(QStringLiteral("filter_alt_off"), 20, Theme::kError, bar);
    clearAll->setToolTip(QStringLiteral("Filter အားလုံးဖြုတ်ရန်"));
    clearAll->setObjectName(QStringLiteral("clearAllFilters"));
    connect(clearAll, &QToolButton::clicked, this,
            [this] { change([](StockHistoryFilter& filter) { filter = {}; }); });
    row->addWidget(clearAll);
    return bar;
}

// Each edit starts from the last filter handed in, not from the last one emitted. Example: picking
// a product and then a direction before the rows arrive gives a second emission without that
// product.
void StockHistoryView::change(const std::function<void(StockHistoryFilter&)>& edit) {
    StockHistoryFilter changed = _filter;
    edit(changed);
    Q_EMIT filterChanged(changed);
}

void StockHistoryView::setProducts(const QList<Product>& products) {
    const size_t key = itemsKey(products);
    // Setting the items only on a changed key spares the picker a rebuild when the same products
    // come again.
    if (key != _itemsKey) {
        _itemsKey = key;
        QList<SearchableDropdown::Item> items;
        items.reserve(products.size());
        for (const Product& product : products) {
            // Products without an id are left out, since an item's value must be an id for the
            // filter.
            if (product.id)
                items.append({product.name, QString(), *product.id});
        }
        _productFilter->setItems(std::move(items));
    }
}

void StockHistoryView::setRows(QList<StockAdjustment> rows, QHash<qint64, QString> names,
                               const StockHistoryFilter& filter) {
    // Names and filter are stored before the model gets its rows, so any text the model asks for
    // already uses the new names, and showFilter shows the new filter.
    _names = std::move(names);
    _filter = filter;
    _rows->setRows(std::move(rows));
    showFilter();
}

void StockHistoryView::setLoading(bool loading) {
    if (loading)
        _pages->setCurrentWidget(_loadingPage);
    else
        showFilter();
}

void StockHistoryView::setBusy(bool busy) {
    _delegate->setButtonsEnabled(!busy);
    // The viewport is repainted so the delegate's new button state shows at once rather than on
    // the next unrelated paint.
    _list->viewport()->update();
}

void StockHistoryView::showFilter() {
    _fromChip->setDate(_filter.days.from);
    _toChip->setDate(_filter.days.to);
    // indexOf gives -1 for a direction not in kDirections, which leaves the combo as it is. A
    // matching index is set only when it differs from the current one.
    const int direction = static_cast<int>(kDirections.indexOf(_filter.direction));
    if (direction >= 0 && direction != _directionFilter->currentIndex())
        _directionFilter->setCurrentIndex(direction);
    // No product id becomes an invalid QVariant, which clears the picker's choice.
    const QVariant product = _filter.productId ? QVariant(*_filter.productId) : QVariant();
    if (_productFilter->currentValue() != product)
        _productFilter->setCurrentValue(product);

    const bool any = _rows->recordCount() > 0;
    _pages->setCurrentWidget(any ? static_cast<QWidget*>(_list) : _empty);
    if (!any) {
        // Whether a filter is set picks the icon and text and is passed on as well, so an empty
        // history looks different from a filter that matched nothing.
        const bool filtered = _filter.isSet();
        _empty->showState(
            filtered ? QStringLiteral("search_off") : QStringLiteral("history"),
            filtered ? QStringLiteral("ရလဒ်မရှိပါ") : QStringLiteral("စတော့ပြင်ဆင်မှုမှတ်တမ်း မရှိသေးပါ"),
            filtered);
    }
}
