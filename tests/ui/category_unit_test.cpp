// The category and unit lists and forms on a real database file: paging, show-all, searching,
// the guarded delete, saving, and what the shop keeper sees after each step.
#include "support/ui_support.h"

#include "models/product.h"
#include "screens/category/add_edit_category_screen.h"
#include "screens/category/category_screen.h"
#include "screens/unit/add_edit_unit_screen.h"
#include "screens/unit/unit_screen.h"
#include "widgets/card_delegate.h"
#include "widgets/confirm_dialog.h"
#include "widgets/fitted_hint.h"
#include "widgets/form_field.h"
#include "widgets/paged_list_screen.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QScrollBar>
#include <QSet>
#include <QSignalSpy>
#include <QTimer>
#include <QToolButton>

namespace {

// Reads only the first recordCount() rows of the list's model, so any extra row the model may hold
// beyond the records never lands in the names; the tests compare this list's size, order and
// uniqueness against the rows they inserted.
QStringList shownNames(PagedListScreenBase* list) {
    QStringList names;
    PagedRowsModel* model = rowsOf(list);
    for (int i = 0; i < model->recordCount(); ++i) {
        names << model->index(i).data(Qt::DisplayRole).toString();
    }
    return names;
}

// Maps the word "edit" to the card's first button and every other word, "delete" included, to its
// second, so a mistyped word falls through to the second button rather than failing.
void clickCardButton(PagedListScreenBase* list, int row, const QString& button) {
    clickCardButton(list, row, button == QLatin1String("edit") ? 0 : 1);
}

// Puts the list's vertical scroll bar at its maximum, as a person's scroll to the end would; with
// a full page shown this brings the end row into view, which is what asks for the next page.
void scrollToEnd(PagedListScreenBase* list) {
    QScrollBar* bar = named<QListView>(list, QStringLiteral("recordList"))->verticalScrollBar();
    bar->setValue(bar->maximum());
}

// Adds one product pointing at the given category and unit ids and waits for the database run to
// finish. The tests that call it work on a fresh database, where the first category inserted gets
// id 1, so passing 1 makes that category one in use.
qint64 insertProductUsing(qint64 categoryId, qint64 unitId) {
    Product product{.categoryId = categoryId,
                    .unitId = unitId,
                    .name = QStringLiteral("Soap"),
                    .barcode = QStringLiteral("1234567890128")};
    return await(BaseDatabaseHelper::instance().run([product](SqliteConnection& db) {
        return db.insert(QStringLiteral("products"), product.toMap());
    }));
}

// Runs a single-value query on the database helper's run queue, waits for it, and turns the value
// into text with sqlToText so a stored column can be compared as a string.
QString scalarText(const QString& sql) {
    return await(BaseDatabaseHelper::instance().run(
        [sql](SqliteConnection& db) { return sqlToText(db.queryValue(sql)); }));
}

}  // namespace

// Shared fixture for the list screens: showList puts a screen on the root and waits for its first
// load, and barText reads whatever the message bar holds.
class ListTest : public UiTest {
  protected:
    // Shows the screen at the given width and takes the root's top screen as the list; the first
    // load must finish before it returns, so every test starts from a loaded first page.
    PagedListScreenBase* showList(QWidget* screen, int width = 800) {
        showRoot(screen, width);
        auto* list = qobject_cast<PagedListScreenBase*>(root->top());
        EXPECT_TRUE(waitUntilLoaded(list));
        return list;
    }
    // Empty text means no message is shown, which the failure and delete tests rely on.
    QString barText() const { return ::barText(root->messageHost()); }
};

TEST_F(ListTest, TwentyFiveRowsPageAsOneTwoAndThreeOfThree) {
    insertNamedRows(QStringLiteral("categories"), 25, QStringLiteral("Shoes"));
    PagedListScreenBase* list = showList(new CategoryScreen());
    // Ten cards and the end row overflow this window: nothing more comes until a scroll.
    settleReads();
    // The count label holds the table's total from the first read on, not the number of rows
    // loaded so far: 25 rows at 10 a page give pages 1, 2 and 3 of 3.
    EXPECT_EQ(named<QLabel>(list, QStringLiteral("countLabel"))->text(),
              QStringLiteral("စုစုပေါင်း: 25 ခု"));
    EXPECT_EQ(named<QLabel>(list, QStringLiteral("pageLabel"))->text(),
              QStringLiteral("စာမျက်နှာ 1 / 3"));
    EXPECT_EQ(shownNames(list).size(), 10);
    EXPECT_EQ(shownNames(list).first(), QStringLiteral("Shoes 25"));  // newest first
    // The first page came back full, 10 of 10, so the end row is shown to ask for more.
    ASSERT_NE(endRowOf(list), nullptr);
    EXPECT_NE(findWithText<QLabel>(endRowOf(list), QStringLiteral("Loading more...")), nullptr);

    scrollToEnd(list);
    // Rows can arrive before the spinner hides, so both are waited for before the page label is
    // read; 10 more rows make 20 and page 2.
    ASSERT_TRUE(waitFor([&] { return shownNames(list).size() == 20 && !showsSpinner(list); }));
    EXPECT_EQ(named<QLabel>(list, QStringLiteral("pageLabel"))->text(),
              QStringLiteral("စာမျက်နှာ 2 / 3"));
    scrollToEnd(list);
    ASSERT_TRUE(waitFor([&] { return shownNames(list).size() == 25 && !showsSpinner(list); }));
    EXPECT_EQ(named<QLabel>(list, QStringLiteral("pageLabel"))->text(),
              QStringLiteral("စာမျက်နှာ 3 / 3"));
    // The last page came back short: no end row, and every row exactly once.
    EXPECT_EQ(endRowOf(list), nullptr);
    const QStringList names = shownNames(list);
    // A set of 25 distinct names shows that no row was fetched twice across a page boundary and
    // none was skipped.
    EXPECT_EQ(QSet<QString>(names.begin(), names.end()).size(), 25);
    EXPECT_EQ(names.last(), QStringLiteral("Shoes 1"));
    EXPECT_EQ(named<QLabel>(list, QStringLiteral("countLabel"))->text(),
              QStringLiteral("စုစုပေါင်း: 25 ခု"));
}

