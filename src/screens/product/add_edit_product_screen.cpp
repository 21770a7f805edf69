/*
 * Builds the product add-or-edit form. It has pickers for category and unit, each with a button
 * that adds a new one on the spot; name and barcode fields, the barcode with a regenerate action;
 * an alert quantity; and a read-only stock box. The constructor builds the widgets, lets
 * layoutForWidth place them in a grid on each width-band change, sets the Tab and Enter order, and
 * starts loading. Loading fetches categories and then units, fills both pickers, puts in either
 * the record's values or a new barcode, and then ends. submit builds a Product from the fields.
 * For an edit it copies the stored stock, prices and creation time and calls updateDetails;
 * otherwise it calls create.
 */
#include "screens/product/add_edit_product_screen.h"

#include "responsive.h"
#include "screens/category/add_edit_category_screen.h"
#include "screens/unit/add_edit_unit_screen.h"
#include "utils/barcode_generator.h"
#include "utils/number_entry.h"
#include "widgets/band_watch.h"
#include "widgets/elements.h"
#include "widgets/form_field.h"
#include "widgets/icons.h"
#include "widgets/page_stack.h"
#include "widgets/searchable_dropdown.h"
#include "widgets/theme.h"

#include <QAction>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// One duration serves the form's success and error messages as well as the snack bars this file
// shows itself.
constexpr int kProductMessageMs = 2000;

RecordFormOptions productFormOptions(bool editing) {
    RecordFormOptions options;
    options.header.title =
        editing ? QStringLiteral("ပစ္စည်း ပြင်ဆင်ရန်") : QStringLiteral("ပစ္စည်း အသစ်ထည့်ရန်");
    options.header.markSize = 40;
    options.header.markSizeWide = 28;
    options.header.titleSizeWide = 16;
    options.header.trailing = HeaderOptions::Trailing::Close;
    options.header.trailingTooltip = QStringLiteral("ပိတ်ရန်");
    options.editing = editing;
    options.heading = QStringLiteral("ပစ္စည်း အချက်အလက်များ");
    options.tint = Theme::kLightBlue;
    options.submitTone = Elements::Tone::Info;
    options.successText = editing ? QStringLiteral("ပစ္စည်း ပြင်ဆင်မှုအောင်မြင်ပါသည်")
                                  : QStringLiteral("ပစ္စည်း ထည့်သွင်းမှုအောင်မြင်ပါသည်");
    options.successMs = kProductMessageMs;
    options.errorMs = kProductMessageMs;
    return options;
}

// "သတိ" + zero-width non-joiner + "ပေးအရေအတွက်": the label keeps the joiner between the two.
QString alertQtyLabel() {
    return QStringLiteral("သတိ") + QChar(0x200C) + QStringLiteral("ပေးအရေအတွက်");
}

SearchableDropdown* picker(const QString& label, const QString& hint, const QString& searchHint,
                           const QString& icon, const QString& required) {
    auto* dropdown = new SearchableDropdown;
    dropdown->setLabel(label);
    dropdown->setHint(hint);
    dropdown->setSearchHint(searchHint);
    dropdown->setPrefixIcon(icon);
    // A picker passes (empty message) as soon as any item is chosen; with nothing chosen it
    // returns the required text given to picker.
    dropdown->setValidator([required](const std::optional<SearchableDropdown::Item>& chosen) {
        return chosen ? QString() : required;
    });
    return dropdown;
}

QPushButton* inlineAddButton(const QString& text) {
    auto* button = new QPushButton(
        Icons::icon(QStringLiteral("add_circle_outline"), 16, Theme::kLightBlue), text);
    button->setObjectName(QStringLiteral("inlineAddButton"));
    button->setFlat(true);
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

void moveFocusOnEnter(FormField* from, FormField* to) {
    // The target edit is the connection's context, so the connection is dropped if that edit is
    // destroyed.
    QObject::connect(from->edit(), &QLineEdit::returnPressed, to->edit(),
                     [to] { to->edit()->setFocus(Qt::TabFocusReason); });
}

QList<SearchableDropdown::Item> itemsOf(const auto& records) {
    QList<SearchableDropdown::Item> items;
    items.reserve(records.size());
    for (const auto& record : records) {
        // Records without an id are skipped, so every item the picker offers carries a value; each
        // item has the name, an empty second text, and the id.
        if (record.id)
            items.append({record.name, QString(), *record.id});
    }
    return items;
}

}  // namespace

