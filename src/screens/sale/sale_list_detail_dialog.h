#pragma once

#include "models/customer.h"
#include "models/sale.h"
#include "models/sale_item.h"
#include "widgets/sale_detail_dialog.h"

#include <QList>

class QPushButton;

// The detail of one sale from the sale list: its customer, date and type, its lines and its
// totals, with " Ks" amounts, and the buttons "ပိတ်ရန်", "PDF" and "Print". The two receipt
// buttons close the dialog first and then ask the list for the receipt (pdfRequested,
// printRequested); the list makes it. Lines name their product by id: the list holds no products.
//
// Object names, for tests (beside SaleDetailDialog's): the customer box's "detailCustomer",
// "detailPhone", "detailDate" and "detailType"; "closeButton", "pdfButton" and "printButton".
class SaleListDetailDialog : public SaleDetailDialog {
    Q_OBJECT
  public:
    SaleListDetailDialog(const Sale& sale, const Customer& customer, const QList<SaleItem>& items,
                         QWidget* parent);

    // A receipt of that kind is being made: its button waits.
    void setReceiptBusy(bool pdf, bool html);

  Q_SIGNALS:
    void pdfRequested();
    void printRequested();

  private:
    static SaleDetail detailOf(const Sale& sale, const Customer& customer,
                               const QList<SaleItem>& items);

    QPushButton* _pdf;
    QPushButton* _print;
};
