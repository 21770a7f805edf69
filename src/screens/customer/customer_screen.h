#pragma once

#include "models/customer.h"
#include "repositories/customer_repository.h"
#include "widgets/repository_list_screen.h"

#include <optional>

class CustomerCardDelegate;

// The paged list of the shop's customers, opened by the side menu: pages of 10 with a search
// over name, phone and address 500 ms after the last keystroke, painted rows with the balance
// chip, and from each row the customer's debt screen, the customer form and the delete. The add
// button (labelled in the wide layout) opens the form empty. A page opened from here that
// closes with true reloads the list.
//
// A customer with sales is never deleted: the refusal shows before the dialog, again if a sale
// came while the dialog was open, and the data store checks once more inside the delete.
class CustomerScreen : public RepositoryListScreen<Customer, CustomerRepository> {
    Q_OBJECT
  public:
    explicit CustomerScreen(QWidget* parent = nullptr);

  private:
    void _showDeleteDialog(const Customer& customer);
    void _deleteCustomer(qint64 id);
    void _navigateToDebtScreen(const Customer& customer);
    void _openForm(std::optional<Customer> customer);

    void onCardButton(const QString& id, int row);
    void updateSearchHeight();

    CustomerCardDelegate* _cards;
};
