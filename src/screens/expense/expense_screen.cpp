/*
 * Builds the expense list screen. RepositoryListScreen supplies paging, search and reload; this
 * file supplies the list texts, a lambda that gives a record's name, and the card delegate. It
 * also routes the card buttons and the add request either to the add/edit form or to a delete
 * confirmation. A confirmed delete calls the repository's remove and then removeThenReload.
 */
#include "screens/expense/expense_screen.h"

#include "screens/expense/add_edit_expense_screen.h"
#include "screens/expense/expense_card_delegate.h"
#include "widgets/confirm_dialog.h"

namespace {

PagedListOptions expenseListOptions() {
    PagedListOptions o;
    o.header.title = QStringLiteral("အသုံးစရိတ်များ");
    o.header.trailingTooltip = QStringLiteral("ပြန်လည်စတင်ရန်");
    o.searchHint = QStringLiteral("အမည် သို့မဟုတ် ဖော်ပြချက်ဖြင့်ရှာပါ...");
    o.debounceMs = 500;
    o.emptyIcon = QStringLiteral("money_off");
    o.emptyText = QStringLiteral("အသုံးစရိတ် မရှိသေးပါ");
    o.emptyHint = QStringLiteral("အသုံးစရိတ် အသစ်ထည့်ရန် + ခလုတ်ကိုနှိပ်ပါ");
    return o;
}

}  // namespace

ExpenseScreen::ExpenseScreen(QWidget* parent)
    : RepositoryListScreen(
          expenseListOptions(), [](const Expense& expense) { return expense.name; }, parent) {
    setObjectName(QStringLiteral("expenseScreen"));
    auto* cards = new ExpenseCardDelegate;
    setCardDelegate(cards);
    connect(cards, &CardDelegate::buttonClicked, this, [this](const QString& id, int row) {
        // The row is checked against the model's record count before at(row), so a click on a row
        // that is no longer there does nothing.
        if (row < 0 || row >= _model->recordCount())
            return;
        const Expense expense = _model->at(row);
        if (id == QLatin1String("edit")) {
            _openForm(expense);
        } else if (id == QLatin1String("delete")) {
            _showDeleteDialog(expense);
        }
    });
    connect(this, &PagedListScreenBase::addRequested, this, [this] { _openForm(std::nullopt); });
}

void ExpenseScreen::_openForm(std::optional<Expense> expense) {
    openPage(new AddEditExpenseScreen(std::move(expense)));
}

void ExpenseScreen::_showDeleteDialog(const Expense& expense) {
    // An expense with no id cannot be removed, so no dialog is shown for it.
    if (!expense.id)
        return;
    // Only the id is captured for the confirm callback, not the whole expense.
    const qint64 id = *expense.id;
    DeleteConfirmDialog::ask(this, QStringLiteral("အသုံးစရိတ်"), expense.name,
                             [this, id] { _deleteExpense(id); });
}

void ExpenseScreen::_deleteExpense(qint64 id) {
    // removeThenReload receives the remove result, the success text, and the prefix for the error
    // message.
    removeThenReload(_repository.remove(id), QStringLiteral("အသုံးစရိတ် ဖျက်ခြင်းအောင်မြင်ပါသည်"),
                     QStringLiteral("အသုံးစရိတ် ဖျက်ရာတွင်အမှားရှိပါသည်: "));
}
