#pragma once

#include "models/customer.h"
#include "models/customer_debt.h"
#include "models/unpaid_sale.h"
#include "repositories/customer_repository.h"
#include "services/customer_debt_info.h"
#include "services/debt_history.h"

#include <QWidget>

#include <functional>

class ConfirmDialog;
class DebtDetailDialog;
class DebtLineModel;
class FormField;
class LoadingIndicator;
class QComboBox;
class QLabel;
class QLineEdit;
class QListView;
class QPushButton;
class QStackedWidget;
class QToolButton;
class ScreenFrame;

// The debt page of one customer, opened from a customer's row with that customer, shown as
// handed over (its balance is not read again while the page is open). The entry view records a
// payment, spread by the data store over the unpaid sales oldest first and then the opening
// debt, after a confirmation, or an opening debt; either closes the page with true. The history
// view lists every ledger line, newest first, narrowed in memory by a note text (at every
// keystroke), a type and a day range; a line opens its detail.
//
// The lines are read once per load; filtering works over them in memory (DebtHistory), so a
// customer with thousands of lines stays smooth.
class CustomerDebtScreen : public QWidget {
    Q_OBJECT
  public:
    explicit CustomerDebtScreen(Customer customer, QWidget* parent = nullptr);

    const Customer& customer() const { return _customer; }

    // Reads the lines and unpaid sales; done runs when the load has ended, whatever its
    // outcome. A load overtaken by a newer one changes nothing.
    void _loadData(std::function<void()> done = {});
    CustomerDebtInfo _getDebtInfo() const;
    void _makePayment();
    void _addOpeningDebt();
    void _showHistory(bool history);
    void _applyFilters();
    void _clearFilters();
    void _showDebtDetailDialog(const CustomerDebt& line);
    void setFromDate(std::optional<QDate> day);
    void setToDate(std::optional<QDate> day);

    // What a person sees, for tests and the screenshot tool.
    ScreenFrame* frame() const { return _frame; }
    bool isLoading() const { return _isLoading; }
    bool isProcessing() const { return _isProcessing; }
    bool isShowingHistory() const { return _isShowingHistory; }
    const QList<CustomerDebt>& debts() const;
    const QList<UnpaidSale>& unpaidSales() const { return _unpaidSales; }
    const DebtHistoryFilter& filter() const { return _filter; }
    QLabel* balanceLabel() const { return _balance; }
    QPushButton* entryToggle() const { return _entryToggle; }
    QPushButton* historyToggle() const { return _historyToggle; }
    FormField* amountField() const { return _amountController; }
    FormField* noteField() const { return _noteController; }
    QPushButton* openingButton() const { return _openingButton; }
    QPushButton* paymentButton() const { return _paymentButton; }
    QLineEdit* searchField() const { return _searchController; }
    QComboBox* typeFilter() const { return _typeFilter; }
    QWidget* dateRow() const { return _dateRow; }
    QPushButton* fromChip() const { return _fromChip; }
    QPushButton* toChip() const { return _toChip; }
    QToolButton* clearFromButton() const { return _clearFrom; }
    QToolButton* clearToButton() const { return _clearTo; }
    QToolButton* clearAllButton() const { return _clearAll; }
    QListView* historyList() const { return _historyList; }
    DebtLineModel* historyModel() const { return _lines; }
    QLabel* emptyTextLabel() const { return _emptyText; }
    QLabel* emptyHintLabel() const { return _emptyHint; }
    QPushButton* emptyClearButton() const { return _emptyClear; }

  Q_SIGNALS:
    // The payment's confirmation is open (tests answer it from here).
    void confirmationShown(ConfirmDialog* dialog);
    void detailShown(DebtDetailDialog* dialog);
    void loaded();

  private:
    QWidget* buildCustomerCard();
    QWidget* buildViewToggleButtons();
    QWidget* buildInputView();
    QWidget* buildHistoryView();
    QWidget* buildFilterBar();
    QWidget* buildEmptyState();
    void _showPaymentConfirmation(double amount, const CustomerDebtInfo& info,
                                  std::function<void()> onConfirm);
    // The amount typed, when it is a number above 0; else the refusal is shown.
    std::optional<double> typedAmount();
    std::optional<QString> typedNote() const;
    void setProcessing(bool processing);
    void showSucceeded(const QString& message);
    void updateView();
    void updateFilterBar();
    void showMessage(const QString& text, bool isError);

    Customer _customer;
    CustomerRepository _repository;
    QList<UnpaidSale> _unpaidSales;
    DebtHistoryFilter _filter;
    bool _isLoading = true;
    bool _isProcessing = false;
    bool _isShowingHistory = false;
    quint64 _generation = 0;

    ScreenFrame* _frame;
    QLabel* _balance = nullptr;
    QPushButton* _entryToggle = nullptr;
    QPushButton* _historyToggle = nullptr;
    QStackedWidget* _content = nullptr;
    QWidget* _loadingArea = nullptr;
    QWidget* _inputView = nullptr;
    QWidget* _historyView = nullptr;
    FormField* _amountController = nullptr;
    FormField* _noteController = nullptr;
    QPushButton* _openingButton = nullptr;
    QPushButton* _paymentButton = nullptr;
    LoadingIndicator* _openingSpinner = nullptr;
    LoadingIndicator* _paymentSpinner = nullptr;
    QLineEdit* _searchController = nullptr;
    QComboBox* _typeFilter = nullptr;
    QWidget* _dateRow = nullptr;
    QPushButton* _fromChip = nullptr;
    QPushButton* _toChip = nullptr;
    QToolButton* _clearFrom = nullptr;
    QToolButton* _clearTo = nullptr;
    QToolButton* _clearAll = nullptr;
    QStackedWidget* _historyContent = nullptr;
    QListView* _historyList = nullptr;
    DebtLineModel* _lines = nullptr;
    QWidget* _emptyState = nullptr;
    QLabel* _emptyIcon = nullptr;
    QLabel* _emptyText = nullptr;
    QLabel* _emptyHint = nullptr;
    QPushButton* _emptyClear = nullptr;
};
