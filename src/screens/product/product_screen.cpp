/*
 * Runs the product list: a paged list of painted cards, with a category filter and an all/paged
 * switch in the search bar. The card delegate reads each card's category and unit names from model
 * roles that look them up in id-to-name maps held here, so a names read only refills the maps and
 * repaints. With no filter, one read brings the names, the count and the first rows; with a
 * filter, categories and units are read together first and the filtered rows after them. Card
 * buttons open the price dialog, the stock adjustment page, the edit page or a delete
 * confirmation, and each save or delete reloads only the rows.
 */
#include "screens/product/product_screen.h"

#include "responsive.h"
#include "screens/product/add_edit_product_screen.h"
#include "screens/product/price_dialog.h"
#include "screens/product/product_card_delegate.h"
#include "screens/stock/stock_adjustment_screen.h"
#include "utils/console.h"
#include "utils/number_entry.h"
#include "utils/reads_into.h"
#include "widgets/band_watch.h"
#include "widgets/confirm_dialog.h"
#include "widgets/icons.h"
#include "widgets/searchable_dropdown.h"
#include "widgets/theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QToolButton>

#include <memory>

namespace {

// Options handed to the paged list base, among them a 500 ms debounce and 2000 ms messages.
PagedListOptions productListOptions() {
    PagedListOptions o;
    o.header.markSize = 40;
    o.header.markSizeWide = 28;
    o.header.title = QStringLiteral("ပစ္စည်းများ");
    o.header.trailingTooltip = QStringLiteral("ပြန်လည်စတင်ရန်");
    o.searchHint = QStringLiteral("ပစ္စည်းအမည် သို့မဟုတ် Barcode...");
    o.debounceMs = 500;
    o.emptyIcon = QStringLiteral("inventory_2");
    o.emptyText = QStringLiteral("ပစ္စည်း မရှိသေးပါ");
    o.emptyHint = QStringLiteral("ပစ္စည်းအသစ်ထည့်ရန် + ခလုတ်ကိုနှိပ်ပါ");
    o.countPrefix = QStringLiteral("ပစ္စည်း: ");
    o.countTextSize = Elements::TextSize::Small;
    o.endRowText = QStringLiteral("Loading...");
    o.endRowSpinner = 18;
    o.endRowTextSize = Elements::TextSize::Caption;
    o.messageMs = 2000;
    o.wideAddLabel = QStringLiteral("ပစ္စည်းအသစ်");
    return o;
}

// One label serves both as the category picker's hint when nothing is chosen and as the show-all
// segment.
const QString kAll = QStringLiteral("အားလုံး");

}  // namespace

ProductScreen::ProductScreen(QWidget* parent)
    : RepositoryListScreen(
          productListOptions(), [](const Product& product) { return product.name; }, parent) {
    setObjectName(QStringLiteral("productScreen"));

    // Each role turns the product's id into a name through the screen's maps, so new names show
    // once setNames refills them and repaints.
    _model->setText(ProductCardDelegate::CategoryNameRole, [this](const Product& product) {
        return _getCategoryName(product.categoryId);
    });
    _model->setText(ProductCardDelegate::UnitNameRole,
                    [this](const Product& product) { return _getUnitName(product.unitId); });
    _cards = new ProductCardDelegate;
    setCardDelegate(_cards);
    // buttonClicked gives the button's id and the row; onCardButton checks the row before using
    // it.
    connect(_cards, &CardDelegate::buttonClicked, this,
            [this](const QString& id, int row) { onCardButton(id, row); });
    // The add page opens with no product, so it creates a new one.
    connect(this, &PagedListScreenBase::addRequested, this,
            [this] { openPage(new AddEditProductScreen(std::nullopt)); });

    // The search box and the category box share the bar 3 to 2, and the mode switch takes its
    // natural width.
    searchBarRow()->setStretchFactor(searchBox(), 3);
    searchBarRow()->addWidget(buildCategoryBox(), 2);
    searchBarRow()->addWidget(buildModeSwitch());
    // The show-all pair stands in the search bar, not in the count row.
    showAllButton()->hide();
    connect(this, &PagedListScreenBase::refreshed, this, &ProductScreen::showState);
    // Called once here so that the segments and the clear button match the starting state before
    // the first refresh.
    showState();
    auto* bands = new BandWatch(this, BandWatch::Split::WideOrNot);
    connect(bands, &BandWatch::bandChanged, this, &ProductScreen::updateForWidth);
    // check() applies the current band at once, not only on the next width change.
    bands->check();
}

