// The sale list over a real database file: paging, the search on the sale code, show-all, the
// customer names on the cards, the guarded delete that gives stock and debt back, receipts
// written from the cards, and the sale detail dialog. Receipts go to a recording opener.
#include "selling_fixture.h"

#include "services/recording_opener.h"
#include "support/file_size_limit.h"

#include "repositories/customer_repository.h"
#include "repositories/product_repository.h"
#include "repositories/sale_repository.h"
#include "screens/customer/add_edit_customer_screen.h"
#include "screens/main/components/side_menu.h"
#include "screens/sale/add_edit_sale_screen.h"
#include "screens/sale/add_product_dialog.h"
#include "screens/sale/sale_card_delegate.h"
#include "screens/sale/sale_screen.h"
#include "widgets/confirm_dialog.h"
#include "widgets/drawer.h"
#include "widgets/fitted_hint.h"
#include "widgets/form_field.h"
#include "widgets/sale_detail_dialog.h"
#include "widgets/screen_frame.h"
#include "widgets/searchable_dropdown.h"
#include "widgets/theme.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QToolButton>

#include <cstdlib>

namespace {

const LocalDateTime kSaleDate = *LocalDateTime::parse(QStringLiteral("2026-03-05T13:07:09.123"));

// Fills the money fields the way a finished sale holds them: whatever is paid beyond the total is
// the return, and whatever is short of it is the balance. For total 10000 and paid 4000 that gives
// return 0 and balance 6000. For 1500 paid on 1500 both are 0. The type is retail unless another
// is passed.
Sale makeSale(const QString& code, qint64 customerId, double total, double paid,
              const QString& type = QStringLiteral("retail")) {
    return Sale{.customerId = customerId,
                .saleCode = code,
                .saleDate = kSaleDate,
                .saleType = type,
                .totalAmount = total,
                .paidAmount = paid,
                .returnAmount = std::max(0.0, paid - total),
                .balance = std::max(0.0, total - paid)};
}

// One sale line whose purchase price is sixty percent of the selling price and whose total is
// price times quantity: three at 1500 give a total of 4500 and a purchase price of 900.
SaleItem makeLine(qint64 productId, qint64 quantity, double price) {
    return SaleItem{.productId = productId,
                    .quantity = quantity,
                    .price = price,
                    .purchasePrice = price * 0.6,
                    .total = price * static_cast<double>(quantity)};
}

// Sale rows written straight to the table in one transaction, the way a shop's history lies
// there: number i (from 0) is made by make(i); ids rise with i.
void insertSales(int count, const std::function<Sale(int)>& make) {
    // Awaiting the whole transaction means every row is in the file before the caller opens a
    // screen, so the screen's first load already sees them all.
    await(BaseDatabaseHelper::instance().transaction([count, make](SqliteConnection& db) {
        for (int i = 0; i < count; ++i)
            db.insert(QStringLiteral("sales"), make(i).toMap());
    }));
}

// Fully paid retail sales of customer 1, coded SL-1000 upward. With ten of them the highest id,
// and so the first card, is SL-1009.
void insertPlainSales(int count) {
    insertSales(count, [](int i) {
        return makeSale(QStringLiteral("SL-%1").arg(1000 + i), 1, 1500, 1500);
    });
}

// Only file names come back, not paths, so callers join each to the folder before reading it. The
// pattern is a wildcard such as receipt_SL-7_*.html.
QStringList filesIn(const QString& folder, const QString& pattern) {
    return QDir(folder).entryList({pattern}, QDir::Files);
}

// A file that cannot be opened gives an empty string, so a later contains check fails as an
// expectation instead of ending the run.
QString readFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

// The painter of the list's cards: what they show and where their buttons stand.
SaleCardDelegate* cardsOf(const SaleScreen* screen) {
    // qobject_cast gives null if the list's delegate is of another type, and every caller
    // dereferences the result.
    return qobject_cast<SaleCardDelegate*>(
        named<QListView>(screen, QStringLiteral("recordList"))->itemDelegate());
}

// Whether a card's button shows its own icon, drawn in colour, as it does when it takes clicks;
// a button at work shows a white spinner in its place.
bool showsIcon(const SaleScreen* screen, int row, SaleCardDelegate::ButtonId button,
               const QColor& colour) {
    // The button's rectangle is worked out from the card's own rectangle in the view, so this
    // serves any row the view has laid out.
    auto* view = named<QListView>(screen, QStringLiteral("recordList"));
    const QRect at =
        cardsOf(screen)->buttonRect(view->visualRect(rowsOf(screen)->index(row)), button);
    // Only the pixels inside that one button are grabbed, so colour elsewhere on the card cannot
    // count.
    const QImage shown = view->viewport()->grab(at).toImage();
    for (int y = 0; y < shown.height(); ++y) {
        for (int x = 0; x < shown.width(); ++x) {
            const QColor pixel = shown.pixelColor(x, y);
            // One close pixel is enough. The summed difference over red, green and blue must stay
            // under 24, so a pixel 10 off in red and 10 off in green (sum 20) matches, while one
            // 30 off in blue alone does not.
            if (std::abs(pixel.red() - colour.red()) + std::abs(pixel.green() - colour.green()) +
                    std::abs(pixel.blue() - colour.blue()) <
                24)
                return true;
        }
    }
    // No pixel came near the colour, as when the white spinner fills the button.
    return false;
}

}  // namespace

using namespace selling;

// Every test shows its screen through showRoot. The three repositories read and write the same
// database the screen loads from, so whatever a test creates before openList is there on the first
// load.
class SaleScreenTest : public UiTest {
  protected:
    // The screen receives this pointer when openList builds it. A test that assigns a new opener
    // must do so before openList for that screen to use it.
    std::shared_ptr<RecordingOpener> opener = std::make_shared<RecordingOpener>();
    SaleRepository sales;
    CustomerRepository customers;
    ProductRepository products;

    // The first load is awaited with EXPECT rather than ASSERT, so a slow load still hands back
    // the screen. processEvents then lets the layout and painting that follow the load happen
    // before the test looks.
    SaleScreen* openList(int width = 1280, int height = 800) {
        auto* screen = new SaleScreen(opener);
        showRoot(screen, width, height);
        EXPECT_TRUE(waitUntilLoaded(screen));
        QCoreApplication::processEvents();
        return screen;
    }

    // Every customer made here gets the same address, and the same phone unless another is given.
    qint64 addCustomer(const QString& name,
                       const QString& phone = QStringLiteral("09 450 000 111")) {
        return await(customers.create(
            Customer{.name = name, .phone = phone, .address = QStringLiteral("Yangon")}));
    }
    // All products share one barcode, category and unit, and sell at 1500 retail. This is why
    // three kettles come to 4500 in the sale entry test, and why typing that barcode finds the
    // product.
    qint64 addProduct(const QString& name, qint64 stock) {
        return await(products.create(Product{.categoryId = 1,
                                             .unitId = 1,
                                             .name = name,
                                             .barcode = QStringLiteral("1234567890128"),
                                             .productQty = stock,
                                             .retailPrice = 1500.0,
                                             .wholeSalePrice = 1400.0,
                                             .purchasePrice = 900.0}));
    }
    qint64 stockOf(qint64 productId) {
        return await(products.getById(productId)).value().productQty;
    }
    // Reads every customer and picks the one with this id. A missing customer is recorded as a
    // failure and -1 comes back, which no expected balance equals.
    double balanceOf(qint64 customerId) {
        for (const Customer& c : await(customers.getAll(-1))) {
            if (c.id == customerId)
                return c.balance;
        }
        ADD_FAILURE() << "no customer " << customerId;
        return -1;
    }

    // The text of the message bar as it stands now, read from the root's message host.
    QString message() const { return barText(root->messageHost()); }
    bool messageIsError() const { return shownKind(root->messageHost()) == MessageKind::Error; }
    // Waits through the queue of shown messages until one makes matches true, rather than checking
    // only the one on screen at the moment of the call.
    bool waitForMessage(const std::function<bool(const QString&)>& matches) {
        return waitThroughMessages(root->messageHost(), [&] { return matches(message()); });
    }
    bool waitForMessage(const QString& text) {
        return waitForMessage([text](const QString& shown) { return shown == text; });
    }