AddEditProductScreen::AddEditProductScreen(std::optional<Product> product, QWidget* parent)
    : RecordFormScreen(productFormOptions(product.has_value()), parent),
      _product(std::move(product)) {
    setObjectName(QStringLiteral("addEditProductScreen"));
    // The ID is shown in the wide header only for a stored product that has one.
    if (_product && _product->id)
        frame()->setWideInfo(QStringLiteral("ID: ") + QString::number(*_product->id));

    _categoryPicker = picker(QStringLiteral("အမျိုးအစား *"), QStringLiteral("အမျိုးအစားရွေးပါ"),
                             QStringLiteral("အမျိုးအစားရှာပါ..."), QStringLiteral("category"),
                             QStringLiteral("အမျိုးအစား ရွေးချယ်ပါ"));
    _categoryPicker->setObjectName(QStringLiteral("categoryPicker"));
    _unitPicker =
        picker(QStringLiteral("ယူနစ် *"), QStringLiteral("ယူနစ်ရွေးပါ"), QStringLiteral("ယူနစ်ရှာပါ..."),
               QStringLiteral("straighten"), QStringLiteral("ယူနစ် ရွေးချယ်ပါ"));
    _unitPicker->setObjectName(QStringLiteral("unitPicker"));
    // Registering the pickers' validation with the form includes them in the check made before
    // saving.
    addCheck([this] { return _categoryPicker->validate(); });
    addCheck([this] { return _unitPicker->validate(); });
    _addCategory = inlineAddButton(QStringLiteral("အမျိုးအစားအသစ်"));
    _addUnit = inlineAddButton(QStringLiteral("ယူနစ်အသစ်"));
    connect(_addCategory, &QPushButton::clicked, this, &AddEditProductScreen::_addNewCategory);
    connect(_addUnit, &QPushButton::clicked, this, &AddEditProductScreen::_addNewUnit);
    _categoryBlock = pickerBlock(_categoryPicker, _addCategory);
    _unitBlock = pickerBlock(_unitPicker, _addUnit);

    _name = new FormField(QStringLiteral("ပစ္စည်းအမည် *"), QStringLiteral("ပစ္စည်း၏အမည်"),
                          QStringLiteral("inventory_2"));
    _name->setObjectName(QStringLiteral("productName"));
    _name->setValidator(FormField::requiredText(QStringLiteral("ပစ္စည်းအမည် ထည့်သွင်းပါ"), 2,
                                                QStringLiteral("ပစ္စည်းအမည် အနည်းဆုံး ၂ လုံးရှိရမည်")));

    _barcode = new FormField(QStringLiteral("Barcode"), QStringLiteral("Barcode ထည့်ပါ"),
                             QStringLiteral("qr_code"));
    _barcode->setObjectName(QStringLiteral("productBarcode"));
    // The refresh action sits inside the barcode's line edit, at its trailing end.
    _regenerate = _barcode->edit()->addAction(
        Icons::icon(QStringLiteral("refresh"), 22, Theme::kGreen), QLineEdit::TrailingPosition);
    _regenerate->setObjectName(QStringLiteral("regenerateBarcode"));
    _regenerate->setToolTip(QStringLiteral("Barcode အသစ်ထုတ်ရန်"));
    connect(_regenerate, &QAction::triggered, this, &AddEditProductScreen::_regenerateBarcode);

    _alertQty = new FormField(alertQtyLabel(), QStringLiteral("0"), QStringLiteral("warning"));
    _alertQty->setObjectName(QStringLiteral("productAlertQty"));
    _alertQty->edit()->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    _alertQty->setValidator([](const QString& text) {
        // An empty alert quantity passes and is saved as 0; non-empty text must give
        // readWholeNumber a value.
        if (!text.isEmpty() && !readWholeNumber(text)) {
            return noNumberMessage(text, QStringLiteral("သတိပေးအရေအတွက်"),
                                   QStringLiteral("ဂဏန်းဖြင့်ထည့်ပါ"));
        }
        return QString();
    });

    _productQty =
        new FormField(QStringLiteral("ပစ္စည်းအရေအတွက်"), QString(), QStringLiteral("inventory"));
    _productQty->setObjectName(QStringLiteral("productQtyBox"));
    // The stock is shown, never edited: it takes no focus, and submit never reads its text.
    _productQty->edit()->setReadOnly(true);
    _productQty->edit()->setFocusPolicy(Qt::NoFocus);
    // The box shows "0" until fillData puts in the stored stock.
    _productQty->setText(QStringLiteral("0"));

    _note = new QWidget;
    _note->setObjectName(QStringLiteral("productNote"));
    auto* noteRow = new QHBoxLayout(_note);
    noteRow->setContentsMargins(0, 4, 0, 4);
    noteRow->setSpacing(8);
    noteRow->addWidget(Icons::label(QStringLiteral("info"), 18, Theme::kOrange, _note), 0,
                       Qt::AlignTop);
    QLabel* noteText =
        Elements::wrappedLabel(QStringLiteral("ပစ္စည်းအရေအတွက်နှင့် စျေးနှုန်းများကို ပစ္စည်းစာရင်းမှ သတ်မှတ်နိုင်ပါသည်"),
                               {Elements::TextSize::Small, Elements::Tone::Attention}, _note);
    noteRow->addWidget(noteText, 1);

    for (FormField* field : {_name, _barcode, _alertQty})
        watchField(field);
    moveFocusOnEnter(_name, _barcode);
    moveFocusOnEnter(_barcode, _alertQty);
    // The last field: Enter saves, as the submit button does.
    setEnterAction(_alertQty, true);
    // The category picker is set as the form's first focus.
    setFirstFocus(_categoryPicker);

    auto* grid = new QWidget;
    _grid = new QGridLayout(grid);
    _grid->setContentsMargins(0, 0, 0, 0);
    _grid->setHorizontalSpacing(16);
    _grid->setVerticalSpacing(16);
    // The stock stands in the grid only in the wide layout; the grid owns it in both.
    _productQty->setParent(grid);
    fieldsLayout()->addWidget(grid);
    auto* bands = new BandWatch(this, BandWatch::Split::WideOrNot);
    connect(bands, &BandWatch::bandChanged, this, &AddEditProductScreen::layoutForWidth);
    // Laying out once here puts every field into the grid before the tab order below is set.
    bands->check();
    // Tab goes block by block, as the form reads: each picker, then its add button (once the
    // grid holds them, so they stand in this window's chain).
    QWidget* order[] = {_categoryPicker, _addCategory,     _unitPicker,      _addUnit,
                        _name->edit(),   _barcode->edit(), _alertQty->edit()};
    // setTabOrder links consecutive pairs, so the 7 widgets need 6 calls.
    for (std::size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);

    // The form stays in its loading state until both lists arrive or either fetch fails.
    setLoading(true);
    _loadData();
}

