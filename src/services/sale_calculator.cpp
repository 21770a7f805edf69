/*
 * Pure rules of the sale entry screen, kept apart from any widget. Typed text is read into amounts
 * and quantities, and the cart's line totals are summed and combined with the discount, other cost
 * and paid amount into totals that are always finite. The cart is changed in place, either by
 * adding or merging a product line or by repricing every line for a sale type. ProductSearch
 * lower-cases names and barcodes once when it is built, so matches only compares them with the
 * query that searchQuery has normalised. buildSale copies a SaleTotals into a Sale, so the figures
 * calculateTotals gives are the ones stored.
 */
#include "services/sale_calculator.h"

#include "utils/money.h"
#include "utils/number_entry.h"

#include <cmath>

double SaleCalculator::parseAmount(const QString& text) {
    // Any text readNumber cannot read becomes 0.0, so the empty text or "abc" adds nothing to a
    // total.
    return readNumber(text).value_or(0.0);
}

std::optional<qint64> SaleCalculator::parseQuantity(const QString& text) {
    const std::optional<qint64> value = readWholeNumber(text);
    // Zero and negatives are refused like unreadable text: "0" and "-2" give nothing, "3" gives 3.
    if (!value || *value < 1)
        return std::nullopt;
    return value;
}

SaleTotals SaleCalculator::calculateTotals(const QList<SaleItem>& cart, const QString& discountText,
                                           const QString& otherCostText, const QString& paidText) {
    SaleTotals totals;
    // The subtotal is the plain sum of the stored line totals, with no rounding.
    for (const SaleItem& line : cart)
        totals.subtotal += line.total;

    totals.discount = parseAmount(discountText);
    totals.otherCost = parseAmount(otherCostText);
    totals.paidAmount = parseAmount(paidText);
    // Example: subtotal 1000, discount 100 and other cost 50 give a net of 950; a payment of 1000
    // then leaves an excess of 50.
    totals.net = totals.subtotal - totals.discount + totals.otherCost;
    // Two finite amounts can still add up past the largest double; a total of infinity must
    // never be shown or stored, so such amounts count as not typed.
    if (!std::isfinite(totals.net) || !std::isfinite(totals.paidAmount - totals.net)) {
        // All three typed amounts are dropped together, not only the one that overflowed, so the
        // net falls back to the bare subtotal.
        totals.discount = totals.otherCost = totals.paidAmount = 0.0;
        totals.net = totals.subtotal;
    }

    // Differences that are only the residue of floating-point sums (0.1 + 0.2 - 0.3) are 0, as
    // the data store decides when it records a sale's debt: no phantom debt, no phantom change.
    const double over = totals.paidAmount - totals.net;
    // Change comes from the excess and balance from its negation, each only when isPositiveDebt
    // accepts it. Example: paying 900 against a net of 950 gives an excess of -50, so change is 0
    // and balance is 50.
    totals.changeAmount = isPositiveDebt(over) ? over : 0.0;
    totals.balance = isPositiveDebt(-over) ? -over : 0.0;
    return totals;
}

double SaleCalculator::unitPrice(const Product& product, const QString& saleType) {
    // Any sale type that Sale::isRetail does not accept, the empty one included, is charged the
    // wholesale price.
    return Sale::isRetail(saleType) ? product.retailPrice : product.wholeSalePrice;
}

CartChange SaleCalculator::addToCart(QList<SaleItem>& cart, const Product& product, qint64 quantity,
                                     double unitPrice) {
    // A product without an id is matched as id 0, so it merges with a cart line whose productId is
    // 0.
    const qint64 productId = product.id.value_or(0);
    qsizetype index = -1;
    // Only the first line holding the product is found and merged into.
    for (qsizetype i = 0; i < cart.size(); ++i) {
        if (cart[i].productId == productId) {
            index = i;
            break;
        }
    }
    // The requested quantity alone must fit the stock before the line already in the cart is
    // considered.
    if (product.productQty < quantity)
        return CartChange::NotEnoughStock;

    // Example: stock 10 with 7 in the cart. A request of 4 fails because 10 - 7 = 3 < 4; a request
    // of 3 gives a combined quantity of 10.
    const qint64 inCart = index < 0 ? 0 : cart[index].quantity;
    // Compared without adding, so no quantity can overflow the sum.
    if (inCart > 0 && product.productQty - inCart < quantity)
        return CartChange::NotEnoughStock;
    const qint64 combined = inCart + quantity;

    // The line is built anew: price and purchase price come from this call, not from the old line,
    // saleId is 0 and fields not listed take their defaults. Example: total = 10 × 250.0 = 2500.0.
    SaleItem line{.saleId = 0,
                  .productId = productId,
                  .quantity = combined,
                  .price = unitPrice,
                  .purchasePrice = product.purchasePrice,
                  .total = static_cast<double>(combined) * unitPrice};
    if (index < 0) {
        cart.append(line);
        return CartChange::Added;
    }
    // The merged line keeps its position in the cart.
    cart[index] = line;
    return CartChange::Merged;
}

void SaleCalculator::repriceCart(QList<SaleItem>& cart, const QList<Product>& products,
                                 const QString& saleType) {
    for (SaleItem& line : cart) {
        const Product* product = nullptr;
        for (const Product& candidate : products) {
            // candidate.id is an optional, so a product without an id never matches a line.
            if (candidate.id == line.productId) {
                product = &candidate;
                break;
            }
        }
        // When no product matches, the line keeps its quantity but its price, purchase price and
        // total all become 0.
        line.price = product ? unitPrice(*product, saleType) : 0.0;
        line.purchasePrice = product ? product->purchasePrice : 0.0;
        line.total = static_cast<double>(line.quantity) * line.price;
    }
}

QString SaleCalculator::searchQuery(const QString& text) {
    // Example: "  ABC " becomes "abc".
    return text.toLower().trimmed();
}

// _names and _barcodes are kept parallel to _products by index, which matches relies on.
ProductSearch::ProductSearch(QList<Product> products) : _products(std::move(products)) {
    _names.reserve(_products.size());
    _barcodes.reserve(_products.size());
    for (const Product& product : _products) {
        _names.append(product.name.toLower());
        _barcodes.append(product.barcode.toLower());
    }
}

QList<Product> ProductSearch::matches(const QString& query) const {
    QList<Product> found;
    // An empty query returns nothing rather than every product, even though every string contains
    // the empty one.
    if (query.isEmpty())
        return found;
    for (qsizetype i = 0; i < _products.size(); ++i) {
        if (_names.at(i).contains(query) || _barcodes.at(i).contains(query))
            found.append(_products.at(i));
    }
    return found;
}

QString SaleCalculator::saleCode(qint64 msecsSinceEpoch) {
    return Sale::codeAt(msecsSinceEpoch);
}

Sale SaleCalculator::buildSale(qint64 customerId, const QString& saleCode,
                               const LocalDateTime& saleDate, const QString& saleType,
                               const SaleTotals& totals, const QString& noteText) {
    const QString note = noteText.trimmed();
    // The stored totalAmount is the subtotal, not the net, and returnAmount is the change.
    return Sale{.customerId = customerId,
                .saleCode = saleCode,
                .saleDate = saleDate,
                .saleType = saleType,
                .totalAmount = totals.subtotal,
                .discount = totals.discount,
                .otherCost = totals.otherCost,
                .paidAmount = totals.paidAmount,
                .returnAmount = totals.changeAmount,
                .balance = totals.balance,
                .note = note.isEmpty() ? std::nullopt : std::optional<QString>(note)};
}
