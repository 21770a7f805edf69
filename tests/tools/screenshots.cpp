// Renders every built screen at 800, 1000 and 1280 pixels wide to PNG files under the build
// folder (tests/screenshots/<screen>-<width>.png), for reviewers to look at. Add a screen by
// adding a row to shots() below.
#include "support/ui_support.h"

#include "screens/category/add_edit_category_screen.h"
#include "screens/category/category_screen.h"
#include "screens/main/placeholder_screen.h"
#include "screens/unit/add_edit_unit_screen.h"
#include "screens/unit/unit_screen.h"
#include "widgets/confirm_dialog.h"
#include "widgets/drawer.h"
#include "widgets/form_field.h"
#include "widgets/paged_list_screen.h"

#include <QDir>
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
