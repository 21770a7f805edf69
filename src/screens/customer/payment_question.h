#pragma once

#include "models/customer.h"
#include "services/customer_debt_info.h"

#include <QWidget>

#include <functional>

class ConfirmDialog;

// The content of the payment's confirmation: the customer and the balance as handed over, the
// amount to pay, the debts it settles by kind and the order it settles them in. ask() opens the
// confirmation with it.
class PaymentQuestion : public QWidget {
    Q_OBJECT
  public:
    PaymentQuestion(const Customer& customer, double amount, const CustomerDebtInfo& info,
                    QWidget* parent = nullptr);

    // Opens the confirmation over parent's window; onConfirm runs only on confirm.
    static ConfirmDialog* ask(QWidget* parent, const Customer& customer, double amount,
                              const CustomerDebtInfo& info, std::function<void()> onConfirm);
};
