// The program worked from the keyboard alone: Tab, the arrows, Enter, Space and Escape on the
// real widgets, with no mouse event, and what the screen and the database then hold.
#include "support/ui_support.h"

#include "models/product.h"
#include "screens/main/components/side_menu.h"
#include "screens/product/add_edit_product_screen.h"
#include "screens/product/price_dialog.h"
#include "screens/unit/add_edit_unit_screen.h"
#include "screens/unit/unit_screen.h"
#include "widgets/drawer.h"
#include "widgets/form_field.h"
#include "widgets/searchable_dropdown.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QToolButton>

namespace {

QWidget* focused() {
    return QApplication::focusWidget();
}

// A key pressed where the keyboard focus is, as a person presses it.
void press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QWidget* target = focused();
    ASSERT_NE(target, nullptr) << "no widget has the keyboard focus";
    QTest::keyClick(target, static_cast<Qt::Key>(key), modifiers);
}

void typeHere(const QString& text) {
    QWidget* target = focused();
    ASSERT_NE(target, nullptr);
    QTest::keyClicks(target, text);
}

// The widgets Tab visits from where the focus is, once round (at most limit presses).
QList<QWidget*> tabRound(int limit = 60) {
    QList<QWidget*> visited;
    for (int i = 0; i < limit; ++i) {
        press(Qt::Key_Tab);
        QWidget* now = focused();
        if (!now || visited.contains(now))
            break;
        visited.append(now);
    }
    return visited;
}

bool isMenuEntry(const QWidget* widget, const QString& label) {
    const auto* tile = qobject_cast<const DrawerListTile*>(widget);
    return tile && tile->accessibleName() == label;
}

Drawer* drawerOf(QWidget* page) {
    return page->findChild<ScreenFrame*>()->findChild<Drawer*>(QString(),
                                                               Qt::FindDirectChildrenOnly);
}

qint64 insertNamed(const QString& table, const QString& name) {
    return await(BaseDatabaseHelper::instance().run([table, name](SqliteConnection& db) {
        const QString now = LocalDateTime::now().toIsoString();
        Row row;
        row.insert(QStringLiteral("name"), sqlText(name));
        row.insert(QStringLiteral("created_at"), sqlText(now));
        row.insert(QStringLiteral("updated_at"), sqlText(now));
        return db.insert(table, row);
    }));
}

QString scalarText(const QString& sql) {
    return await(BaseDatabaseHelper::instance().run(
        [sql](SqliteConnection& db) { return sqlToText(db.queryValue(sql)); }));
}

// Space opens a picker's list, whose search box takes the keyboard; Enter chooses the first row
// and the keyboard goes back to the picker.
void chooseFirstByKeys(SearchableDropdown* picker) {
    press(Qt::Key_Space);
    ASSERT_TRUE(waitFor(
        [] { return focused() && focused()->objectName() == QLatin1String("dropdownSearch"); }));
    press(Qt::Key_Return);
    ASSERT_TRUE(waitFor([picker] { return picker->isAncestorOf(focused()); }));
}

}  // namespace

class KeyboardTest : public UiTest {
  protected:
    MyApp* showActive(QWidget* home, int width, int height = 800) {
        showRoot(home, width, height);
        QApplication::setActiveWindow(root.get());
        EXPECT_TRUE(QTest::qWaitForWindowActive(root.get()));
        return root.get();
    }
};

TEST_F(KeyboardTest, TabReachesTheMenuAndTheHeadersRefreshAtEveryWidth) {
    struct Case {
        int width;
        bool menuInPanel;
    };
    for (const Case c : {Case{800, false}, Case{1200, true}}) {
        SCOPED_TRACE(c.width);
        showActive(new UnitScreen, c.width);
        ASSERT_TRUE(waitUntilLoaded(root->top()));
        const QList<QWidget*> round = tabRound();
        const auto has = [&round](const QString& name) {
            return std::any_of(round.begin(), round.end(),
                               [&name](QWidget* w) { return w->objectName() == name; });
        };
        EXPECT_TRUE(has(QStringLiteral("refreshButton")));
        EXPECT_TRUE(has(QStringLiteral("searchBox")));
        const bool entryReached = std::any_of(round.begin(), round.end(), [](QWidget* w) {
            return isMenuEntry(w, QStringLiteral("ယူနစ်များ"));
        });
        EXPECT_EQ(entryReached, c.menuInPanel);
        EXPECT_EQ(has(QStringLiteral("menuButton")), !c.menuInPanel);
        root.reset();
    }
}