// Ten rows fill the first page exactly, so the screen cannot yet know there are no more: the end
// row stays until the next read returns nothing.
TEST_F(ListTest, ExactlyTenRowsShowTheEndRowUntilAnEmptyPageComesBack) {
    insertNamedRows(QStringLiteral("units"), 10, QStringLiteral("Box"));
    PagedListScreenBase* list = showList(new UnitScreen(), 800);
    // The first page came back full, so another may follow.
    EXPECT_EQ(shownNames(list).size(), 10);
    scrollToEnd(list);
    // The empty read removes the end row; the spinner is waited for too so the page label below is
    // read after the load settled.
    ASSERT_TRUE(waitFor([&] { return endRowOf(list) == nullptr && !showsSpinner(list); }));
    EXPECT_EQ(endRowOf(list), nullptr);
    EXPECT_EQ(shownNames(list).size(), 10);
    // The empty page added no page.
    EXPECT_EQ(named<QLabel>(list, QStringLiteral("pageLabel"))->text(),
              QStringLiteral("စာမျက်နှာ 1 / 1"));
}

// With every row listed there is no end row, so the last card is the last thing in the list; its
// bottom, mapped to list coordinates, must sit above the add button's top.
TEST_F(ListTest, TheAddButtonNeverCoversTheLastCard) {
    insertNamedRows(QStringLiteral("categories"), 25, QStringLiteral("Cap"));
    PagedListScreenBase* list = showList(new CategoryScreen(), 800);
    named<QPushButton>(list, QStringLiteral("showAllButton"))->click();
    ASSERT_TRUE(waitFor([&] { return shownNames(list).size() == 25 && !showsSpinner(list); }));
    QListView* view = named<QListView>(list, QStringLiteral("recordList"));
    view->scrollToBottom();
    // Lets the scroll and layout take effect before the card's rectangle is measured.
    QApplication::processEvents();
    const QModelIndex last = view->model()->index(view->model()->rowCount() - 1, 0);
    const QRect card = view->visualRect(last);
    // Both points are mapped into the list's coordinates so the card, inside the viewport, and the
    // button can be compared on one axis.
    const QPoint cardBottom = view->viewport()->mapTo(list, card.bottomRight());
    const QPoint buttonTop =
        named<QPushButton>(list, QStringLiteral("addButton"))->mapTo(list, QPoint(0, 0));
    EXPECT_LT(cardBottom.y(), buttonTop.y());
}

TEST_F(ListTest, AFirstPageThatFitsFetchesTheNextOneByItself) {
    // No scroll change can come when the first page and the end row fit in a tall window:
    // the end row in view fetches its page, so it never stays shown for nothing.
    insertNamedRows(QStringLiteral("categories"), 12, QStringLiteral("Shoes"));
    PagedListScreenBase* list = showList(new CategoryScreen(), 800);
    // The window is made taller only after the first show, and the refresh reloads in that taller
    // window, so the first page and its end row both fit without any scroll.
    root->resize(800, 1600);
    named<QToolButton>(list, QStringLiteral("refreshButton"))->click();
    // 12 rows give pages of 10 and 2; the second page comes back short, so the end row goes and
    // the label reads page 2 of 2.
    ASSERT_TRUE(waitFor([&] { return shownNames(list).size() == 12 && !showsSpinner(list); }));
    EXPECT_EQ(named<QLabel>(list, QStringLiteral("pageLabel"))->text(),
              QStringLiteral("စာမျက်နှာ 2 / 2"));
    EXPECT_EQ(endRowOf(list), nullptr);
}

TEST_F(ListTest, ShowAllListsEveryRowWithOrWithoutSearchText) {
    insertNamedRows(QStringLiteral("categories"), 10, QStringLiteral("Cap"));
    insertNamedRows(QStringLiteral("categories"), 15, QStringLiteral("Hat"));
    PagedListScreenBase* list = showList(new CategoryScreen());
    // The waits below compare searched.text() with the typed text, so the rows are read only after
    // the search for that text has run.
    SearchWatch searched(list);

    // 10 Cap rows and 15 Hat rows make 25; show-all lists all of them with no page label and no
    // end row, and the button's text switches.
    named<QPushButton>(list, QStringLiteral("showAllButton"))->click();
    ASSERT_TRUE(waitFor([&] { return !showsSpinner(list); }));
    EXPECT_EQ(shownNames(list).size(), 25);
    EXPECT_FALSE(named<QLabel>(list, QStringLiteral("pageLabel"))->isVisible());
    EXPECT_EQ(endRowOf(list), nullptr);
    EXPECT_EQ(named<QPushButton>(list, QStringLiteral("showAllButton"))->text(),
              QStringLiteral("စာမျက်နှာခွဲပြရန်"));

    // Clicking again returns to paging: the first 10 rows, page 1 of 3, and the button's original
    // text.
    named<QPushButton>(list, QStringLiteral("showAllButton"))->click();
    ASSERT_TRUE(waitFor([&] { return !showsSpinner(list); }));
    EXPECT_EQ(shownNames(list).size(), 10);
    EXPECT_EQ(named<QLabel>(list, QStringLiteral("pageLabel"))->text(),
              QStringLiteral("စာမျက်နှာ 1 / 3"));
    EXPECT_EQ(named<QPushButton>(list, QStringLiteral("showAllButton"))->text(),
              QStringLiteral("အားလုံးပြရန်"));

    // A search while paging shows its first 10 matches only, with no end row.
    QTest::keyClicks(named<QLineEdit>(list, QStringLiteral("searchBox")), QStringLiteral("H"));
    ASSERT_TRUE(
        waitFor([&] { return searched.text() == QStringLiteral("H") && !showsSpinner(list); }));
    EXPECT_EQ(shownNames(list).size(), 10);
    // The count follows the search, 15 matches, giving page 1 of 2, yet only the first 10 are
    // shown and no end row offers the rest.
    EXPECT_EQ(named<QLabel>(list, QStringLiteral("countLabel"))->text(),
              QStringLiteral("စုစုပေါင်း: 15 ခု"));
    EXPECT_EQ(named<QLabel>(list, QStringLiteral("pageLabel"))->text(),
              QStringLiteral("စာမျက်နှာ 1 / 2"));
    EXPECT_EQ(endRowOf(list), nullptr);

    // Show-all runs the full load: every row of the table, whatever the box holds.
    named<QPushButton>(list, QStringLiteral("showAllButton"))->click();
    ASSERT_TRUE(waitFor([&] { return !showsSpinner(list); }));
    EXPECT_EQ(shownNames(list).size(), 25);
    // The box keeps its text even though show-all ignored it.
    EXPECT_EQ(named<QLineEdit>(list, QStringLiteral("searchBox"))->text(), QStringLiteral("H"));
    // A further letter then lists every match.
    QTest::keyClicks(named<QLineEdit>(list, QStringLiteral("searchBox")), QStringLiteral("a"));
    ASSERT_TRUE(
        waitFor([&] { return searched.text() == QStringLiteral("Ha") && !showsSpinner(list); }));
    // Typing in show-all mode searches there: "Ha" matches the 15 Hat rows and lists them all at
    // once.
    EXPECT_EQ(shownNames(list).size(), 15);
    for (const QString& name : shownNames(list))
        EXPECT_TRUE(name.startsWith(QStringLiteral("Hat")));
}