    // Finds a card by sale code among the screen's current items. -1 means the code is not listed,
    // and callers either assert against it or pass it on.
    static int rowOf(SaleScreen* screen, const QString& code) {
        for (int row = 0; row < screen->items().size(); ++row) {
            if (screen->items().at(row).saleCode == code)
                return row;
        }
        return -1;
    }
    // Types text into the search box and lets its pause end at once: the search starts now.
    static void searchStarted(SaleScreen* screen, const QString& text) {
        // The watch exists before the text is entered, so the search it starts cannot go unseen.
        SearchWatch searched(screen);
        searchNow(screen, text);
        EXPECT_TRUE(waitFor([&searched, text] { return searched.text() == text; }));
    }
    // Returns null when no visible confirmation dialog appears in time, because the waitFor result
    // is not checked here. Every caller asserts the pointer.
    static ConfirmDialog* waitForConfirm(SaleScreen* screen) {
        ConfirmDialog* dialog = nullptr;
        waitFor([&] {
            dialog = screen->findChild<ConfirmDialog*>();
            return dialog && dialog->isVisible();
        });
        return dialog;
    }
    // Opens the detail of the card of row and answers the dialog.
    static SaleDetailDialog* openDetail(SaleScreen* screen, int row) {
        // The connection is made before the click so the signal cannot fire unseen. It is removed
        // afterwards because its lambda holds a reference to this local.
        SaleDetailDialog* shown = nullptr;
        auto connection = QObject::connect(screen, &SaleScreen::detailShown,
                                           [&shown](SaleDetailDialog* dialog) { shown = dialog; });
        clickCardButton(screen, row, SaleCardDelegate::Detail);
        waitFor([&] { return shown && shown->isVisible(); });
        QObject::disconnect(connection);
        return shown;
    }
    // Moving the bar to its end is what asks the list for more rows. processEvents lets that
    // request go out before the caller checks.
    static void scrollToEnd(SaleScreen* screen) {
        QScrollBar* bar =
            named<QListView>(screen, QStringLiteral("recordList"))->verticalScrollBar();
        bar->setValue(bar->maximum());
        QCoreApplication::processEvents();
    }
};

// With no rows at all the screen shows the empty text and its hint, a zero count and no page
// label. There is no search reset, since nothing was searched.
TEST_F(SaleScreenTest, EmptyShopSaysThereAreNoSalesYet) {
    SaleScreen* screen = openList();
    EXPECT_TRUE(named<QLabel>(screen, QStringLiteral("emptyText"))->isVisible());
    EXPECT_EQ(named<QLabel>(screen, QStringLiteral("emptyText"))->text(),
              QStringLiteral("အရောင်း မရှိသေးပါ"));
    EXPECT_EQ(named<QLabel>(screen, QStringLiteral("emptyHint"))->text(),
              QStringLiteral("အရောင်းအသစ်ထည့်ရန် + ခလုတ်ကိုနှိပ်ပါ"));
    EXPECT_TRUE(named<QLabel>(screen, QStringLiteral("emptyHint"))->isVisible());
    EXPECT_FALSE(named<QPushButton>(screen, QStringLiteral("resetSearchButton"))->isVisible());
    EXPECT_EQ(named<QLabel>(screen, QStringLiteral("countLabel"))->text(),
              QStringLiteral("စုစုပေါင်း: 0 ခု"));
    EXPECT_FALSE(named<QLabel>(screen, QStringLiteral("pageLabel"))->isVisible());
    EXPECT_EQ(named<QLabel>(screen, QStringLiteral("headerTitle"))->text(),
              QStringLiteral("အရောင်းများ"));
    EXPECT_EQ(FittedHint::of(named<QLineEdit>(screen, QStringLiteral("searchBox"))),
              QStringLiteral("အရောင်းကုဒ်ဖြင့်ရှာပါ..."));
    EXPECT_EQ(named<QToolButton>(screen, QStringLiteral("refreshButton"))->toolTip(),
              QStringLiteral("ပြန်လည်စတင်ရန်"));
}

TEST_F(SaleScreenTest, TenSalesKeepTheEndRowUntilAnEmptyNextPageCameBack) {
    // Ten rows fill exactly one page, so the end row stays until scrolling asks for page two and
    // that page comes back empty.
    insertPlainSales(10);
    // Short enough that ten cards need scrolling, so the end row is not in reach at first.
    SaleScreen* screen = openList(1280, 500);
    ASSERT_EQ(screen->items().size(), 10);
    EXPECT_EQ(screen->items().front().saleCode, QStringLiteral("SL-1009"));  // newest first
    EXPECT_EQ(named<QLabel>(screen, QStringLiteral("countLabel"))->text(),
              QStringLiteral("စုစုပေါင်း: 10 ခု"));
    // Ten rows at ten to a page make one page, so the label reads 1 / 1.
    EXPECT_EQ(named<QLabel>(screen, QStringLiteral("pageLabel"))->text(),
              QStringLiteral("စာမျက်နှာ 1 / 1"));
    settleReads();  // a next page, were one asked for unscrolled, would be shown now
    ASSERT_NE(endRowOf(screen), nullptr);
    EXPECT_NE(findWithText<QLabel>(endRowOf(screen), QStringLiteral("Loading more...")), nullptr);

    scrollToEnd(screen);
    // Reaching the end asks for another page. When it comes back empty the end row goes and the
    // ten rows stay.
    ASSERT_TRUE(waitFor([screen] { return endRowOf(screen) == nullptr; }));
    EXPECT_EQ(endRowOf(screen), nullptr);
    EXPECT_EQ(screen->items().size(), 10);
}

TEST_F(SaleScreenTest, SearchShowsTheFirstTenMatchesAndShowAllTheRest) {
    // 25 codes that match among 30, the matches spread through the table.
    insertSales(30, [](int i) {
        const QString code = i % 6 == 5 ? QStringLiteral("SL-OTHER-%1").arg(i)
                                        : QStringLiteral("SL-MATCH-%1").arg(i);
        return makeSale(code, 1, 1500, 1500);
    });
    SaleScreen* screen = openList(1280, 500);
    SearchWatch searched(screen);
    // A load counts as done only when the spinner is gone and the last search started was for
    // query. A finish that belongs to an earlier search is not taken.
    auto loadedWith = [&](const QString& query) {
        return waitFor([&] { return !showsSpinner(screen) && searched.text() == query; });
    };
    auto allMatch = [screen] {
        for (const Sale& sale : screen->items()) {
            if (!sale.saleCode.contains(QStringLiteral("MATCH")))
                return false;
        }
        return true;
    };

    // Typing the text starts the search after its pause.
    typeText(named<QLineEdit>(screen, QStringLiteral("searchBox")), QStringLiteral("MATCH"));
    ASSERT_TRUE(loadedWith(QStringLiteral("MATCH")));
    EXPECT_EQ(screen->items().size(), 10);
    EXPECT_TRUE(allMatch());
    EXPECT_EQ(named<QLabel>(screen, QStringLiteral("countLabel"))->text(),
              QStringLiteral("စုစုပေါင်း: 25 ခု"));
    EXPECT_EQ(named<QLabel>(screen, QStringLiteral("pageLabel"))->text(),
              QStringLiteral("စာမျက်နှာ 1 / 3"));
    EXPECT_EQ(endRowOf(screen), nullptr);
    // Scrolling a search result to its end fetches nothing more; the ten rows stay.
    scrollToEnd(screen);
    settleReads();  // a further page, were one asked for, would be shown now
    EXPECT_EQ(screen->items().size(), 10) << "a search fetches no further page";

    // Show-all lists the plain sales, whatever the search text says.
    named<QPushButton>(screen, QStringLiteral("showAllButton"))->click();
    // Show-all starts no new search, so the watch still reports MATCH. The rows are all 30 sales,
    // and the button now offers paging again.
    ASSERT_TRUE(loadedWith(QStringLiteral("MATCH")));
    EXPECT_EQ(screen->items().size(), 30);
    EXPECT_EQ(named<QLabel>(screen, QStringLiteral("countLabel"))->text(),
              QStringLiteral("စုစုပေါင်း: 30 ခု"));
    EXPECT_FALSE(named<QLabel>(screen, QStringLiteral("pageLabel"))->isVisible());
    EXPECT_EQ(named<QPushButton>(screen, QStringLiteral("showAllButton"))->text(),
              QStringLiteral("စာမျက်နှာခွဲပြရန်"));

    // A search while show-all is on lists every match.
    typeText(named<QLineEdit>(screen, QStringLiteral("searchBox")), QStringLiteral("-"));
    // Typing appends to the box, so the text becomes MATCH-. Every one of the 25 match codes
    // contains that, and no OTHER code does.
    ASSERT_TRUE(loadedWith(QStringLiteral("MATCH-")));
    EXPECT_EQ(screen->items().size(), 25);
    EXPECT_TRUE(allMatch());
    EXPECT_EQ(named<QLabel>(screen, QStringLiteral("countLabel"))->text(),
              QStringLiteral("စုစုပေါင်း: 25 ခု"));
    EXPECT_FALSE(named<QLabel>(screen, QStringLiteral("pageLabel"))->isVisible());

    // Paging again: the plain first page, and no end row while search text stands.
    named<QPushButton>(screen, QStringLiteral("showAllButton"))->click();
    // Leaving show-all with text still in the box lists the plain first page of all 30, three
    // pages in all, with no end row.
    ASSERT_TRUE(loadedWith(QStringLiteral("MATCH-")));
    EXPECT_EQ(screen->items().size(), 10);
    EXPECT_EQ(named<QLabel>(screen, QStringLiteral("countLabel"))->text(),
              QStringLiteral("စုစုပေါင်း: 30 ခု"));
    EXPECT_EQ(named<QLabel>(screen, QStringLiteral("pageLabel"))->text(),
              QStringLiteral("စာမျက်နှာ 1 / 3"));
    EXPECT_EQ(endRowOf(screen), nullptr);

    // Clearing through the box's action searches for empty text. The end row comes back because
    // plain paging is in force again.
    named<QAction>(screen, QStringLiteral("clearSearch"))->trigger();
    ASSERT_TRUE(loadedWith(QString()));
    EXPECT_TRUE(named<QLineEdit>(screen, QStringLiteral("searchBox"))->text().isEmpty());
    EXPECT_EQ(screen->items().size(), 10);
    EXPECT_TRUE(waitFor([screen] { return endRowOf(screen) != nullptr; }));
}