QWidget* AddEditProductScreen::pickerBlock(SearchableDropdown* picker, QPushButton* addButton) {
    auto* block = new QWidget;
    auto* column = new QVBoxLayout(block);
    column->setContentsMargins(0, 0, 0, 0);
    // The picker sits above its add button, which is right-aligned, with a 2 px gap.
    column->setSpacing(2);
    column->addWidget(picker);
    column->addWidget(addButton, 0, Qt::AlignRight);
    return block;
}

void AddEditProductScreen::layoutForWidth() {
    const bool wide = Responsive::isDesktop(this);
    QWidget* items[] = {_categoryBlock, _unitBlock, _name, _barcode, _alertQty, _productQty, _note};
    for (QWidget* item : items)
        _grid->removeWidget(item);
    if (wide) {
        // Each at the top of its cell: a message under one field of a row moves nothing else.
        _grid->addWidget(_categoryBlock, 0, 0, Qt::AlignTop);
        _grid->addWidget(_unitBlock, 0, 1, Qt::AlignTop);
        _grid->addWidget(_name, 1, 0, Qt::AlignTop);
        _grid->addWidget(_barcode, 1, 1, Qt::AlignTop);
        _grid->addWidget(_alertQty, 2, 0, Qt::AlignTop);
        _grid->addWidget(_productQty, 2, 1, Qt::AlignTop);
        // The note spans both columns of row 3.
        _grid->addWidget(_note, 3, 0, 1, 2);
        _grid->setColumnStretch(1, 1);
    } else {
        // In the narrow layout a single column holds rows 0 to 5; the stock box is left out.
        int row = 0;
        for (QWidget* item : std::initializer_list<QWidget*>{_categoryBlock, _unitBlock, _name,
                                                             _barcode, _alertQty, _note})
            _grid->addWidget(item, row++, 0);
        // Column 1's stretch from the wide layout is reset to 0.
        _grid->setColumnStretch(1, 0);
    }
    for (QWidget* item : items)
        item->show();
    _productQty->setVisible(wide);
    _grid->setColumnStretch(0, 1);
    setHeading(wide ? QStringLiteral("inventory_2") : QStringLiteral("info_outline"),
               wide ? QStringLiteral("ပစ္စည်းအချက်အလက်များ") : QStringLiteral("ပစ္စည်း အချက်အလက်များ"));
    // Wide layouts put the buttons side by side.
    setButtonsSideBySide(wide, 40);
}

