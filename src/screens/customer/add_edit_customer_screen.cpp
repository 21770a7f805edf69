/*
 * Builds the customer form on RecordFormScreen. Three validated fields are filled from the record
 * when editing. submit turns them into a Customer and hands the repository's future to finishSave,
 * using updateDetails for an edit and create for a new customer.
 */
#include "screens/customer/add_edit_customer_screen.h"

#include "widgets/form_field.h"
#include "widgets/theme.h"

#include <QLineEdit>

namespace {

RecordFormOptions customerFormOptions(bool editing) {
    RecordFormOptions options;
    // The title and the success text both depend on editing, which the constructor takes from
    // whether a record was given.
    options.header.title =
        editing ? QStringLiteral("ဖောက်သည် ပြင်ဆင်ရန်") : QStringLiteral("ဖောက်သည် အသစ်ထည့်ရန်");
    options.header.trailing = HeaderOptions::Trailing::Close;
    options.header.trailingTooltip = QStringLiteral("ပိတ်ရန်");
    options.editing = editing;
    options.heading = QStringLiteral("ဖောက်သည် အချက်အလက်များ");
    options.tint = Theme::kLightBlue;
    options.submitTone = Elements::Tone::Info;
    options.successText = editing ? QStringLiteral("ဖောက်သည် ပြင်ဆင်မှုအောင်မြင်ပါသည်")
                                  : QStringLiteral("ဖောက်သည် ထည့်သွင်းမှုအောင်မြင်ပါသည်");
    return options;
}

}  // namespace

// Base classes are built before members, so has_value() is read on the parameter before it is
// moved into _customer.
AddEditCustomerScreen::AddEditCustomerScreen(std::optional<Customer> customer, QWidget* parent)
    : RecordFormScreen(customerFormOptions(customer.has_value()), parent),
      _customer(std::move(customer)) {
    setObjectName(QStringLiteral("addEditCustomerScreen"));

    _name = new FormField(QStringLiteral("အမည် *"), QStringLiteral("ဖောက်သည်၏အမည်"),
                          QStringLiteral("person"));
    _name->setObjectName(QStringLiteral("customerName"));
    _name->setValidator(FormField::requiredText(QStringLiteral("အမည် ထည့်သွင်းပါ"), 2,
                                                QStringLiteral("အမည် အနည်းဆုံး ၂ လုံးရှိရမည်")));

    _phone = new FormField(QStringLiteral("ဖုန်းနံပါတ် *"), QStringLiteral("ဖုန်းနံပါတ် (၀၉...)"),
                           QStringLiteral("phone"));
    _phone->setObjectName(QStringLiteral("customerPhone"));
    // This is only a hint to the input method for dialable characters; the rule actually enforced
    // is the length check set next.
    _phone->edit()->setInputMethodHints(Qt::ImhDialableCharactersOnly);
    _phone->setValidator(FormField::requiredText(QStringLiteral("ဖုန်းနံပါတ် ထည့်သွင်းပါ"), 8,
                                                 QStringLiteral("ဖုန်းနံပါတ် အနည်းဆုံး ၈ လုံးရှိရမည်")));

    _address = new FormField(QStringLiteral("လိပ်စာ *"), QStringLiteral("လိပ်စာ အပြည့်အစုံ"),
                             QStringLiteral("location_on"), 2);
    _address->setObjectName(QStringLiteral("customerAddress"));
    _address->setValidator(FormField::requiredText(QStringLiteral("လိပ်စာ ထည့်သွင်းပါ"), 5,
                                                   QStringLiteral("လိပ်စာ အနည်းဆုံး ၅ လုံးရှိရမည်")));

    if (_customer) {
        _name->setText(_customer->name);
        _phone->setText(_customer->phone);
        _address->setText(_customer->address);
    }
    addField(_name);
    addField(_phone);
    addField(_address);
    setEnterAction(_name, _phone);
    setEnterAction(_phone, _address);
    setEnterAction(_address, true);
}

void AddEditCustomerScreen::submit() {
    // The clock is read once, so a new customer's creation and update times are equal.
    const LocalDateTime now = LocalDateTime::now();
    // Trimming happens only here, so a name such as " a ", three units long, meets the 2-character
    // rule yet is stored as "a".
    Customer saved{.name = _name->text().trimmed(),
                   .phone = _phone->text().trimmed(),
                   .address = _address->text().trimmed(),
                   .balance = 0.0,
                   .createdAt = now,
                   .updatedAt = now};
    if (_customer) {
        // Only the three texts and the update time are written; the stored balance and
        // creation time stay as they are, however old the record handed over is.
        saved.id = _customer->id;
        saved.balance = _customer->balance;
        saved.createdAt = _customer->createdAt;
        finishSave(_repository.updateDetails(saved));
    } else {
        // A new customer starts with a balance of 0.0, and the id is left at its default.
        finishSave(_repository.create(saved));
    }
}
