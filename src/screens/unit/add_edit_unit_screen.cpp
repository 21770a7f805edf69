/*
 * Gives the shared name form the unit's titles, hint, icon, messages, tint and submit tone, and
 * turns off saving on Enter. The adding and renaming themselves happen in NameFormScreen.
 */
#include "screens/unit/add_edit_unit_screen.h"

#include "widgets/theme.h"

namespace {

NameFormTexts unitFormTexts() {
    return {.editTitle = QStringLiteral("ယူနစ် ပြင်ဆင်ရန်"),
            .addTitle = QStringLiteral("ယူနစ် အသစ်ထည့်ရန်"),
            .heading = QStringLiteral("ယူနစ် အချက်အလက်များ"),
            .label = QStringLiteral("ယူနစ်အမည် *"),
            .hint = QStringLiteral("ဥပမာ - ဘူး, ကဒ်, ပါကင်"),
            .prefixIcon = QStringLiteral("scale"),
            .requiredMessage = QStringLiteral("ယူနစ်အမည် ထည့်သွင်းပါ"),
            .minLengthMessage = QStringLiteral("ယူနစ်အမည် အနည်းဆုံး ၂ လုံးရှိရမည်"),
            .addSuccess = QStringLiteral("ယူနစ် ထည့်သွင်းမှုအောင်မြင်ပါသည်"),
            .editSuccess = QStringLiteral("ယူနစ် ပြင်ဆင်မှုအောင်မြင်ပါသည်"),
            .tint = Theme::kLightOrange,
            .submitTone = Elements::Tone::Attention,
            .enterSaves = false};
}

}  // namespace

// The texts are built as a base-class argument, so they exist before NameFormScreen's constructor
// runs. An empty optional means adding a unit.
AddEditUnitScreen::AddEditUnitScreen(std::optional<Unit> unit, QWidget* parent)
    : NameFormScreen(unitFormTexts(), std::move(unit), parent) {
    setObjectName(QStringLiteral("addEditUnitScreen"));
}