ProductScreen::~ProductScreen() = default;

QWidget* ProductScreen::buildCategoryBox() {
    _categoryBox = new QWidget;
    _categoryBox->setObjectName(QStringLiteral("categoryBox"));
    auto* row = new QHBoxLayout(_categoryBox);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(6);
    row->addWidget(Icons::label(QStringLiteral("category"), 20, Theme::kGrey, _categoryBox));
    _categoryPicker = new SearchableDropdown(_categoryBox);
    _categoryPicker->setObjectName(QStringLiteral("categoryFilter"));
    _categoryPicker->setHint(kAll);
    _categoryPicker->setSearchHint(QStringLiteral("အမျိုးအစားရှာပါ..."));
    // The picker's value is the category id that setCategories put on its items.
    connect(_categoryPicker, &SearchableDropdown::selected, this,
            [this](const QVariant& value) { _filterByCategory(value.toLongLong()); });
    row->addWidget(_categoryPicker, 1);
    _clearCategory = new QToolButton(_categoryBox);
    _clearCategory->setObjectName(QStringLiteral("clearCategory"));
    _clearCategory->setIcon(Icons::icon(QStringLiteral("close"), 18, Theme::kError));
    _clearCategory->setToolTip(QStringLiteral("ဖြုတ်ရန်"));
    _clearCategory->setAutoRaise(true);
    _clearCategory->setCursor(Qt::PointingHandCursor);
    // {} is an empty optional: the filter is dropped and the list reloads.
    connect(_clearCategory, &QToolButton::clicked, this, [this] { _filterByCategory({}); });
    row->addWidget(_clearCategory);
    return _categoryBox;
}

QWidget* ProductScreen::buildModeSwitch() {
    _modeSwitch = new QWidget;
    _modeSwitch->setObjectName(QStringLiteral("modeSwitch"));
    auto* row = new QHBoxLayout(_modeSwitch);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    _allSegment = new QPushButton(kAll, _modeSwitch);
    _allSegment->setObjectName(QStringLiteral("allSegment"));
    _pagedSegment = new QPushButton(QStringLiteral("စာမျက်နှာ"), _modeSwitch);
    _pagedSegment->setObjectName(QStringLiteral("pagedSegment"));
    for (QPushButton* segment : {_allSegment, _pagedSegment}) {
        segment->setCursor(Qt::PointingHandCursor);
        // Either segment switches the mode, the highlighted one too.
        connect(segment, &QPushButton::clicked, this, [this] { _toggleShowAll(); });
        row->addWidget(segment);
    }
    return _modeSwitch;
}

void ProductScreen::showState() {
    Elements::setFlag(_allSegment, "active", showsAll());
    Elements::setFlag(_pagedSegment, "active", !showsAll());
    // The clear button is shown only while a category is chosen.
    _clearCategory->setVisible(_selectedCategoryId.has_value());
    // After a failed load the wide total is blanked rather than left showing an old count.
    frame()->setWideInfo(showsLoadFailure()
                             ? QString()
                             : QStringLiteral("စုစုပေါင်း: ") + QString::number(totalCount()));
}

void ProductScreen::updateForWidth() {
    // 36 px on desktop and 46 px otherwise; setting the same minimum and maximum pins the search
    // box to that height.
    const int height = Responsive::isDesktop(this) ? 36 : 46;
    searchBox()->setMinimumHeight(height);
    searchBox()->setMaximumHeight(height);
    _categoryPicker->setFieldHeight(height);
    _allSegment->setFixedHeight(height);
    _pagedSegment->setFixedHeight(height);
}

// ---- Loading ----

