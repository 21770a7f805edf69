// The shop's file unreadable in its place: random bytes, a text file, a database copied only
// half, a folder of that name, a documents folder that cannot be written with no file in it,
// a newer version's file, another program's, one without a column this version reads, and a
// database with one page overwritten. Every screen that reads the shop says, where its
// content would be, that the shop's records cannot be read, with the file's path and the reason,
// in the program's own words, and offers nothing that would make the shop look empty (no add
// button, no "nothing yet", no zeros); its refresh reads again, and once the file is mended the
// content shows. Nothing the program does on a file it cannot read writes to it: the file stays
// byte for byte as it was.
#include "support/ui_support.h"

#include "database/category_database_helper.h"
#include "models/customer.h"
#include "models/store_messages.h"
#include "screens/category/category_screen.h"
#include "screens/customer/customer_debt_screen.h"
#include "screens/customer/customer_screen.h"
#include "screens/dashboard/dashboard_screen.h"
#include "screens/expense/expense_screen.h"
#include "screens/product/product_screen.h"
#include "screens/report/debt_report_screen.h"
#include "screens/report/expense_report_screen.h"
#include "screens/report/profit_report_screen.h"
#include "screens/report/sale_report_screen.h"
#include "screens/report/stock_report_screen.h"
#include "screens/sale/add_edit_sale_screen.h"
#include "screens/sale/sale_screen.h"
#include "screens/stock/stock_adjustment_screen.h"
#include "screens/unit/unit_screen.h"
#include "utils/failure.h"
#include "widgets/load_failure_state.h"
#include "widgets/message_bar.h"
#include "widgets/paged_list_screen.h"
#include "widgets/screen_frame.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

#include <functional>
#include <random>