TEST_F(SaleScreenTest, SearchWithoutMatchesOffersToStartAgain) {
    // Three plain sales, none of whose codes holds the searched text.
    insertPlainSales(3);
    SaleScreen* screen = openList();
    SearchWatch searched(screen);
    typeText(named<QLineEdit>(screen, QStringLiteral("searchBox")),
             QStringLiteral("nothing like it"));
    ASSERT_TRUE(waitFor([&] {
        return searched.text() == QStringLiteral("nothing like it") && !showsSpinner(screen);
    }));
    // The empty text now gives the no-result wording instead of the no-sales one.
    EXPECT_EQ(named<QLabel>(screen, QStringLiteral("emptyText"))->text(),
              QStringLiteral("ရလဒ်မရှိပါ"));
    ASSERT_TRUE(named<QPushButton>(screen, QStringLiteral("resetSearchButton"))->isVisible());
    EXPECT_EQ(named<QPushButton>(screen, QStringLiteral("resetSearchButton"))->text(),
              QStringLiteral("ရှာဖွေမှုကိုပြန်လည်စတင်ရန်"));
    // The reset button empties the box and reloads the three plain sales.
    named<QPushButton>(screen, QStringLiteral("resetSearchButton"))->click();
    ASSERT_TRUE(waitUntilLoaded(screen));
    EXPECT_EQ(screen->items().size(), 3);
    EXPECT_TRUE(named<QLineEdit>(screen, QStringLiteral("searchBox"))->text().isEmpty());
}

// Loads overlap: the rows shown are those of the load or search started last.
TEST_F(SaleScreenTest, AnOlderLoadNeverReplacesTheRowsOfANewerOne) {
    // Codes 0 to 24 match and 25 to 29 do not. Newest first, a search shown last starts at
    // SL-MATCH-24 with 25 counted. A refresh shown last starts at SL-OTHER-29 with 30 counted.
    insertSales(30, [](int i) {
        return makeSale(
            i < 25 ? QStringLiteral("SL-MATCH-%1").arg(i) : QStringLiteral("SL-OTHER-%1").arg(i), 1,
            1500, 1500);
    });
    // Each case names the order of the two loads, whether the search came last, and the count the
    // winning load reports.
    struct Case {
        const char* name;
        bool searchLast;
        int count;
    };
    for (const Case& c :
         {Case{"refresh, then search", true, 25}, Case{"search, then refresh", false, 30}}) {
        SCOPED_TRACE(c.name);
        SaleScreen* screen = openList();
        QToolButton* refresh = named<QToolButton>(screen, QStringLiteral("refreshButton"));
        if (c.searchLast) {
            refresh->click();  // reads the customers first
            searchStarted(screen, QStringLiteral("MATCH"));
        } else {
            searchStarted(screen, QStringLiteral("MATCH"));
            refresh->click();
        }
        ASSERT_TRUE(waitUntilLoaded(screen));
        // Anything still under way has arrived: the customers' answer asks for the page in
        // turn, and the page for what it counts.
        for (int hop = 0; hop < 3; ++hop)
            settleReads();
        EXPECT_EQ(named<QLabel>(screen, QStringLiteral("countLabel"))->text(),
                  QStringLiteral("စုစုပေါင်း: %1 ခု").arg(c.count));
        EXPECT_EQ(screen->items().size(), 10);
        EXPECT_EQ(screen->items().front().saleCode,
                  c.searchLast ? QStringLiteral("SL-MATCH-24") : QStringLiteral("SL-OTHER-29"));
        // Dropping the root removes this case's screen, so the next case opens its own.
        root.reset();
    }
}

TEST_F(SaleScreenTest, CardsShowCodeDateCustomerTypeTotalAndBalance) {
    // SL-CREDIT belongs to a real customer and owes 10000 - 4000 = 6000, shown on the
    // orange-tinted chip. SL-STRANGER points at customer 999, which does not exist, so its card
    // names the walk-in placeholder. Its full payment gives the green chip.
    const qint64 dawMya = addCustomer(QStringLiteral("ဒေါ်မြ"));
    insertSales(1, [&](int) { return makeSale(QStringLiteral("SL-CREDIT"), dawMya, 10000, 4000); });
    insertSales(1, [](int) {
        return makeSale(QStringLiteral("SL-STRANGER"), 999, 2500, 2500,
                        QStringLiteral("wholesale"));
    });
    SaleScreen* screen = openList();
    struct Case {
        QString code;
        QString customer;
        QString typeChip;
        QString total;
        QString balanceChip;
        QColor balanceFill;
    };
    const Case cases[] = {
        {QStringLiteral("SL-CREDIT"), QStringLiteral("👤 ဒေါ်မြ"), QStringLiteral("လက်လီ"),
         QStringLiteral("10000 ကျပ်"), QStringLiteral("ကျန် 6000"), Theme::kOrangeTint},
        {QStringLiteral("SL-STRANGER"), QStringLiteral("👤 Walk-in"), QStringLiteral("လက်ကား"),
         QStringLiteral("2500 ကျပ်"), QStringLiteral("ပြီးပါပြီ"), Theme::kGreenTint},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code.toStdString());
        const int row = rowOf(screen, c.code);
        ASSERT_GE(row, 0);
        // textsOf reads what the delegate would paint for one index, so these checks need no
        // pixels.
        const auto texts = SaleCardDelegate::textsOf(rowsOf(screen)->index(row));
        EXPECT_EQ(texts.code, c.code);
        EXPECT_EQ(texts.date, QStringLiteral("📅 05/03/2026"));
        EXPECT_EQ(texts.customer, c.customer);
        EXPECT_EQ(texts.customerColor, Theme::kLightGrey);
        EXPECT_EQ(texts.typeChip, c.typeChip);
        EXPECT_EQ(texts.total, c.total);
        EXPECT_EQ(texts.balanceChip, c.balanceChip);
        EXPECT_EQ(texts.balanceChipFill, c.balanceFill);
    }
    // The buttons of a card, by their tooltips.
    const QStringList tooltips = {SaleCardDelegate::tooltipOf(SaleCardDelegate::Pdf),
                                  SaleCardDelegate::tooltipOf(SaleCardDelegate::Print),
                                  SaleCardDelegate::tooltipOf(SaleCardDelegate::Detail),
                                  SaleCardDelegate::tooltipOf(SaleCardDelegate::Delete)};
    // The four buttons in the order of their ids, each with its tooltip.
    EXPECT_EQ(tooltips, (QStringList{QStringLiteral("PDF"), QStringLiteral("Print"),
                                     QStringLiteral("အသေးစိတ်"), QStringLiteral("ဖျက်ရန်")}));
}

