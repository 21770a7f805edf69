#pragma once

#include "models/row.h"

// A stock adjustment row (values as stored, dates as text) followed by "product_name",
// "product_barcode" and "current_qty" of its product, each NULL when the product is gone.
using StockAdjustmentHistoryItem = Row;
