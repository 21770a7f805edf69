#pragma once

#include "models/customer.h"
#include "models/sale.h"
#include "models/sale_item.h"

#include <QDialog>

#include <functional>

// The sale report's detail of one sale: the customer box, the lines with their totals and line
// profits, and the sale's takings, cost and profit. It shows only what the report loaded.
class SaleReportDetailDialog : public QDialog {
    Q_OBJECT
  public:
    SaleReportDetailDialog(const Sale& sale, const Customer& customer, const QList<SaleItem>& lines,
                           const std::function<QString(qint64 productId)>& productName,
                           QWidget* parent);
};
