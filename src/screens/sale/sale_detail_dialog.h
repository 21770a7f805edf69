#pragma once

#include "models/customer.h"
#include "models/sale.h"
#include "models/sale_item.h"

#include <QDialog>
#include <QList>

class QLabel;
class QPushButton;
class QVBoxLayout;
namespace Elements {
enum class Tone;
}

// The detail of one sale from the sale list: its customer, date and type, its lines and its
// totals, with " Ks" amounts, and the buttons "ပိတ်ရန်", "PDF" and "Print". The two receipt
// buttons close the dialog first and then ask the list for the receipt (pdfRequested,
// printRequested); the list makes it. Lines name their product by id: the list holds no products.
//
// Object names, for tests: "dialogTitle"; the customer box's "detailCustomer", "detailPhone",
// "detailDate" and "detailType"; the lines "detailLines" with a "detailLine" each; the totals
// "detailRow" with "detailLabel" and "detailAmount"; "detailNote" (only with a note);
// "closeButton", "pdfButton" and "printButton".
class SaleDetailDialog : public QDialog {
    Q_OBJECT
  public:
    SaleDetailDialog(const Sale& sale, const Customer& customer, const QList<SaleItem>& items,
                     QWidget* parent);

    // A receipt of that kind is being made: its button waits.
    void setReceiptBusy(bool pdf, bool html);

  Q_SIGNALS:
    void pdfRequested();
    void printRequested();

  private:
    QWidget* buildCustomerBox(const Sale& sale, const Customer& customer);
    QWidget* buildLines(const QList<SaleItem>& items);
    void addTotals(QVBoxLayout* column, const Sale& sale);
    // One total row: the label (grey) on the left, the amount (bold, in its tone) on the right.
    static QWidget* _buildDetailRow(const QString& label, const QString& amountText,
                                    Elements::Tone tone);

    QPushButton* _pdf;
    QPushButton* _print;
};
