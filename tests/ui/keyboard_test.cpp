// The program worked from the keyboard alone: Tab, the arrows, Enter, Space and Escape on the
// real widgets, with no mouse event, and what the screen and the database then hold.
#include "support/sale_entry_parts.h"
#include "support/ui_support.h"

#include "models/customer.h"
#include "models/product.h"
#include "repositories/customer_repository.h"
#include "repositories/product_repository.h"
#include "screens/customer/customer_debt_screen.h"
#include "screens/customer/debt_detail_dialog.h"
#include "screens/customer/debt_history_view.h"
#include "screens/customer/debt_line_model.h"
#include "screens/main/components/side_menu.h"
#include "screens/product/add_edit_product_screen.h"
#include "screens/product/price_dialog.h"
#include "screens/product/product_screen.h"
#include "screens/report/components/report_chip.h"
#include "screens/report/components/report_range_field.h"
#include "screens/report/debt_report_screen.h"
#include "screens/report/profit_report_screen.h"
#include "screens/report/stock_report_screen.h"
#include "screens/sale/add_edit_sale_screen.h"
#include "screens/sale/add_product_dialog.h"
#include "screens/sale/sale_list_detail_dialog.h"
#include "screens/sale/sale_screen.h"
#include "screens/stock/stock_adjustment_screen.h"
#include "screens/unit/add_edit_unit_screen.h"
#include "screens/unit/unit_screen.h"
#include "services/recording_opener.h"
#include "widgets/date_chip.h"
#include "widgets/date_picker.h"
#include "widgets/drawer.h"
#include "widgets/form_field.h"
#include "widgets/searchable_dropdown.h"

#include <QApplication>
#include <QHelpEvent>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QToolButton>
#include <QToolTip>

namespace {

// The widget with the application's keyboard focus, or null when nothing has it; keepActive and
// afterPopup below restore a focus where an offscreen run loses it.
QWidget* focused() {
    return QApplication::focusWidget();
}

// A key pressed where the keyboard focus is, as a person presses it.
void press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    // A fatal ASSERT in a helper returns only from the helper. The calling test goes on but is
    // already marked failed.
    QWidget* target = focused();
    ASSERT_NE(target, nullptr) << "no widget has the keyboard focus";
    // The press and release are sent straight to the focused widget, wherever the program last
    // moved the focus.
    QTest::keyClick(target, static_cast<Qt::Key>(key), modifiers);
}

void typeHere(const QString& text) {
    QWidget* target = focused();
    ASSERT_NE(target, nullptr);
    // keyClicks types each character of text as its own key into the focused widget.
    QTest::keyClicks(target, text);
}

// The widgets Tab visits from where the focus is, once round (at most limit presses).
QList<QWidget*> tabRound(int limit = 60) {
    // The starting widget is not listed first; it is listed when Tab comes back to it, and the
    // next Tab lands on a listed widget and ends the round. A lost focus also ends the round, and
    // limit ends one that never closes.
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
    // qobject_cast gives null for any other kind of widget and for null, so those are never
    // entries.
    const auto* tile = qobject_cast<const DrawerListTile*>(widget);
    return tile && tile->accessibleName() == label;
}

Drawer* drawerOf(QWidget* page) {
    // Only a Drawer directly under the page's ScreenFrame counts, not one deeper inside it.
    return page->findChild<ScreenFrame*>()->findChild<Drawer*>(QString(),
                                                               Qt::FindDirectChildrenOnly);
}

qint64 insertNamed(const QString& table, const QString& name) {
    // Inserts one row with the name and the same current time as both created_at and updated_at,
    // blocking until the database helper is done. Here it stores categories and units.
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
    // Reads one value of the query as text. The tests join columns with '|' in SQL, so one string
    // compares a whole row.
    return await(BaseDatabaseHelper::instance().run(
        [sql](SqliteConnection& db) { return sqlToText(db.queryValue(sql)); }));
}

// Space opens a picker's list, whose search box takes the keyboard; Enter chooses the first row
// and the keyboard goes back to the picker.
void chooseFirstByKeys(SearchableDropdown* picker) {
    // The picker must already have the keyboard before this Space. Each step below waits, since
    // the list opens and closes through events.
    press(Qt::Key_Space);
    ASSERT_TRUE(waitFor(
        [] { return focused() && focused()->objectName() == QLatin1String("dropdownSearch"); }));
    press(Qt::Key_Return);
    ASSERT_TRUE(waitFor([picker] { return picker->isAncestorOf(focused()); }));
}

// Tab from where the focus is until target has it (at most limit presses).
bool tabTo(const QWidget* target, int limit = 40) {
    // Stops when the target has focus, when nothing has focus, or after limit presses. It calls
    // keyClick itself, so a lost focus ends the loop quietly and the caller's ASSERT reports it.
    for (int i = 0; i < limit && focused() && focused() != target; ++i) {
        QTest::keyClick(focused(), Qt::Key_Tab);
    }
    return focused() == target;
}

