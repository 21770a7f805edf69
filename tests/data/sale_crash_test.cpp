// Killing the program while it saves credit sales: a process (tests/crash/crash_sale_writer)
// saves sales with their lines, stock decreases and ledger lines through the program's own
// repository, and is killed with SIGKILL at a random moment, again and again on the same file.
// After each kill the file is sound, every sale is whole or absent, and each product's stock and
// each customer's balance agree with the stored sales and ledger.
//
// The test command kills a few times; ZENTO_CRASH_KILLS=200 (or more) is the full run, by hand:
//   ZENTO_CRASH_KILLS=200 build/dev/tests/data_tests --gtest_filter='SaleCrashTest.*'
#include "database/sqlite/sqlite_connection.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <signal.h>

#include <chrono>
#include <cmath>
#include <random>
#include <thread>

namespace {

constexpr qint64 kOpeningStock = 1000000;  // as crash_sale_writer stocks each product

struct Figures {
    int kills = 0;
    int midWrite = 0;         // kills that left a journal to roll back: inside a transaction
    qint64 salesChecked = 0;  // summed over the checks, one per kill
    qint64 salesStored = 0;   // in the file at the end
};

int killsAsked() {
    const int asked = qEnvironmentVariableIntValue("ZENTO_CRASH_KILLS");
    return asked > 0 ? asked : 4;
}

bool near(double a, double b) {
    return std::abs(a - b) < 1e-6;
}

// Opens the file as the program would after the crash (which rolls back a half-written
// transaction) and checks it whole. Answers the number of sales checked.
qint64 checkShop(const QString& path) {
    SqliteConnection db(path);
    EXPECT_EQ(sqlToText(db.queryValue("PRAGMA integrity_check")), "ok");

    const QRegularExpression code(QStringLiteral("^CRASH-(\\d)-\\d+$"));
    const Rows sales = db.query(
        "SELECT s.id, s.sale_code, s.total_amount, s.paid_amount, "
        "(SELECT COUNT(*) FROM sale_items i WHERE i.sale_id = s.id) AS lines, "
        "(SELECT COALESCE(SUM(i.total), 0) FROM sale_items i WHERE i.sale_id = s.id) AS "
        "lines_total, "
        "(SELECT COUNT(*) FROM customer_debts d WHERE d.sale_id = s.id) AS debt_lines, "
        "(SELECT COALESCE(SUM(d.amount), 0) FROM customer_debts d WHERE d.sale_id = s.id "
        " AND d.type = 'opening') AS debt FROM sales s");
    for (const Row& sale : sales) {
        const QString saleCode = sqlToText(sale.value(u"sale_code"));
        SCOPED_TRACE(saleCode.toStdString());
        const auto match = code.match(saleCode);
        if (!match.hasMatch()) {
            ADD_FAILURE() << "a sale the writer did not make";
            continue;
        }
        EXPECT_EQ(sqlToInt(sale.value(u"lines")), match.captured(1).toInt());
        const double total = sqlToReal(sale.value(u"total_amount"));
        EXPECT_TRUE(near(sqlToReal(sale.value(u"lines_total")), total));
        EXPECT_EQ(sqlToInt(sale.value(u"debt_lines")), 1);
        EXPECT_TRUE(
            near(sqlToReal(sale.value(u"debt")), total - sqlToReal(sale.value(u"paid_amount"))));
    }
    // Nothing of a sale that is not there.
    EXPECT_EQ(sqlToInt(db.queryValue(
                  "SELECT COUNT(*) FROM sale_items WHERE sale_id NOT IN (SELECT id FROM sales)")),
              0);
    EXPECT_EQ(sqlToInt(db.queryValue("SELECT COUNT(*) FROM customer_debts WHERE sale_id IS NOT "
                                     "NULL AND sale_id NOT IN (SELECT id FROM sales)")),
              0);

    for (const Row& product : db.query(
             "SELECT p.id, p.product_qty, COALESCE(SUM(i.quantity), 0) AS sold FROM products p "
             "LEFT JOIN sale_items i ON i.product_id = p.id GROUP BY p.id")) {
        EXPECT_EQ(sqlToInt(product.value(u"product_qty")),
                  kOpeningStock - sqlToInt(product.value(u"sold")))
            << "product " << sqlToInt(product.value(u"id"));
    }
    for (const Row& customer :
         db.query("SELECT c.id, c.balance, COALESCE(SUM(CASE WHEN d.type = 'opening' THEN d.amount "
                  "ELSE -d.amount END), 0) AS owed FROM customers c "
                  "LEFT JOIN customer_debts d ON d.customer_id = c.id GROUP BY c.id")) {
        EXPECT_TRUE(near(sqlToReal(customer.value(u"balance")), sqlToReal(customer.value(u"owed"))))
            << "customer " << sqlToInt(customer.value(u"id"));
    }
    return sales.size();
}

}  // namespace

TEST(SaleCrashTest, EverySaleIsWholeOrAbsentAfterEachKill) {
    QTemporaryDir folder;
    const QString path = QDir(folder.path()).filePath(QStringLiteral("tillbase.db"));
    std::mt19937 random(std::random_device{}());
    Figures figures;

    for (int kill = 0; kill < killsAsked(); ++kill) {
        QProcess writer;
        // The build puts the writer beside this suite.
        writer.start(QDir(QCoreApplication::applicationDirPath())
                         .filePath(QStringLiteral("crash_sale_writer")),
                     {folder.path(), QString::number(random())});
        ASSERT_TRUE(writer.waitForStarted(10000));
        QByteArray said;
        while (!said.contains("ready") && writer.waitForReadyRead(30000))
            said += writer.readAllStandardOutput();
        ASSERT_TRUE(said.contains("ready")) << writer.readAllStandardError().toStdString();

        // A random moment of the saving: most land inside a sale's transaction or its commit.
        std::this_thread::sleep_for(
            std::chrono::microseconds(std::uniform_int_distribution<int>(0, 60000)(random)));
        ::kill(static_cast<pid_t>(writer.processId()), SIGKILL);
        ASSERT_TRUE(writer.waitForFinished(10000));
        ASSERT_EQ(writer.exitStatus(), QProcess::CrashExit);
        ++figures.kills;

        const QFile journal(path + QStringLiteral("-journal"));
        if (journal.exists() && journal.size() > 0)
            ++figures.midWrite;
        const qint64 sales = checkShop(path);
        if (::testing::Test::HasFailure())
            FAIL() << "after kill " << figures.kills;
        figures.salesChecked += sales;
        figures.salesStored = sales;
    }
    EXPECT_GT(figures.salesStored, 0);
    std::printf("crash test: %d kills, %d inside a write, %lld sales checked in all, %lld stored\n",
                figures.kills, figures.midWrite, static_cast<long long>(figures.salesChecked),
                static_cast<long long>(figures.salesStored));
}