// Show-all lists every row under the one count, but reads the rows as they are scrolled to: the
// first ones, then the next whenever the end comes near, each row once, newest first; the same
// for every match of a search run in show-all mode.
TEST_F(ListTest, ShowAllReadsItsRowsAsTheyAreScrolledTo) {
    // The chunk size is read from the screen itself, so the counts below stay right whatever its
    // value: Shoes rows fill two chunks and 20 more, Hat rows one chunk and 5, in all 3 chunks and
    // 25.
    const int chunk = PagedListScreenBase::kShowAllChunk;
    insertNamedRows(QStringLiteral("categories"), 2 * chunk + 20, QStringLiteral("Shoes"));
    insertNamedRows(QStringLiteral("categories"), chunk + 5, QStringLiteral("Hat"));
    struct Case {
        QString search;
        int rows;
        QString newest;
    };
    // The Hat rows were inserted last, so with no search the newest is the highest Hat number; a
    // search for Shoes makes the highest Shoes number newest. In both, Shoes 1 is the oldest and
    // comes last.
    const Case cases[] = {
        {QString(), 3 * chunk + 25, QStringLiteral("Hat %1").arg(chunk + 5)},
        {QStringLiteral("Shoes"), 2 * chunk + 20, QStringLiteral("Shoes %1").arg(2 * chunk + 20)},
    };
    PagedListScreenBase* list = showList(new CategoryScreen());
    SearchWatch searched(list);
    // Show-all is switched on once; the cases then run in order, the second searching from the
    // state the first left.
    named<QPushButton>(list, QStringLiteral("showAllButton"))->click();
    ASSERT_TRUE(waitUntilLoaded(list));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.search.toStdString());
        if (!c.search.isEmpty()) {
            searchNow(list, c.search);
            ASSERT_TRUE(
                waitFor([&] { return searched.text() == c.search && !showsSpinner(list); }));
        }
        const QString count = QStringLiteral("စုစုပေါင်း: %1 ခု").arg(c.rows);
        // Nothing is read past the first rows until a scroll comes near their end.
        settleReads();
        // Only one chunk is read at first, while the count label already shows every row.
        EXPECT_EQ(shownNames(list).size(), chunk);
        EXPECT_EQ(named<QLabel>(list, QStringLiteral("countLabel"))->text(), count);
        EXPECT_FALSE(named<QLabel>(list, QStringLiteral("pageLabel"))->isVisible());
        EXPECT_EQ(endRowOf(list), nullptr);

        // Each pass notes the current size, scrolls to the bottom of the rows laid out so far, and
        // waits for more to appear; a scroll that never brings rows fails the wait instead of
        // looping.
        while (shownNames(list).size() < c.rows) {
            const qsizetype before = shownNames(list).size();
            // To the end of the rows as laid out now, as a person's scroll meets them.
            named<QListView>(list, QStringLiteral("recordList"))->scrollToBottom();
            ASSERT_TRUE(waitFor([&] { return shownNames(list).size() > before; }));
        }
        // One more scroll after the last chunk must read nothing further, so the size stays at the
        // case's row count.
        named<QListView>(list, QStringLiteral("recordList"))->scrollToBottom();
        settleReads();
        const QStringList names = shownNames(list);
        EXPECT_EQ(names.size(), c.rows);
        // Equal sizes of the list and its set prove each row was read exactly once across the
        // chunks.
        EXPECT_EQ(QSet<QString>(names.begin(), names.end()).size(), c.rows);
        EXPECT_EQ(names.first(), c.newest);
        EXPECT_EQ(names.last(), QStringLiteral("Shoes 1"));
        EXPECT_EQ(named<QLabel>(list, QStringLiteral("countLabel"))->text(), count);
        EXPECT_EQ(endRowOf(list), nullptr);
    }
}

// 15 Hat units and 12 Cap units make 27; the Hat search counts 15.
TEST_F(ListTest, RefreshDuringASearchShowsTheWholeTableFirstPage) {
    insertNamedRows(QStringLiteral("units"), 15, QStringLiteral("Hat"));
    insertNamedRows(QStringLiteral("units"), 12, QStringLiteral("Cap"));
    PagedListScreenBase* list = showList(new UnitScreen());
    QTest::keyClicks(named<QLineEdit>(list, QStringLiteral("searchBox")), QStringLiteral("Hat"));
    ASSERT_TRUE(waitFor([&] { return !showsSpinner(list); }));
    EXPECT_EQ(named<QLabel>(list, QStringLiteral("countLabel"))->text(),
              QStringLiteral("စုစုပေါင်း: 15 ခု"));
    // The refresh loads the whole table's first page while the box still holds Hat: 27 in the
    // count, newest Cap 12 first, 10 rows.
    named<QToolButton>(list, QStringLiteral("refreshButton"))->click();
    ASSERT_TRUE(waitFor([&] { return !showsSpinner(list); }));
    EXPECT_EQ(named<QLabel>(list, QStringLiteral("countLabel"))->text(),
              QStringLiteral("စုစုပေါင်း: 27 ခု"));
    EXPECT_EQ(shownNames(list).first(), QStringLiteral("Cap 12"));
    EXPECT_EQ(shownNames(list).size(), 10);
    EXPECT_EQ(endRowOf(list), nullptr);  // no paging while a search text is set
    EXPECT_EQ(named<QLineEdit>(list, QStringLiteral("searchBox"))->text(), QStringLiteral("Hat"));
}

