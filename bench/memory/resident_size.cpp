// The program's resident size with a large shop open: its own window offscreen, the dashboard
// loaded as the home page, the sale list pushed and switched to show-all (its first rows: the
// rest are read as the list is scrolled); then every report opened from the side menu and
// closed again, twice, and last the sale report opened (the size with it open) and closed (the
// size once it is gone).
//
//   zento_bench_memory [--dataset=full|quick] [--scale=F] [--shop=FILE] [--results=FILE]
//   (--scale and --shop as zento_bench_ui's; FILE gets a line appended)
#include "ui/window_driver.h"

#include "app/my_app.h"
#include "dataset/dataset.h"
#include "screens/dashboard/dashboard_screen.h"
#include "screens/main/components/side_menu.h"
#include "screens/sale/sale_screen.h"
#include "support/screen_state.h"

#include <QApplication>
#include <QFile>
#include <QPushButton>

#include <algorithm>
#include <cstdio>
#include <string>

int main(int argc, char* argv[]) {
    bool quick = false;
    double scale = 1.0;
    QString shopFile;
    QString results;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--dataset=quick")
            quick = true;
        else if (arg.rfind("--scale=", 0) == 0)
            scale = std::stod(arg.substr(8));
        else if (arg.rfind("--shop=", 0) == 0)
            shopFile = QString::fromStdString(arg.substr(7));
        else if (arg.rfind("--results=", 0) == 0)
            results = QString::fromStdString(arg.substr(10));
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const BenchShop shop(app, quick, scale, shopFile);
    const DatasetSize& size = shop.size;
    const double beforeWindow = residentMegabytes();

    MyApp window;
    WindowDriver driver(window);
    if (!driver.goHome()) {
        std::fprintf(stderr, "The dashboard did not load\n");
        return 1;
    }
    const double afterDashboard = residentMegabytes();

    auto* sales = new SaleScreen();
    window.push(sales);
    if (!WindowDriver::runUntil([sales] { return !showsSpinner(sales); })) {
        std::fprintf(stderr, "The sale list did not load\n");
        return 1;
    }
    auto* showAll = sales->findChild<QPushButton*>(QStringLiteral("showAllButton"));
    showAll->click();
    if (!WindowDriver::runUntil([sales, showAll] {
            return showAll->property("active").toBool() && !showsSpinner(sales);
        })) {
        std::fprintf(stderr, "The sale list did not switch to show-all\n");
        return 1;
    }
    WindowDriver::idle(500);  // let the list lay out and paint
    const double afterList = residentMegabytes();

    // Every report opened and closed, twice; the largest while any screen stood open.
    double largest = afterList;
    QString largestScreen = QStringLiteral("the sale list");
    for (int round = 0; round < 2; ++round) {
        for (const SideMenu::Entry& entry : SideMenu::menuEntries()) {
            if (!entry.inReportGroup)
                continue;
            if (!driver.goHome() || driver.open(entry.title) < 0) {
                std::fprintf(stderr, "%s did not open\n", entry.title.toUtf8().constData());
                return 1;
            }
            WindowDriver::idle(300);
            if (const double now = residentMegabytes(); now > largest) {
                largest = now;
                largestScreen = entry.title;
            }
        }
    }
    // Last the sale report, then its close.
    const QString saleReport = QStringLiteral("အရောင်းအစီရင်ခံစာ");
    driver.goHome();
    WindowDriver::idle(1000);
    const double beforeReport = residentMegabytes();
    driver.open(saleReport);
    WindowDriver::idle(300);
    const double withReport = residentMegabytes();
    largest = std::max(largest, withReport);
    driver.goHome();
    WindowDriver::idle(1000);
    const double afterClose = residentMegabytes();
    const double peak = residentMegabytes("VmHWM:");
    // Back down: the close gives back at least half of what the opening added. A report that
    // adds less than the allocator's own give and take (or nothing: the home page it covers may
    // free more than it holds) is back down when the close leaves no more than that slack above
    // the size before it opened.
    constexpr double kSlackMegabytes = 4.0;
    const double added = std::max(0.0, withReport - beforeReport);
    const bool backDown = afterClose <= beforeReport + std::max(added / 2, kSlackMegabytes);

    char line[1024];
    std::snprintf(
        line, sizeof line,
        "Resident size (%s shop, %d sales): %.0f MB with the data written, %.0f MB "
        "after the dashboard, %.0f MB with the sale list's show-all; every report opened and "
        "closed twice: at most %.0f MB (%s); %.0f MB before the sale report opened, %.0f "
        "MB with it open, %.0f MB once it closed (peak %.0f MB); target under 250 MB "
        "with any screen open: %s; back down after the close (at least half of what "
        "the report added given back, or within %.0f MB of the size before it): %s.\n",
        quick ? "quick" : "full", size.sales, beforeWindow, afterDashboard, afterList, largest,
        largestScreen.toUtf8().constData(), beforeReport, withReport, afterClose, peak,
        largest < 250 ? "met" : "**missed**", kSlackMegabytes, backDown ? "yes" : "**no**");
    std::fputs(line, stdout);
    if (!results.isEmpty()) {
        QFile out(results);
        if (out.open(QIODevice::Append))
            out.write(QByteArray("\n") + line);
    }
    return 0;
}