// The confirmation dialog open over the window, or nullptr.
QWidget* shownQuestion() {
    // Searches the top-level windows, so the dialog is found whichever page opened it; hidden ones
    // are passed over.
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (top->isVisible() && top->objectName() == QLatin1String("confirmDialog"))
            return top;
    }
    return nullptr;
}

// The tooltip the pointer resting on a row, left of its buttons, would bring.
QString rowTooltip(QListView* list, int row) {
    // The point is 40 pixels in from the row's left edge, at its vertical middle. A ToolTip help
    // event there is what Qt sends when the pointer rests.
    const QRect rect = list->visualRect(list->model()->index(row, 0));
    const QPoint at(rect.left() + 40, rect.center().y());
    QHelpEvent help(QEvent::ToolTip, at, list->viewport()->mapToGlobal(at));
    QApplication::sendEvent(list->viewport(), &help);
    const QString text = QToolTip::text();
    // The tip is hidden once its text is read, so no tooltip lingers into later checks.
    QToolTip::hideText();
    return text;
}

}  // namespace

class KeyboardTest : public UiTest {
  protected:
    // Offscreen, the pop-up windows of a page that closes leave no window active, where a
    // desktop keeps the program's window active: it is made active again, as a desktop would.
    void keepActive() {
        // Pending events run first, so the closing windows are handled before the main window is
        // made active again.
        QCoreApplication::processEvents();
        QApplication::setActiveWindow(root.get());
        EXPECT_TRUE(QTest::qWaitForWindowActive(root.get()));
    }

    // ... and a pop-up that closed there leaves the keyboard nowhere, where a desktop gives it
    // back to the widget that had it.
    void afterPopup(QWidget* hadKeyboard) {
        QCoreApplication::processEvents();
        QApplication::setActiveWindow(root.get());
        // Focus is given back only when nothing has it, so a focus the program set after the
        // pop-up is kept.
        if (!focused())
            hadKeyboard->setFocus(Qt::PopupFocusReason);
    }

    // Shows the pages at the given size and waits until the window is active, because the helpers
    // above read the keyboard focus, which Qt gives only within an active window.
    MyApp* showActive(QWidget* home, int width, int height = 800) {
        showRoot(home, width, height);
        QApplication::setActiveWindow(root.get());
        EXPECT_TRUE(QTest::qWaitForWindowActive(root.get()));
        return root.get();
    }
};

// At 800 wide the menu is reached through a menu button, and its entries are not in the Tab round.
// At 1200 the menu sits in a panel whose entries are in the round. Refresh and search stay in
// reach at both widths.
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
        // root.reset destroys the window, so the next width starts with a new one.
        root.reset();
    }
}

