#pragma once

#include "models/product.h"

#include <QDialog>

#include <functional>

class FormField;
class QLabel;
class QPushButton;

// The dialog that sets a product's three prices: "<name> - စျေးနှုန်းသတ်မှတ်ရန်", the retail,
// wholesale and purchase fields filled with the prices in plain shortest digits ("0.0",
// "250.0", "12.5"), "မလုပ်တော့ပါ" and the blue "သိမ်းမည်". Saving needs some text in every field
// (spaces count; reading the numbers is the caller's step) and otherwise says
// "စျေးနှုန်းအားလုံးထည့်သွင်းပါ" and stays open. Opened without blocking:
//
//   PriceDialog::ask(this, product, [this, product](const PriceDialog::Texts& typed) { ... });
class PriceDialog : public QDialog {
    Q_OBJECT
  public:
    struct Texts {
        QString retail;
        QString wholesale;
        QString purchase;
    };

    PriceDialog(const Product& product, QWidget* parent);
    // Opens the dialog; onSave runs with the typed texts when, and only when, it is saved.
    static PriceDialog* ask(QWidget* parent, const Product& product,
                            std::function<void(const Texts&)> onSave);

  Q_SIGNALS:
    void saved(const PriceDialog::Texts& typed);

  private:
    void save();

    QLabel* _title;
    FormField* _retail;
    FormField* _wholesale;
    FormField* _purchase;
    QPushButton* _save;
    QPushButton* _cancel;
};
