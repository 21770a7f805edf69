/*
 * Fills the side menu with its entries and gives every screen frame the factory for its menu. Each
 * entry pairs a label and an icon path with a factory lambda that returns a new widget each time
 * it runs. The five report entries carry a further true field of SideMenu::Entry. The first
 * entry's factory builds a whole new application root instead of a single screen. install only
 * stores these two settings, so it must run before any frame builds its menu.
 */
#include "app/navigation.h"

#include "app/my_app.h"
#include "screens/category/category_screen.h"
#include "screens/customer/customer_screen.h"
#include "screens/expense/expense_screen.h"
#include "screens/main/components/side_menu.h"
#include "screens/product/product_screen.h"
#include "screens/report/debt_report_screen.h"
#include "screens/report/expense_report_screen.h"
#include "screens/report/profit_report_screen.h"
#include "screens/report/sale_report_screen.h"
#include "screens/report/stock_report_screen.h"
#include "screens/sale/sale_screen.h"
#include "screens/settings/app_about_screen.h"
#include "screens/settings/backup_screen.h"
#include "screens/settings/printer_settings_screen.h"
#include "screens/unit/unit_screen.h"
#include "widgets/screen_frame.h"

namespace {

QString navigationIcon(const char* name) {
    // navigationIcon("debt") gives ":/assets/icons/debt.svg", a path inside the compiled-in
    // resources.
    return QStringLiteral(":/assets/icons/") + QLatin1String(name) + QStringLiteral(".svg");
}

// The menu's targets, top to bottom.
QList<SideMenu::Entry> menuEntries() {
    // Rebuilt on each call. The lambdas capture nothing, so each run of a factory makes a fresh
    // page.
    return {
        {QStringLiteral("အနှစ်ချုပ်"), navigationIcon("menu_dashboard"), [] { return new MyApp(); }},
        {QStringLiteral("အရောင်းများ"), navigationIcon("menu_store"),
         [] { return new SaleScreen(); }},
        {QStringLiteral("ပစ္စည်းများ"), navigationIcon("product"),
         [] { return new ProductScreen(); }},
        {QStringLiteral("အမျိုးအစားများ"), navigationIcon("category"),
         [] { return new CategoryScreen(); }},
        {QStringLiteral("ယူနစ်များ"), navigationIcon("unit"), [] { return new UnitScreen(); }},
        {QStringLiteral("ဖောက်သည်များ"), navigationIcon("customer"),
         [] { return new CustomerScreen(); }},
        {QStringLiteral("အသုံးစရိတ်များ"), navigationIcon("expense"),
         [] { return new ExpenseScreen(); }},
        {QStringLiteral("အရောင်းအစီရင်ခံစာ"), navigationIcon("sale-report"),
         [] { return new SaleReportScreen(); }, true},
        {QStringLiteral("အကြွေးအစီရင်ခံစာ"), navigationIcon("debt"),
         [] { return new DebtReportScreen(); }, true},
        {QStringLiteral("အသုံးစရိတ်အစီရင်ခံစာ"), navigationIcon("expense-report"),
         [] { return new ExpenseReportScreen(); }, true},
        {QStringLiteral("အမြတ်အစွန်း"), navigationIcon("profit"),
         [] { return new ProfitReportScreen(); }, true},
        {QStringLiteral("ပစ္စည်းအ၀င်အထွက်"), navigationIcon("product-report"),
         [] { return new StockReportScreen(); }, true},
        {QStringLiteral("ပရင်တာဆက်တင်များ"), navigationIcon("menu_setting"),
         [] { return new PrinterSettingsScreen(); }},
        {QStringLiteral("ဒေတာအရန်သိမ်းရန်"), navigationIcon("backup"),
         [] { return new BackupScreen(); }},
        {QStringLiteral("App အကြောင်း"), navigationIcon("software-about"),
         [] { return new AppAboutScreen(); }},
    };
}

}  // namespace

void Navigation::install() {
    SideMenu::setEntries(menuEntries());
    // The frame passes its own widget as parent, so each frame gets a separate SideMenu.
    ScreenFrame::setMenuFactory([](QWidget* parent) { return new SideMenu(parent); });
}