// With the customers table empty, cards show the loading text in orange. An unknown id while
// customers exist gets the walk-in name instead, as the test above shows.
TEST_F(SaleScreenTest, WithoutAnyCustomerEveryCardSaysLoadingInOrange) {
    insertPlainSales(2);
    SaleScreen* screen = openList();
    ASSERT_EQ(screen->items().size(), 2);
    for (int row = 0; row < screen->items().size(); ++row) {
        const auto texts = SaleCardDelegate::textsOf(rowsOf(screen)->index(row));
        EXPECT_EQ(texts.customer, QStringLiteral("👤 Loading..."));
        EXPECT_EQ(texts.customerColor, Theme::kOrange);
    }
    // A receipt made meanwhile names the placeholder customer.
    const QString code = screen->items().front().saleCode;
    clickCardButton(screen, 0, SaleCardDelegate::Print);
    ASSERT_TRUE(waitForMessage(QStringLiteral("Print အောင်မြင်ပါသည်")));
    const QStringList files =
        filesIn(folders.downloads(), QStringLiteral("receipt_") + code + QStringLiteral("_*.html"));
    // Only one HTML receipt for that code, and it names the placeholder customer.
    ASSERT_EQ(files.size(), 1);
    EXPECT_TRUE(readFile(folders.downloads() + QLatin1Char('/') + files.front())
                    .contains(QStringLiteral("Walk-in Customer")));
}

TEST_F(SaleScreenTest, DeletingAsksFirstThenGivesStockAndDebtBackAndReloads) {
    // Before the delete, 10 soap less 3 sold leaves 7, and 4500 owed less 1000 paid leaves a debt
    // of 3500. After it, stock is back at 10 and the balance at 0. The sale, its lines and its
    // debt row are gone.
    const qint64 soap = addProduct(QStringLiteral("Soap"), 10);
    const qint64 dawMya = addCustomer(QStringLiteral("Daw Mya"));
    Sale credit = makeSale(QStringLiteral("SL-1767225600000"), dawMya, 4500, 1000);
    await(sales.createCompleteSaleWithDebt(credit, {makeLine(soap, 3, 1500)}));
    ASSERT_EQ(stockOf(soap), 7);
    ASSERT_EQ(balanceOf(dawMya), 3500);

    SaleScreen* screen = openList();
    ASSERT_EQ(screen->items().size(), 1);

    // "မဖျက်တော့ပါ" and a click outside the dialog both keep the sale.
    for (const bool cancelButton : {true, false}) {
        clickCardButton(screen, 0, SaleCardDelegate::Delete);
        ConfirmDialog* dialog = waitForConfirm(screen);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(named<QLabel>(dialog, QStringLiteral("dialogTitle"))->text(),
                  QStringLiteral("အရောင်း ဖျက်ရန်"));
        EXPECT_EQ(named<QLabel>(dialog, QStringLiteral("dialogContent"))->text(),
                  QStringLiteral("အရောင်းဖျက်လိုက်ရင် ပစ္စည်းအရေအတွက်က ပြန်ပေါင်းသွားမှာဖြစ်ပြီး "
                                 "ပြန်လည်ရယူလို့မရနိုင်ပါ။ ဆက်လက်ဖျက်မှာလား?"));
        EXPECT_EQ(dialog->cancelButton()->text(), QStringLiteral("မဖျက်တော့ပါ"));
        EXPECT_EQ(named<QPushButton>(dialog, QStringLiteral("confirmButton"))->text(),
                  QStringLiteral("ဖျက်မည်"));
        if (cancelButton) {
            dialog->cancelButton()->click();
        } else {
            // Beside the dialog, on the list's header, through the window system as a real
            // click arrives; it reaches nothing underneath.
            QTest::mouseClick(root->windowHandle(), Qt::LeftButton, {}, QPoint(4, 4));
        }
        // The dialog is gone on either answer, and the sale must still be both in the table and on
        // the list.
        ASSERT_TRUE(waitFor([screen] { return !screen->findChild<ConfirmDialog*>(); }));
        settleReads();  // a delete, were one asked for, would be done and shown now
        EXPECT_EQ(countRows(QStringLiteral("sales")), 1);
        EXPECT_EQ(screen->items().size(), 1);
    }

    clickCardButton(screen, 0, SaleCardDelegate::Delete);
    ConfirmDialog* dialog = waitForConfirm(screen);
    ASSERT_NE(dialog, nullptr);
    named<QPushButton>(dialog, QStringLiteral("confirmButton"))->click();
    // Success shows only after the delete has run and the list has reloaded, so the counts below
    // see the emptied tables.
    ASSERT_TRUE(waitForMessage(QStringLiteral("အရောင်း ဖျက်ခြင်းအောင်မြင်ပါသည်")));
    EXPECT_FALSE(messageIsError());
    EXPECT_EQ(countRows(QStringLiteral("sales")), 0);
    EXPECT_EQ(countRows(QStringLiteral("sale_items")), 0);
    EXPECT_EQ(countRows(QStringLiteral("customer_debts")), 0);
    EXPECT_EQ(stockOf(soap), 10);
    EXPECT_EQ(balanceOf(dawMya), 0);
    // The list read itself again before saying so.
    EXPECT_FALSE(showsSpinner(screen));
    EXPECT_TRUE(named<QLabel>(screen, QStringLiteral("emptyText"))->isVisible());
    EXPECT_EQ(named<QLabel>(screen, QStringLiteral("countLabel"))->text(),
              QStringLiteral("စုစုပေါင်း: 0 ခု"));
}

TEST_F(SaleScreenTest, DeletingASaleThatIsGoneSaysSoAndKeepsTheList) {
    // The sale is removed through the repository while its card still shows, so the confirmed
    // delete finds nothing. The error names that cause, and the list keeps its one card because no
    // reload follows the failure.
    insertPlainSales(1);
    SaleScreen* screen = openList();
    ASSERT_EQ(screen->items().size(), 1);
    await(sales.deleteSaleWithRestore(*screen->items().front().id));  // from another screen

    clickCardButton(screen, 0, SaleCardDelegate::Delete);
    ConfirmDialog* dialog = waitForConfirm(screen);
    ASSERT_NE(dialog, nullptr);
    named<QPushButton>(dialog, QStringLiteral("confirmButton"))->click();
    ASSERT_TRUE(
        waitForMessage(QStringLiteral("အရောင်း ဖျက်ရာတွင်အမှားရှိပါသည်: Exception: Sale not found")));
    EXPECT_TRUE(messageIsError());
    EXPECT_EQ(screen->items().size(), 1);  // nothing reloaded
}

TEST_F(SaleScreenTest, PdfFromACardWritesTheFileOpensItAndShowsItsPath) {
    // Two sales of one customer. The PDF of SL-1 is asked for and then, while it runs, the PDF of
    // SL-2.
    const qint64 soap = addProduct(QStringLiteral("Soap"), 10);
    const qint64 dawMya = addCustomer(QStringLiteral("Daw Mya"));
    await(sales.createCompleteSaleWithDebt(makeSale(QStringLiteral("SL-1"), dawMya, 3000, 3000),
                                           {makeLine(soap, 2, 1500)}));
    await(sales.createCompleteSaleWithDebt(makeSale(QStringLiteral("SL-2"), dawMya, 1500, 1500),
                                           {makeLine(soap, 1, 1500)}));
    SaleScreen* screen = openList();
    ASSERT_EQ(screen->items().size(), 2);

    // An idle PDF button draws its icon in the error colour, and an idle Print button in orange.
    for (int row : {0, 1})
        ASSERT_TRUE(showsIcon(screen, row, SaleCardDelegate::Pdf, Theme::kError));
    clickCardButton(screen, rowOf(screen, QStringLiteral("SL-1")), SaleCardDelegate::Pdf);
    // One PDF at a time: every card's PDF button waits, the Print buttons do not.
    for (int row : {0, 1}) {
        EXPECT_FALSE(showsIcon(screen, row, SaleCardDelegate::Pdf, Theme::kError));
        EXPECT_TRUE(showsIcon(screen, row, SaleCardDelegate::Print, Theme::kOrange));
    }
    // This click lands while every PDF button waits, so it starts nothing. Only one PDF file
    // appears and the opener receives one url.
    clickCardButton(screen, rowOf(screen, QStringLiteral("SL-2")), SaleCardDelegate::Pdf);

    const QString prefix = QStringLiteral("PDF ထုတ်ယူမှုအောင်မြင်ပါသည်: ");
    ASSERT_TRUE(waitForMessage([&](const QString& text) { return text.startsWith(prefix); }))
        << message().toStdString();
    EXPECT_FALSE(messageIsError());
    // The path follows the prefix in the success message. It must lie in the downloads folder and
    // carry the SL-1 code.
    const QString path = message().mid(prefix.size());
    EXPECT_TRUE(QFile::exists(path)) << path.toStdString();
    EXPECT_EQ(QFileInfo(path).absolutePath(), QDir(folders.downloads()).absolutePath());
    EXPECT_TRUE(QFileInfo(path).fileName().startsWith(QStringLiteral("receipt_SL-1_")));
    EXPECT_TRUE(waitFor([screen] {
        return showsIcon(screen, 0, SaleCardDelegate::Pdf, Theme::kError) &&
               showsIcon(screen, 1, SaleCardDelegate::Pdf, Theme::kError);
    }));
    // A second receipt, were the waiting click kept, would have begun by now: its read comes
    // back and its buttons wait again.
    settleReads();
    // After the reads have settled, both PDF buttons are still idle, so no second receipt started
    // late.
    for (int row : {0, 1})
        EXPECT_TRUE(showsIcon(screen, row, SaleCardDelegate::Pdf, Theme::kError));
    EXPECT_EQ(filesIn(folders.downloads(), QStringLiteral("*.pdf")).size(), 1)
        << "the second card's button was waiting";
    // Exactly one file reached the opener, the one the message names.
    ASSERT_EQ(opener->urls().size(), 1);
    EXPECT_EQ(opener->urls().front(), QUrl::fromLocalFile(path));
}

