/*
 * Builds the add-or-edit form for one expense on top of RecordFormScreen. expenseFormOptions sets
 * the titles and the success text according to whether a record was handed over. The constructor
 * builds the name, price and description fields, fills them from that record and chains Enter
 * between them. submit turns the trimmed field texts into an Expense and passes the repository's
 * create or update result to finishSave. checkPrice is the only validator written here; the name
 * uses FormField's required-text rule with a minimum length of 2.
 */
#include "screens/expense/add_edit_expense_screen.h"

#include "utils/number_entry.h"
#include "widgets/form_field.h"
#include "widgets/theme.h"

#include <QLineEdit>

namespace {

// The editing flag picks between the two titles and between the two success texts; everything else
// is the same for adding and editing.
RecordFormOptions expenseFormOptions(bool editing) {
    RecordFormOptions options;
    options.header.title =
        editing ? QStringLiteral("အသုံးစရိတ် ပြင်ဆင်ရန်") : QStringLiteral("အသုံးစရိတ် အသစ်ထည့်ရန်");
    options.header.trailing = HeaderOptions::Trailing::Close;
    options.header.trailingTooltip = QStringLiteral("ပိတ်ရန်");
    options.editing = editing;
    options.heading = QStringLiteral("အသုံးစရိတ် အချက်အလက်များ");
    options.tint = Theme::kError;
    options.submitTone = Elements::Tone::Danger;
    options.successText = editing ? QStringLiteral("အသုံးစရိတ် ပြင်ဆင်မှုအောင်မြင်ပါသည်")
                                  : QStringLiteral("အသုံးစရိတ် ထည့်သွင်းမှုအောင်မြင်ပါသည်");
    return options;
}

// Required, a finite number within the entry limit, above 0; each with its own message.
QString checkPrice(const QString& text) {
    // Whitespace alone counts as empty, so "  " gets the required message rather than the
    // not-a-number message.
    if (text.trimmed().isEmpty())
        return QStringLiteral("ဈေးနှုန်း ထည့်သွင်းပါ");
    const std::optional<double> price = readNumber(text);
    // When readNumber gives no value, noNumberMessage builds the message from the typed text, the
    // field's name and the fallback text.
    if (!price) {
        return noNumberMessage(text, QStringLiteral("ဈေးနှုန်း"),
                               QStringLiteral("ဈေးနှုန်းကို ဂဏန်းဖြင့်ထည့်ပါ"));
    }
    // Zero and negative prices fail here: "0" and "-5" get the above-0 message, while "0.5"
    // passes.
    if (!(*price > 0))
        return QStringLiteral("ဈေးနှုန်းသည် 0 ထက်ကြီးရမည်");
    return QString();
}

}  // namespace

// expense.has_value() is read in the base initialiser, which runs before _expense is built by
// moving from expense, so it still sees the record that was handed over.
AddEditExpenseScreen::AddEditExpenseScreen(std::optional<Expense> expense, QWidget* parent)
    : RecordFormScreen(expenseFormOptions(expense.has_value()), parent),
      _expense(std::move(expense)) {
    setObjectName(QStringLiteral("addEditExpenseScreen"));

    _name = new FormField(QStringLiteral("အသုံးစရိတ်အမည် *"), QStringLiteral("ဥပမာ - လျှပ်စစ်မီတာခလူး"),
                          QStringLiteral("receipt_long"));
    _name->setObjectName(QStringLiteral("expenseName"));
    _name->setValidator(FormField::requiredText(QStringLiteral("အသုံးစရိတ်အမည် ထည့်သွင်းပါ"), 2,
                                                QStringLiteral("အသုံးစရိတ်အမည် အနည်းဆုံး ၂ လုံးရှိရမည်")));

    _price =
        new FormField(QStringLiteral("ဈေးနှုန်း *"), QStringLiteral("0"), QStringLiteral("payments"));
    _price->setObjectName(QStringLiteral("expensePrice"));
    // This is only a hint to input methods and does not block other characters; checkPrice rejects
    // them at save.
    _price->edit()->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    _price->setValidator(checkPrice);

    _description = new FormField(QStringLiteral("ဖော်ပြချက်"), QStringLiteral("အသုံးစရိတ်အကြောင်းအရာ..."),
                                 QStringLiteral("description"), 3);
    _description->setObjectName(QStringLiteral("expenseDescription"));

    // Only an edit fills the fields; the stored price goes back to text through numberFieldText.
    if (_expense) {
        _name->setText(_expense->name);
        _price->setText(numberFieldText(_expense->price));
        _description->setText(_expense->description);
    }
    addField(_name);
    addField(_price);
    addField(_description);
    // Enter moves from name to price and from price to description; on the description, true makes
    // Enter save.
    setEnterAction(_name, _price);
    setEnterAction(_price, _description);
    setEnterAction(_description, true);
}

void AddEditExpenseScreen::submit() {
    // A single timestamp serves as both createdAt and updatedAt, so a new record starts with the
    // two equal.
    const LocalDateTime now = LocalDateTime::now();
    Expense saved{.name = _name->text().trimmed(),
                  .price = readNumber(_price->text()).value_or(0.0),
                  .description = _description->text().trimmed(),
                  .createdAt = now,
                  .updatedAt = now};
    if (_expense) {
        // The creation time is the expense's date in the reports: an edit never moves it.
        saved.id = _expense->id;
        saved.createdAt = _expense->createdAt;
        // Keeping the stored id makes this an update of that row rather than a new one.
        finishSave(_repository.update(saved));
    } else {
        finishSave(_repository.create(saved));
    }
}