TEST_F(ListTest, UnitListSearchesAtEveryKeystrokeCategoryListOnceAfterAPause) {
    insertNamedRows(QStringLiteral("units"), 3, QStringLiteral("abc"));
    insertNamedRows(QStringLiteral("categories"), 3, QStringLiteral("abc"));
    {
        PagedListScreenBase* list = showList(new UnitScreen());
        QStringList searches;
        // Only non-empty texts are kept, so loads without search text, such as a reload, are not
        // counted as searches.
        QObject::connect(list, &PagedListScreenBase::loadStarted, [&](const QString& text) {
            if (!text.isEmpty())
                searches << text;
        });
        QTest::keyClicks(named<QLineEdit>(list, QStringLiteral("searchBox")),
                         QStringLiteral("abc"));
        // Checked right after the keys, with no wait: the unit list starts a search for each
        // prefix as it is typed.
        EXPECT_EQ(searches, (QStringList{"a", "ab", "abc"}));
        ASSERT_TRUE(waitFor([&] { return !showsSpinner(list); }));
        EXPECT_EQ(shownNames(list).size(), 3);
    }
    // Drops the unit screen so the category screen is shown on a root of its own.
    root.reset();
    {
        PagedListScreenBase* list = showList(new CategoryScreen());
        QStringList searches;
        QObject::connect(list, &PagedListScreenBase::loadStarted, [&](const QString& text) {
            if (!text.isEmpty())
                searches << text;
        });
        QTest::keyClicks(named<QLineEdit>(list, QStringLiteral("searchBox")),
                         QStringLiteral("abc"));
        // No search yet: the pause runs from the last key.
        auto* pause = named<QTimer>(list, QStringLiteral("searchDelay"));
        EXPECT_TRUE(searches.isEmpty());
        ASSERT_TRUE(pause->isActive());
        EXPECT_EQ(pause->interval(), 500);
        // The pause ends: one search, for the whole text, and nothing more waits to search.
        pause->stop();
        // Stopping the timer and emitting its timeout by name runs the pause's end at once instead
        // of waiting half a second, and leaves no second timeout to fire later.
        QMetaObject::invokeMethod(pause, "timeout");
        ASSERT_TRUE(waitFor([&] { return !searches.isEmpty(); }));
        ASSERT_TRUE(waitFor([&] { return !showsSpinner(list); }));
        settleReads();
        EXPECT_FALSE(pause->isActive());
        EXPECT_EQ(searches, (QStringList{"abc"}));
        EXPECT_EQ(shownNames(list).size(), 3);
    }
}

// Each case pairs a screen with the empty text, empty hint and search hint it must show on an
// empty table.
TEST_F(ListTest, EmptyStatesAndTheSearchReset) {
    struct Case {
        std::function<QWidget*()> make;
        QString emptyText;
        QString emptyHint;
        QString searchHint;
    };
    const Case cases[] = {
        {[] { return new CategoryScreen(); }, QStringLiteral("အမျိုးအစား မရှိသေးပါ"),
         QStringLiteral("အမျိုးအစား အသစ်ထည့်ရန် + ခလုတ်ကိုနှိပ်ပါ"), QStringLiteral("အမျိုးအစားများကိုရှာပါ...")},
        {[] { return new UnitScreen(); }, QStringLiteral("ယူနစ် မရှိသေးပါ"),
         QStringLiteral("ယူနစ် အသစ်ထည့်ရန် + ခလုတ်ကိုနှိပ်ပါ"), QStringLiteral("ယူနစ်အမည်ဖြင့်ရှာပါ...")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.emptyText.toStdString());
        PagedListScreenBase* list = showList(c.make());
        // The search box's hint is read through FittedHint rather than the line edit's own
        // placeholder.
        EXPECT_EQ(FittedHint::of(named<QLineEdit>(list, QStringLiteral("searchBox"))),
                  c.searchHint);
        EXPECT_TRUE(named<QLabel>(list, QStringLiteral("emptyText"))->isVisible());
        EXPECT_EQ(named<QLabel>(list, QStringLiteral("emptyText"))->text(), c.emptyText);
        EXPECT_EQ(named<QLabel>(list, QStringLiteral("emptyHint"))->text(), c.emptyHint);
        EXPECT_FALSE(named<QPushButton>(list, QStringLiteral("resetSearchButton"))->isVisible());
        EXPECT_FALSE(
            named<QLabel>(list, QStringLiteral("pageLabel"))->isVisible());  // nothing to page
        EXPECT_EQ(named<QLabel>(list, QStringLiteral("countLabel"))->text(),
                  QStringLiteral("စုစုပေါင်း: 0 ခု"));
        // Each case removes its screen before the next is shown.
        root.reset();
    }

    // Twelve rows, so after the reset the first page is full and paging resumes with an end row.
    insertNamedRows(QStringLiteral("categories"), 12, QStringLiteral("Shoes"));
    PagedListScreenBase* list = showList(new CategoryScreen());
    SearchWatch searched(list);
    typeText(named<QLineEdit>(list, QStringLiteral("searchBox")), QStringLiteral("ဘူး"));
    // The search has run once searched.text() is no longer empty, and its load has ended once the
    // spinner is gone.
    ASSERT_TRUE(waitFor([&] { return !searched.text().isEmpty() && !showsSpinner(list); }));
    // A search that matches nothing shows a different empty text from the empty table, without the
    // hint but with the clear action and the reset button.
    EXPECT_EQ(named<QLabel>(list, QStringLiteral("emptyText"))->text(), QStringLiteral("ရလဒ်မရှိပါ"));
    EXPECT_FALSE(named<QLabel>(list, QStringLiteral("emptyHint"))->isVisible());
    EXPECT_TRUE(named<QAction>(list, QStringLiteral("clearSearch"))->isVisible());
    ASSERT_TRUE(named<QPushButton>(list, QStringLiteral("resetSearchButton"))->isVisible());
    // The reset empties the box and reloads the whole table, so the watched search text goes back
    // to empty too.
    named<QPushButton>(list, QStringLiteral("resetSearchButton"))->click();
    ASSERT_TRUE(waitFor([&] { return !showsSpinner(list); }));
    EXPECT_TRUE(named<QLineEdit>(list, QStringLiteral("searchBox"))->text().isEmpty());
    EXPECT_TRUE(searched.text().isEmpty());
    EXPECT_FALSE(named<QAction>(list, QStringLiteral("clearSearch"))->isVisible());
    EXPECT_EQ(shownNames(list).size(), 10);
    EXPECT_NE(endRowOf(list), nullptr);  // paging again from the first page
}