TEST_F(KeyboardTest, TheDrawerOpensOnTheMenuButtonAndClosesOnEscapeAt800) {
    showActive(new UnitScreen, 800);
    QWidget* page = root->top();
    ASSERT_TRUE(waitUntilLoaded(page));
    auto* menuButton = named<QToolButton>(page, QStringLiteral("menuButton"));
    // TabFocusReason makes the focus arrive as if by Tab.
    menuButton->setFocus(Qt::TabFocusReason);

    // Space presses the focused tool button; the drawer is expected open at once, with no wait.
    press(Qt::Key_Space);
    Drawer* drawer = drawerOf(page);
    ASSERT_TRUE(drawer->isOpen());
    // The keyboard is in the menu at once: its first entry.
    ASSERT_NE(qobject_cast<DrawerListTile*>(focused()), nullptr);
    EXPECT_TRUE(drawer->isAncestorOf(focused()));
    // Down moves among the menu's entries without leaving the drawer.
    press(Qt::Key_Down);
    EXPECT_TRUE(drawer->isAncestorOf(focused()));

    press(Qt::Key_Escape);
    EXPECT_FALSE(drawer->isOpen());
    EXPECT_EQ(focused(), menuButton);  // the keyboard goes back where it was
    // Depth is still 1: Escape closed the drawer and opened no page.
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
    // Down is pressed at most 20 times until the report group's tile has focus; the ASSERT after
    // the loop fails if the group was not reached.
    for (int i = 0; i < 20 && !isMenuEntry(focused(), group); ++i)
        press(Qt::Key_Down);
    ASSERT_TRUE(isMenuEntry(focused(), group));
    // Space opens the group, so the next Down must land on an entry other than the group itself.
    press(Qt::Key_Space);
    press(Qt::Key_Down);
    auto* entry = qobject_cast<DrawerListTile*>(focused());
    ASSERT_NE(entry, nullptr);
    // The entry's label is kept so it can be found again on the opened page.
    const QString report = entry->accessibleName();
    EXPECT_NE(report, group);
    press(Qt::Key_Return);

    // Return opens the report as a second page and closes the drawer.
    ASSERT_EQ(root->depth(), 2);
    EXPECT_FALSE(drawerOf(page)->isOpen());
    QWidget* opened = root->top();
    EXPECT_NE(findWithText<QLabel>(opened, report), nullptr) << report.toStdString();
    // Either the class inherits ReportScreen or its object name holds "report"; the class name is
    // printed on failure.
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
    // Each case builds a form and names the widget that should hold the keyboard. For the unit
    // form this is its first text input. For the product form it is its category picker, whose
    // focus may sit in a child, hence isAncestorOf.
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
        // The wait allows the form to move the focus after it is pushed and shown.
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
    // Each pass ends on a different field because Shift+Tab runs 2 - field times. Field 0 goes
    // back twice to the retail price, and field 2 stays on the purchase price.
    for (const int field : {0, 1, 2}) {
        SCOPED_TRACE(field);
        std::optional<PriceDialog::Texts> saved;
        PriceDialog* dialog = PriceDialog::ask(
            root->top(), product, [&saved](const PriceDialog::Texts& t) { saved = t; });
        ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog));
        // The retail price is focused on opening, so the three texts go to retail, wholesale and
        // purchase in Tab order.
        EXPECT_EQ(focused(), named<FormField>(dialog, QStringLiteral("retailPrice"))->edit());
        typeHere(QStringLiteral("1500"));  // the price shown is selected: typing replaces it
        press(Qt::Key_Tab);
        typeHere(QStringLiteral("1200"));
        press(Qt::Key_Tab);
        typeHere(QStringLiteral("900"));
        for (int back = 2; back > field; --back)
            press(Qt::Key_Tab, Qt::ShiftModifier);
        press(Qt::Key_Return);
        // saved is checked with no wait, so the callback runs while Return is handled. Enter from
        // any of the three fields passes all three texts.
        ASSERT_TRUE(saved.has_value());
        EXPECT_EQ(saved->retail, QStringLiteral("1500"));
        EXPECT_EQ(saved->wholesale, QStringLiteral("1200"));  // Tab selects what a field holds
        EXPECT_EQ(saved->purchase, QStringLiteral("900"));
    }

    bool saved = false;
    // A QPointer turns null if the dialog is deleted on closing, so the wait below holds whether
    // it was deleted or only hidden.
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
    // The category picker, the form's first field, must have the keyboard before the picker's
    // Space.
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
    // Two Tabs from the unit picker, past its add button, reach the product name.
    ASSERT_EQ(focused(), name->edit());
    typeHere(QStringLiteral("Lime soda"));
    press(Qt::Key_Return);  // on to the barcode, filled in already
    press(Qt::Key_Return);  // on to the alert quantity
    typeHere(QStringLiteral("6"));
    // Tab goes on to the save button; Space presses it.
    press(Qt::Key_Tab);
    ASSERT_EQ(focused(), named<QWidget>(form, QStringLiteral("submitButton")));
    press(Qt::Key_Space);

    // Depth 1 means the saved form has closed.
    ASSERT_TRUE(waitFor([this] { return root->depth() == 1; }));
    // The ids of 1 are those of the single category and unit inserted at the start.
    EXPECT_EQ(scalarText(QStringLiteral("SELECT name || '|' || alert_qty || '|' || category_id || "
                                        "'|' || unit_id FROM products")),
              QStringLiteral("Lime soda|6|1|1"));

    // Its prices, from its card's menu on the product list.
    keepActive();
    root->push(new ProductScreen);
    QWidget* list = root->top();
    ASSERT_TRUE(waitUntilLoaded(list));
    auto* cards = named<QListView>(list, QStringLiteral("recordList"));
    ASSERT_EQ(cards->model()->rowCount(), 1);
    // Tab starts from the search box, so tabTo reaches the card list in Tab order.
    named<QWidget>(list, QStringLiteral("searchBox"))->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(tabTo(cards));
    // Shift+F10 is the keyboard's context-menu key; the list opens its row menu as a child named
    // rowMenu.
    press(Qt::Key_F10, Qt::ShiftModifier);
    auto* menu = cards->findChild<QMenu*>(QStringLiteral("rowMenu"));
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(waitFor([menu] { return menu->isVisible(); }));
    EXPECT_EQ(menu->actions().value(0)->text(), QStringLiteral("စျေးနှုန်း"));
    // Down highlights the first entry, whose text was just checked, and Return triggers it,
    // opening the price dialog.
    QTest::keyClick(menu, Qt::Key_Down);
    QTest::keyClick(menu, Qt::Key_Return);
    // The price dialog is modal, so it is found as the active modal widget.
    ASSERT_TRUE(
        waitFor([] { return qobject_cast<PriceDialog*>(QApplication::activeModalWidget()); }));
    auto* prices = qobject_cast<PriceDialog*>(QApplication::activeModalWidget());
    ASSERT_TRUE(waitFor([prices] { return prices->isAncestorOf(focused()); }));
    // As the price dialog test shows, the retail price is focused and selected, so typing replaces
    // it and Enter saves.
    typeHere(QStringLiteral("1500"));
    press(Qt::Key_Return);
    // The saved price is read back from the database, and the wait allows the save to finish.
    EXPECT_TRUE(waitFor([] {
        return scalarText(QStringLiteral("SELECT retail_price FROM products")) ==
               QStringLiteral("1500");
    }));
}

