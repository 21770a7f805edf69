// The process that the crash test (tests/data/sale_crash_test.cpp) kills with SIGKILL: it saves
// credit sales through the program's own repository, one after another, until it is killed.
//
//   crash_sale_writer <folder> <seed>
//
// The shop's file is <folder>/tillbase.db. A file without products first gets the shop the
// checker expects (kProducts products of kOpeningStock each, kCustomers customers), in one
// transaction. Each sale has 1 to 4 lines; its code "CRASH-<lines>-<n>" tells the checker how
// many lines a whole sale has, its total is the sum of its lines, and part of it stays unpaid,
// so each sale also writes a ledger line and raises its customer's balance. "ready" goes to
// standard output once the shop is in place and the first sale saved; nothing else is printed.
#include "database/base_database_helper.h"
#include "models/customer.h"
#include "models/product.h"
#include "repositories/sale_repository.h"
#include "utils/platform_folders.h"

#include <QFuture>

#include <cstdio>
#include <random>

namespace {

constexpr int kProducts = 5;
constexpr int kCustomers = 3;
constexpr qint64 kOpeningStock = 1000000;

void createShopIfMissing() {
    BaseDatabaseHelper::instance()
        .transaction([](SqliteConnection& db) {
            if (sqlToInt(db.queryValue(QStringLiteral("SELECT COUNT(*) FROM products"))) > 0)
                return;
            for (int i = 1; i <= kProducts; ++i) {
                const Product product{.categoryId = 1,
                                      .unitId = 1,
                                      .name = QStringLiteral("Product %1").arg(i),
                                      .barcode = QStringLiteral("%1").arg(i),
                                      .productQty = kOpeningStock,
                                      .retailPrice = 100.0 * i,
                                      .wholeSalePrice = 90.0 * i,
                                      .purchasePrice = 70.0 * i};
                db.insert(QStringLiteral("products"), product.toMap());
            }
            for (int i = 1; i <= kCustomers; ++i) {
                const Customer customer{.name = QStringLiteral("Customer %1").arg(i),
                                        .phone = QStringLiteral("09"),
                                        .address = QStringLiteral("Yangon")};
                db.insert(QStringLiteral("customers"), customer.toMap());
            }
        })
        .waitForFinished();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: crash_sale_writer <folder> <seed>\n");
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    PlatformFolders::setOverride({folder, folder, folder});
    std::mt19937 random(static_cast<unsigned>(std::strtoul(argv[2], nullptr, 10)));
    auto between = [&random](int low, int high) {
        return std::uniform_int_distribution<int>(low, high)(random);
    };

    createShopIfMissing();

    SaleRepository sales;
    for (qint64 n = 1;; ++n) {
        const int lineCount = between(1, 4);
        QList<SaleItem> items;
        double total = 0;
        for (int i = 0; i < lineCount; ++i) {
            const int product = between(1, kProducts);
            const int quantity = between(1, 5);
            const double price = 100.0 * product;
            items.append(SaleItem{.productId = product,
                                  .quantity = quantity,
                                  .price = price,
                                  .purchasePrice = 70.0 * product,
                                  .total = price * quantity});
            total += price * quantity;
        }
        const double paid = 50.0 * between(0, static_cast<int>(total / 50) - 1);
        const Sale sale{.customerId = between(1, kCustomers),
                        .saleCode = QStringLiteral("CRASH-%1-%2").arg(lineCount).arg(n),
                        .saleDate = LocalDateTime::now(),
                        .saleType = QStringLiteral("retail"),
                        .totalAmount = total,
                        .paidAmount = paid,
                        .balance = total - paid};
        sales.createCompleteSaleWithDebt(sale, items).waitForFinished();
        if (n == 1) {  // every run stores at least one sale before it may be killed
            std::printf("ready\n");
            std::fflush(stdout);
        }
    }
}