// A load that fails shows the failure in place of the rows, with no count, no empty text and no
// add button (it is no empty shop), and no message bar; a search that fails alike is what its
// retry runs again.
TEST_F(ListTest, ALoadThatFailsShowsTheFailureInPlaceOfTheRowsAndItsRetryReadsAgain) {
    insertNamedRows(QStringLiteral("categories"), 3, QStringLiteral("Shoes"));
    PagedListScreenBase* list = showList(new CategoryScreen());
    // Renaming a table makes the list's query fail while its data is kept, so renaming it back
    // restores every row.
    auto rename = [](const char* from, const char* to) {
        const QString sql = QStringLiteral("ALTER TABLE %1 RENAME TO %2")
                                .arg(QLatin1String(from), QLatin1String(to));
        await(BaseDatabaseHelper::instance().run(
            [sql](SqliteConnection& db) { db.executeScript(sql); }));
    };
    rename("categories", "kept");
    // The refresh reads the renamed table and fails; the failure view takes the place of the rows.
    named<QToolButton>(list, QStringLiteral("refreshButton"))->click();
    ASSERT_TRUE(waitFor([&] { return !showsSpinner(list); }));
    auto* state = named<QWidget>(list, QStringLiteral("loadFailure"));
    EXPECT_TRUE(state->isVisible());
    const QString reason = named<QLabel>(state, QStringLiteral("loadFailureReason"))->text();
    EXPECT_TRUE(reason.startsWith(QStringLiteral("အကြောင်းရင်း: "))) << reason.toStdString();
    // The reason shown carries the database's error text, which names the missing categories
    // table.
    EXPECT_TRUE(reason.contains(QStringLiteral("categories"))) << reason.toStdString();
    EXPECT_FALSE(named<QLabel>(list, QStringLiteral("emptyText"))->isVisible());
    EXPECT_FALSE(named<QLabel>(list, QStringLiteral("countLabel"))->isVisible());
    EXPECT_FALSE(named<QPushButton>(list, QStringLiteral("addButton"))->isVisible());
    EXPECT_TRUE(barText().isEmpty()) << barText().toStdString();

    // A search while the table is still missing fails the same way and leaves the failure view
    // shown.
    searchNow(list, QStringLiteral("Shoes 2"));
    ASSERT_TRUE(waitFor([&] { return !showsSpinner(list); }));
    EXPECT_TRUE(state->isVisible());
    rename("kept", "categories");
    SearchWatch searched(list);
    // With the table back, the retry runs the last failed search again; of Shoes 1, 2 and 3 only
    // Shoes 2 matches.
    named<QPushButton>(state, QStringLiteral("loadFailureRetry"))->click();
    ASSERT_TRUE(waitUntilLoaded(list));
    EXPECT_EQ(searched.text(), QStringLiteral("Shoes 2"));
    EXPECT_FALSE(state->isVisible());
    EXPECT_EQ(shownNames(list), QStringList{QStringLiteral("Shoes 2")});
    // The add button returns once a load succeeds.
    EXPECT_TRUE(named<QPushButton>(list, QStringLiteral("addButton"))->isVisible());
}

TEST_F(ListTest, ARefreshOverAPendingNextPageShowsTheFirstPageOnce) {
    insertNamedRows(QStringLiteral("categories"), 25, QStringLiteral("Shoes"));
    PagedListScreenBase* list = showList(new CategoryScreen());
    scrollToEnd(list);
    // The end row is in view, so a read of page 2 is already pending when the refresh starts.
    ASSERT_TRUE(endRowInView(list));  // the next page is asked for
    named<QToolButton>(list, QStringLiteral("refreshButton"))->click();
    scrollToEnd(list);  // ignored: the full load is running
    ASSERT_TRUE(waitUntilLoaded(list));
    // The page asked for before the refresh has arrived by now and must have been dropped: still
    // 10 distinct rows, newest first, on page 1.
    settleReads();  // the page asked for before the refresh has come back
    const QStringList names = shownNames(list);
    EXPECT_EQ(names.size(), 10);
    EXPECT_EQ(QSet<QString>(names.begin(), names.end()).size(), 10);
    EXPECT_EQ(names.first(), QStringLiteral("Shoes 25"));
    EXPECT_EQ(shownPage(list), 1);
}

TEST_F(ListTest, ACategoryUsedByAProductCannotBeDeleted) {
    // The product appears before the click, or while the dialog is open.
    for (const bool whileDialogOpen : {false, true}) {
        SCOPED_TRACE(whileDialogOpen);
        // Each pass gets a fresh database, so the one category inserted gets id 1 and the product
        // points at it.
        TestFolders fresh;
        insertNamedRows(QStringLiteral("categories"), 1, QStringLiteral("Shoes"));
        if (!whileDialogOpen)
            insertProductUsing(1, 1);
        PagedListScreenBase* list = showList(new CategoryScreen());
        clickCardButton(list, 0, QStringLiteral("delete"));
        if (whileDialogOpen) {
            ConfirmDialog* dialog = nullptr;
            // The assignment inside the wait keeps the found dialog for the steps that follow.
            ASSERT_TRUE(waitFor([&] { return (dialog = list->findChild<ConfirmDialog*>()); }));
            insertProductUsing(1, 1);
            named<QPushButton>(dialog, QStringLiteral("confirmButton"))->click();
        }
        ASSERT_TRUE(waitFor([&] { return !barText().isEmpty(); }));
        EXPECT_EQ(barText(), QStringLiteral("ဤအမျိုးအစားတွင် ပစ္စည်းများရှိနေသောကြောင့် ဖျက်၍မရပါ"));
        // The refusal is an error message shown for 3000 ms.
        EXPECT_EQ(shownKind(root->messageHost()), MessageKind::Error);
        EXPECT_EQ(shownForMs(root->messageHost()), 3000);
        if (!whileDialogOpen) {
            // With the product already there, the refusal comes before any dialog is opened.
            EXPECT_EQ(list->findChild<ConfirmDialog*>(), nullptr);
        }
        // The category stays in the table and in the list.
        EXPECT_EQ(countRows(QStringLiteral("categories")), 1);
        EXPECT_EQ(shownNames(list), QStringList{QStringLiteral("Shoes 1")});
        root.reset();
    }
}

