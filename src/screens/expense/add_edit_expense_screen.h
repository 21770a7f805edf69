#pragma once

#include "models/expense.h"
#include "repositories/expense_repository.h"
#include "widgets/record_form_screen.h"

#include <optional>

class FormField;

// Adds an expense (no record) or edits one's name, price and description. Checked only when
// saving: the name required and at least 2 characters as typed; the price required, a number
// by the number-entry rule (Myanmar digits and thousands commas read; "inf" and "nan" are no
// number) and above 0; the description free, up to three lines. The trimmed texts are stored;
// an edit keeps the expense's creation time, the date the reports place it on. Enter moves from
// name to price to description, and in the description saves. Closes with true after a save.
class AddEditExpenseScreen : public RecordFormScreen {
    Q_OBJECT
  public:
    explicit AddEditExpenseScreen(std::optional<Expense> expense = std::nullopt,
                                  QWidget* parent = nullptr);

  protected:
    void submit() override;

  private:
    std::optional<Expense> _expense;
    FormField* _name;
    FormField* _price;
    FormField* _description;
    ExpenseRepository _repository;
};