void AddEditProductScreen::_showSnackBar(const QString& text, bool isError) {
    PageStack::showMessage(this, text, isError ? MessageKind::Error : MessageKind::Success,
                           kProductMessageMs);
}

// ---- Loading ----

void AddEditProductScreen::_loadData() {
    // A single failure handler serves both fetches: it shows the error text and ends loading.
    auto failed = [this](const QString& error) {
        _showSnackBar(QStringLiteral("ဒေတာရယူရာတွင်အမှားရှိပါသည်: ") + error, true);
        setLoading(false);
    };
    // Units are fetched only after categories succeed, and the category list is captured by value
    // for the inner callback.
    whenDone(
        this, _categoryRepository.getAll(-1),
        [this, failed](QList<Category> categories) {
            whenDone(
                this, _unitRepository.getAll(-1),
                [this, categories](QList<Unit> units) {
                    setCategories(categories);
                    setUnits(units);
                    // A new product gets a generated barcode only after loading; an edit keeps its
                    // stored one.
                    if (_product)
                        fillData();
                    else
                        _barcode->setText(BarcodeGenerator::generate13DigitBarcode());
                    setLoading(false);
                },
                failed);
        },
        failed);
}

void AddEditProductScreen::setCategories(const QList<Category>& categories) {
    _categoryPicker->setItems(itemsOf(categories));
}

void AddEditProductScreen::setUnits(const QList<Unit>& units) {
    _unitPicker->setItems(itemsOf(units));
}

void AddEditProductScreen::fillData() {
    _name->setText(_product->name);
    _barcode->setText(_product->barcode);
    _alertQty->setText(QString::number(_product->alertQty));
    _productQty->setText(QString::number(_product->productQty));
    // A category or unit that is gone chooses nothing.
    _categoryPicker->setCurrentValue(_product->categoryId);
    _unitPicker->setCurrentValue(_product->unitId);
}

