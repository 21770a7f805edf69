#pragma once

#include "models/expense.h"
#include "repositories/expense_repository.h"
#include "widgets/repository_list_screen.h"

#include <optional>

class ExpenseCardDelegate;

// The paged list of the shop's expenses, opened by the side menu: pages of 10 with a search
// over name and description 500 ms after the last keystroke, painted cards with edit and
// delete, and the round add button at every width. A form that closes with true reloads it.
class ExpenseScreen : public RepositoryListScreen<Expense, ExpenseRepository> {
    Q_OBJECT
  public:
    explicit ExpenseScreen(QWidget* parent = nullptr);

  private:
    void _showDeleteDialog(const Expense& expense);
    void _deleteExpense(qint64 id);
    void _openForm(std::optional<Expense> expense);
};