void ProductScreen::loadThen(std::function<void()> done) {
    // The list shows that it loads from the first moment. A search or load started meanwhile is
    // newer: it shows its own rows, and this load only renews the names.
    const quint64 generation = beginFullLoad();
    if (!hasFilter()) {
        // The names, the count and the first rows in one read.
        const bool all = showsAll();
        whenDone(
            this, _repository.getListOpening(firstRowsLimit()),
            [this, generation, all, done](const ProductListOpening& opening) {
                setNames(opening);
                showFirstPage(generation, all, opening.count, opening.rows);
                // done runs on success and on failure alike, after the list has been updated.
                if (done)
                    done();
            },
            [this, generation, done](const Failure& failure) {
                loadFailed(generation, failure);
                if (done)
                    done();
            });
        return;
    }
    // A category's products are read once the names are in.
    auto failed = [](ProductListOpening& reads, const QString& error) { reads.errors << error; };
    // Both reads run together, and gathered resolves with what each one gave; a failed read adds
    // its error and leaves its list unset, so setNames keeps the old names for it.
    QFuture<ProductListOpening> names =
        ReadsInto<ProductListOpening>()
            .add(
                _categoryRepository.getAll(-1),
                [](ProductListOpening& reads, const QList<Category>& rows) {
                    reads.categories = rows;
                },
                failed)
            .add(
                _unitRepository.getAll(-1),
                [](ProductListOpening& reads, const QList<Unit>& rows) { reads.units = rows; },
                failed)
            .gathered();
    auto loaded = [this, generation, done](const ProductListOpening& reads) {
        setNames(reads);
        // A newer load owns the rows: this one keeps its names, runs done and stops.
        if (!isCurrent(generation)) {
            if (done)
                done();
            return;
        }
        loadRowsThen(done);
    };
    // If gathering itself fails, an opening that holds only the error takes the same path, so the
    // rows are still read and done still runs.
    whenDone(this, names, loaded, [loaded](const QString& error) {
        ProductListOpening failed;
        failed.errors << error;
        loaded(failed);
    });
}

void ProductScreen::setNames(const ProductListOpening& reads) {
    // A read that failed leaves its names as they were.
    for (const QString& error : reads.errors)
        consoleLine(QStringLiteral("Error loading data: ") + error);
    if (reads.categories)
        setCategories(*reads.categories);
    if (reads.units)
        setUnits(*reads.units);
    // The repaint lets the cards show the new names at once.
    listView()->viewport()->update();
}

void ProductScreen::setCategories(const QList<Category>& categories) {
    _categories = categories;
    _categoryNames.clear();
    _categoryNames.reserve(categories.size());
    QList<SearchableDropdown::Item> items;
    items.reserve(categories.size());
    for (const Category& category : categories) {
        // A category without an id can be neither chosen nor looked up, so it is skipped.
        if (!category.id)
            continue;
        // Ids are unique in the table; the first one read would win all the same.
        if (!_categoryNames.contains(*category.id))
            _categoryNames.insert(*category.id, category.name);
        items.append({category.name, QString(), *category.id});
    }
    _categoryPicker->setItems(items);
    // A chosen category that is no longer there shows as "အားလုံး" (the hint).
    _categoryPicker->setCurrentValue(_selectedCategoryId ? QVariant(*_selectedCategoryId)
                                                         : QVariant());
}

void ProductScreen::setUnits(const QList<Unit>& units) {
    _units = units;
    _unitNames.clear();
    _unitNames.reserve(units.size());
    for (const Unit& unit : units) {
        // The same rule as for categories: a unit without an id is skipped, and for a repeated id
        // the first name read wins.
        if (unit.id && !_unitNames.contains(*unit.id))
            _unitNames.insert(*unit.id, unit.name);
    }
}

QString ProductScreen::_getCategoryName(qint64 categoryId) const {
    // While the held list is empty every category shows "Loading..."; after that, an id that is
    // not held shows "Unknown".
    if (_categories.isEmpty())
        return QStringLiteral("Loading...");
    return _categoryNames.value(categoryId, QStringLiteral("Unknown"));
}

QString ProductScreen::_getUnitName(qint64 unitId) const {
    // An id that is not held gives an empty name.
    return _unitNames.value(unitId);
}

// ---- Category filter ----

