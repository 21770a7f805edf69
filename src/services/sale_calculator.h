#pragma once

#include "models/product.h"
#include "models/sale.h"
#include "models/sale_item.h"
#include "utils/local_date_time.h"

#include <QList>
#include <QString>

#include <optional>

// The money of the sale being entered, as the totals box shows it. Every figure is finite.
struct SaleTotals {
    double subtotal = 0.0;      // the sum of the line totals
    double discount = 0.0;      // as typed
    double otherCost = 0.0;     // as typed
    double paidAmount = 0.0;    // as typed
    double net = 0.0;           // subtotal - discount + otherCost
    double changeAmount = 0.0;  // paid - net when paid is above net, else 0
    double balance = 0.0;       // net - paid when paid is below net, else 0
    // (a difference within the data store's debt tolerance counts as none, see utils/money.h)

    bool owes() const { return balance > 0.0; }
};

// What became of a chosen quantity on its way into the cart.
enum class CartChange {
    Added,          // a new line at the end of the cart
    Merged,         // the product's line now holds both quantities, at the price just given
    NotEnoughStock  // the stock read when the screen opened does not cover it; cart unchanged
};

// The rules of the sale entry screen that hold no widget: reading the typed amounts, the
// totals, the cart updates, the product search, the sale code and the stored sale. The screen
// keeps its state and calls these, so every money rule is tested without a window.
class SaleCalculator {
  public:
    static inline const QString& kRetail = Sale::kRetail;
    static inline const QString& kWholesale = Sale::kWholesale;

    // A typed amount, read by the number-entry rule (utils/number_entry.h): "5,000" and
    // Myanmar digits included, negatives as they are. A text that is no finite number (the
    // empty text, letters, "inf", "nan", "1e999") counts as 0, so no such value reaches a total.
    static double parseAmount(const QString& text);

    // A typed quantity: a whole number above 0 by the number-entry rule; nothing for any other
    // text, 0 and negatives included.
    static std::optional<qint64> parseQuantity(const QString& text);

    // The totals of the cart with the three typed amounts. When the typed amounts are so large
    // that the net or the change would not be finite, all three count as 0.
    static SaleTotals calculateTotals(const QList<SaleItem>& cart, const QString& discountText,
                                      const QString& otherCostText, const QString& paidText);

    // The price a line of this product is charged at: retail for "retail", else wholesale.
    static double unitPrice(const Product& product, const QString& saleType);

    // Adds quantity of product at unitPrice: a new line at the end, or the product's first
    // line replaced in place by one holding both quantities. Refused, leaving the cart as it
    // was, when the product's stock is below the quantity, or below the combined quantity.
    static CartChange addToCart(QList<SaleItem>& cart, const Product& product, qint64 quantity,
                                double unitPrice);

    // Every line priced anew for saleType from its product in products (prices 0 when the
    // product is not there), keeping its id, sale id, product, quantity and time stamps.
    static void repriceCart(QList<SaleItem>& cart, const QList<Product>& products,
                            const QString& saleType);

    // The search text as it is matched: lower case, without blanks at either end.
    static QString searchQuery(const QString& text);

    static bool isOutOfStock(const Product& product) { return product.productQty < 1; }

    // "SL-" followed by the milliseconds since the epoch.
    static QString saleCode(qint64 msecsSinceEpoch);

    // The sale to store: the totals as the screen shows them, the note trimmed (none when
    // nothing is left), both time stamps now.
    static Sale buildSale(qint64 customerId, const QString& saleCode, const LocalDateTime& saleDate,
                          const QString& saleType, const SaleTotals& totals,
                          const QString& noteText);
};

// The products the sale entry's search looks through. Each name and barcode is lower-cased once,
// when the products are set, so a keystroke only reads them (a stored name may be megabytes long,
// and the search runs at every key).
class ProductSearch {
  public:
    explicit ProductSearch(QList<Product> products = {});

    // The products, in their order, whose name or barcode in lower case contains query (a
    // normalised SaleCalculator::searchQuery); none for the empty query.
    QList<Product> matches(const QString& query) const;

  private:
    QList<Product> _products;
    QList<QString> _names;     // lower case, one per product
    QList<QString> _barcodes;  // lower case, one per product
};