// The buttons painted on a list's cards are pressed from the keyboard: Tab reaches the list, the
// arrows choose the card, Enter edits, Delete asks to delete, and the menu key offers every
// button of the card. The card's tooltip says so.
TEST_F(KeyboardTest, TheFocusedCardsButtonsArePressedByKeys) {
    insertNamed(QStringLiteral("units"), QStringLiteral("Bottle"));
    insertNamed(QStringLiteral("units"), QStringLiteral("Box"));
    showActive(new UnitScreen, 1200);
    QWidget* page = root->top();
    ASSERT_TRUE(waitUntilLoaded(page));
    auto* list = named<QListView>(page, QStringLiteral("recordList"));
    ASSERT_EQ(list->model()->rowCount(), 2);
    // The card's tooltip names the keys Enter, Delete and Shift+F10, each with the button it
    // presses.
    EXPECT_EQ(rowTooltip(list, 0),
              QStringLiteral("Enter: ပြင်ဆင်ရန်\nDelete: ဖျက်ရန်\nShift+F10: ပြင်ဆင်ရန် · ဖျက်ရန်"));

    named<QWidget>(page, QStringLiteral("searchBox"))->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(tabTo(list));
    EXPECT_EQ(list->currentIndex().row(), 0);  // the first card, at once
    press(Qt::Key_Down);
    ASSERT_EQ(list->currentIndex().row(), 1);
    // The second card's shown text is kept to compare with the edit form and with what is left
    // after the delete.
    const QString second = list->currentIndex().data(Qt::DisplayRole).toString();

    press(Qt::Key_Return);
    ASSERT_EQ(root->depth(), 2);
    QWidget* form = root->top();
    ASSERT_TRUE(waitFor([form] { return form->isAncestorOf(focused()); }));
    // The edit form's first field holds the current card's name, so Enter edited that card.
    EXPECT_EQ(form->findChild<FormField*>()->edit()->text(), second);
    // The form is closed by hand and the window made active again. Tab back then finds the same
    // card still current.
    root->close(form);
    keepActive();
    ASSERT_TRUE(tabTo(list));
    ASSERT_EQ(list->currentIndex().row(), 1);

    // Delete asks first; its question opens on the safe answer, Tab and Space confirm.
    press(Qt::Key_Delete);
    ASSERT_TRUE(waitFor([] { return shownQuestion() != nullptr; }));
    QWidget* question = shownQuestion();
    ASSERT_TRUE(waitFor([question] { return question->isAncestorOf(focused()); }));
    // The question opens with the cancel button focused, so a stray Enter does not delete.
    EXPECT_EQ(focused()->objectName(), QStringLiteral("cancelButton"));
    press(Qt::Key_Tab);
    ASSERT_EQ(focused()->objectName(), QStringLiteral("confirmButton"));
    press(Qt::Key_Space);
    ASSERT_TRUE(waitFor([] { return countRows(QStringLiteral("units")) == 1; }));
    afterPopup(list);
    // The remaining unit is not the one chosen, so Delete acted on the current card, row 1.
    EXPECT_NE(scalarText(QStringLiteral("SELECT name FROM units")), second);

    // The menu key lists the card's buttons; Escape closes it and nothing happened.
    ASSERT_TRUE(waitUntilLoaded(page));
    ASSERT_TRUE(tabTo(list));
    press(Qt::Key_Home);  // the list read again: Home is its first card
    ASSERT_EQ(list->currentIndex().row(), 0);
    // The menu key opens the same row menu as Shift+F10.
    press(Qt::Key_Menu);
    auto* menu = list->findChild<QMenu*>(QStringLiteral("rowMenu"));
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(waitFor([menu] { return menu->isVisible(); }));
    QStringList offered;
    for (const QAction* action : menu->actions())
        offered << action->text();
    // Each action's text holds its key after a tab character, which QMenu shows in its shortcut
    // column.
    EXPECT_EQ(offered,
              (QStringList{QStringLiteral("ပြင်ဆင်ရန်\tEnter"), QStringLiteral("ဖျက်ရန်\tDelete")}));
    QTest::keyClick(menu, Qt::Key_Escape);
    // After Escape no rowMenu child of the list may remain.
    EXPECT_TRUE(waitFor([list] { return !list->findChild<QMenu*>(QStringLiteral("rowMenu")); }));
    EXPECT_EQ(root->depth(), 1);
    afterPopup(list);
    // ... and Enter on its first entry edits.
    press(Qt::Key_Menu);
    menu = list->findChild<QMenu*>(QStringLiteral("rowMenu"));
    ASSERT_NE(menu, nullptr);
    QTest::keyClick(menu, Qt::Key_Down);
    QTest::keyClick(menu, Qt::Key_Return);
    // The first entry edits, so the form is pushed as a second page.
    EXPECT_TRUE(waitFor([this] { return root->depth() == 2; }));
}