void ProductScreen::_filterByCategory(std::optional<qint64> categoryId) {
    // The picker is set to match, which covers calls that don't come from it, such as the clear
    // button; then the list reloads.
    _selectedCategoryId = categoryId;
    _categoryPicker->setCurrentValue(categoryId ? QVariant(*categoryId) : QVariant());
    _loadProducts();
}

// This only resets the filter and the picker; it reads nothing itself.
void ProductScreen::clearFilter() {
    _selectedCategoryId.reset();
    _categoryPicker->setCurrentValue({});
}

// ---- Card buttons ----

void ProductScreen::onCardButton(const QString& id, int row) {
    // A row outside the model's records does nothing.
    if (row < 0 || row >= _model->recordCount())
        return;
    // A copy, so a later reload of the model does not change the product handed to the pages and
    // dialogs.
    const Product product = _model->at(row);
    // The ids are those carried by the delegate's buttons; any other id does nothing.
    if (id == QLatin1String("price")) {
        _showPriceManagement(product);
    } else if (id == QLatin1String("stock")) {
        openPage(new StockAdjustmentScreen(product));
    } else if (id == QLatin1String("edit")) {
        openPage(new AddEditProductScreen(product));
    } else if (id == QLatin1String("delete")) {
        _showDeleteDialog(product);
    }
}

// ---- Prices ----

void ProductScreen::_showPriceManagement(const Product& product) {
    PriceDialog* dialog =
        PriceDialog::ask(this, product, [this, product](const PriceDialog::Texts& typed) {
            savePrices(product, typed.retail, typed.wholesale, typed.purchase);
        });
    // Hands the open dialog to whoever listens to the signal.
    Q_EMIT priceDialogShown(dialog);
}

void ProductScreen::savePrices(const Product& product, const QString& retail,
                               const QString& wholesale, const QString& purchase) {
    const QString failure = QStringLiteral("စျေးနှုန်းသိမ်းရာတွင်အမှားရှိပါသည်: ");
    // Each field through the number-entry rule; a text that is no finite number stores nothing.
    std::optional<double> prices[3];
    const QString* texts[3] = {&retail, &wholesale, &purchase};
    // The first field that is not a number stops the save with its own message: retail "12" with
    // wholesale "abc" writes nothing and reports on wholesale.
    for (int i = 0; i < 3; ++i) {
        prices[i] = readNumber(*texts[i]);
        if (!prices[i]) {
            _showSnackBar(
                failure + noNumberMessage(*texts[i], QStringLiteral("စျေးနှုန်း"),
                                          QStringLiteral("Invalid number: ") + texts[i]->trimmed()),
                true);
            return;
        }
    }
    // A product without an id writes nothing and shows no message.
    if (!product.id)
        return;
    // The prices alone are written: a stock change made while the dialog was open stays.
    whenDone(
        this, _repository.updatePrices(*product.id, *prices[0], *prices[1], *prices[2]),
        [this](int) {
            // The rows are read again before the success message shows, so the card already
            // carries the new prices; on failure, the error is added to the failure text and the
            // rows are left as they were.
            loadRowsThen(
                [this] { _showSnackBar(QStringLiteral("စျေးနှုန်းများကိုအောင်မြင်စွာသိမ်းဆည်းပြီးပါပြီ")); });
        },
        [this, failure](const QString& error) { _showSnackBar(failure + error, true); });
}

// ---- Deleting ----

void ProductScreen::_showDeleteDialog(const Product& product) {
    // Without an id there is nothing to delete, so no dialog opens.
    if (!product.id)
        return;
    const qint64 id = *product.id;
    // Only the id is captured; the delete runs only when the dialog is confirmed.
    DeleteConfirmDialog::ask(this, QStringLiteral("ပစ္စည်း"), product.name,
                             [this, id] { _deleteProduct(id); });
}

void ProductScreen::_deleteProduct(qint64 id) {
    // A product's delete changes no category's or unit's name: the rows alone are read again.
    removeThenReload(_repository.remove(id), QStringLiteral("ပစ္စည်း ဖျက်ခြင်းအောင်မြင်ပါသည်"),
                     QStringLiteral("ပစ္စည်း ဖျက်ရာတွင်အမှားရှိပါသည်: "), Reload::RowsOnly);
}
