#pragma once

#include "models/category.h"
#include "models/product.h"
#include "models/unit.h"

#include <QList>
#include <QStringList>

#include <optional>

// What the product list reads when it opens, in one read of the store: the categories and units
// that name its cards (a read of them that fails leaves that list out and says why in errors),
// the count of every product and the first rows.
struct ProductListOpening {
    std::optional<QList<Category>> categories;
    std::optional<QList<Unit>> units;
    QStringList errors;
    int count = 0;
    QList<Product> rows;
};
