// The shop's file damaged in its place: random bytes, a text file, a database cut short, a
// database with one page overwritten. The main screen (whose dashboard tells a failed load on
// the console only) and a list open without a crash, the list says in red what went wrong, and the
// file is left byte for byte as it was: nothing the program does on a file it cannot read writes to
// it.
#include "support/ui_support.h"

#include "database/category_database_helper.h"
#include "screens/category/category_screen.h"
#include "screens/dashboard/dashboard_screen.h"
#include "widgets/message_bar.h"
#include "widgets/paged_list_screen.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <functional>
#include <random>

namespace {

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

struct Damage {
    const char* name;
    // Writes the damaged file at path.
    std::function<void(const QString& path)> make;
};

const Damage kDamages[] = {
    {"RandomBytes",
     [](const QString& path) {
         std::mt19937 random(15);
         QByteArray bytes(16384, Qt::Uninitialized);
         for (char& byte : bytes)
             byte = static_cast<char>(random());
         writeBytes(path, bytes);
     }},
    {"TextFile",
     [](const QString& path) {
         writeBytes(path, QByteArray("Shop notes\nrice: 20 bags\noil: 12 bottles\n").repeated(200));
     }},
    {"DatabaseCutShort",
     [](const QString& path) {
         writeShopFile();
         const QByteArray whole = bytesOf(path);
         writeBytes(path, whole.left(whole.size() / 2));
     }},
    {"DatabaseWithOneDamagedPage",
     [](const QString& path) {
         const ShopFile shop = writeShopFile();
         QByteArray bytes = bytesOf(path);
         bytes.replace((shop.categoriesPage - 1) * shop.pageSize, shop.pageSize,
                       QByteArray(shop.pageSize, '\xff'));
         writeBytes(path, bytes);
     }},
};

void PrintTo(const Damage& damage, std::ostream* out) {
    *out << damage.name;
}

class DamagedFileTest : public UiTest, public ::testing::WithParamInterface<Damage> {};

}  // namespace

TEST_P(DamagedFileTest, ScreensSayWhatWentWrongAndTheFileStaysAsItWas) {
    GetParam().make(folders.databasePath());
    const QByteArray before = bytesOf(folders.databasePath());
    ASSERT_FALSE(before.isEmpty());

    // The main screen: the dashboard's load ends (its failure goes to the console only).
    showRoot(nullptr, 1280);
    auto* dashboard = root->findChild<DashboardScreen*>();
    ASSERT_NE(dashboard, nullptr);
    ASSERT_TRUE(waitUntilLoaded(dashboard));

    // A list: the red message with SQLite's words for the damage.
    root->push(new CategoryScreen());
    auto* list = qobject_cast<PagedListScreenBase*>(root->top());
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(waitUntilLoaded(list));
    const QString bar = barText(root->messageHost());
    EXPECT_TRUE(bar.startsWith(QStringLiteral("အမျိုးအစားများရယူရာတွင်အမှားရှိပါသည်: ")))
        << bar.toStdString();
    EXPECT_TRUE(bar.contains(QStringLiteral("not a database")) ||
                bar.contains(QStringLiteral("malformed")))
        << bar.toStdString();
    EXPECT_EQ(shownKind(root->messageHost()), MessageKind::Error);

    root.reset();
    BaseDatabaseHelper::instance().closeConnection();
    EXPECT_TRUE(bytesOf(folders.databasePath()) == before) << "the damaged file was written to";
}

INSTANTIATE_TEST_SUITE_P(Damages, DamagedFileTest, ::testing::ValuesIn(kDamages),
                         [](const auto& info) { return std::string(info.param.name); });
