/*
 * Sets up the unit list on the shared name list screen by handing it the texts and colours, and
 * supplies the form used to add or edit a unit. The listing, searching and deleting happen in
 * NameListScreen.
 */
#include "screens/unit/unit_screen.h"

#include "models/store_messages.h"
#include "screens/unit/add_edit_unit_screen.h"

namespace {

NameListTexts unitListTexts() {
    NameListTexts t;
    t.list.header.title = QStringLiteral("ယူနစ်များ");
    t.list.header.trailingTooltip = QStringLiteral("ပြန်လည်စတင်ရန်");
    t.list.searchHint = QStringLiteral("ယူနစ်အမည်ဖြင့်ရှာပါ...");
    // A zero delay is what makes each change of the search box search at once.
    t.list.debounceMs = 0;
    t.list.emptyIcon = QStringLiteral("scale");
    t.list.emptyText = QStringLiteral("ယူနစ် မရှိသေးပါ");
    t.list.emptyHint = QStringLiteral("ယူနစ် အသစ်ထည့်ရန် + ခလုတ်ကိုနှိပ်ပါ");
    t.kindWord = QStringLiteral("ယူနစ်");
    // The in-use message comes from StoreMessages instead of a literal in this file.
    t.inUse = StoreMessages::kUnitInUse;
    t.deleteSuccess = QStringLiteral("ယူနစ် ဖျက်ခြင်းအောင်မြင်ပါသည်");
    t.deleteError = QStringLiteral("ယူနစ် ဖျက်ရာတွင်အမှားရှိပါသည်: ");
    t.boxFill = Theme::kUnitBox;
    t.letterColor = Theme::kLightOrange;
    return t;
}

}  // namespace

UnitScreen::UnitScreen(QWidget* parent) : NameListScreen(unitListTexts(), parent) {
    setObjectName(QStringLiteral("unitScreen"));
}

QWidget* UnitScreen::makeForm(std::optional<Unit> unit) {
    // A new form is made on each call with no parent, and the unit is moved into it. An empty
    // optional opens the form for adding.
    return new AddEditUnitScreen(std::move(unit));
}
