/*
 * Reads for the stock screen. read fetches the products, and also every adjustment when history is
 * wanted, into one StockScreenRead through ReadsInto. search returns matching products with the
 * adjustments left unset. readForUndo chains two reads through a shared promise, because the
 * product's id comes from the adjustment. setProducts and productName keep an id-to-name map for
 * display.
 */
#include "services/stock_history.h"

#include "models/store_messages.h"
#include "repositories/product_repository.h"
#include "repositories/stock_adjustment_repository.h"
#include "utils/app_exception.h"
#include "utils/reads_into.h"

#include <QFuture>
#include <QPromise>

#include <memory>

QFuture<StockScreenRead> StockHistory::read(bool withHistory) {
    ReadsInto<StockScreenRead> reads;
    reads.add(ProductRepository().getAll(-1),
              [](StockScreenRead& read, const QList<Product>& rows) { read.products = rows; });
    // Without history the adjustments are never requested.
    if (withHistory) {
        reads.add(StockAdjustmentRepository().getAll(-1),
                  [](StockScreenRead& read, const QList<StockAdjustment>& rows) {
                      read.adjustments = rows;
                  });
    }
    return reads.gathered();
}

QFuture<StockScreenRead> StockHistory::search(const QString& text) {
    return ProductRepository().search(text, -1).then([](QList<Product> rows) {
        // Adjustments stay unset, which tells a search result apart from a read that includes
        // history.
        return StockScreenRead{std::move(rows), std::nullopt};
    });
}

QFuture<UndoSubject> StockHistory::readForUndo(qint64 adjustmentId) {
    // The product's id is known only once the adjustment is read: the second read is asked for
    // from the first one's continuation (on the database thread, which only queues it).
    auto subject = std::make_shared<QPromise<UndoSubject>>();
    // The promise is started before any continuation exists, so the future handed back is already
    // running.
    subject->start();
    // Both levels report through this one handler, which stores the exception and finishes the
    // future with it.
    auto fail = [subject](std::exception_ptr cause) {
        subject->setException(std::move(cause));
        subject->finish();
    };
    StockAdjustmentRepository()
        .getById(adjustmentId)
        .then([subject, fail](QFuture<std::optional<StockAdjustment>> read) {
            try {
                // result() rethrows a failure of the first read, which the catch below passes to
                // fail.
                std::optional<StockAdjustment> adjustment = read.result();
                if (!adjustment)
                    throw AppException(StoreMessages::kAdjustmentNotFound);
                ProductRepository()
                    .getById(adjustment->productId)
                    .then([subject, fail,
                           adjustment = *adjustment](QFuture<std::optional<Product>> product) {
                        try {
                            if (!product.result())
                                throw AppException(StoreMessages::kProductNotFound);
                            // The adjustment was captured by value into this continuation, so it
                            // is still valid when paired with its product.
                            subject->addResult(UndoSubject{adjustment, *product.result()});
                            subject->finish();
                        } catch (...) {
                            fail(std::current_exception());
                        }
                    });
            } catch (...) {
                fail(std::current_exception());
            }
        });
    return subject->future();
}

void StockHistory::setProducts(const QList<Product>& products) {
    _names.clear();
    _names.reserve(products.size());
    for (const Product& product : products) {
        // The first product with a given id keeps the name, and products without an id are
        // skipped.
        if (product.id && !_names.contains(*product.id))
            _names.insert(*product.id, product.name);
    }
}

QString StockHistory::productName(qint64 productId) const {
    // An id with no known name gives a fixed fallback text.
    return _names.value(productId, QStringLiteral("ပစ္စည်းမတွေ့ပါ"));
}