TEST_F(ListTest, DeletingAnUnusedUnitReloadsAndSaysSo) {
    insertNamedRows(QStringLiteral("units"), 3, QStringLiteral("Box"));
    PagedListScreenBase* list = showList(new UnitScreen());

    // "မဖျက်တော့ပါ" only closes.
    clickCardButton(list, 1, QStringLiteral("delete"));
    ConfirmDialog* dialog = nullptr;
    ASSERT_TRUE(waitFor([&] { return (dialog = list->findChild<ConfirmDialog*>()); }));
    EXPECT_EQ(named<QLabel>(dialog, QStringLiteral("dialogTitle"))->text(),
              QStringLiteral("ယူနစ် ဖျက်ရန်"));
    EXPECT_EQ(named<QLabel>(dialog, QStringLiteral("dialogContent"))->text(),
              QStringLiteral("Box 2 ကိုဖျက်ရန်သေချာပါသလား?"));
    EXPECT_EQ(dialog->cancelButton()->text(), QStringLiteral("မဖျက်တော့ပါ"));
    dialog->cancelButton()->click();
    settleReads();  // a delete, were one asked for, would be done now
    EXPECT_EQ(countRows(QStringLiteral("units")), 3);

    clickCardButton(list, 1, QStringLiteral("delete"));
    ASSERT_TRUE(waitFor([&] { return (dialog = list->findChild<ConfirmDialog*>()); }));
    EXPECT_EQ(named<QPushButton>(dialog, QStringLiteral("confirmButton"))->text(),
              QStringLiteral("ဖျက်မည်"));
    // Confirming deletes Box 2, shows a success message and reloads: the count drops to 2 and Box
    // 3 and Box 1 remain in order.
    named<QPushButton>(dialog, QStringLiteral("confirmButton"))->click();
    ASSERT_TRUE(waitFor([&] { return !barText().isEmpty(); }));
    EXPECT_EQ(barText(), QStringLiteral("ယူနစ် ဖျက်ခြင်းအောင်မြင်ပါသည်"));
    EXPECT_EQ(shownKind(root->messageHost()), MessageKind::Success);
    EXPECT_EQ(named<QLabel>(list, QStringLiteral("countLabel"))->text(),
              QStringLiteral("စုစုပေါင်း: 2 ခု"));
    EXPECT_EQ(shownNames(list), (QStringList{"Box 3", "Box 1"}));
    EXPECT_EQ(countRows(QStringLiteral("units")), 2);
}

class FormTest : public ListTest {
  protected:
    // The list is shown with the form opened over it by the add button.
    RecordFormScreen* openAddForm(QWidget* listScreen) {
        // The form opened by the add button becomes the root's top screen, above the list.
        PagedListScreenBase* list = showList(listScreen);
        named<QPushButton>(list, QStringLiteral("addButton"))->click();
        auto* form = qobject_cast<RecordFormScreen*>(root->top());
        EXPECT_NE(form, nullptr);
        return form;
    }
    // Takes the first FormField found under the form; these forms are driven through that field as
    // their name field.
    static FormField* nameField(RecordFormScreen* form) { return form->findChild<FormField*>(); }
    // A depth of 1 means only the list is left on the root, so the form has closed.
    bool formClosed() const { return root->depth() == 1; }
};

