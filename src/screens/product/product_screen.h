#pragma once

#include "models/category.h"
#include "models/product.h"
#include "models/unit.h"
#include "repositories/category_repository.h"
#include "repositories/product_repository.h"
#include "repositories/unit_repository.h"
#include "widgets/repository_list_screen.h"

#include <QHash>
#include <QList>

#include <functional>
#include <optional>

class PriceDialog;
class ProductCardDelegate;
class QPushButton;
class QToolButton;
class SearchableDropdown;

// The paged, searchable list of the products, opened by the side menu. Besides the search it
// filters by one category (the category's newest ten, or all of them in show-all mode; no
// paging, the count is the rows shown), and its show-all switch is two segments in the search
// bar. From a card the shop keeper sets the prices (PriceDialog), adjusts the stock
// (StockAdjustmentScreen), edits or deletes the product; the add button opens the form empty.
//
// Every full load reads the categories and units (they name the cards) and the products: in one
// read of the store without a category, else the names first; a search or load started
// meanwhile is newer and keeps its rows.
class ProductScreen : public RepositoryListScreen<Product, ProductRepository> {
    Q_OBJECT
  public:
    explicit ProductScreen(QWidget* parent = nullptr);
    ~ProductScreen() override;

  Q_SIGNALS:
    // The price dialog of a card is open (tests and the screenshot tool take it from here).
    void priceDialogShown(PriceDialog* dialog);

  protected:
    QFuture<QList<Product>> fetchFiltered(int limit) override {
        return _repository.getByCategory(_selectedCategoryId.value_or(0), limit);
    }
    bool hasFilter() const override { return _selectedCategoryId.has_value(); }
    void clearFilter() override;

  private:
    // Categories and units, then the products: at creation, by the refresh button and when a
    // pushed page closes with true.
    void loadThen(std::function<void()> done) override;
    // The categories and units of a full load that were read; errors go to the console.
    void setNames(const ProductListOpening& reads);
    // The products alone (first page, all, or the chosen category's), whatever the search.
    void _loadProducts() { loadRowsThen({}); }
    void _filterByCategory(std::optional<qint64> categoryId);
    void _showPriceManagement(const Product& product);
    void _showDeleteDialog(const Product& product);
    void _deleteProduct(qint64 id);
    // "Loading..." while no category is held; else the name, or "Unknown".
    QString _getCategoryName(qint64 categoryId) const;
    // Empty while no unit is held or when none has the id.
    QString _getUnitName(qint64 unitId) const;

    QWidget* buildCategoryBox();
    QWidget* buildModeSwitch();
    void showState();
    void updateForWidth();
    void setCategories(const QList<Category>& categories);
    void setUnits(const QList<Unit>& units);
    void onCardButton(const QString& id, int row);
    void savePrices(const Product& product, const QString& retail, const QString& wholesale,
                    const QString& purchase);

    CategoryRepository _categoryRepository;
    UnitRepository _unitRepository;
    QList<Category> _categories;
    QList<Unit> _units;
    QHash<qint64, QString> _categoryNames;  // id -> name, so a card never walks the list
    QHash<qint64, QString> _unitNames;
    std::optional<qint64> _selectedCategoryId;

    QWidget* _categoryBox = nullptr;
    SearchableDropdown* _categoryPicker = nullptr;
    QToolButton* _clearCategory = nullptr;
    QWidget* _modeSwitch = nullptr;
    QPushButton* _allSegment = nullptr;
    QPushButton* _pagedSegment = nullptr;
    ProductCardDelegate* _cards = nullptr;
};
