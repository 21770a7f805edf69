#pragma once

#include "models/customer.h"
#include "models/sale.h"
#include "models/sale_item.h"
#include "widgets/sale_detail_dialog.h"

#include <functional>

// The sale report's detail of one sale: the customer box, the lines with their totals and line
// profits under a header row, and the sale's takings, cost and profit, with one button
// "ပိတ်ရန်". It shows only what the report loaded.
//
// Object names, for tests (beside SaleDetailDialog's): "lineProfit" under each line's total,
// "totalTakings", "totalCost" and "totalProfit", "closeButton".
class SaleReportDetailDialog : public SaleDetailDialog {
    Q_OBJECT
  public:
    SaleReportDetailDialog(const Sale& sale, const Customer& customer, const QList<SaleItem>& lines,
                           const std::function<QString(qint64 productId)>& productName,
                           QWidget* parent);

  private:
    static SaleDetail detailOf(const Sale& sale, const Customer& customer,
                               const QList<SaleItem>& lines,
                               const std::function<QString(qint64)>& productName);
};
