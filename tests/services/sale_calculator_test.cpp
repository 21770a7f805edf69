/*
 * Checks SaleCalculator's sale-entry arithmetic on plain values, with no database. It covers how
 * typed amounts and quantities are read and how a cart of lines is totalled from discount, other
 * cost and paid text. It also covers adding, merging and repricing lines, searching products, and
 * building a Sale from the totals. Each test builds its own products and cart through the helpers
 * below, so no test depends on another. Case tables pass each row's text or name into the failure
 * message, so a failing row is named.
 */
#include "services/sale_calculator.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Category and unit are fixed at 1. The default prices 1000, 800 and 600 keep retail, wholesale
// and purchase apart, so a reprice shows which one was taken.
Product product(qint64 id, const QString& name, const QString& barcode, qint64 qty,
                double retail = 1000, double wholesale = 800, double purchase = 600) {
    return Product{.id = id,
                   .categoryId = 1,
                   .unitId = 1,
                   .name = name,
                   .barcode = barcode,
                   .productQty = qty,
                   .retailPrice = retail,
                   .wholeSalePrice = wholesale,
                   .purchasePrice = purchase};
}

// The total is kept as quantity times price, as the calculator keeps it; for example, line(1, 2,
// 1500) totals 3000. Every other field keeps its default.
SaleItem line(qint64 productId, qint64 quantity, double price) {
    return SaleItem{.productId = productId,
                    .quantity = quantity,
                    .price = price,
                    .total = static_cast<double>(quantity) * price};
}

// Keeps the order in which the products are returned, so a case checks that order as well as which
// products matched.
QStringList names(const QList<Product>& products) {
    QStringList result;
    for (const Product& p : products)
        result << p.name;
    return result;
}

}  // namespace

// The texts themselves are read by the number-entry rule (tests/data/number_entry_test.cpp);
// here, what the sale entry makes of a text that is no number.
TEST(SaleCalculatorTest, TypedAmountsThatAreNotFiniteNumbersCountAsZero) {
    // Each of these texts must come out as exactly 0, not as infinity, NaN or an error, so that a
    // later sum of amounts stays finite.
    for (const char* text : {"", "abc", "5,00", "inf", "nan", "1e999"})
        EXPECT_EQ(SaleCalculator::parseAmount(QString::fromUtf8(text)), 0.0) << text;
    // Myanmar digits with a thousands comma are read as the number they write.
    EXPECT_EQ(SaleCalculator::parseAmount(QStringLiteral("၅,၀၀၀")), 5000.0);
}