// A whole sale with no mouse event: from the sale list's add button, a customer chosen by name,
// wholesale, two products found by name and by barcode with their quantities, a discount and a
// part payment, saved with its printed receipt; then the new sale's detail from its card.
TEST_F(KeyboardTest, AWholeSaleIsMadeWithTheKeyboardAlone) {
    // Ko Aung is stored so that typing has a list to narrow; only Daw Mya's id is kept.
    CustomerRepository customers;
    await(customers.create(
        Customer{.name = QStringLiteral("Ko Aung"), .phone = QStringLiteral("09 1")}));
    const qint64 mya = await(customers.create(
        Customer{.name = QStringLiteral("Daw Mya"), .phone = QStringLiteral("09 2")}));
    ProductRepository products;
    // Each product is created in category 1 and unit 1 with its stock, retail price and wholesale
    // price.
    const auto product = [&products](const QString& name, const QString& barcode, qint64 qty,
                                     double retail, double wholesale) {
        return await(products.create(Product{.categoryId = 1,
                                             .unitId = 1,
                                             .name = name,
                                             .barcode = barcode,
                                             .productQty = qty,
                                             .retailPrice = retail,
                                             .wholeSalePrice = wholesale}));
    };
    product(QStringLiteral("Soap"), QStringLiteral("111"), 10, 1500, 1300);
    product(QStringLiteral("Rice"), QStringLiteral("222"), 5, 3000, 2500);
    // The receipt goes to this opener, which records its url; the check after the save reads it.
    auto opener = std::make_shared<RecordingOpener>();
    showActive(new SaleScreen(opener), 1280);
    QWidget* list = root->top();
    ASSERT_TRUE(waitUntilLoaded(list));

    named<QWidget>(list, QStringLiteral("searchBox"))->setFocus(Qt::TabFocusReason);
    // Tab from the search box reaches the list's add button, and Space presses it to push the sale
    // entry.
    ASSERT_TRUE(tabTo(named<QWidget>(list, QStringLiteral("addButton"))));
    press(Qt::Key_Space);
    auto* entry = topAs<AddEditSaleScreen>();
    ASSERT_NE(entry, nullptr);
    ASSERT_TRUE(waitUntilLoaded(entry));

    // The customer: Space opens the picker, typing narrows it, Enter chooses.
    auto* picker = named<SearchableDropdown>(entry, QStringLiteral("customerPicker"));
    // The picker hands its focus to its focus proxy, so that is what Tab must reach.
    ASSERT_TRUE(tabTo(picker->focusProxy()));
    press(Qt::Key_Space);
    ASSERT_TRUE(waitFor(
        [] { return focused() && focused()->objectName() == QLatin1String("dropdownSearch"); }));
    // "Mya" leaves Daw Mya as the first row, so Enter chooses her, as shownText then shows.
    typeHere(QStringLiteral("Mya"));
    press(Qt::Key_Return);
    ASSERT_TRUE(waitFor([picker] { return picker->isAncestorOf(focused()); }));
    EXPECT_EQ(picker->shownText(), QStringLiteral("Daw Mya"));

    // The sale type: Tab reaches the chosen one, an arrow the other.
    ASSERT_TRUE(tabTo(named<QPushButton>(entry, QStringLiteral("retailButton"))));
    // The sale type buttons move by arrow: Right from retail checks wholesale.
    press(Qt::Key_Right);
    EXPECT_TRUE(named<QPushButton>(entry, QStringLiteral("wholesaleButton"))->isChecked());

    // A product by name, then one by its barcode; Enter in the quantity adds it to the cart.
    QLineEdit* search = selling::searchField(entry);
    ASSERT_TRUE(tabTo(search));
    // Enter on a name opens the quantity dialog with its quantity field focused. Enter there adds
    // the item and returns the focus to the search box, ready for the next.
    typeHere(QStringLiteral("Soap"));
    press(Qt::Key_Return);
    ASSERT_NE(selling::quantityDialog(entry), nullptr);
    EXPECT_EQ(focused(), selling::field(selling::quantityDialog(entry), "quantityField"));
    typeHere(QStringLiteral("3"));
    press(Qt::Key_Return);
    ASSERT_EQ(selling::quantityDialog(entry), nullptr);
    ASSERT_EQ(focused(), search);
    // 222 is Rice's barcode, so Rice is found the same way as Soap was by name.
    typeHere(QStringLiteral("222"));
    press(Qt::Key_Return);
    ASSERT_NE(selling::quantityDialog(entry), nullptr);
    typeHere(QStringLiteral("2"));
    press(Qt::Key_Return);
    ASSERT_EQ(selling::cartRows(entry).size(), 2);

    // The discount, Enter on through the other cost to the paid amount, Enter on to the note.
    ASSERT_TRUE(tabTo(selling::field(entry, "discountField")));
    typeHere(QStringLiteral("500"));
    press(Qt::Key_Return);
    press(Qt::Key_Return);
    ASSERT_EQ(focused(), selling::field(entry, "paidField"));
    typeHere(QStringLiteral("5000"));
    press(Qt::Key_Return);
    ASSERT_EQ(focused(), selling::field(entry, "noteField"));
    typeHere(QStringLiteral("by keys"));
    // Wholesale prices give 3 × 1300 + 2 × 2500 = 8900. Less the 500 discount that is 8400, and
    // 5000 paid leaves a balance of 3400.
    EXPECT_EQ(selling::label(entry, "balance")->text(), QStringLiteral("3400 ကျပ်"));

    // Saved with the printed receipt.
    ASSERT_TRUE(tabTo(selling::button(entry, "savePrintButton")));
    press(Qt::Key_Space);
    ASSERT_TRUE(waitFor([this, list] { return root->top() == list; }));
    // The sale row holds the customer's id, wholesale, the 8900 total before the discount, the
    // discount, the payment and the 3400 balance. The amounts read as text with one decimal.
    EXPECT_EQ(
        scalarText(QStringLiteral(
            "SELECT customer_id || '|' || sale_type || '|' || total_amount || '|' || "
            "discount || '|' || paid_amount || '|' || balance || '|' || note FROM sales")),
        QString::number(mya) + QStringLiteral("|wholesale|8900.0|500.0|5000.0|3400.0|by keys"));
    // Stock falls by the sold quantities, read in id order: Soap 10 - 3 = 7, Rice 5 - 2 = 3.
    EXPECT_EQ(scalarText(QStringLiteral("SELECT group_concat(product_qty, ',') FROM "
                                        "(SELECT product_qty FROM products ORDER BY id)")),
              QStringLiteral("7,3"));
    // The unpaid 3400 shows as Daw Mya's balance.
    EXPECT_EQ(scalarText(QStringLiteral("SELECT balance FROM customers WHERE id = ") +
                         QString::number(mya)),
              QStringLiteral("3400"));
    // The receipt's url reaches the opener after the save; the first one must be a local .html
    // file.
    ASSERT_TRUE(waitFor([&opener] { return !opener->urls().isEmpty(); }));
    EXPECT_TRUE(opener->urls().front().toLocalFile().endsWith(QStringLiteral(".html")))
        << opener->urls().front().toString().toStdString();

    // The new sale's card: Enter shows its detail, Escape closes it.
    auto* rows = named<QListView>(list, QStringLiteral("recordList"));
    ASSERT_TRUE(waitFor([rows] { return rows->model()->rowCount() >= 1; }));
    keepActive();
    ASSERT_TRUE(tabTo(rows));
    // Home makes the first card current; it is the only sale in this test.
    press(Qt::Key_Home);
    press(Qt::Key_Return);
    ASSERT_TRUE(waitFor([list] {
        auto* detail = list->findChild<SaleDetailDialog*>();
        return detail && detail->isVisible();
    }));
    auto* detail = list->findChild<SaleDetailDialog*>();
    EXPECT_TRUE(named<QLabel>(detail, QStringLiteral("dialogTitle"))
                    ->text()
                    .startsWith(QStringLiteral("အရောင်းအသေးစိတ် - SL-")));
    QTest::keyClick(detail, Qt::Key_Escape);
    EXPECT_TRUE(waitFor([list] {
        auto* open = list->findChild<SaleDetailDialog*>();
        return !open || !open->isVisible();
    }));
}