TEST_F(SaleScreenTest, HtmlFromACardNamesItsProductsAndShowsNoPath) {
    // The Print button shows its spinner right after the click. The HTML receipt carries the
    // product's name and the customer's name, and the button comes back once the message shows.
    const qint64 soap = addProduct(QStringLiteral("Lux Soap"), 10);
    const qint64 dawMya = addCustomer(QStringLiteral("Daw Mya"));
    await(sales.createCompleteSaleWithDebt(makeSale(QStringLiteral("SL-7"), dawMya, 3000, 3000),
                                           {makeLine(soap, 2, 1500)}));
    SaleScreen* screen = openList();
    clickCardButton(screen, 0, SaleCardDelegate::Print);
    EXPECT_FALSE(showsIcon(screen, 0, SaleCardDelegate::Print, Theme::kOrange));
    ASSERT_TRUE(waitForMessage(QStringLiteral("Print အောင်မြင်ပါသည်")));
    EXPECT_FALSE(messageIsError());
    const QStringList files = filesIn(folders.downloads(), QStringLiteral("receipt_SL-7_*.html"));
    ASSERT_EQ(files.size(), 1);
    const QString html = readFile(folders.downloads() + QLatin1Char('/') + files.front());
    EXPECT_TRUE(html.contains(QStringLiteral("Lux Soap")));
    EXPECT_TRUE(html.contains(QStringLiteral("Daw Mya")));
    // The written receipt was handed to the opener once.
    EXPECT_EQ(opener->urls().size(), 1);
    EXPECT_TRUE(waitFor(
        [screen] { return showsIcon(screen, 0, SaleCardDelegate::Print, Theme::kOrange); }));
}

TEST_F(SaleScreenTest, AReceiptThatCannotBeMadeSaysWhyAndFreesTheButton) {
    // A receipt for a sale deleted after the list loaded fails before any file is written. A
    // receipt the opener refuses fails with its cause after the prefix. In every case the message
    // is an error and both buttons return to their idle colours.
    struct Case {
        const char* name;
        bool pdf;
        bool saleGone;
        QString expected;  // the message, or its start when the cause follows
    };
    const Case cases[] = {
        {"PDF of a deleted sale", true, true, QStringLiteral("အရောင်းအချက်အလက်မရှိပါ")},
        {"HTML of a deleted sale", false, true, QStringLiteral("အရောင်းအချက်အလက်မရှိပါ")},
        {"PDF nobody can open", true, false,
         QStringLiteral("PDF ထုတ်ယူရာတွင်အမှားရှိပါသည်: Exception: Failed to print PDF: ")},
        {"HTML nobody can open", false, false,
         QStringLiteral("Print ရာတွင်အမှားရှိပါသည်: Exception: Failed to print HTML: ")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case checks its own downloads folder, so a file from an earlier case cannot count.
        TestFolders fresh;
        insertPlainSales(1);
        // Assigned before openList so this case's screen gets the refusing opener.
        opener = std::make_shared<RecordingOpener>(false, false);  // no viewer takes the file
        SaleScreen* screen = openList();
        ASSERT_EQ(screen->items().size(), 1);
        if (c.saleGone)
            await(sales.deleteSaleWithRestore(*screen->items().front().id));

        clickCardButton(screen, 0, c.pdf ? SaleCardDelegate::Pdf : SaleCardDelegate::Print);
        ASSERT_TRUE(waitForMessage([&](const QString& text) {
            return text.startsWith(c.expected);
        })) << message().toStdString();
        EXPECT_TRUE(messageIsError());
        EXPECT_TRUE(waitFor([screen] {
            return showsIcon(screen, 0, SaleCardDelegate::Pdf, Theme::kError) &&
                   showsIcon(screen, 0, SaleCardDelegate::Print, Theme::kOrange);
        }));
        // With the sale gone, no receipt file is written at all.
        if (c.saleGone) {
            EXPECT_TRUE(filesIn(fresh.downloads(), QStringLiteral("receipt_*")).isEmpty());
        }
        // The screen goes with its root, and processEvents handles what its destruction left
        // queued before the next case starts.
        root.reset();
        QCoreApplication::processEvents();
    }
}

// A receipt the disk cannot hold in full (a file-size limit stands in for a full disk) is no
// success: the system's reason in red, nothing opened, and no file left, not even an empty one.
TEST_F(SaleScreenTest, AReceiptTheDiskCannotHoldSaysWhyAndLeavesNoFile) {
    // Each receipt kind, with the button that makes it and the start of its error message.
    struct Case {
        const char* name;
        SaleCardDelegate::ButtonId button;
        QString prefix;
    };
    const Case cases[] = {
        {"PDF", SaleCardDelegate::Pdf,
         QStringLiteral("PDF ထုတ်ယူရာတွင်အမှားရှိပါသည်: Exception: Failed to print PDF: ")},
        {"HTML", SaleCardDelegate::Print,
         QStringLiteral("Print ရာတွင်အမှားရှိပါသည်: Exception: Failed to print HTML: ")},
    };
    insertPlainSales(1);
    SaleScreen* screen = openList();
    ASSERT_EQ(screen->items().size(), 1);
    // Made absolute so it can be compared with the path inside the error text.
    const QString receipts = QDir(folders.downloads()).absolutePath();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        {
            // Below either receipt's size; meanwhile the screen only reads the shop.
            FileSizeLimit limit(1024);
            // The click and the wait both happen while the limit holds. It is lifted when the
            // block ends, so the checks below write nothing under it.
            clickCardButton(screen, 0, c.button);
            ASSERT_TRUE(waitForMessage([&](const QString& text) {
                return text.startsWith(c.prefix);
            })) << message().toStdString();
        }
        EXPECT_TRUE(messageIsError());
        // The cause after the prefix names the file the screen tried to write, whose name begins
        // receipt_SL-1000_, and ends in the system's file-too-large text.
        const QString cause = message().mid(c.prefix.size());
        EXPECT_TRUE(cause.startsWith(QStringLiteral("Cannot write ") + receipts +
                                     QStringLiteral("/receipt_SL-1000_")))
            << cause.toStdString();
        EXPECT_TRUE(cause.endsWith(QStringLiteral(": File too large"))) << cause.toStdString();
        // Hidden and system entries are listed too, so a leftover partial or temporary file would
        // fail this check.
        EXPECT_TRUE(
            QDir(receipts)
                .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)
                .isEmpty());
        // Nothing reached the opener, neither as a url nor as a process.
        EXPECT_TRUE(opener->urls().isEmpty());
        EXPECT_TRUE(opener->processes().isEmpty());
        // A failed write frees both buttons as well.
        EXPECT_TRUE(waitFor([screen] {
            return showsIcon(screen, 0, SaleCardDelegate::Pdf, Theme::kError) &&
                   showsIcon(screen, 0, SaleCardDelegate::Print, Theme::kOrange);
        }));
    }
}

