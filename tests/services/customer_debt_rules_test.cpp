// The debt screen's rules that hold no widget: what a payment is about to settle, and the
// history's filters over lines read once.
#include "services/customer_debt_info.h"
#include "services/debt_history.h"

#include <gtest/gtest.h>

namespace {

// Builds one debt line for customer 1; with no valid `when`, both timestamps are now, so every
// line that a day filter must place is given an explicit time.
CustomerDebt line(const char* type, double amount, std::optional<qint64> saleId = {},
                  std::optional<QString> note = {}, QDateTime when = {}) {
    const LocalDateTime at = when.isValid() ? LocalDateTime(when) : LocalDateTime::now();
    return CustomerDebt{.customerId = 1,
                        .type = QString::fromLatin1(type),
                        .amount = amount,
                        .note = std::move(note),
                        .saleId = saleId,
                        .createdAt = at,
                        .updatedAt = at};
}

// Every unpaid sale shares one code; only its id and balance feed the debt info.
UnpaidSale unpaid(qint64 id, double balance) {
    return UnpaidSale{.id = id, .saleCode = QStringLiteral("SL-1"), .balance = balance};
}

// Worked case "both kinds": the opening total is 2000 because the 700 line carries sale id 9 and
// belongs to that sale; the sale total is 700 + 300 = 1000; the 500 payment is subtracted from
// neither.
TEST(CustomerDebtInfoTest, TitleAndTotalsFollowTheKindsOfDebt) {
    const QString both = QStringLiteral("အကြွေးအားလုံးဆပ်ရန် အတည်ပြုချက်");
    const QString salesOnly = QStringLiteral("အရောင်းအကြွေးဆပ်ရန် အတည်ပြုချက်");
    const QString openingOnly = QStringLiteral("အစကတည်းက အကြွေးဆပ်ရန် အတည်ပြုချက်");
    struct Case {
        const char* what;
        QList<CustomerDebt> debts;
        QList<UnpaidSale> sales;
        bool hasOpening, hasSale;
        double saleTotal, openingTotal;
        QString title;
    };
    // In the residue case, 0.1 + 0.2 - 0.3 comes to a tiny positive number rather than 0, yet the
    // case expects no sale debt and a sale total of exactly 0.
    const Case cases[] = {
        {"both kinds",
         {line("opening", 2000), line("opening", 700, 9), line("payment", 500)},
         {unpaid(9, 700), unpaid(12, 300)},
         true,
         true,
         1000,
         2000,
         both},
        {"sales only: a sale's own line is no opening debt",
         {line("opening", 700, 9)},
         {unpaid(9, 700)},
         false,
         true,
         700,
         0,
         salesOnly},
        // Paid off long ago: payments are not subtracted from the recorded opening total.
        {"opening only, paid off",
         {line("payment", 1500), line("opening", 1000), line("opening", 500)},
         {},
         true,
         false,
         0,
         1500,
         openingOnly},
        {"a residue of binary sums is no sale debt",
         {},
         {unpaid(3, 0.1 + 0.2 - 0.3)},
         false,
         false,
         0,
         0,
         openingOnly},
        {"nothing", {line("payment", 100)}, {}, false, false, 0, 0, openingOnly},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const CustomerDebtInfo info = CustomerDebtInfo::of(c.debts, c.sales);
        EXPECT_EQ(info.hasOpeningDebt, c.hasOpening);
        EXPECT_EQ(info.hasSaleDebt, c.hasSale);
        EXPECT_EQ(info.hasDebt(), c.hasOpening || c.hasSale);
        EXPECT_DOUBLE_EQ(info.totalSaleDebt, c.saleTotal);
        EXPECT_DOUBLE_EQ(info.totalOpeningDebt, c.openingTotal);
        // The title is compared only when there is debt, so the openingOnly title given to the
        // debt-free cases is never checked.
        if (info.hasDebt()) {
            EXPECT_EQ(info.confirmationTitle(), c.title);
        }
    }
}

// The indices in the comments beside each line are the values that `filtered()` returns, so each
// expected list reads as positions in this order.
class DebtHistoryTest : public ::testing::Test {
  protected:
    // Newest first, as the store reads them.
    void SetUp() override {
        const QDate day(2026, 3, 10);
        history.setLines({
            line("payment", 500, {}, QStringLiteral("Cash at the DOOR"),
                 QDateTime(day.addDays(1), QTime(0, 0))),  // 0
            line("opening", 700, 9, QStringLiteral("အရောင်းမှ အကြွေး: SL-9"),
                 QDateTime(day, QTime(23, 59))),                        // 1
            line("payment", 300, {}, {}, QDateTime(day, QTime(9, 0))),  // 2
            line("opening", 2000, {}, QStringLiteral("old book"),
                 QDateTime(day.addDays(-5), QTime(8, 0))),                         // 3
            line("opening", 100, 0, {}, QDateTime(day.addDays(-6), QTime(8, 0))),  // 4
        });
    }
    // Returns indices into the lines, not copies, in stored order.
    QList<int> shown(const DebtHistoryFilter& filter) const { return history.filtered(filter); }
    DebtHistory history;
};

TEST_F(DebtHistoryTest, EachFilterNarrowsTheLinesInTheirOrder) {
    const QDate day(2026, 3, 10);
    struct Case {
        const char* what;
        DebtHistoryFilter filter;
        QList<int> expected;
    };
    const Case cases[] = {
        {"none", {}, {0, 1, 2, 3, 4}},
        // "opening" takes opening debts and sale debts alike.
        {"opening", {.type = DebtLineType::Opening}, {1, 3, 4}},
        {"payment", {.type = DebtLineType::Payment}, {0, 2}},
        // Any case, anywhere in the note; a line without a note is left out.
        {"note", {.searchQuery = QStringLiteral("door")}, {0}},
        {"note, upper case", {.searchQuery = QStringLiteral("OLD")}, {3}},
        {"Burmese note", {.searchQuery = QStringLiteral("အကြွေး")}, {1}},
        {"note and type", {.searchQuery = QStringLiteral("o"), .type = DebtLineType::Payment}, {0}},
        // Whole days, both ends included: 23:59 on the to-day is in, 00:00 the day after is not.
        {"to-day", {.days = {.to = day}}, {1, 2, 3, 4}},
        {"from-day", {.days = {.from = day}}, {0, 1, 2}},
        {"one day", {.days = {day, day}}, {1, 2}},
        {"from after to", {.days = {day, day.addDays(-1)}}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(shown(c.filter), c.expected);
    }
}

TEST_F(DebtHistoryTest, KindsAndActiveFilters) {
    const QList<CustomerDebt>& lines = history.lines();
    EXPECT_EQ(debtKindOf(lines[0]), DebtKind::Payment);
    EXPECT_EQ(debtKindOf(lines[1]), DebtKind::SaleDebt);
    EXPECT_EQ(debtKindOf(lines[3]), DebtKind::OpeningDebt);
    EXPECT_EQ(debtKindOf(lines[4]), DebtKind::OpeningDebt);  // a sale id of 0 is no sale

    EXPECT_FALSE(DebtHistoryFilter{}.isActive());
    // A query of only a space still counts as active, so `isActive` does not trim the query first.
    EXPECT_TRUE(DebtHistoryFilter{.searchQuery = QStringLiteral(" ")}.isActive());
    EXPECT_TRUE(DebtHistoryFilter{.days = {.to = QDate(2026, 1, 1)}}.isActive());
    EXPECT_TRUE(DebtHistoryFilter{.type = DebtLineType::Payment}.isActive());
}

}  // namespace
