#pragma once

#include "models/category.h"
#include "models/product.h"
#include "models/unit.h"
#include "repositories/category_repository.h"
#include "repositories/product_repository.h"
#include "repositories/unit_repository.h"
#include "widgets/record_form_screen.h"

#include <optional>

class FormField;
class QAction;
class QGridLayout;
class QPushButton;
class SearchableDropdown;

// Adds a product (no record) or edits one's category, unit, name, barcode and alert quantity.
// It never writes the stock or the prices: a new product starts with all of them at 0, and an
// edit writes only its own columns (ProductRepository::updateDetails), so a sale or adjustment
// made while the form was open keeps its stock. A new form starts with a generated EAN-13
// barcode; an empty barcode is generated on save. From the two pickers a category or a unit
// can be added on the spot (it is then chosen).
//
// Wide (1100 px and up): the pickers, the name and barcode, and the alert quantity beside the
// read-only stock, two by two, with the buttons side by side. Narrower: one column, no stock.
class AddEditProductScreen : public RecordFormScreen {
    Q_OBJECT
  public:
    explicit AddEditProductScreen(std::optional<Product> product, QWidget* parent = nullptr);

  protected:
    void submit() override;

  private:
    // Every category, then every unit; then the generated barcode (adding) or the fields filled
    // from the product (editing).
    void _loadData();
    void _regenerateBarcode();
    void _addNewCategory();
    void _addNewUnit();

    QWidget* pickerBlock(SearchableDropdown* picker, QPushButton* addButton);
    void layoutForWidth();
    void fillData();
    void setCategories(const QList<Category>& categories);
    void setUnits(const QList<Unit>& units);
    void _showSnackBar(const QString& text, bool isError);
    template <typename Record, typename Reload>
    void addOnTheSpot(QWidget* page, SearchableDropdown* picker, Reload reload,
                      const QString& added, const QString& reloadFailed);

    std::optional<Product> _product;
    ProductRepository _productRepository;
    CategoryRepository _categoryRepository;
    UnitRepository _unitRepository;

    SearchableDropdown* _categoryPicker;
    SearchableDropdown* _unitPicker;
    QPushButton* _addCategory;
    QPushButton* _addUnit;
    QWidget* _categoryBlock;
    QWidget* _unitBlock;
    FormField* _name;
    FormField* _barcode;
    QAction* _regenerate;
    FormField* _alertQty;
    FormField* _productQty;  // the edited product's stock, shown read-only in the wide layout
    QWidget* _note;
    QGridLayout* _grid;
};
