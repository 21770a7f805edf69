/*
 * Holds the constant word pools, all compile-time C strings, that give the generated shop its
 * names. Each array keeps its length in its type, so DatasetRandom::pick can take it whole and
 * draw any entry with equal odds. The single words stand alone and are used as they are, not
 * drawn. Adding, removing or reordering an entry changes which word a given seed yields, so the
 * same seed would no longer give the same shop.
 */
#pragma once

// Word pools for the generated shop's names, Burmese and Latin mixed the way a shop in Myanmar
// writes them. The Burmese words are the program's own vocabulary.
namespace DatasetWords {

// Kinds of expense a shop books.
inline constexpr const char* kExpenseKinds[] = {
    "၀ယ်စရိတ်",     // purchasing
    "သယ်ယူစရိတ်",    // transport
    "လုပ်အားခ",    // labour
    "အခြားစရိတ်",  // other costs
    "အသုံးစရိတ်",    // expenses
    "Electricity bill",
    "Shop rent",
    "Staff wages",
    "Packaging",
    "Phone top-up",
    "Repairs",
    "Water bill",
    "Generator fuel",
};

// Burmese words set beside Latin product and category names.
inline constexpr const char* kGoodsWords[] = {
    "ပစ္စည်း",  // goods
    "လက်လီ",    // retail
    "လက်ကား",  // wholesale
    "အခြား",  // other
};

// Single Burmese words, each used whole rather than drawn. Being inline constexpr, each has one
// definition shared by every file that includes this header.
inline constexpr const char* kCategoryWord = "အမျိုးအစား";
inline constexpr const char* kUnitWord = "ယူနစ်";
inline constexpr const char* kPieceWord = "ခု";
inline constexpr const char* kCustomerWord = "ဖောက်သည်";
inline constexpr const char* kHonorificU = "ဦး";
inline constexpr const char* kNoteWord = "မှတ်ချက်";
inline constexpr const char* kStockInWord = "စတော့အ၀င်";
inline constexpr const char* kOpeningDebtWord = "အစကတည်းကအကြွေး";

// Thirty-six goods, set beside twelve brands and twelve sizes: one of each drawn gives 36 × 12 ×
// 12 = 5184 distinct combinations.
inline constexpr const char* kGoods[] = {
    "Rice",           "Cooking Oil", "Sugar",          "Salt",       "Tea Mix",      "Coffee Mix",
    "Noodles",        "Soap",        "Shampoo",        "Toothpaste", "Detergent",    "Biscuits",
    "Condensed Milk", "Fish Sauce",  "Soy Sauce",      "Eggs",       "Onions",       "Garlic",
    "Potatoes",       "Green Beans", "Flour",          "Candles",    "Matches",      "Batteries",
    "Notebook",       "Ball Pen",    "Drinking Water", "Soft Drink", "Energy Drink", "Tea Leaf",
    "Peanuts",        "Dried Fish",  "Chilli Powder",  "Turmeric",   "Vermicelli",   "Tissue",
};

inline constexpr const char* kBrands[] = {
    "Golden",  "Royal", "Shwe", "Star",  "Lucky",   "Diamond",
    "Jasmine", "Lotus", "Ruby", "Happy", "Premier", "Family",
};

inline constexpr const char* kSizes[] = {
    "250g", "500g", "1kg", "5kg", "1L", "2L", "300ml", "12pcs", "6 pack", "1 viss", "100g", "20pcs",
};

// Eighteen names; pick draws each with odds of 1 in 18.
inline constexpr const char* kCategories[] = {
    "Grocery",     "Beverages", "Snacks",   "Household", "Personal Care", "Stationery",
    "Electronics", "Frozen",    "Bakery",   "Dairy",     "Spices",        "Cleaning",
    "Baby Care",   "Pharmacy",  "Hardware", "Cosmetics", "Toys",          "Kitchenware",
};

inline constexpr const char* kUnits[] = {
    "pcs", "kg", "g", "L", "ml", "box", "pack", "bottle", "dozen", "bag",
};

// Five honorifics and twenty-four given names: one of each gives 5 × 24 = 120 distinct pairs.
inline constexpr const char* kHonorifics[] = {"U", "Daw", "Ko", "Ma", "Maung"};

inline constexpr const char* kGivenNames[] = {
    "Aung",  "Kyaw", "Myo",   "Zaw", "Htet",  "Thida", "Mya",    "Su",
    "Hla",   "Win",  "Nyein", "Tun", "Thant", "Khin",  "Moe",    "Phyu",
    "Naing", "Soe",  "Lin",   "Oo",  "Thu",   "Ei",    "Sandar", "Yadanar",
};

inline constexpr const char* kTowns[] = {
    "Yangon", "Mandalay", "Bago", "Mawlamyine", "Pathein", "Taunggyi", "Monywa", "Meiktila",
};

inline constexpr const char* kStreets[] = {
    "Bogyoke Road", "Merchant Street", "35th Street",  "Strand Road",
    "Market Road",  "Pagoda Road",     "Station Road", "Lanmadaw Street",
};

// The adjustment notes and the expense notes share no entry.
inline constexpr const char* kAdjustmentNotes[] = {
    "Damaged", "Expired", "Stock count", "Returned by customer", "New delivery",
};

inline constexpr const char* kExpenseNotes[] = {
    "Paid in cash", "Monthly", "Market day", "Delivery from Yangon", "Shop front",
};

}  // namespace DatasetWords
