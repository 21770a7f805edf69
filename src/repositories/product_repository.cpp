/*
 * Forwards each product call to the shared ProductDatabaseHelper instance and returns its future
 * unchanged. The class adds no checks, caching or state of its own, so limits, ids and prices
 * reach the helper exactly as passed.
 */
#include "repositories/product_repository.h"

QFuture<QList<Product>> ProductRepository::getAll(int limit, int offset) {
    return _helper->getAll(limit, offset);
}

// Takes a limit but no offset, unlike getAll, so it can only read from the start.
QFuture<QList<Product>> ProductRepository::getAllProducts(int limit) {
    return _helper->getAllProducts(limit);
}

QFuture<int> ProductRepository::getCount() {
    return _helper->getCount();
}

QFuture<QList<Product>> ProductRepository::search(const QString& text, int limit, int offset) {
    return _helper->search(text, limit, offset);
}

QFuture<int> ProductRepository::getSearchCount(const QString& text) {
    return _helper->getSearchCount(text);
}

QFuture<std::optional<Product>> ProductRepository::getById(qint64 id) {
    return _helper->getById(id);
}

QFuture<QList<Product>> ProductRepository::getByCategory(qint64 categoryId, int limit) {
    return _helper->getByCategory(categoryId, limit);
}

QFuture<qint64> ProductRepository::create(const Product& product) {
    return _helper->insert(product);
}

QFuture<int> ProductRepository::update(const Product& product) {
    return _helper->update(product);
}

// The quantity goes through as given; the helper decides whether it is a new total or a change.
QFuture<int> ProductRepository::updateProductQty(qint64 productId, qint64 quantity) {
    return _helper->updateProductQty(productId, quantity);
}

QFuture<int> ProductRepository::remove(qint64 id) {
    return _helper->remove(id);
}

// The three prices are positional and share one type, so swapping retail, wholesale and purchase
// at a call site compiles without complaint and passes them on swapped.
QFuture<int> ProductRepository::updatePrices(qint64 productId, double retailPrice,
                                             double wholeSalePrice, double purchasePrice) {
    return _helper->updatePrices(productId, retailPrice, wholeSalePrice, purchasePrice);
}

QFuture<int> ProductRepository::updateDetails(const Product& product) {
    return _helper->updateDetails(product);
}

QFuture<ProductListOpening> ProductRepository::getListOpening(int limit) {
    return _helper->getListOpening(limit);
}
