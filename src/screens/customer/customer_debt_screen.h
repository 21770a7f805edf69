#pragma once

#include "models/customer.h"
#include "models/customer_debt.h"
#include "models/unpaid_sale.h"
#include "repositories/customer_repository.h"
#include "services/customer_debt_info.h"
#include "services/debt_history.h"
#include "utils/load_generation.h"

#include <QWidget>

#include <functional>

class ConfirmDialog;
class DebtDetailDialog;
class DebtEntryForm;
class DebtHistoryView;
class LoadFailureState;
class QLabel;
class QPushButton;
class QStackedWidget;
class ScreenFrame;

// The debt page of one customer, opened from a customer's row with that customer, shown as
// handed over (its balance is not read again while the page is open). The entry view
// (DebtEntryForm) records a payment, spread by the data store over the unpaid sales oldest
// first and then the opening debt, after a confirmation (PaymentQuestion), or an opening debt;
// either closes the page with true. The history view (DebtHistoryView) lists every ledger line,
// newest first, narrowed in memory by a note text (at every keystroke), a type and a day range;
// a line opens its detail.
//
// The lines are read once per load (DebtHistory::read); filtering works over them in memory,
// so a customer with thousands of lines stays smooth. A load that fails shows the failure state
// in place of either view until a load succeeds.
class CustomerDebtScreen : public QWidget {
    Q_OBJECT
  public:
    explicit CustomerDebtScreen(Customer customer, QWidget* parent = nullptr);

  Q_SIGNALS:
    // The payment's confirmation is open (tests answer it from here).
    void confirmationShown(ConfirmDialog* dialog);
    void detailShown(DebtDetailDialog* dialog);
    void loaded();

  private:
    // Reads the lines and unpaid sales; done runs when the load has ended, whatever its
    // outcome. A load overtaken by a newer one changes nothing.
    void _loadData(std::function<void()> done = {});
    // The sale debt and opening debt of the lines and unpaid sales shown.
    CustomerDebtInfo _getDebtInfo() const;

    QWidget* buildCustomerCard();
    QWidget* buildViewToggleButtons();
    void _makePayment();
    void _addOpeningDebt();
    void _showHistory(bool history);
    void _showDebtDetailDialog(const CustomerDebt& line);
    // The amount typed, when it is a number above 0; else the refusal is shown.
    std::optional<double> typedAmount();
    void setProcessing(bool processing);
    void showSucceeded(const QString& message);
    void updateView();
    void _showSnackBar(const QString& text, bool isError);

    Customer _customer;
    CustomerRepository _repository;
    QList<UnpaidSale> _unpaidSales;
    LoadGeneration _loads;
    bool _isLoading = true;
    bool _failed = false;  // the last load failed
    bool _isProcessing = false;
    bool _isShowingHistory = false;

    ScreenFrame* _frame;
    QPushButton* _entryToggle = nullptr;
    QPushButton* _historyToggle = nullptr;
    QStackedWidget* _content = nullptr;
    QWidget* _loadingArea = nullptr;
    LoadFailureState* _failureState = nullptr;
    DebtEntryForm* _entryForm = nullptr;
    DebtHistoryView* _historyView = nullptr;
};
