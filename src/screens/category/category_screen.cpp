/*
 * Sets up the category list by filling NameListScreen's texts and colours and supplying the form
 * it opens for adding or editing.
 */
#include "screens/category/category_screen.h"

#include "models/store_messages.h"
#include "screens/category/add_edit_category_screen.h"

namespace {

NameListTexts categoryListTexts() {
    NameListTexts t;
    t.list.header.title = QStringLiteral("အမျိုးအစား");
    t.list.header.trailingTooltip = QStringLiteral("ပြန်လည်စတင်ရန်");
    t.list.searchHint = QStringLiteral("အမျိုးအစားများကိုရှာပါ...");
    t.list.debounceMs = 500;
    t.list.emptyIcon = QStringLiteral("category");
    t.list.emptyText = QStringLiteral("အမျိုးအစား မရှိသေးပါ");
    t.list.emptyHint = QStringLiteral("အမျိုးအစား အသစ်ထည့်ရန် + ခလုတ်ကိုနှိပ်ပါ");
    t.kindWord = QStringLiteral("အမျိုးအစား");
    // Taken from StoreMessages rather than written here, so it matches the text defined there.
    t.inUse = StoreMessages::kCategoryInUse;
    t.deleteSuccess = QStringLiteral("အမျိုးအစား ဖျက်ခြင်းအောင်မြင်ပါသည်");
    t.deleteError = QStringLiteral("အမျိုးအစား ဖျက်ရာတွင်အမှားရှိပါသည်: ");
    t.boxFill = Theme::kCategoryBox;
    t.letterColor = Theme::kLightBlue;
    return t;
}

}  // namespace

CategoryScreen::CategoryScreen(QWidget* parent) : NameListScreen(categoryListTexts(), parent) {
    setObjectName(QStringLiteral("categoryScreen"));
}

// Made without a parent, so the list screen that calls it decides where it is shown and who owns
// it; nullopt opens an empty form for a new category.
QWidget* CategoryScreen::makeForm(std::optional<Category> category) {
    return new AddEditCategoryScreen(std::move(category));
}