TEST(SaleCalculatorTest, QuantitiesAreWholeNumbersAboveZero) {
    struct Case {
        const char* text;
        std::optional<qint64> value;
    };
    // Blanks around the number are dropped, and Myanmar digits and thousands commas are accepted.
    // Zero, negatives, empty text and fractions give no quantity at all rather than a rounded one.
    const Case cases[] = {
        {" 4 ", 4},           {"၃", 3},           {"1,000", 1000},       {"0", std::nullopt},
        {"-2", std::nullopt}, {"", std::nullopt}, {"2.5", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SaleCalculator::parseQuantity(QString::fromUtf8(c.text)), c.value) << c.text;
}

// A cart of 5000: two lines, 2 x 1500 and 1 x 2000.
TEST(SaleCalculatorTest, TotalsOfTheTypedAmounts) {
    const QList<SaleItem> cart{line(1, 2, 1500), line(2, 1, 2000)};
    struct Case {
        const char* name;
        const char* discount;
        const char* otherCost;
        const char* paid;
        double net;
        double change;
        double balance;
    };
    // With discount 500 and other cost 200, net is 5000 - 500 + 200 = 4700, and paying 4000 leaves
    // 700. A 6000 discount makes net -1000, which becomes 1000 of change and no balance. At the
    // limit, a grouped other cost of 1e12 still counts: net is 1000000005000, and paying 1e12
    // leaves 5000.
    const Case cases[] = {
        {"empty fields", "", "", "", 5000, 0, 5000},
        {"paid equals net", "", "", "5000", 5000, 0, 0},
        {"paid above net", "", "", "6000", 5000, 1000, 0},
        {"paid below net", "", "", "3000", 5000, 0, 2000},
        {"discount and other cost", "500", "200", "4000", 4700, 0, 700},
        {"discount above subtotal", "6000", "", "", -1000, 1000, 0},
        {"negative paid taken as typed", "", "", "-100", 5000, 0, 5100},
        {"text that is no number", "abc", "nan", "inf", 5000, 0, 5000},
        // Past the entry limit an amount is not typed (the sale entry says so on saving).
        {"amounts past the entry limit", "-1e308", "1e308", "100", 5000, 0, 4900},
        {"change past the entry limit", "1.7e308", "", "1.7e308", 5000, 0, 5000},
        {"amounts at the entry limit", "", "1,000,000,000,000", "1e12", 1000000005000, 0, 5000},
    };
    // Beside its expected numbers, every row must keep net equal to subtotal minus discount plus
    // other cost. owes() must be true only when balance is above zero, and every amount must be
    // finite, so a nan text or an amount past the limit never leaks into the totals.
    for (const Case& c : cases) {
        const SaleTotals t = SaleCalculator::calculateTotals(cart, QString::fromUtf8(c.discount),
                                                             QString::fromUtf8(c.otherCost),
                                                             QString::fromUtf8(c.paid));
        EXPECT_DOUBLE_EQ(t.subtotal, 5000) << c.name;
        EXPECT_DOUBLE_EQ(t.net, c.net) << c.name;
        EXPECT_DOUBLE_EQ(t.net, t.subtotal - t.discount + t.otherCost) << c.name;
        EXPECT_DOUBLE_EQ(t.changeAmount, c.change) << c.name;
        EXPECT_DOUBLE_EQ(t.balance, c.balance) << c.name;
        EXPECT_EQ(t.owes(), c.balance > 0) << c.name;
        for (double v : {t.discount, t.otherCost, t.paidAmount, t.changeAmount, t.balance})
            EXPECT_TRUE(std::isfinite(v)) << c.name;
    }
}

TEST(SaleCalculatorTest, FloatingPointResidueIsNeitherDebtNorChange) {
    // 0.1 + 0.2 is 0.30000000000000004: paying 0.3 settles it, as the data store sees it.
    const QList<SaleItem> cart{line(1, 1, 0.1), line(2, 1, 0.2)};
    // Paying 0.3 against 0.30000000000000004 must give balance and change of exactly 0, compared
    // without tolerance.
    const SaleTotals exact = SaleCalculator::calculateTotals(cart, "", "", "0.3");
    EXPECT_EQ(exact.balance, 0.0);
    EXPECT_EQ(exact.changeAmount, 0.0);
    EXPECT_FALSE(exact.owes());
    // The same residue from the other side: a 0.3 discount leaves a net of about 5.6e-17 with
    // nothing paid, and that must count as neither change nor balance.
    const SaleTotals over = SaleCalculator::calculateTotals(cart, "0.3", "", "");
    EXPECT_EQ(over.changeAmount, 0.0);
    EXPECT_EQ(over.balance, 0.0);
    // A real kyat of debt still counts.
    EXPECT_DOUBLE_EQ(SaleCalculator::calculateTotals(cart, "", "", "-1").balance, 1.3);
}

TEST(SaleCalculatorTest, EmptyCartHasNothingToPay) {
    // With no lines the subtotal is 0, so an empty paid field owes nothing.
    const SaleTotals t = SaleCalculator::calculateTotals({}, "", "", "");
    EXPECT_EQ(t.subtotal, 0);
    EXPECT_EQ(t.balance, 0);
    EXPECT_FALSE(t.owes());
}

TEST(SaleCalculatorTest, CartKeepsEachProductOnOneLineWithinItsStock) {
    const Product soap = product(7, "Soap", "111", 3, 1000, 800, 600);
    QList<SaleItem> cart;

    // Asking for 4 of a product with 3 in stock is refused before anything is added.
    EXPECT_EQ(SaleCalculator::addToCart(cart, soap, 4, 1000), CartChange::NotEnoughStock);
    EXPECT_TRUE(cart.isEmpty());

    // A first add appends a new line with no id and sale id 0. The line carries the given price,
    // the product's purchase price, and a total of 2 x 1000.
    ASSERT_EQ(SaleCalculator::addToCart(cart, soap, 2, 1000), CartChange::Added);
    ASSERT_EQ(cart.size(), 1);
    EXPECT_EQ(cart[0].saleId, 0);
    EXPECT_FALSE(cart[0].id.has_value());
    EXPECT_EQ(cart[0].productId, 7);
    EXPECT_EQ(cart[0].quantity, 2);
    EXPECT_EQ(cart[0].price, 1000);
    EXPECT_EQ(cart[0].purchasePrice, 600);
    EXPECT_EQ(cart[0].total, 2000);

    // Stock 3 with 2 in the cart: 2 more are refused, 1 more fills it.
    EXPECT_EQ(SaleCalculator::addToCart(cart, soap, 2, 1000), CartChange::NotEnoughStock);
    EXPECT_EQ(cart[0].quantity, 2);
    // The merge adds to the existing line instead of appending one, and recomputes the total: 3 x
    // 1000 = 3000.
    EXPECT_EQ(SaleCalculator::addToCart(cart, soap, 1, 1000), CartChange::Merged);
    ASSERT_EQ(cart.size(), 1);
    EXPECT_EQ(cart[0].quantity, 3);
    EXPECT_EQ(cart[0].total, 3000);
}

TEST(SaleCalculatorTest, MergedLineTakesThePriceJustGivenAndKeepsItsPlace) {
    const Product soap = product(7, "Soap", "111", 10);
    const Product rice = product(8, "Rice", "222", 10);
    QList<SaleItem> cart;
    SaleCalculator::addToCart(cart, soap, 1, 1000);
    SaleCalculator::addToCart(cart, rice, 1, 500);
    // Soap merged at 800 reprices the whole line, 3 x 800 = 2400, and the line stays ahead of
    // rice.
    ASSERT_EQ(SaleCalculator::addToCart(cart, soap, 2, 800), CartChange::Merged);
    ASSERT_EQ(cart.size(), 2);
    EXPECT_EQ(cart[0].productId, 7);
    EXPECT_EQ(cart[0].quantity, 3);
    EXPECT_EQ(cart[0].price, 800);
    EXPECT_EQ(cart[0].total, 2400);
    EXPECT_EQ(cart[1].productId, 8);
}

TEST(SaleCalculatorTest, RepricingFollowsTheSaleTypeAndComesBack) {
    const QList<Product> products{product(1, "Soap", "1", 9, 1000, 800, 600),
                                  product(2, "Rice", "2", 9, 3000, 2500, 2000)};
    // Product 99 is not among the products given, which shows what repricing does with a line it
    // cannot match.
    QList<SaleItem> cart{line(1, 2, 1000), line(2, 1, 3000), line(99, 4, 50)};
    // The id is set and the stamp is read before repricing, so the retail half can show that
    // repricing leaves both alone.
    cart[0].id = 5;
    const LocalDateTime stamp = cart[0].createdAt;

    SaleCalculator::repriceCart(cart, products, SaleCalculator::kWholesale);
    EXPECT_EQ(cart[0].price, 800);
    EXPECT_EQ(cart[0].total, 1600);
    EXPECT_EQ(cart[0].purchasePrice, 600);
    EXPECT_EQ(cart[1].total, 2500);
    // A product no longer among those read is charged nothing.
    EXPECT_EQ(cart[2].price, 0);
    EXPECT_EQ(cart[2].total, 0);
    EXPECT_EQ(cart[2].quantity, 4);
    // The wholesale subtotal is 2 x 800 + 1 x 2500 + 0 = 4100.
    EXPECT_EQ(SaleCalculator::calculateTotals(cart, "", "", "").subtotal, 4100);

    // Switching back to retail restores the retail prices and totals. The line's id, creation
    // stamp and quantity are untouched.
    SaleCalculator::repriceCart(cart, products, SaleCalculator::kRetail);
    EXPECT_EQ(cart[0].price, 1000);
    EXPECT_EQ(cart[0].total, 2000);
    EXPECT_EQ(cart[1].total, 3000);
    EXPECT_EQ(cart[0].id, 5);
    EXPECT_EQ(cart[0].createdAt, stamp);
    EXPECT_EQ(cart[0].quantity, 2);
}

TEST(SaleCalculatorTest, SearchMatchesNameOrBarcodeIgnoringCaseAndOuterBlanks) {
    const QList<Product> products{
        product(3, "Green Tea", "885000111", 5), product(2, "Tea Cup", "885000222", 5),
        product(1, "Coffee", "490111000", 5), product(4, "ဆပ်ပြာ", "777", 5)};
    struct Case {
        const char* text;
        QStringList expected;
    };
    // Results keep the list's order: Green Tea comes before Tea Cup even though its id is larger.
    // A barcode matches anywhere inside it, so "111" finds 885000111 and 490111000. Text that is
    // only blanks matches nothing.
    const Case cases[] = {
        {"tea", {"Green Tea", "Tea Cup"}},
        {"  TEA ", {"Green Tea", "Tea Cup"}},
        {"green tea", {"Green Tea"}},
        {"n t", {"Green Tea"}},  // a blank inside the text must match too
        {"111", {"Green Tea", "Coffee"}},
        {"490", {"Coffee"}},
        {"ဆပ်", {"ဆပ်ပြာ"}},
        {"   ", {}},
        {"zzz", {}},
    };
    for (const Case& c : cases) {
        // The typed text goes through searchQuery before ProductSearch, so both are checked
        // together.
        const QString query = SaleCalculator::searchQuery(QString::fromUtf8(c.text));
        EXPECT_EQ(names(ProductSearch(products).matches(query)), c.expected) << c.text;
    }
}

TEST(SaleCalculatorTest, StockMarks) {
    // Stock equal to the alert quantity counts as low (5 against 5), while stock above it does not
    // (5 against 4). Zero and negative stock both count as out of stock.
    Product p = product(1, "Soap", "1", 5);
    p.alertQty = 5;
    EXPECT_TRUE(p.isLowStock());
    p.alertQty = 4;
    EXPECT_FALSE(p.isLowStock());
    EXPECT_FALSE(SaleCalculator::isOutOfStock(p));
    p.productQty = 0;
    EXPECT_TRUE(SaleCalculator::isOutOfStock(p));
    p.productQty = -2;
    EXPECT_TRUE(SaleCalculator::isOutOfStock(p));
}

TEST(SaleCalculatorTest, SaleBuiltFromTheTotals) {
    // The code is "SL-" followed by the given milliseconds, unchanged.
    EXPECT_EQ(SaleCalculator::saleCode(1767225600123), QStringLiteral("SL-1767225600123"));

    const QList<SaleItem> cart{line(1, 1, 5000)};
    const LocalDateTime opened = LocalDateTime::fromDateTime(QDate(2020, 3, 5), QTime(9, 0));
    // A credit sale of 5000 with 3000 paid, so the built sale must carry a balance of 2000 and no
    // return.
    const SaleTotals credit = SaleCalculator::calculateTotals(cart, "", "", "3000");
    // The sale type is stored as its text and the note is stored trimmed. The id is left empty,
    // and createdAt is later than the opening stamp given.
    const Sale sale = SaleCalculator::buildSale(4, "SL-1", opened, SaleCalculator::kWholesale,
                                                credit, "  paid by card  ");
    EXPECT_FALSE(sale.id.has_value());
    EXPECT_EQ(sale.customerId, 4);
    EXPECT_EQ(sale.saleCode, "SL-1");
    EXPECT_EQ(sale.saleDate, opened);
    EXPECT_EQ(sale.saleType, "wholesale");
    EXPECT_EQ(sale.totalAmount, 5000);
    EXPECT_EQ(sale.paidAmount, 3000);
    EXPECT_EQ(sale.returnAmount, 0);
    EXPECT_EQ(sale.balance, 2000);
    EXPECT_EQ(sale.note, QStringLiteral("paid by card"));
    EXPECT_GT(sale.createdAt, opened);

    // The discount above the lines with nothing paid: nothing owed, the excess handed back.
    const SaleTotals over = SaleCalculator::calculateTotals(cart, "6000", "200", "");
    // Net is 5000 - 6000 + 200 = -800, which becomes 800 returned with no balance. A note of only
    // blanks is stored as none.
    const Sale refund =
        SaleCalculator::buildSale(4, "SL-2", opened, SaleCalculator::kRetail, over, "   ");
    EXPECT_EQ(refund.balance, 0);
    EXPECT_EQ(refund.returnAmount, 800);
    EXPECT_EQ(refund.discount, 6000);
    EXPECT_EQ(refund.otherCost, 200);
    EXPECT_FALSE(refund.note.has_value());
}