TEST_F(SaleScreenTest, DetailDialogShowsTheLinesAndOnlyTheTotalsThatApply) {
    // Discount, other cost and return rows appear only when nonzero. Net is the total less the
    // discount plus the other cost: SL-ALL gives 3000 - 500 + 200 = 2700, and SL-DISCOUNT gives
    // 3000 - 500 = 2500.
    const qint64 dawMya = addCustomer(QStringLiteral("Daw Mya"), QStringLiteral("09 777"));
    const qint64 soap = addProduct(QStringLiteral("Soap"), 50);
    struct Row {
        QString label;
        QString amount;
        QColor color;
    };
    struct Case {
        Sale sale;
        QList<Row> rows;
        QString note;  // the note line, "" for none
    };
    // Return and balance are set as given, replacing what makeSale worked out. A null note leaves
    // the sale's note unset. The empty note of SL-PLAIN is set, yet still shows no note line.
    auto sale = [dawMya](const QString& code, double total, double discount, double otherCost,
                         double paid, double returned, double balance, const QString& note) {
        Sale s = makeSale(code, dawMya, total, paid);
        s.discount = discount;
        s.otherCost = otherCost;
        s.returnAmount = returned;
        s.balance = balance;
        if (!note.isNull())
            s.note = note;
        return s;
    };
    // The total row, in white, which three of the cases share.
    const Row total3000{QStringLiteral("စုစုပေါင်း"), QStringLiteral("3000 Ks"), Theme::kWhite};
    const QList<Case> cases = {
        // No discount, other cost or return: exactly four rows.
        {sale(QStringLiteral("SL-PLAIN"), 3000, 0, 0, 3000, 0, 0, QStringLiteral("")),
         {total3000,
          {QStringLiteral("အသားတင်"), QStringLiteral("3000 Ks"), Theme::kOrange},
          {QStringLiteral("ပေးငွေ"), QStringLiteral("3000 Ks"), Theme::kBlue},
          {QStringLiteral("ကျန်ငွေ"), QStringLiteral("0 Ks"), Theme::kSuccess}},
         QString()},
        {sale(QStringLiteral("SL-DISCOUNT"), 3000, 500, 0, 2500, 0, 0, QString()),
         {total3000,
          {QStringLiteral("လျှော့ဈေး"), QStringLiteral("-500 Ks"), Theme::kError},
          {QStringLiteral("အသားတင်"), QStringLiteral("2500 Ks"), Theme::kOrange},
          {QStringLiteral("ပေးငွေ"), QStringLiteral("2500 Ks"), Theme::kBlue},
          {QStringLiteral("ကျန်ငွေ"), QStringLiteral("0 Ks"), Theme::kSuccess}},
         QString()},
        {sale(QStringLiteral("SL-CREDIT"), 10000, 0, 0, 4000, 0, 6000, QString()),
         {{QStringLiteral("စုစုပေါင်း"), QStringLiteral("10000 Ks"), Theme::kWhite},
          {QStringLiteral("အသားတင်"), QStringLiteral("10000 Ks"), Theme::kOrange},
          {QStringLiteral("ပေးငွေ"), QStringLiteral("4000 Ks"), Theme::kBlue},
          {QStringLiteral("ကျန်ငွေ"), QStringLiteral("6000 Ks"), Theme::kSuccess}},
         QString()},
        {sale(QStringLiteral("SL-ALL"), 3000, 500, 200, 3000, 300, 0, QStringLiteral("ရုံးသုံး")),
         {total3000,
          {QStringLiteral("လျှော့ဈေး"), QStringLiteral("-500 Ks"), Theme::kError},
          {QStringLiteral("အခြားစရိတ်"), QStringLiteral("200 Ks"), Theme::kOrange},
          {QStringLiteral("အသားတင်"), QStringLiteral("2700 Ks"), Theme::kOrange},
          {QStringLiteral("ပေးငွေ"), QStringLiteral("3000 Ks"), Theme::kBlue},
          {QStringLiteral("ပြန်အမ်းငွေ"), QStringLiteral("300 Ks"), Theme::kSuccess},
          {QStringLiteral("ကျန်ငွေ"), QStringLiteral("0 Ks"), Theme::kSuccess}},
         QStringLiteral("မှတ်ချက်: ရုံးသုံး")},
    };
    for (const Case& c : cases) {
        // Each sale gets one line of two soap at 1500, 3000 in all, which matches the totals
        // before discount.
        await(sales.createCompleteSaleWithDebt(c.sale, {makeLine(soap, 2, 1500)}));
    }
    SaleScreen* screen = openList();

    for (const Case& c : cases) {
        SCOPED_TRACE(c.sale.saleCode.toStdString());
        SaleDetailDialog* dialog = openDetail(screen, rowOf(screen, c.sale.saleCode));
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(named<QLabel>(dialog, QStringLiteral("dialogTitle"))->text(),
                  QStringLiteral("အရောင်းအသေးစိတ် - ") + c.sale.saleCode);
        EXPECT_EQ(dialog->findChild<QLabel*>(QStringLiteral("detailCustomer"))->text(),
                  QStringLiteral("ဖောက်သည်: Daw Mya"));
        EXPECT_EQ(dialog->findChild<QLabel*>(QStringLiteral("detailPhone"))->text(),
                  QStringLiteral("📞 09 777"));
        EXPECT_EQ(dialog->findChild<QLabel*>(QStringLiteral("detailDate"))->text(),
                  QStringLiteral("📅 05/03/2026"));
        EXPECT_EQ(dialog->findChild<QLabel*>(QStringLiteral("detailType"))->text(),
                  QStringLiteral("🏷️ လက်လီ"));

        // The one line: product by id, quantity, price and line total.
        const QList<QWidget*> lines = dialog->findChildren<QWidget*>(QStringLiteral("detailLine"));
        ASSERT_EQ(lines.size(), 1);
        QStringList cells;
        for (QLabel* cell : lines.front()->findChildren<QLabel*>())
            cells << cell->text();
        EXPECT_EQ(cells, (QStringList{QStringLiteral("Product ") + QString::number(soap),
                                      QStringLiteral("2"), QStringLiteral("1500 Ks"),
                                      QStringLiteral("3000 Ks")}));

        const QList<QWidget*> rows = dialog->findChildren<QWidget*>(QStringLiteral("detailRow"));
        // The dialog holds exactly the rows the case expects, so no row shows that does not apply.
        ASSERT_EQ(rows.size(), c.rows.size());
        for (int i = 0; i < rows.size(); ++i) {
            SCOPED_TRACE(c.rows[i].label.toStdString());
            EXPECT_EQ(rows[i]->findChild<QLabel*>(QStringLiteral("detailLabel"))->text(),
                      c.rows[i].label);
            QLabel* amount = rows[i]->findChild<QLabel*>(QStringLiteral("detailAmount"));
            EXPECT_EQ(amount->text(), c.rows[i].amount);
            // Colours are compared through their CSS text.
            EXPECT_EQ(Theme::css(amount->palette().color(QPalette::WindowText)),
                      Theme::css(c.rows[i].color));
        }
        if (c.note.isEmpty()) {
            EXPECT_EQ(dialog->findChild<QLabel*>(QStringLiteral("detailNote")), nullptr);
        } else {
            EXPECT_EQ(named<QLabel>(dialog, QStringLiteral("detailNote"))->text(), c.note);
        }
        named<QPushButton>(dialog, QStringLiteral("closeButton"))->click();
        // The closed dialog must be gone before the next case, or findChild could pick it up
        // again.
        ASSERT_TRUE(waitFor([screen] { return !screen->findChild<SaleDetailDialog*>(); }));
    }
    EXPECT_TRUE(opener->urls().isEmpty()) << "closing the dialog makes no receipt";
}

TEST_F(SaleScreenTest, DetailOfAnUnknownCustomerAndItsReceiptNameTheWalkInCustomer) {
    // The sale points at id 404 while another customer exists, so the walk-in placeholder is used.
    // It was inserted without lines, so the detail lists none, and the phone text holds only its
    // icon.
    insertSales(1, [](int) { return makeSale(QStringLiteral("SL-WALK"), 404, 1500, 1500); });
    addCustomer(QStringLiteral("Someone Else"));
    SaleScreen* screen = openList();
    SaleDetailDialog* dialog = openDetail(screen, 0);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->findChild<QLabel*>(QStringLiteral("detailCustomer"))->text(),
              QStringLiteral("ဖောက်သည်: Walk-in Customer"));
    EXPECT_EQ(dialog->findChild<QLabel*>(QStringLiteral("detailPhone"))->text(),
              QStringLiteral("📞 "));
    EXPECT_TRUE(dialog->findChildren<QWidget*>(QStringLiteral("detailLine")).isEmpty());

    // "Print" closes the dialog, then writes the receipt for the placeholder customer.
    named<QPushButton>(dialog, QStringLiteral("printButton"))->click();
    EXPECT_TRUE(waitFor([screen] { return !screen->findChild<SaleDetailDialog*>(); }));
    ASSERT_TRUE(waitForMessage(QStringLiteral("Print အောင်မြင်ပါသည်")));
    const QStringList files =
        filesIn(folders.downloads(), QStringLiteral("receipt_SL-WALK_*.html"));
    ASSERT_EQ(files.size(), 1);
    const QString html = readFile(folders.downloads() + QLatin1Char('/') + files.front());
    EXPECT_TRUE(html.contains(QStringLiteral("Walk-in Customer")));
    // The receipt must not borrow the name of the one existing customer.
    EXPECT_FALSE(html.contains(QStringLiteral("Someone Else")));
}

