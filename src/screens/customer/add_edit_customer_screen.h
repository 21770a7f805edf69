#pragma once

#include "models/customer.h"
#include "repositories/customer_repository.h"
#include "widgets/record_form_screen.h"

#include <optional>

class FormField;

// Adds a customer (no record) or edits one's name, phone and address. Every field is required
// and checked only when saving, on the text as typed: the name at least 2 characters, the phone
// at least 8, the address at least 5 (UTF-16 units, blanks included); the trimmed texts are
// stored. An edit never changes the stored balance or creation time. Enter moves from name to
// phone to address, and in the address saves. Closes with true after a save.
class AddEditCustomerScreen : public RecordFormScreen {
    Q_OBJECT
  public:
    explicit AddEditCustomerScreen(std::optional<Customer> customer = std::nullopt,
                                   QWidget* parent = nullptr);

  protected:
    void submit() override;

  private:
    std::optional<Customer> _customer;
    FormField* _name;
    FormField* _phone;
    FormField* _address;
    CustomerRepository _repository;
};