TEST_F(KeyboardTest, TheDrawerOpensOnTheMenuButtonAndClosesOnEscapeAt800) {
    showActive(new UnitScreen, 800);
    QWidget* page = root->top();
    ASSERT_TRUE(waitUntilLoaded(page));
    auto* menuButton = named<QToolButton>(page, QStringLiteral("menuButton"));
    menuButton->setFocus(Qt::TabFocusReason);

    press(Qt::Key_Space);
    Drawer* drawer = drawerOf(page);
    ASSERT_TRUE(drawer->isOpen());
    // The keyboard is in the menu at once: its first entry.
    ASSERT_NE(qobject_cast<DrawerListTile*>(focused()), nullptr);
    EXPECT_TRUE(drawer->isAncestorOf(focused()));
    press(Qt::Key_Down);
    EXPECT_TRUE(drawer->isAncestorOf(focused()));

    press(Qt::Key_Escape);
    EXPECT_FALSE(drawer->isOpen());
    EXPECT_EQ(focused(), menuButton);  // the keyboard goes back where it was
    EXPECT_EQ(root->depth(), 1);
}

TEST_F(KeyboardTest, AReportOpensFromTheMenuByArrowsAndEnter) {
    showActive(new UnitScreen, 800);
    QWidget* page = root->top();
    ASSERT_TRUE(waitUntilLoaded(page));
    named<QToolButton>(page, QStringLiteral("menuButton"))->setFocus(Qt::TabFocusReason);
    press(Qt::Key_Space);
    ASSERT_TRUE(drawerOf(page)->isOpen());

    // Down to the report group, Space opens it, Down to its first entry, Enter opens it.
    const QString group = QString::fromUtf8(SideMenu::kReportGroupTitle);
    for (int i = 0; i < 20 && !isMenuEntry(focused(), group); ++i)
        press(Qt::Key_Down);
    ASSERT_TRUE(isMenuEntry(focused(), group));
    press(Qt::Key_Space);
    press(Qt::Key_Down);
    auto* entry = qobject_cast<DrawerListTile*>(focused());
    ASSERT_NE(entry, nullptr);
    const QString report = entry->accessibleName();
    EXPECT_NE(report, group);
    press(Qt::Key_Return);

    ASSERT_EQ(root->depth(), 2);
    EXPECT_FALSE(drawerOf(page)->isOpen());
    QWidget* opened = root->top();
    EXPECT_NE(findWithText<QLabel>(opened, report), nullptr) << report.toStdString();
    EXPECT_TRUE(opened->inherits("ReportScreen") ||
                opened->objectName().contains(QStringLiteral("report"), Qt::CaseInsensitive))
        << opened->metaObject()->className();
}

