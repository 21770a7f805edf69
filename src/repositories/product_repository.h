#pragma once

#include "database/product_database_helper.h"

// The screens' way to the products: one per screen, forwarding every call unchanged.
class ProductRepository {
  public:
    QFuture<QList<Product>> getAll(int limit, int offset = 0);
    QFuture<QList<Product>> getAllProducts(int limit);
    QFuture<int> getCount();
    QFuture<ProductListOpening> getListOpening(int limit);
    QFuture<QList<Product>> search(const QString& text, int limit, int offset = 0);
    QFuture<int> getSearchCount(const QString& text);
    QFuture<std::optional<Product>> getById(qint64 id);
    QFuture<QList<Product>> getByCategory(qint64 categoryId, int limit);
    QFuture<qint64> create(const Product& product);
    QFuture<int> update(const Product& product);
    QFuture<int> updateProductQty(qint64 productId, qint64 quantity);
    // Prices only; stock, other fields and times stay as stored.
    QFuture<int> updatePrices(qint64 productId, double retailPrice, double wholeSalePrice,
                              double purchasePrice);
    // Category, unit, name, barcode, alert quantity and update time only.
    QFuture<int> updateDetails(const Product& product);
    QFuture<int> remove(qint64 id);

  private:
    ProductDatabaseHelper* _helper = &ProductDatabaseHelper::instance();
};