TEST_F(SaleScreenTest, NewSaleButtonIsRoundWhenNarrowAndWordedWhenWide) {
    // At 800 and 1000 wide the button is round, 56 by 56, with no text. At 1280 it carries its
    // wording.
    struct Case {
        int width;
        QString text;
    };
    for (const Case& c :
         {Case{800, QString()}, Case{1000, QString()}, Case{1280, QStringLiteral("အရောင်းအသစ်")}}) {
        SCOPED_TRACE(c.width);
        SaleScreen* screen = openList(c.width);
        QPushButton* button = named<QPushButton>(screen, QStringLiteral("addButton"));
        ASSERT_NE(button, nullptr);
        EXPECT_TRUE(button->isVisible());
        EXPECT_EQ(button->text(), c.text);
        if (c.text.isEmpty()) {
            EXPECT_EQ(button->size(), QSize(56, 56));
        }
        // Bottom right, wholly inside the page.
        auto* frame = named<ScreenFrame>(screen, QStringLiteral("screenFrame"));
        // The button's rectangle in the frame's coordinates. Lying right of and below the frame's
        // middle puts it in the bottom-right quarter.
        const QRect inFrame(button->mapTo(frame, QPoint(0, 0)), button->size());
        EXPECT_TRUE(frame->rect().contains(inFrame));
        EXPECT_GT(inFrame.left(), frame->width() / 2);
        EXPECT_GT(inFrame.top(), frame->height() / 2);
        root.reset();
    }
    // The look follows the window across 1100.
    SaleScreen* screen = openList(1280);
    // Shrinking and then widening the same window switches the look on the resize alone.
    root->resize(900, 800);
    QCoreApplication::processEvents();
    EXPECT_TRUE(named<QPushButton>(screen, QStringLiteral("addButton"))->text().isEmpty());
    root->resize(1200, 800);
    QCoreApplication::processEvents();
    EXPECT_EQ(named<QPushButton>(screen, QStringLiteral("addButton"))->text(),
              QStringLiteral("အရောင်းအသစ်"));
}

TEST_F(SaleScreenTest, MenuEntryOpensTheSaleList) {
    // Starts from a plain page, so the sale list can only come from the side menu.
    showRoot(new TestPage(QStringLiteral("start")), 800);
    auto* frame = root->top()->findChild<ScreenFrame*>();
    named<QToolButton>(frame, QStringLiteral("menuButton"))->click();
    auto* menu = frame->findChild<Drawer*>()->findChild<SideMenu*>();
    ASSERT_NE(menu, nullptr);
    clickMiddle(menuEntry(menu, QStringLiteral("အရောင်းများ")));
    EXPECT_NE(topAs<SaleScreen>(), nullptr);
}

TEST_F(SaleScreenTest, ShowAllOverManySalesPaintsCardsInsteadOfMakingWidgets) {
    // With 20000 rows listed newest first, the last row once all are read is SL-1000. The long
    // wait gives counting them time.
    insertPlainSales(20000);
    SaleScreen* screen = openList();
    // Counted before show-all, so the final count compares with a ten-row page.
    const int widgetsBefore = static_cast<int>(screen->findChildren<QWidget*>().size());
    named<QPushButton>(screen, QStringLiteral("showAllButton"))->click();
    ASSERT_TRUE(waitUntilLoaded(screen, 30000));
    EXPECT_EQ(named<QLabel>(screen, QStringLiteral("countLabel"))->text(),
              QStringLiteral("စုစုပေါင်း: 20000 ခု"));
    // Every sale is listed as the list is scrolled to its end.
    while (screen->items().size() < 20000) {
        const qsizetype before = screen->items().size();
        named<QListView>(screen, QStringLiteral("recordList"))->scrollToBottom();
        ASSERT_TRUE(waitFor([&] { return screen->items().size() > before; }));
    }
    EXPECT_EQ(screen->items().size(), 20000);
    scrollToEnd(screen);
    EXPECT_EQ(screen->items().back().saleCode, QStringLiteral("SL-1000"));
    // Twenty thousand rows, and the page holds no more widgets than with ten.
    EXPECT_LE(screen->findChildren<QWidget*>().size(), widgetsBefore);
}

// The road of one sale: a customer added from the sale entry, a credit sale with nothing paid,
// the sale on the list, then deleted from it; stock and balance are as they were before.
TEST_F(SaleScreenTest, OneCreditSaleFromEntryToDeletionLeavesStockAndBalanceAsBefore) {
    // The kettle sells at 1500 retail and carries the barcode typed below.
    const qint64 kettle = addProduct(QStringLiteral("Kettle"), 10);
    SaleScreen* list = openList();
    ASSERT_TRUE(list->items().isEmpty());
    // The sale entry's messages queue before the list's own: collect them all as they show.
    QStringList shown;
    // Every message shown is appended, so the delete message is found even when the entry's
    // messages come first.
    QObject::connect(root->messageHost(), &MessageBarHost::messageShown, root.get(),
                     [&shown](const QString& text) { shown.append(text); });

    named<QPushButton>(list, QStringLiteral("addButton"))->click();
    auto* entry = topAs<AddEditSaleScreen>();
    ASSERT_NE(entry, nullptr);
    ASSERT_TRUE(waitUntilLoaded(entry));

    // A new customer, through the customer form the sale entry opens.
    named<QToolButton>(entry, QStringLiteral("addCustomerButton"))->click();
    auto* form = topAs<AddEditCustomerScreen>();
    ASSERT_NE(form, nullptr);
    typeText(named<FormField>(form, QStringLiteral("customerName"))->edit(),
             QStringLiteral("ဒေါ်အေးအေး"));
    typeText(named<FormField>(form, QStringLiteral("customerPhone"))->edit(),
             QStringLiteral("09450111222"));
    typeText(named<FormField>(form, QStringLiteral("customerAddress"))->input(),
             QStringLiteral("ရန်ကုန်မြို့"));
    named<QPushButton>(form, QStringLiteral("submitButton"))->click();
    // Saving the form returns to the sale entry, which then picks the new customer.
    ASSERT_TRUE(waitFor([&] { return root->top() == entry; }));
    ASSERT_TRUE(waitFor([entry] {
        return named<SearchableDropdown>(entry, QStringLiteral("customerPicker"))->shownText() ==
               QStringLiteral("ဒေါ်အေးအေး");
    })) << named<SearchableDropdown>(entry, QStringLiteral("customerPicker"))
               ->shownText()
               .toStdString();
    // The only customer in the table is the one just made.
    const qint64 customerId = *await(customers.getAll(-1)).front().id;
    const double balanceBefore = balanceOf(customerId);
    const qint64 stockBefore = stockOf(kettle);

    // Three kettles, nothing paid.
    typeText(searchField(entry), QStringLiteral("1234567890128"));
    QTest::keyClick(searchField(entry), Qt::Key_Return);
    AddProductDialog* quantity = quantityDialog(entry);
    ASSERT_NE(quantity, nullptr);
    // Selecting all lets the typed 3 replace whatever the field held.
    field(quantity, "quantityField")->selectAll();
    typeText(field(quantity, "quantityField"), QStringLiteral("3"));
    QTest::keyClick(field(quantity, "quantityField"), Qt::Key_Return);
    ASSERT_EQ(cartRows(entry).size(), 1);
    // Nothing is paid, so the whole 4500 becomes debt.
    EXPECT_TRUE(field(entry, "paidField")->text().isEmpty() ||
                field(entry, "paidField")->text() == u"0");
    button(entry, "saveButton")->click();

    // The entry closes and the list shows the sale, on credit.
    ASSERT_TRUE(waitFor([&] { return root->top() == list; }));
    // Back on the list, which shows the new sale once its load is done.
    ASSERT_TRUE(waitFor([list] { return !showsSpinner(list) && list->items().size() == 1; }));
    const auto card = SaleCardDelegate::textsOf(rowsOf(list)->index(0));
    EXPECT_EQ(card.customer, QStringLiteral("👤 ဒေါ်အေးအေး"));
    EXPECT_EQ(card.total, QStringLiteral("4500 ကျပ်"));
    // 3 × 1500 = 4500 in total, and with nothing paid the balance chip shows all of it.
    EXPECT_EQ(card.balanceChip, QStringLiteral("ကျန် 4500"));
    EXPECT_EQ(stockOf(kettle), stockBefore - 3);
    EXPECT_EQ(balanceOf(customerId), balanceBefore + 4500);
    EXPECT_EQ(countRows(QStringLiteral("customer_debts")), 1);

    clickCardButton(list, 0, SaleCardDelegate::Delete);
    ConfirmDialog* dialog = waitForConfirm(list);
    ASSERT_NE(dialog, nullptr);
    named<QPushButton>(dialog, QStringLiteral("confirmButton"))->click();
    // The delete message is looked for among all collected messages, not only the last.
    ASSERT_TRUE(waitThroughMessages(root->messageHost(), [&] {
        return shown.contains(QStringLiteral("အရောင်း ဖျက်ခြင်းအောင်မြင်ပါသည်"));
    })) << shown.join(QStringLiteral(" | ")).toStdString();
    EXPECT_TRUE(list->items().isEmpty());
    EXPECT_EQ(stockOf(kettle), stockBefore);
    EXPECT_EQ(balanceOf(customerId), balanceBefore);
    EXPECT_EQ(countRows(QStringLiteral("sales")), 0);
    EXPECT_EQ(countRows(QStringLiteral("sale_items")), 0);
    EXPECT_EQ(countRows(QStringLiteral("customer_debts")), 0);
}