TEST_F(KeyboardTest, AFormOpensWithItsFirstFieldFocused) {
    insertNamed(QStringLiteral("categories"), QStringLiteral("Drinks"));
    insertNamed(QStringLiteral("units"), QStringLiteral("Bottle"));
    struct Case {
        const char* form;
        std::function<QWidget*()> make;
        std::function<QWidget*(QWidget* form)> first;
    };
    const Case cases[] = {
        {"unit", [] { return new AddEditUnitScreen; },
         [](QWidget* form) { return form->findChild<FormField*>()->input(); }},
        {"product", [] { return new AddEditProductScreen(std::nullopt); },
         [](QWidget* form) { return named<QWidget>(form, QStringLiteral("categoryPicker")); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.form);
        showActive(new UnitScreen, 1200);
        root->push(c.make());
        QWidget* form = root->top();
        ASSERT_TRUE(waitFor([form] { return form->isAncestorOf(focused()); }));
        QWidget* first = c.first(form);
        EXPECT_TRUE(first == focused() || first->isAncestorOf(focused()))
            << focused()->objectName().toStdString();
        root.reset();
    }
}

TEST_F(KeyboardTest, EnterInAnyPriceSavesThePriceDialogAndEscapeCancelsIt) {
    showActive(new UnitScreen, 1200);
    Product product{.id = 1, .name = QStringLiteral("Soap"), .retailPrice = 100};
    for (const int field : {0, 1, 2}) {
        SCOPED_TRACE(field);
        std::optional<PriceDialog::Texts> saved;
        PriceDialog* dialog = PriceDialog::ask(
            root->top(), product, [&saved](const PriceDialog::Texts& t) { saved = t; });
        ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog));
        EXPECT_EQ(focused(), named<FormField>(dialog, QStringLiteral("retailPrice"))->edit());
        typeHere(QStringLiteral("1500"));  // the price shown is selected: typing replaces it
        press(Qt::Key_Tab);
        typeHere(QStringLiteral("1200"));
        press(Qt::Key_Tab);
        typeHere(QStringLiteral("900"));
        for (int back = 2; back > field; --back)
            press(Qt::Key_Tab, Qt::ShiftModifier);
        press(Qt::Key_Return);
        ASSERT_TRUE(saved.has_value());
        EXPECT_EQ(saved->retail, QStringLiteral("1500"));
        EXPECT_EQ(saved->wholesale, QStringLiteral("1200"));  // Tab selects what a field holds
        EXPECT_EQ(saved->purchase, QStringLiteral("900"));
    }

    bool saved = false;
    QPointer<PriceDialog> dialog = PriceDialog::ask(
        root->top(), product, [&saved](const PriceDialog::Texts&) { saved = true; });
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog));
    press(Qt::Key_Escape);
    EXPECT_TRUE(waitFor([&dialog] { return dialog.isNull() || !dialog->isVisible(); }));
    EXPECT_FALSE(saved);
}

TEST_F(KeyboardTest, AProductIsAddedWithTheKeyboardAlone) {
    insertNamed(QStringLiteral("categories"), QStringLiteral("Drinks"));
    insertNamed(QStringLiteral("units"), QStringLiteral("Bottle"));
    showActive(new UnitScreen, 1200);
    root->push(new AddEditProductScreen(std::nullopt));
    QWidget* form = root->top();
    ASSERT_TRUE(waitUntilLoaded(form));
    auto* category = named<SearchableDropdown>(form, QStringLiteral("categoryPicker"));
    ASSERT_TRUE(waitFor([category] { return category->isAncestorOf(focused()); }));

    chooseFirstByKeys(category);
    press(Qt::Key_Tab);  // its add button
    EXPECT_EQ(focused(),
              form->findChildren<QPushButton*>(QStringLiteral("inlineAddButton")).value(0));
    press(Qt::Key_Tab);
    auto* unit = named<SearchableDropdown>(form, QStringLiteral("unitPicker"));
    ASSERT_TRUE(unit->isAncestorOf(focused()));
    chooseFirstByKeys(unit);

    auto* name = named<FormField>(form, QStringLiteral("productName"));
    press(Qt::Key_Tab);  // the unit's add button
    press(Qt::Key_Tab);
    ASSERT_EQ(focused(), name->edit());
    typeHere(QStringLiteral("Lime soda"));
    press(Qt::Key_Return);  // on to the barcode, filled in already
    press(Qt::Key_Return);  // on to the alert quantity
    typeHere(QStringLiteral("6"));
    // Tab goes on to the save button; Space presses it.
    press(Qt::Key_Tab);
    ASSERT_EQ(focused(), named<QWidget>(form, QStringLiteral("submitButton")));
    press(Qt::Key_Space);

    ASSERT_TRUE(waitFor([this] { return root->depth() == 1; }));
    EXPECT_EQ(scalarText(QStringLiteral("SELECT name || '|' || alert_qty || '|' || category_id || "
                                        "'|' || unit_id FROM products")),
              QStringLiteral("Lime soda|6|1|1"));
}
