// The stock history's filters, without a window: product, direction and whole days.
#include "services/stock_history_filter.h"

#include <gtest/gtest.h>

namespace {

StockAdjustment made(qint64 id, qint64 productId, const char* status, const char* time) {
    const LocalDateTime at = *LocalDateTime::parse(QString::fromLatin1(time));
    return StockAdjustment{.id = id,
                           .productId = productId,
                           .status = QString::fromLatin1(status),
                           .quantity = 1,
                           .createdAt = at,
                           .updatedAt = at};
}

QList<qint64> idsOf(const QList<StockAdjustment>& adjustments) {
    QList<qint64> ids;
    for (const StockAdjustment& adjustment : adjustments)
        ids << adjustment.id.value_or(0);
    return ids;
}

}  // namespace

TEST(StockHistoryFilterTest, ProductDirectionAndWholeDaysNarrowTheListInItsOrder) {
    // Newest first, as the store lists them.
    const QList<StockAdjustment> all = {
        made(6, 1, "decrease", "2026-12-08T00:00:00.000"),  // the day after the to day
        made(5, 2, "increase", "2026-12-07T23:59:59.999"),  // the last moment of the to day
        made(4, 1, "decrease", "2026-12-07T10:00:00.000"),
        made(3, 1, "increase", "2026-12-05T12:00:00.000"),
        made(2, 1, "decrease", "2026-12-01T00:00:00.000"),  // the first moment of the from day
        made(1, 2, "decrease", "2026-11-30T23:59:59.999"),  // the day before the from day
    };
    const QDate from(2026, 12, 1);
    const QDate to(2026, 12, 7);
    struct Case {
        const char* what;
        StockHistoryFilter filter;
        bool isSet;
        QList<qint64> ids;
    };
    const Case cases[] = {
        {"nothing set", {}, false, {6, 5, 4, 3, 2, 1}},
        {"one product", {.productId = 1}, true, {6, 4, 3, 2}},
        {"one product's decreases",
         {.productId = 1, .direction = StockDirection::Decrease},
         true,
         {6, 4, 2}},
        {"increases", {.direction = StockDirection::Increase}, true, {5, 3}},
        {"whole days at both ends", {.fromDate = from, .toDate = to}, true, {5, 4, 3, 2}},
        {"from only", {.fromDate = to}, true, {6, 5, 4}},
        {"to only", {.toDate = from}, true, {2, 1}},
        {"from after to lists nothing", {.fromDate = to, .toDate = from}, true, {}},
        {"a product with none", {.productId = 9}, true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.filter.isSet(), c.isSet);
        EXPECT_EQ(idsOf(c.filter.apply(all)), c.ids);
    }
}