TEST_F(SaleScreenTest, LeavingTheSaleEntryWithoutSavingLeavesTheListAsItWas) {
    // The connection is made after the first load, so any load counted here comes from returning
    // from the entry.
    insertPlainSales(3);
    SaleScreen* list = openList();
    int loads = 0;
    QObject::connect(list, &PagedListScreenBase::loadStarted, [&loads] { ++loads; });
    named<QPushButton>(list, QStringLiteral("addButton"))->click();
    auto* entry = topAs<AddEditSaleScreen>();
    ASSERT_NE(entry, nullptr);
    ASSERT_TRUE(waitUntilLoaded(entry));
    named<QToolButton>(entry, QStringLiteral("backButton"))->click();
    ASSERT_TRUE(waitFor([&] { return root->top() == list; }));
    settleReads();  // a reload, were one asked for, would have begun and come back
    EXPECT_EQ(loads, 0);
    EXPECT_EQ(list->items().size(), 3);
}

// Failed reads that the list only notes: the customers (cards keep saying "Loading..."), and the
// lines of a sale asked for in detail (no dialog and no message).
TEST_F(SaleScreenTest, UnreadableCustomersOrLinesLeaveTheListQuiet) {
    insertPlainSales(2);
    // Dropping both tables makes the customer read and the line read fail.
    await(BaseDatabaseHelper::instance().run([](SqliteConnection& db) {
        db.executeScript(QStringLiteral("DROP TABLE customers; DROP TABLE sale_items;"));
    }));
    SaleScreen* screen = openList();
    ASSERT_EQ(screen->items().size(), 2);
    // The customer read failed, so the card keeps its loading text and no message shows.
    EXPECT_EQ(SaleCardDelegate::textsOf(rowsOf(screen)->index(0)).customer,
              QStringLiteral("👤 Loading..."));
    EXPECT_TRUE(message().isEmpty());

    int dialogs = 0;
    QObject::connect(screen, &SaleScreen::detailShown, [&dialogs] { ++dialogs; });
    // The line read fails, so detailShown never fires and no dialog opens.
    clickCardButton(screen, 0, SaleCardDelegate::Detail);
    settleReads();  // the failed read of the lines has come back
    EXPECT_EQ(dialogs, 0);
    EXPECT_EQ(screen->findChild<SaleDetailDialog*>(), nullptr);
    EXPECT_TRUE(message().isEmpty());
}

// At 800 x 600 the detail of a long sale stands inside the window, its title and buttons shown
// and its content scrolling; where the window has room the content is 500 by 500.
TEST_F(SaleScreenTest, TheDetailDialogFitsItsWindow) {
    // Thirty lines of one soap at 1500 make 45000, with 20000 paid. The discount, other cost and
    // note make every optional row and the note line show.
    const qint64 soap = addProduct(QStringLiteral("Soap"), 100);
    const qint64 customer = addCustomer(QStringLiteral("ဒေါ်ခင်မြင့်မြင့်ဝင်း ရွှေတိဂုံဘုရားလမ်း ကုန်စုံဆိုင်"));
    Sale sale = makeSale(QStringLiteral("SL-1767225600000"), customer, 30 * 1500, 20000);
    sale.discount = 500;
    sale.otherCost = 200;
    sale.note = QStringLiteral("နောက်နေ့ လာယူမည်၊ ဆိုင်ရှေ့တွင် ထားခဲ့ပါ");
    QList<SaleItem> lines;
    for (int i = 0; i < 30; ++i)
        lines << makeLine(soap, 1, 1500);
    await(sales.createCompleteSaleWithDebt(sale, lines));

    struct Case {
        int width, height;
        bool scrolls;
    };
    for (const Case c : {Case{800, 600, true}, Case{1280, 800, false}}) {
        SCOPED_TRACE(c.width);
        // Any root left from before is dropped, so each size starts with a fresh window.
        root.reset();
        SaleScreen* screen = openList(c.width, c.height);
        SaleDetailDialog* dialog = openDetail(screen, 0);
        ASSERT_NE(dialog, nullptr);
        const QRect window = root->geometry();
        // The whole dialog frame stays inside the window.
        EXPECT_TRUE(window.contains(dialog->frameGeometry()))
            << dialog->frameGeometry().height() << " in " << window.height();
        for (const QWidget* part : std::initializer_list<const QWidget*>{
                 named<QLabel>(dialog, QStringLiteral("dialogTitle")),
                 named<QPushButton>(dialog, QStringLiteral("closeButton")),
                 named<QPushButton>(dialog, QStringLiteral("pdfButton")),
                 named<QPushButton>(dialog, QStringLiteral("printButton"))}) {
            EXPECT_TRUE(part->isVisible());
            EXPECT_TRUE(
                dialog->rect().contains(QRect(part->mapTo(dialog, QPoint(0, 0)), part->size())));
        }
        auto* content = dialog->findChild<QWidget*>(QStringLiteral("detailContent"));
        // The content sits in the scroll area's viewport, so its grandparent is the area itself.
        auto* area = qobject_cast<QScrollArea*>(content->parentWidget()->parentWidget());
        ASSERT_NE(area, nullptr);
        // The content is 500 wide at both sizes.
        EXPECT_EQ(content->width(), 500);
        // At 800 by 600, either the outer area or the inner lines area must have something to
        // scroll.
        if (c.scrolls) {
            // The lines gave up their height first, and the totals and note still show.
            EXPECT_GT(area->verticalScrollBar()->maximum() +
                          dialog->findChild<QScrollArea*>(QStringLiteral("detailLines"))
                              ->verticalScrollBar()
                              ->maximum(),
                      0);
        } else {
            EXPECT_EQ(content->height(), 500);
            EXPECT_EQ(area->verticalScrollBar()->maximum(), 0);
        }
        named<QPushButton>(dialog, QStringLiteral("closeButton"))->click();
        ASSERT_TRUE(waitFor([screen] { return !screen->findChild<SaleDetailDialog*>(); }));
    }
}

// At 800 pixels the code, a ten-digit total and its balance show whole; the name gives way.
TEST_F(SaleScreenTest, CodesAndFiguresShowWholeBesideALongName) {
    // A 60-letter name, a ten-digit total and 1 paid, leaving a balance of 9876543209.
    const qint64 longName = addCustomer(QString(60, QLatin1Char('N')));
    insertSales(1, [&](int) {
        return makeSale(QStringLiteral("SL-1797346800012"), longName, 9876543210, 1);
    });
    SaleScreen* screen = openList(800);
    ASSERT_EQ(screen->items().size(), 1);
    // Collects every text the list's viewport paints.
    const QString painted =
        paintedText(named<QListView>(screen, QStringLiteral("recordList"))->viewport());
    for (const QString& whole : {QStringLiteral("SL-1797346800012"), QStringLiteral("9876543210"),
                                 QStringLiteral("ကျန် 9876543209")}) {
        EXPECT_TRUE(painted.contains(whole)) << painted.toStdString();
    }
    // The name is cut with an ellipsis after its first letters, so the figures keep their room.
    EXPECT_TRUE(painted.contains(QStringLiteral("NNN…"))) << painted.toStdString();
}