void AddEditProductScreen::_regenerateBarcode() {
    _barcode->setText(BarcodeGenerator::generate13DigitBarcode());
    _showSnackBar(QStringLiteral("Barcode အသစ်ပြန်လည်ထုတ်လုပ်ပြီးပါပြီ"), false);
}

// ---- Adding a category or unit on the spot ----

// Pushes page (a category or unit form with no record); when it closes with true, reads the
// records again into picker and chooses the first, the newest: the one just added.
template <typename Record, typename Reload>
void AddEditProductScreen::addOnTheSpot(QWidget* page, SearchableDropdown* picker, Reload reload,
                                        const QString& added, const QString& reloadFailed) {
    // Without a PageStack no one takes the page, so it is deleted here.
    PageStack* app = PageStack::of(this);
    if (!app) {
        delete page;
        return;
    }
    // The callback can run after this form is gone, so it goes through a QPointer and checks it
    // first.
    QPointer<AddEditProductScreen> self(this);
    app->push(page, [self, picker, reload, added, reloadFailed](const QVariant& result) {
        // A page that closes without true, such as a cancel, triggers no reload.
        if (!self || !PageStack::isTrue(result))
            return;
        whenDone(
            self.data(), reload(),
            [self, picker, added](QList<Record> records) {
                picker->setItems(itemsOf(records));
                // With an empty list, or a first record that has no id, the items are replaced,
                // but nothing is chosen and no message is shown.
                if (records.isEmpty() || !records.first().id)
                    return;
                picker->setCurrentValue(*records.first().id);
                self->_showSnackBar(added, false);
            },
            [self, reloadFailed](const QString&) { self->_showSnackBar(reloadFailed, true); });
    });
}

void AddEditProductScreen::_addNewCategory() {
    addOnTheSpot<Category>(
        new AddEditCategoryScreen(std::nullopt), _categoryPicker,
        [this] { return _categoryRepository.getAll(-1); },
        QStringLiteral("အမျိုးအစားအသစ် ထည့်သွင်းပြီးပါပြီ"),
        QStringLiteral("အမျိုးအစားများ ပြန်လည်ရယူရာတွင်အမှားရှိပါသည်"));
}

void AddEditProductScreen::_addNewUnit() {
    addOnTheSpot<Unit>(
        new AddEditUnitScreen(std::nullopt), _unitPicker,
        [this] { return _unitRepository.getAll(-1); }, QStringLiteral("ယူနစ်အသစ် ထည့်သွင်းပြီးပါပြီ"),
        QStringLiteral("ယူနစ်များ ပြန်လည်ရယူရာတွင်အမှားရှိပါသည်"));
}

// ---- Saving ----

void AddEditProductScreen::submit() {
    QString barcode = _barcode->text().trimmed();
    // A barcode left empty at save time is replaced by a generated one.
    if (barcode.isEmpty())
        barcode = BarcodeGenerator::generate13DigitBarcode();
    const QString alert = _alertQty->text().trimmed();
    const LocalDateTime now = LocalDateTime::now();
    Product saved{.categoryId = _categoryPicker->currentValue().toLongLong(),
                  .unitId = _unitPicker->currentValue().toLongLong(),
                  .name = _name->text().trimmed(),
                  .barcode = barcode,
                  .productQty = 0,
                  .alertQty = alert.isEmpty() ? 0 : readWholeNumber(alert).value_or(0),
                  .createdAt = now,
                  .updatedAt = now};
    if (_product) {
        // Only the form's own columns are written; stock, prices and the creation time stay as
        // stored, however old the copy handed over is.
        saved.id = _product->id;
        saved.productQty = _product->productQty;
        saved.retailPrice = _product->retailPrice;
        saved.wholeSalePrice = _product->wholeSalePrice;
        saved.purchasePrice = _product->purchasePrice;
        saved.createdAt = _product->createdAt;
        // An edit goes through updateDetails rather than create, keeping the stored id.
        finishSave(_productRepository.updateDetails(saved));
    } else {
        finishSave(_productRepository.create(saved));
    }
}
