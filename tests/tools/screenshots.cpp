// Renders every built screen at 800, 1000 and 1280 pixels wide to PNG files under the build
// folder (tests/screenshots/<screen>-<width>.png), for reviewers to look at. Add a screen by
// adding a row to shots() below.
#include "support/ui_support.h"

#include "repositories/customer_repository.h"
#include "repositories/product_repository.h"
#include "screens/category/add_edit_category_screen.h"
#include "screens/category/category_screen.h"
#include "screens/customer/add_edit_customer_screen.h"
#include "screens/main/placeholder_screen.h"
#include "screens/sale/add_edit_sale_screen.h"
#include "screens/sale/add_product_dialog.h"
#include "screens/sale/sale_entry_launcher.h"
#include "screens/unit/add_edit_unit_screen.h"
#include "screens/unit/unit_screen.h"
#include "services/platform/url_opener.h"
#include "widgets/confirm_dialog.h"
#include "widgets/drawer.h"
#include "widgets/form_field.h"
#include "widgets/paged_list_screen.h"
#include "widgets/searchable_dropdown.h"

#include <QDir>
#include <QLineEdit>
#include <QPushButton>

#include <functional>

namespace {

struct Shot {
    QString name;
    std::function<void()> prepareData;            // rows in the database before the screen opens
    std::function<QWidget*()> makeHome;           // nullptr: the main screen
    std::function<void(MyApp&)> afterShown;       // clicks, typing ... once the page is shown
    std::function<QWidget*(MyApp&)> extraWindow;  // a dialog to grab as well
};

// A shop with a few customers and products for the sale entry's pictures.
void someShop() {
    CustomerRepository customers;
    for (const char* name : {"ဦးမောင်မောင်", "Daw Hla Hla", "ကိုအောင်ကျော်"}) {
        await(customers.create(Customer{.name = QString::fromUtf8(name),
                                        .phone = QStringLiteral("09420011223"),
                                        .address = QStringLiteral("Yangon")}));
    }
    struct Item {
        const char* name;
        const char* barcode;
        qint64 qty;
        qint64 alert;
        double retail;
        double wholesale;
    };
    const Item items[] = {
        {"ဆပ်ပြာ Lux 80g", "8850001110011", 40, 5, 1500, 1300},
        {"Shampoo Sunsilk 180ml", "8850001110028", 3, 5, 4500, 4000},
        {"ဆန် ပေါ်ဆန်း ၁ပြည်", "8850001110035", 0, 2, 6500, 6000},
        {"Coffee Mix 3in1 (30 sachets, family pack)", "8850001110042", 25, 0, 5200, 4800},
        {"ဆီ စားသုံးဆီ ၁လီတာ", "8850001110059", 12, 3, 7800, 7200},
        {"ဆပ်ပြာမှုန့် Omo 500g", "8850001110066", 9, 2, 3200, 2900},
    };
    ProductRepository products;
    for (const Item& item : items) {
        await(products.create(Product{.categoryId = 1,
                                      .unitId = 1,
                                      .name = QString::fromUtf8(item.name),
                                      .barcode = QString::fromLatin1(item.barcode),
                                      .productQty = item.qty,
                                      .alertQty = item.alert,
                                      .retailPrice = item.retail,
                                      .wholeSalePrice = item.wholesale,
                                      .purchasePrice = item.wholesale * 0.8}));
    }
}

// Nothing is opened while the pictures are made.
class NoOpener final : public UrlOpener {
  public:
    bool openUrl(const QUrl&) override { return true; }
    bool startDetached(const QString&, const QStringList&) override { return true; }
};

AddEditSaleScreen* saleEntry(MyApp& app) {
    auto* screen = qobject_cast<AddEditSaleScreen*>(app.top());
    waitFor([screen] { return !screen->isLoading(); });
    return screen;
}

// Scans a code: the text and Enter, then the quantity and Enter in the dialog.
void scan(AddEditSaleScreen* screen, const QString& code, int quantity) {
    screen->searchField()->setText(code);
    QTest::keyClick(screen->searchField(), Qt::Key_Return);
    if (AddProductDialog* dialog = screen->productDialog()) {
        dialog->quantityField()->setText(QString::number(quantity));
        dialog->add();
    }
}

// A sale being entered: a customer, three lines, a discount and a part payment.
void fillSale(MyApp& app) {
    AddEditSaleScreen* screen = saleEntry(app);
    screen->customerPicker()->chooseListedRow(1);
    scan(screen, QStringLiteral("8850001110011"), 4);
    scan(screen, QStringLiteral("8850001110042"), 2);
    scan(screen, QStringLiteral("8850001110059"), 1);
    screen->discountField()->setText(QStringLiteral("400"));
    screen->paidField()->setText(QStringLiteral("15000"));
    screen->noteField()->setText(QStringLiteral("ညနေ ပို့ပေးရန်"));
    screen->searchField()->setText(QStringLiteral("ဆ"));
}

bool listLoaded(MyApp& app) {
    auto* list = qobject_cast<PagedListScreenBase*>(app.top());
    return !list || !list->isLoading();
}

QList<Shot> shots() {
    auto someCategories = [] {
        insertNamedRows(QStringLiteral("categories"), 14, QStringLiteral("Shoes"));
    };
    auto someUnits = [] { insertNamedRows(QStringLiteral("units"), 4, QStringLiteral("ဘူး")); };
    return {
        {QStringLiteral("main"), {}, {}, {}, {}},
        {QStringLiteral("category-list"),
         someCategories,
         [] { return new CategoryScreen(); },
         {},
         {}},
        {QStringLiteral("category-list-empty"), {}, [] { return new CategoryScreen(); }, {}, {}},
        {QStringLiteral("category-list-no-match"),
         someCategories,
         [] { return new CategoryScreen(); },
         [](MyApp& app) {
             auto* list = qobject_cast<PagedListScreenBase*>(app.top());
             list->_search(QStringLiteral("zzz"));
         },
         {}},
        {QStringLiteral("category-list-drawer"),
         someCategories,
         [] { return new CategoryScreen(); },
         [](MyApp& app) {
             auto* list = qobject_cast<PagedListScreenBase*>(app.top());
             list->frame()->openDrawer();
             if (auto* menu = list->frame()->drawer()->content()) {
                 if (auto* group = menu->findChild<QWidget*>(QStringLiteral("reportGroup"))) {
                     QMetaObject::invokeMethod(group, "tap");
                 }
             }
         },
         {}},
        {QStringLiteral("category-delete-dialog"),
         someCategories,
         [] { return new CategoryScreen(); },
         {},
         [](MyApp& app) -> QWidget* {
             return DeleteConfirmDialog::ask(app.top(), QStringLiteral("အမျိုးအစား"),
                                             QStringLiteral("Shoes 3"), [] {});
         }},
        {QStringLiteral("category-form-add"),
         {},
         [] { return new AddEditCategoryScreen(); },
         {},
         {}},
        {QStringLiteral("category-form-errors"),
         {},
         [] { return new AddEditCategoryScreen(); },
         [](MyApp& app) {
             auto* form = qobject_cast<RecordFormScreen*>(app.top());
             form->save();
             MyApp::showMessage(form, QStringLiteral("အမှားရှိပါသည်: Exception: disk full"),
                                MessageKind::Error, 60000);
         },
         {}},
        {QStringLiteral("unit-list"), someUnits, [] { return new UnitScreen(); }, {}, {}},
        {QStringLiteral("unit-form-edit"),
         {},
         [] { return new AddEditUnitScreen(Unit{.id = 4, .name = QStringLiteral("ဘူး")}); },
         {},
         {}},
        {QStringLiteral("sale-entry-empty"),
         someShop,
         [] { return new AddEditSaleScreen(std::make_shared<NoOpener>()); },
         [](MyApp& app) { saleEntry(app); },
         {}},
        {QStringLiteral("sale-entry"),
         someShop,
         [] { return new AddEditSaleScreen(std::make_shared<NoOpener>()); },
         fillSale,
         {}},
        {QStringLiteral("sale-entry-quantity-dialog"),
         someShop,
         [] { return new AddEditSaleScreen(std::make_shared<NoOpener>()); },
         [](MyApp& app) {
             fillSale(app);
             AddEditSaleScreen* screen = saleEntry(app);
             screen->searchField()->setText(QStringLiteral("shampoo"));
             QTest::keyClick(screen->searchField(), Qt::Key_Return);
             screen->productDialog()->quantityField()->setText(QStringLiteral("5"));
             screen->productDialog()->add();
         },
         {}},
        {QStringLiteral("sale-entry-launcher"), {}, [] { return new SaleEntryLauncher(); }, {}, {}},
        {QStringLiteral("customer-form-add"),
         {},
         [] { return new AddEditCustomerScreen(); },
         {},
         {}},
        {QStringLiteral("customer-form-errors"),
         {},
         [] { return new AddEditCustomerScreen(); },
         [](MyApp& app) {
             auto* form = qobject_cast<AddEditCustomerScreen*>(app.top());
             form->phoneField()->setText(QStringLiteral("0912"));
             form->save();
         },
         {}},
        {QStringLiteral("customer-form-edit"),
         {},
         [] {
             return new AddEditCustomerScreen(
                 Customer{.id = 3,
                          .name = QStringLiteral("ဦးမောင်မောင်"),
                          .phone = QStringLiteral("09420011223"),
                          .address = QStringLiteral("အမှတ် ၅၊ ဗိုလ်ချုပ်လမ်း၊ ရန်ကုန်"),
                          .balance = 5000});
         },
         {},
         {}},
        {QStringLiteral("placeholder"),
         {},
         [] { return new PlaceholderScreen(QStringLiteral("အရောင်းများ")); },
         {},
         {}},
    };
}

}  // namespace

class Screenshots : public UiTest {};

TEST_F(Screenshots, RenderEveryScreenAtThreeWidths) {
    const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/screenshots");
    QDir().mkpath(folder);
    for (const Shot& shot : shots()) {
        for (const int width : {800, 1000, 1280}) {
            TestFolders fresh;  // each picture starts from its own empty database
            if (shot.prepareData)
                shot.prepareData();
            showRoot(shot.makeHome ? shot.makeHome() : nullptr, width, 800);
            ASSERT_TRUE(waitFor([this] { return listLoaded(*root); }));
            if (shot.afterShown)
                shot.afterShown(*root);
            QTest::qWait(400);  // loads, animations and the message bar settle
            const QString base =
                folder + QLatin1Char('/') + shot.name + QLatin1Char('-') + QString::number(width);
            ASSERT_TRUE(root->grab().save(base + QStringLiteral(".png"))) << base.toStdString();
            if (shot.extraWindow) {
                QWidget* extra = shot.extraWindow(*root);
                QTest::qWait(200);
                ASSERT_TRUE(extra->grab().save(base + QStringLiteral("-dialog.png")));
                extra->close();
            }
            root.reset();
            QCoreApplication::processEvents();
        }
    }
}