// The last controls that took only a click: a report's filter chips, its range box and day
// fields, the debt history's lines and the stock form's product list. Each is reached by Tab,
// shows that it has the keyboard, and is pressed by its keys.
TEST_F(KeyboardTest, TabReachesTheFilterChipsDayFieldsAndRowListsAndTheirKeysPressThem) {
    // The picker of this kind the screen has open (one closed before may wait to be deleted).
    const auto openPicker = [](const QWidget* screen, const QMetaObject& kind) -> QWidget* {
        for (QWidget* shown : screen->findChildren<QWidget*>()) {
            // metaObject()->inherits also matches subclasses of the given kind.
            if (shown->isVisible() && shown->metaObject()->inherits(&kind))
                return shown;
        }
        return nullptr;
    };
    struct Case {
        const char* name;
        // Shows the screen and answers the control a person Tabs to.
        std::function<QWidget*()> open;
        // Keys on the control, and what the screen and the database then hold.
        std::function<void(QWidget*)> pressAndCheck;
    };
    const QString paidChip = QStringLiteral("✅ ဆပ်");
    const Case cases[] = {
        {"a report's kind chip: Space chooses it, then Enter the next",
         [&] {
             showActive(new DebtReportScreen, 1280);
             return findWithText<ReportChip>(root->top(), paidChip);
         },
         [&](QWidget* chip) {
             QWidget* report = root->top();
             // Space checks the focused chip and the all chip unchecks, so the chips act as a
             // single choice.
             press(Qt::Key_Space);
             ASSERT_TRUE(waitFor([chip] { return static_cast<ReportChip*>(chip)->isChecked(); }));
             auto* all = findWithText<ReportChip>(report, QStringLiteral("အားလုံး"));
             ASSERT_NE(all, nullptr);
             EXPECT_FALSE(all->isChecked());
             // Up to 80 Tabs reach the all chip; Enter checks it and unchecks the chip chosen
             // before.
             ASSERT_TRUE(tabTo(all, 80));
             press(Qt::Key_Return);
             ASSERT_TRUE(waitFor([all] { return all->isChecked(); }));
             EXPECT_FALSE(static_cast<ReportChip*>(chip)->isChecked());
         }},
        {"a report's day field: Enter opens its picker, Delete clears the day",
         [&] {
             showActive(new ProfitReportScreen, 1000);
             return static_cast<QWidget*>(named<DateChip>(root->top(), QStringLiteral("fromDay")));
         },
         [&](QWidget* widget) {
             auto* field = static_cast<DateChip*>(widget);
             QWidget* report = root->top();
             // Return on the focused day field opens a DatePicker as a visible child of the
             // report.
             press(Qt::Key_Return);
             QWidget* picker = openPicker(report, DatePicker::staticMetaObject);
             ASSERT_NE(picker, nullptr);
             // The picker's window takes the keyboard once it is active.
             ASSERT_TRUE(QTest::qWaitForWindowActive(picker));
             ASSERT_TRUE(waitFor([picker] { return picker->isAncestorOf(focused()); }));
             // The picker's confirm button is reached by Tab and pressed by Space. The test does
             // not choose the day; it checks only that one is set.
             ASSERT_TRUE(tabTo(named<QPushButton>(picker, QStringLiteral("pickerConfirm"))));
             press(Qt::Key_Space);
             ASSERT_TRUE(waitFor([field] { return field->date().has_value(); }));
             // The field shows the day as d/M/yyyy, without leading zeros.
             EXPECT_EQ(field->shownText(), field->date()->toString(QStringLiteral("d/M/yyyy")));
             // The picker's window took the keyboard, so the focus is handed back to the field
             // before Tab.
             afterPopup(field);
             ASSERT_TRUE(tabTo(field));
             press(Qt::Key_Delete);
             ASSERT_TRUE(waitFor([field] { return !field->date().has_value(); }));
             // Delete clears the day, and the field returns to its empty label.
             EXPECT_EQ(field->shownText(), QStringLiteral("မှ"));
         }},
        {"the stock report's range box: Space opens the range picker",
         [&] {
             showActive(new StockReportScreen, 1280);
             return static_cast<QWidget*>(root->top()->findChild<ReportRangeField*>());
         },
         [&](QWidget*) {
             // Space on the range box opens a DateRangePicker within the stock report.
             press(Qt::Key_Space);
             EXPECT_NE(openPicker(root->top(), DateRangePicker::staticMetaObject), nullptr);
         }},
        {"the debt history: the arrows choose a line, Enter opens its detail",
         [&] {
             // The customer owes 5000 and two payments are made, so the history holds the two
             // lines the check below needs.
             const qint64 id = await(CustomerRepository().create(
                 Customer{.name = QStringLiteral("Ko Aung"), .balance = 5000}));
             await(CustomerRepository().makePayment(id, QStringLiteral("first"), 1000));
             await(CustomerRepository().makePayment(id, QStringLiteral("second"), 300));
             Customer customer;
             // The customer is read back by id, so the screen gets the stored record after the
             // payments.
             for (const Customer& stored : await(CustomerRepository().getAll(-1))) {
                 if (stored.id == id)
                     customer = stored;
             }
             showActive(new CustomerDebtScreen(customer), 1000);
             auto* screen = root->top();
             // These open lambdas use EXPECT, not ASSERT, because gtest's fatal assertions need a
             // function returning void and these return the widget.
             EXPECT_TRUE(waitUntilLoaded(screen));
             auto* toggle = named<QPushButton>(screen, QStringLiteral("historyToggle"));
             EXPECT_TRUE(tabTo(toggle));
             // Space on the history toggle shows the history list, which is awaited as loaded
             // before it is returned.
             press(Qt::Key_Space);
             EXPECT_TRUE(waitUntilLoaded(screen));
             return static_cast<QWidget*>(
                 named<QListView>(screen, QStringLiteral("debtHistoryList")));
         },
         [&](QWidget* widget) {
             auto* list = static_cast<QListView*>(widget);
             auto* screen = static_cast<CustomerDebtScreen*>(root->top());
             DebtDetailDialog* detail = nullptr;
             // The detailShown signal hands over the dialog the screen opened, so the test can
             // check it.
             QObject::connect(screen, &CustomerDebtScreen::detailShown, screen,
                              [&detail](DebtDetailDialog* dialog) { detail = dialog; });
             press(Qt::Key_Down);
             // One Down reaches row 1, so reaching the list by Tab had made row 0 current.
             ASSERT_EQ(list->currentIndex().row(), 1);
             const DebtLineModel& lines = screen->findChild<DebtHistoryView*>()->shown();
             ASSERT_GE(lines.shownCount(), 2);
             press(Qt::Key_Return);
             // detail is set while Return is handled, so no wait is needed.
             ASSERT_NE(detail, nullptr);
             EXPECT_TRUE(detail->isVisible());
             EXPECT_EQ(named<QLabel>(detail, QStringLiteral("detailNote"))->text(),
                       lines.line(1).note.value_or(QString()));
             // Escape closes it.
             const QPointer<DebtDetailDialog> shown = detail;
             // The QPointer lets the wait hold even if the dialog is deleted on closing.
             QTest::keyClick(shown, Qt::Key_Escape);
             EXPECT_TRUE(waitFor([&shown] { return !shown || !shown->isVisible(); }));
         }},
        {"the stock form's products: the arrows choose one, Enter takes it, Space submits",
         [&] {
             // Two products with 5 each in stock, so whichever is chosen starts at 5.
             for (const char* name : {"Soap", "Tea"}) {
                 await(ProductRepository().create(Product{.categoryId = 1,
                                                          .unitId = 1,
                                                          .name = QString::fromLatin1(name),
                                                          .productQty = 5}));
             }
             showActive(new StockAdjustmentScreen(std::nullopt), 1280);
             EXPECT_TRUE(waitUntilLoaded(root->top()));
             return static_cast<QWidget*>(
                 named<QListView>(root->top(), QStringLiteral("productPickList")));
         },
         [&](QWidget* widget) {
             auto* list = static_cast<QListView*>(widget);
             QWidget* screen = root->top();
             press(Qt::Key_Down);
             ASSERT_EQ(list->currentIndex().row(), 1);
             const QString name = list->currentIndex().data().toString();
             press(Qt::Key_Return);
             // Return takes the product, and the chosen panel appears with its name and its stock
             // of 5.
             ASSERT_TRUE(named<QWidget>(screen, QStringLiteral("chosenProduct"))->isVisible());
             EXPECT_EQ(named<QLabel>(screen, QStringLiteral("chosenProductName"))->text(), name);
             EXPECT_EQ(named<QLabel>(screen, QStringLiteral("chosenProductStock"))->text(),
                       QStringLiteral("လက်ကျန်: 5"));
             ASSERT_TRUE(tabTo(named<QPushButton>(screen, QStringLiteral("submitAdjustment"))));
             press(Qt::Key_Space);
             // Submitting with Space leaves the chosen product at 6, one above its 5; the name
             // goes into the SQL so only that row is read.
             const QString sql =
                 QStringLiteral("SELECT product_qty FROM products WHERE name = '%1'").arg(name);
             EXPECT_TRUE(waitFor([&] { return scalarText(sql) == QLatin1String("6"); }))
                 << scalarText(sql).toStdString();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // open shows a new window and returns the control; each case ends with root.reset, so no
        // two cases share a window.
        QWidget* target = c.open();
        ASSERT_NE(target, nullptr);
        ASSERT_TRUE(waitUntilLoaded(root->top()));
        // tabTo does nothing while no widget has focus, so one Tab on the window first gives the
        // focus a place to start.
        if (!focused())
            QTest::keyClick(root.get(), Qt::Key_Tab);
        // The control is grabbed before it has focus. A different image once it has focus is the
        // sign of the keyboard the test asks for.
        const QImage unfocused = target->grab().toImage();
        if (tabTo(target, 80)) {
            EXPECT_NE(target->grab().toImage(), unfocused) << "no sign of the keyboard's focus";
            c.pressAndCheck(target);
        } else {
            ADD_FAILURE() << "Tab does not reach it";
        }
        root.reset();
    }
}