// Each case gives the typed text, the error it must get (empty when accepted), what must be
// stored, and the counter shown under the field.
TEST_F(FormTest, NameIsCheckedAsTypedAndStoredTrimmed) {
    struct Case {
        QString typed;
        QString error;  // empty: accepted
        QString stored;
        QString counter;
    };
    // Sixty characters run past the counter's 50 but are still saved whole, as the case below
    // shows.
    const QString sixty(60, QLatin1Char('x'));
    const Case cases[] = {
        {QString(), QStringLiteral("အမျိုးအစား အမည် ထည့်သွင်းပါ"), {}, QStringLiteral("0/50")},
        {QStringLiteral("a"),
         QStringLiteral("အမျိုးအစား အမည် အနည်းဆုံး ၂ လုံးရှိရမည်"),
         {},
         QStringLiteral("1/50")},
        {QStringLiteral("ab"), {}, QStringLiteral("ab"), QStringLiteral("2/50")},
        {QStringLiteral(" a "), {}, QStringLiteral("a"), QStringLiteral("3/50")},
        {QStringLiteral("ဘူး"), {}, QStringLiteral("ဘူး"), QStringLiteral("3/50")},
        {sixty, {}, sixty, QStringLiteral("60/50")},
        // Blanks only would be stored as no name: refused as an empty name is.
        {QStringLiteral("   "), QStringLiteral("အမျိုးအစား အမည် ထည့်သွင်းပါ"), {}, QStringLiteral("3/50")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        // A fresh database per case, so the row count starts at 0 and one query reads the only
        // name.
        TestFolders fresh;
        RecordFormScreen* form = openAddForm(new CategoryScreen());
        FormField* field = nameField(form);
        typeText(field->edit(), c.typed);
        EXPECT_EQ(named<QLabel>(field, QStringLiteral("fieldCounter"))->text(), c.counter);
        EXPECT_EQ(named<QPushButton>(form, QStringLiteral("submitButton"))->text(),
                  QStringLiteral("ထည့်ရန်"));
        named<QPushButton>(form, QStringLiteral("submitButton"))->click();
        if (!c.error.isEmpty()) {
            EXPECT_EQ(field->errorText(), c.error);
            settleReads();  // a save, were one asked for, would be stored and shown now
            EXPECT_FALSE(formClosed());
            EXPECT_EQ(countRows(QStringLiteral("categories")), 0);
        } else {
            ASSERT_TRUE(waitFor([&] { return formClosed(); }));
            // The stored name is the trimmed text: " a " is stored as "a".
            EXPECT_EQ(scalarText(QStringLiteral("SELECT name FROM categories")), c.stored);
            auto* list = qobject_cast<PagedListScreenBase*>(root->top());
            ASSERT_TRUE(waitFor([&] { return !showsSpinner(list); }));
            EXPECT_EQ(shownNames(list), QStringList{c.stored});  // an empty name still lists
        }
        root.reset();
    }
}

// Adding a category closes the form and leaves a success message on the list for 2000 ms.
TEST_F(FormTest, SuccessMessageStaysOnTheListAfterTheFormClosed) {
    RecordFormScreen* form = openAddForm(new CategoryScreen());
    EXPECT_EQ(named<QLabel>(form, QStringLiteral("headerTitle"))->text(),
              QStringLiteral("အမျိုးအစား အသစ်ထည့်ရန်"));
    typeText(nameField(form)->edit(), QStringLiteral("ဖိနပ်"));
    named<QPushButton>(form, QStringLiteral("submitButton"))->click();
    ASSERT_TRUE(waitFor([&] { return formClosed(); }));
    auto* list = qobject_cast<PagedListScreenBase*>(root->top());
    EXPECT_EQ(barText(), QStringLiteral("အမျိုးအစား ထည့်သွင်းမှုအောင်မြင်ပါသည်"));
    EXPECT_EQ(shownForMs(root->messageHost()), 2000);
    EXPECT_TRUE(root->messageHost()->isVisible());
    // reload-on-true: the list shows the new category.
    ASSERT_TRUE(waitFor([&] { return !showsSpinner(list) && shownNames(list).size() == 1; }));
    EXPECT_EQ(shownNames(list), QStringList{QStringLiteral("ဖိနပ်")});
    EXPECT_EQ(named<QLabel>(list, QStringLiteral("countLabel"))->text(),
              QStringLiteral("စုစုပေါင်း: 1 ခု"));
    settleReads();  // the reload and anything it asked for have come back
    // The message is still the same after the reload and whatever it asked for have finished.
    EXPECT_EQ(barText(), QStringLiteral("အမျိုးအစား ထည့်သွင်းမှုအောင်မြင်ပါသည်"));
}

TEST_F(FormTest, ADoubleClickOrEnterTwiceSavesOnce) {
    struct Case {
        const char* how;
        std::function<void(RecordFormScreen*)> press;
    };
    // Three ways to press twice: a real double click's event order, two single clicks, and Enter
    // twice in the name field.
    const Case cases[] = {
        {"double click",
         [](RecordFormScreen* form) {
             // What a window system sends: press, release, double-click press, release.
             QTest::mouseClick(named<QPushButton>(form, QStringLiteral("submitButton")),
                               Qt::LeftButton);
             QTest::mouseDClick(named<QPushButton>(form, QStringLiteral("submitButton")),
                                Qt::LeftButton);
             QTest::mouseRelease(named<QPushButton>(form, QStringLiteral("submitButton")),
                                 Qt::LeftButton);
         }},
        {"two clicks",
         [](RecordFormScreen* form) {
             QTest::mouseClick(named<QPushButton>(form, QStringLiteral("submitButton")),
                               Qt::LeftButton);
             QTest::mouseClick(named<QPushButton>(form, QStringLiteral("submitButton")),
                               Qt::LeftButton);
         }},
        {"Enter twice",
         [](RecordFormScreen* form) {
             QLineEdit* edit = nameField(form)->edit();
             QTest::keyClick(edit, Qt::Key_Return);
             QTest::keyClick(edit, Qt::Key_Return);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        TestFolders fresh;
        RecordFormScreen* form = openAddForm(new CategoryScreen());
        typeText(nameField(form)->edit(), QStringLiteral("Shoes"));
        c.press(form);
        // Refuses clicks, a spinner instead of the label.
        EXPECT_TRUE(showsBusy(named<QPushButton>(form, QStringLiteral("submitButton"))));
        ASSERT_TRUE(waitFor([&] { return formClosed(); }));
        settleReads();  // a second save, were one asked for, would be stored now
        // One row for the three ways alike proves the second press saved nothing.
        EXPECT_EQ(countRows(QStringLiteral("categories")), 1);
        root.reset();
    }
}

// Unlike the category form, where Enter saves, Enter in the unit name only takes focus off the
// field.
TEST_F(FormTest, EnterInTheUnitNameSavesNothing) {
    RecordFormScreen* form = openAddForm(new UnitScreen());
    EXPECT_EQ(named<QLabel>(form, QStringLiteral("headerTitle"))->text(),
              QStringLiteral("ယူနစ် အသစ်ထည့်ရန်"));
    QLineEdit* edit = nameField(form)->edit();
    typeText(edit, QStringLiteral("ဘူး"));
    QTest::keyClick(edit, Qt::Key_Return);
    settleReads();  // a save, were one asked for, would be stored and shown now
    EXPECT_FALSE(formClosed());
    EXPECT_FALSE(edit->hasFocus());
    EXPECT_EQ(countRows(QStringLiteral("units")), 0);
    // The submit button still saves, with the unit's own success message.
    named<QPushButton>(form, QStringLiteral("submitButton"))->click();
    ASSERT_TRUE(waitFor([&] { return formClosed(); }));
    EXPECT_EQ(barText(), QStringLiteral("ယူနစ် ထည့်သွင်းမှုအောင်မြင်ပါသည်"));
    EXPECT_EQ(countRows(QStringLiteral("units")), 1);
}

TEST_F(FormTest, EditingKeepsTheCreationTimeAndClosingWithoutSavingChangesNothing) {
    // A category inserted with fixed creation and update times, so the creation time can be
    // compared exactly and the update time must be seen to change.
    await(BaseDatabaseHelper::instance().run([](SqliteConnection& db) {
        db.execute(
            QStringLiteral("INSERT INTO categories (name, created_at, updated_at) VALUES "
                           "('Shoes', '2025-01-02T03:04:05.000', '2025-01-02T03:04:05.000')"));
    }));
    PagedListScreenBase* list = showList(new CategoryScreen());
    int loads = 0;
    // Counts every load the list starts from here on; leaving the form without saving must add
    // none.
    QObject::connect(list, &PagedListScreenBase::loadStarted, [&] { ++loads; });

    // Cancel, then the header's close button: neither reloads nor writes.
    for (const char* button : {"cancelButton", "closeButton"}) {
        SCOPED_TRACE(button);
        clickCardButton(list, 0, QStringLiteral("edit"));
        auto* form = qobject_cast<RecordFormScreen*>(root->top());
        ASSERT_NE(form, nullptr);
        EXPECT_EQ(named<QLabel>(form, QStringLiteral("headerTitle"))->text(),
                  QStringLiteral("အမျိုးအစား ပြင်ဆင်ရန်"));
        // The edit form opens filled with the card's name.
        EXPECT_EQ(nameField(form)->text(), QStringLiteral("Shoes"));
        if (QLatin1String(button) == QLatin1String("cancelButton")) {
            named<QPushButton>(form, QStringLiteral("cancelButton"))->click();
        } else {
            EXPECT_EQ(named<QToolButton>(form, QStringLiteral("closeButton"))->toolTip(),
                      QStringLiteral("ပိတ်ရန်"));
            named<QToolButton>(form, QStringLiteral("closeButton"))->click();
        }
        EXPECT_TRUE(formClosed());
        settleReads();  // a reload, were one asked for, would have begun
        EXPECT_EQ(loads, 0);
    }

    clickCardButton(list, 0, QStringLiteral("edit"));
    auto* form = qobject_cast<RecordFormScreen*>(root->top());
    EXPECT_EQ(named<QPushButton>(form, QStringLiteral("submitButton"))->text(),
              QStringLiteral("ပြင်ဆင်ရန်"));
    // Taken just before the save, so an update time at or after it shows the save rewrote the
    // column.
    const LocalDateTime before = LocalDateTime::now();
    named<QPushButton>(form, QStringLiteral("submitButton"))->click();
    ASSERT_TRUE(waitFor([&] { return formClosed(); }));
    EXPECT_EQ(barText(), QStringLiteral("အမျိုးအစား ပြင်ဆင်မှုအောင်မြင်ပါသည်"));
    // The creation time is kept as it was inserted.
    EXPECT_EQ(scalarText(QStringLiteral("SELECT created_at FROM categories")),
              QStringLiteral("2025-01-02T03:04:05.000"));
    const auto updated =
        LocalDateTime::parse(scalarText(QStringLiteral("SELECT updated_at FROM categories")));
    ASSERT_TRUE(updated.has_value());
    EXPECT_GE(*updated, before);
    EXPECT_EQ(countRows(QStringLiteral("categories")), 1);
    // Saving the edit starts exactly one reload of the list.
    EXPECT_TRUE(waitFor([&] { return loads == 1 && !showsSpinner(list); }));  // reload-on-true
}

TEST_F(FormTest, AFailedSaveKeepsTheFormOpenWithTheText) {
    RecordFormScreen* form = openAddForm(new UnitScreen());
    // The table is dropped after the form is open, so the form shows normally and only its insert
    // fails.
    await(BaseDatabaseHelper::instance().run(
        [](SqliteConnection& db) { db.executeScript(QStringLiteral("DROP TABLE units")); }));
    typeText(nameField(form)->edit(), QStringLiteral("Box"));
    named<QPushButton>(form, QStringLiteral("submitButton"))->click();
    ASSERT_TRUE(waitFor(
        [&] { return !showsBusy(named<QPushButton>(form, QStringLiteral("submitButton"))); }));
    // The failure is an error message shown for 3000 ms, with the database's error after the fixed
    // prefix.
    EXPECT_TRUE(barText().startsWith(QStringLiteral("အမှားရှိပါသည်: "))) << barText().toStdString();
    EXPECT_EQ(shownForMs(root->messageHost()), 3000);
    EXPECT_EQ(shownKind(root->messageHost()), MessageKind::Error);
    EXPECT_FALSE(formClosed());
    // The form stays open with the typed text kept and its button enabled and labelled again, so
    // the save can be tried once more.
    EXPECT_EQ(nameField(form)->text(), QStringLiteral("Box"));
    EXPECT_TRUE(named<QPushButton>(form, QStringLiteral("submitButton"))->isEnabled());
    EXPECT_EQ(named<QPushButton>(form, QStringLiteral("submitButton"))->text(),
              QStringLiteral("ထည့်ရန်"));
}

// Card::initialOf takes the first character of the name and upper-cases it; an empty name gives an
// empty initial.
TEST(CardTest, InitialIsTheFirstCharacterUpperCased) {
    struct Case {
        QString name;
        QString initial;
    };
    const Case cases[] = {
        {QStringLiteral("shoes"), QStringLiteral("S")},
        {QStringLiteral("ဘူး"), QStringLiteral("ဘ")},
        {QString(), QString()},
        {QStringLiteral("\U0001F45Fx"), QStringLiteral("\U0001F45F")},  // not cut in half
    };
    for (const Case& c : cases)
        EXPECT_EQ(Card::initialOf(c.name), c.initial) << c.name.toStdString();
}

// Every new load starts at the top of its list: the refresh, the show-all switch, a search and
// its clearing each show their first row in view, and a refresh fetches no second page by
// itself.
TEST_F(ListTest, EveryKindOfReloadShowsItsFirstRowInView) {
    // 200 rows give 20 pages of 10, enough to scroll far down.
    insertNamedRows(QStringLiteral("units"), 200, QStringLiteral("Hat"));
    PagedListScreenBase* list = showList(new UnitScreen());
    QScrollBar* bar = named<QListView>(list, QStringLiteral("recordList"))->verticalScrollBar();
    // Each poll moves the bar to its end again, since every new page grows the list, until the
    // given page is shown and its load has ended.
    auto scrollDownTo = [&](int page) {
        return waitFor([&] {
            bar->setValue(bar->maximum());
            return shownPage(list) >= page && !showsSpinner(list);
        });
    };
    // Processing events first lets the queued check of the list's end run, then the bar must be at
    // 0 with the first row laid out at or below the viewport's top.
    auto atTop = [&] {
        QCoreApplication::processEvents();  // the queued look at the end of the list
        const QRect first = named<QListView>(list, QStringLiteral("recordList"))
                                ->visualRect(rowsOf(list)->index(0, 0));
        return bar->value() == 0 && first.isValid() && first.top() >= 0;
    };
    // The spy is made before the change, so a load started at once by the change is counted; the
    // wait then needs a start and the spinner gone.
    auto reload = [&](const std::function<void()>& change) {
        QSignalSpy started(list, &PagedListScreenBase::loadStarted);
        change();
        return waitFor([&] { return started.count() > 0 && !showsSpinner(list); });
    };

    ASSERT_TRUE(scrollDownTo(5));
    ASSERT_GT(bar->value(), 0);
    ASSERT_TRUE(
        reload([&] { named<QToolButton>(list, QStringLiteral("refreshButton"))->click(); }));
    EXPECT_TRUE(atTop());
    settleReads();  // a second page, were one asked for, would be shown now
    // The refresh shows page 1 and no more, even though the list had been scrolled to page 5
    // before.
    EXPECT_EQ(shownPage(list), 1);
    EXPECT_EQ(shownNames(list).size(), 10);

    ASSERT_TRUE(scrollDownTo(3));
    ASSERT_TRUE(
        reload([&] { named<QPushButton>(list, QStringLiteral("showAllButton"))->click(); }));
    EXPECT_TRUE(atTop());
    // Show-all from page 3 lists all 200 rows and starts at the top.
    EXPECT_EQ(shownNames(list).size(), 200);

    // Every row is listed now: far down, then a search of 111 matches, then its clearing.
    bar->setValue(bar->maximum());
    ASSERT_GT(bar->value(), 0);
    ASSERT_TRUE(reload([&] {
        typeText(named<QLineEdit>(list, QStringLiteral("searchBox")), QStringLiteral("Hat 1"));
    }));
    // Hat 1 matches Hat 1, Hat 10 to 19 and Hat 100 to 199, which is 1 + 10 + 100 = 111 rows, all
    // listed in show-all mode.
    EXPECT_EQ(shownNames(list).size(), 111);
    EXPECT_TRUE(atTop());
    bar->setValue(bar->maximum());
    ASSERT_GT(bar->value(), 0);
    // Clearing the search from the box's action brings back all 200 rows, again from the top.
    ASSERT_TRUE(reload([&] { named<QAction>(list, QStringLiteral("clearSearch"))->trigger(); }));
    EXPECT_EQ(shownNames(list).size(), 200);
    EXPECT_TRUE(atTop());
}
