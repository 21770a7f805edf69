/*
 * Builds the category form from NameFormScreen by handing it one set of texts, colours and the
 * Enter-saves rule; everything else comes from the base.
 */
#include "screens/category/add_edit_category_screen.h"

#include "widgets/theme.h"

namespace {

// Designated initializers must follow NameFormTexts' declaration order, so any new field goes in
// that order too; fields not named keep their defaults.
NameFormTexts categoryFormTexts() {
    return {.editTitle = QStringLiteral("အမျိုးအစား ပြင်ဆင်ရန်"),
            .addTitle = QStringLiteral("အမျိုးအစား အသစ်ထည့်ရန်"),
            .heading = QStringLiteral("အမျိုးအစား အချက်အလက်များ"),
            .label = QStringLiteral("အမျိုးအစား အမည် *"),
            .hint = QStringLiteral("ဥပမာ - Gucci, Nike, Adidas"),
            .prefixIcon = QStringLiteral("category"),
            .requiredMessage = QStringLiteral("အမျိုးအစား အမည် ထည့်သွင်းပါ"),
            .minLengthMessage = QStringLiteral("အမျိုးအစား အမည် အနည်းဆုံး ၂ လုံးရှိရမည်"),
            .addSuccess = QStringLiteral("အမျိုးအစား ထည့်သွင်းမှုအောင်မြင်ပါသည်"),
            .editSuccess = QStringLiteral("အမျိုးအစား ပြင်ဆင်မှုအောင်မြင်ပါသည်"),
            .tint = Theme::kLightBlue,
            .submitTone = Elements::Tone::Info,
            .enterSaves = true};
}

}  // namespace

// The optional category is moved into the base, which decides from it whether the form adds or
// edits.
AddEditCategoryScreen::AddEditCategoryScreen(std::optional<Category> category, QWidget* parent)
    : NameFormScreen(categoryFormTexts(), std::move(category), parent) {
    setObjectName(QStringLiteral("addEditCategoryScreen"));
}