namespace {

const QString kHeading = QStringLiteral("ဆိုင်၏ မှတ်တမ်းများကို ဖတ်၍မရပါ");
const QString kPathPrefix = QStringLiteral("ဖိုင်: ");
const QString kReasonPrefix = QStringLiteral("အကြောင်းရင်း: ");

QByteArray bytesOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeBytes(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

// What stands at path, to compare before and after: nothing, a folder and what it holds, or a
// file and the digest of its bytes.
QString whatIsAt(const QString& path) {
    const QFileInfo info(path);
    if (!info.exists())
        return QStringLiteral("nothing");
    if (info.isDir())
        return QStringLiteral("folder of ") + QDir(path).entryList(QDir::NoDotAndDotDot).join(u',');
    return QStringLiteral("file ") +
           QString::fromLatin1(
               QCryptographicHash::hash(bytesOf(path), QCryptographicHash::Sha256).toHex()) +
           QStringLiteral(" of ") + QString::number(info.size());
}

// A shop's file as the program leaves it (its indexes made), with enough categories, written
// last, to fill the file's last pages. Answers the first page of the categories table.
struct ShopFile {
    qint64 categoriesPage;
    qint64 pageSize;
};
ShopFile writeShopFile() {
    insertNamedRows(QStringLiteral("categories"), 2000,
                    QStringLiteral("Category with a long name"));
    const ShopFile file = await(BaseDatabaseHelper::instance().run([](SqliteConnection& db) {
        return ShopFile{
            sqlToInt(db.queryValue("SELECT rootpage FROM sqlite_master WHERE name = 'categories'")),
            sqlToInt(db.queryValue("PRAGMA page_size"))};
    }));
    BaseDatabaseHelper::instance().closeConnection();
    return file;
}

// A shop file that cannot be read at all, made in the test's folders, and the reason the shop
// keeper reads for it.
struct Damage {
    const char* name;
    std::function<void(TestFolders& folders)> make;
    QString reason = StoreMessages::kFileNotADatabase;
};

// The shop's file as the program leaves it, then changed by statements through a connection of
// its own, as another program would.
void changeShopFile(const TestFolders& folders, const QString& sql) {
    writeShopFile();
    SqliteConnection other(folders.databasePath());
    other.executeScript(sql);
}

const Damage kDamages[] = {
    {"RandomBytes",
     [](TestFolders& folders) {
         std::mt19937 random(15);
         QByteArray bytes(16384, Qt::Uninitialized);
         for (char& byte : bytes)
             byte = static_cast<char>(random());
         writeBytes(folders.databasePath(), bytes);
     }},
    {"TextFile",
     [](TestFolders& folders) {
         writeBytes(folders.databasePath(),
                    QByteArray("Shop notes\nrice: 20 bags\noil: 12 bottles\n").repeated(200));
     }},
    {"HalfCopiedDatabase",
     [](TestFolders& folders) {
         writeShopFile();
         const QByteArray whole = bytesOf(folders.databasePath());
         writeBytes(folders.databasePath(), whole.left(whole.size() / 2));
     }},
    {"FolderInItsPlace",
     [](TestFolders& folders) {
         ASSERT_TRUE(QDir().mkpath(folders.databasePath()));
         writeBytes(folders.databasePath() + QStringLiteral("/notes.txt"), "kept");
     },
     StoreMessages::kFileCannotOpen},
    // The documents folder's path runs through a regular file: nothing can be made there, not
    // even by root, which the tests run as.
    {"UnwritableDocumentsWithoutAFile",
     [](TestFolders& folders) { folders.makeDocumentsUnwritable(); },
     StoreMessages::kFileCannotOpen},
    {"NewerVersion",
     [](TestFolders& folders) {
         changeShopFile(folders, QStringLiteral("PRAGMA user_version = 99"));
     },
     StoreMessages::kFileFromNewerVersion},
    {"AnotherProgramsFile",
     [](TestFolders& folders) {
         QDir().mkpath(folders.documents());
         SqliteConnection other(folders.databasePath());
         other.executeScript(
             QStringLiteral("CREATE TABLE notes (id INTEGER PRIMARY KEY, body "
                            "TEXT); INSERT INTO notes (body) VALUES ('rice')"));
     },
     StoreMessages::kForeignFile},
    {"WithoutAProductColumn",
     [](TestFolders& folders) {
         changeShopFile(folders, QStringLiteral("ALTER TABLE products DROP COLUMN barcode"));
     },
     StoreMessages::columnMissing(QStringLiteral("products"), QStringLiteral("barcode"))},
};

// Takes the damage away: the file or folder removed, the documents folder back, and a shop
// written there with one category (so the content that shows is the shop's own).
void mend(TestFolders& folders) {
    BaseDatabaseHelper::instance().closeConnection();
    const QString path = folders.databasePath();
    if (QFileInfo(path).isDir())
        QDir(path).removeRecursively();
    else
        QFile::remove(path);
    folders.restoreDocuments();
    insertNamedRows(QStringLiteral("categories"), 1, QStringLiteral("Shoes"));
}

bool shows(const QWidget* screen, const char* name) {
    const QWidget* part = screen->findChild<QWidget*>(QLatin1String(name));
    return part && part->isVisible();
}

// A screen that reads the shop: how it opens, what of it would tell of an empty shop (never
// shown beside the failure), and what shows once the shop reads again.
struct Screen {
    const char* name;
    std::function<QWidget*()> make;  // nullptr: the main screen, whose home is the dashboard
    std::vector<const char*> emptyLooks;
    std::function<bool(const QWidget*)> showsContent;
    bool headerRefresh = true;
};

bool showsListRows(const QWidget* screen) {
    return shows(screen, "recordList") || shows(screen, "emptyState");
}
bool showsReport(const QWidget* screen) {
    return shows(screen, "reportRows") || shows(screen, "emptyState");
}
const std::vector<const char*> kListLooks = {"addButton",  "emptyState", "emptyText",
                                             "countLabel", "pageLabel",  "recordList"};
const std::vector<const char*> kReportLooks = {"emptyState", "reportSummary", "reportRows"};

const Screen kScreens[] = {
    {"Dashboard",
     nullptr,
     {"dashboardScroll", "statisticsRow", "statNumber", "recentSalesEmpty"},
     [](const QWidget* screen) { return shows(screen, "dashboardScroll"); },
     false},
    {"CategoryList", [] { return new CategoryScreen(); }, kListLooks,
     [](const QWidget* screen) { return shows(screen, "recordList"); }},
    {"ProductList", [] { return new ProductScreen(); }, kListLooks, showsListRows},
    {"UnitList", [] { return new UnitScreen(); }, kListLooks, showsListRows},
    {"CustomerList", [] { return new CustomerScreen(); }, kListLooks, showsListRows},
    {"ExpenseList", [] { return new ExpenseScreen(); }, kListLooks, showsListRows},
    {"SaleList", [] { return new SaleScreen(); }, kListLooks, showsListRows},
    {"SaleReport", [] { return new SaleReportScreen(); }, kReportLooks, showsReport},
    {"ProfitReport", [] { return new ProfitReportScreen(); }, kReportLooks, showsReport},
    {"StockReport", [] { return new StockReportScreen(); }, kReportLooks, showsReport},
    {"DebtReport", [] { return new DebtReportScreen(); }, kReportLooks, showsReport},
    {"ExpenseReport", [] { return new ExpenseReportScreen(); }, kReportLooks, showsReport},
    {"StockAdjustment",
     [] { return new StockAdjustmentScreen(std::nullopt); },
     {"adjustmentView", "historyView"},
     [](const QWidget* screen) { return shows(screen, "adjustmentView"); }},
    {"CustomerDebt",
     [] { return new CustomerDebtScreen(Customer{.id = 1, .name = QStringLiteral("Ko Aung")}); },
     {"debtAmount"},
     [](const QWidget* screen) { return shows(screen, "debtAmount"); }},
    {"SaleEntry",
     [] { return new AddEditSaleScreen(); },
     {"saleContent"},
     [](const QWidget* screen) { return shows(screen, "saleContent"); },
     false},
};

std::string nameOf(const ::testing::TestParamInfo<std::tuple<Damage, Screen>>& info) {
    return std::get<0>(info.param).name + std::string("On") + std::get<1>(info.param).name;
}

class UnreadableShopTest : public UiTest,
                           public ::testing::WithParamInterface<std::tuple<Damage, Screen>> {
  protected:
    // The screen as the test opened it, loaded.
    QWidget* openScreen(const Screen& screen) {
        showRoot(screen.make ? screen.make() : nullptr, 1280);
        QWidget* shown = screen.make ? root->top() : root->findChild<DashboardScreen*>();
        EXPECT_NE(shown, nullptr);
        return shown;
    }

    // What the store answers when asked to open the file (a refusal as it stands): the reason
    // every screen gives.
    static QString openingFailure() {
        try {
            await(BaseDatabaseHelper::instance().database());
        } catch (...) {
            const Failure failure(std::current_exception());
            return failure.refusal().value_or(failure.text());
        }
        return QStringLiteral("(the file opened)");
    }

    // The failure state shows, with the heading, the path and the reason, and nothing of the
    // screen that would tell of an empty shop.
    void expectFailureShown(const QWidget* shown, const Screen& screen, const QString& reason) {
        auto* state = shown->findChild<LoadFailureState*>();
        ASSERT_NE(state, nullptr);
        EXPECT_TRUE(state->isVisible());
        EXPECT_EQ(named<QLabel>(state, QStringLiteral("loadFailureHeading"))->text(), kHeading);
        EXPECT_EQ(named<QLabel>(state, QStringLiteral("loadFailurePath"))->text(),
                  kPathPrefix + folders.databasePath());
        EXPECT_EQ(named<QLabel>(state, QStringLiteral("loadFailureReason"))->text(),
                  kReasonPrefix + reason);
        EXPECT_TRUE(named<QPushButton>(state, QStringLiteral("loadFailureRetry"))->isVisible());
        for (const char* look : screen.emptyLooks) {
            EXPECT_NE(shown->findChild<QWidget*>(QLatin1String(look)), nullptr) << look;
            EXPECT_FALSE(shows(shown, look)) << look << " shows beside the failure";
        }
        EXPECT_TRUE(barText(root->messageHost()).isEmpty())
            << "a load's failure is the state's, not the message bar's: "
            << barText(root->messageHost()).toStdString();
    }
};

TEST_P(UnreadableShopTest, TheScreenSaysSoInPlaceOfItsContentAndTheFileStaysAsItWas) {
    const auto& [damage, screen] = GetParam();
    damage.make(folders);
    const QString before = whatIsAt(folders.databasePath());

    QWidget* shown = openScreen(screen);
    ASSERT_NE(shown, nullptr);
    ASSERT_TRUE(waitFor([&] {
        const auto* state = shown->findChild<LoadFailureState*>();
        return !showsSpinner(shown) && state && state->isVisible();
    }));
    const QString reason = openingFailure();
    EXPECT_EQ(reason, damage.reason) << "SQLite's English stays on the console";
    expectFailureShown(shown, screen, reason);

    // The header's refresh reads again, and still cannot.
    if (screen.headerRefresh) {
        named<QToolButton>(shown, QStringLiteral("refreshButton"))->click();
        EXPECT_TRUE(showsSpinner(shown)) << "the refresh reads again";
        ASSERT_TRUE(waitUntilLoaded(shown));
        expectFailureShown(shown, screen, reason);
    }
    BaseDatabaseHelper::instance().closeConnection();
    EXPECT_EQ(whatIsAt(folders.databasePath()), before) << "the unreadable file was written to";

    // Mended, the retry shows the shop's content, and the failure is gone.
    mend(folders);
    named<QPushButton>(shown, QStringLiteral("loadFailureRetry"))->click();
    EXPECT_TRUE(showsSpinner(shown)) << "the retry reads again";
    ASSERT_TRUE(waitUntilLoaded(shown));
    EXPECT_FALSE(shown->findChild<LoadFailureState*>()->isVisible());
    EXPECT_TRUE(screen.showsContent(shown));
}

INSTANTIATE_TEST_SUITE_P(Damages, UnreadableShopTest,
                         ::testing::Combine(::testing::ValuesIn(kDamages),
                                            ::testing::ValuesIn(kScreens)),
                         nameOf);

class DamagedPageTest : public UiTest {};

// One page of the categories overwritten: the list of categories cannot be read and says so, the
// dashboard, which reads no category, shows its figures; the file stays byte for byte.
TEST_F(DamagedPageTest, OnlyTheScreensThatReadTheDamagedPageSaySo) {
    const ShopFile shop = writeShopFile();
    QByteArray bytes = bytesOf(folders.databasePath());
    bytes.replace((shop.categoriesPage - 1) * shop.pageSize, shop.pageSize,
                  QByteArray(shop.pageSize, '\xff'));
    writeBytes(folders.databasePath(), bytes);
    const QByteArray before = bytesOf(folders.databasePath());

    showRoot(nullptr, 1280);
    auto* dashboard = root->findChild<DashboardScreen*>();
    ASSERT_NE(dashboard, nullptr);
    ASSERT_TRUE(waitUntilLoaded(dashboard));
    EXPECT_TRUE(shows(dashboard, "dashboardScroll"));
    EXPECT_FALSE(dashboard->findChild<LoadFailureState*>()->isVisible());

    root->push(new CategoryScreen());
    auto* list = qobject_cast<PagedListScreenBase*>(root->top());
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(waitUntilLoaded(list));
    auto* state = list->findChild<LoadFailureState*>();
    ASSERT_TRUE(state->isVisible());
    EXPECT_EQ(named<QLabel>(state, QStringLiteral("loadFailureHeading"))->text(), kHeading);
    EXPECT_EQ(named<QLabel>(state, QStringLiteral("loadFailureReason"))->text(),
              kReasonPrefix + StoreMessages::kFileNotADatabase);
    for (const char* look : kListLooks)
        EXPECT_FALSE(shows(list, look)) << look;

    root.reset();
    BaseDatabaseHelper::instance().closeConnection();
    EXPECT_TRUE(bytesOf(folders.databasePath()) == before) << "the damaged file was written to";
}

}  // namespace
