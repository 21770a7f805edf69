// The program's resident size with a large shop open: its own window offscreen, the dashboard
// loaded as the home page, then the sale list pushed and switched to show every sale.
//
//   zento_bench_memory [--dataset=full|quick] [--results=FILE]   (FILE gets a line appended)
#include "app/my_app.h"
#include "app/navigation.h"
#include "database/base_database_helper.h"
#include "dataset/dataset.h"
#include "screens/dashboard/dashboard_screen.h"
#include "screens/sale/sale_screen.h"
#include "utils/platform_folders.h"
#include "widgets/theme.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>

#include <cstdio>
#include <functional>
#include <string>

namespace {

// VmRSS or VmHWM of this process, in megabytes.
double statusMegabytes(const char* field) {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(field))
            return line.mid(line.indexOf(':') + 1).trimmed().split(' ').first().toDouble() / 1024.0;
    }
    return -1;
}

// Lets the event loop run until done() holds; false after a minute.
bool runUntil(const std::function<bool()>& done) {
    QElapsedTimer timer;
    timer.start();
    while (!done()) {
        if (timer.elapsed() > 60000)
            return false;
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return true;
}

}  // namespace

int main(int argc, char* argv[]) {
    bool quick = false;
    QString results;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--dataset=quick")
            quick = true;
        else if (arg.rfind("--results=", 0) == 0)
            results = QString::fromStdString(arg.substr(10));
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("zento-pos"));
    QApplication::setOrganizationName(QStringLiteral("zento"));
    QApplication::setApplicationVersion(QStringLiteral(ZENTO_VERSION));
    Theme::apply(app);
    Navigation::install();

    QTemporaryDir root(QDir::tempPath() + QStringLiteral("/zento-memory-XXXXXX"));
    const QString documents = root.filePath(QStringLiteral("Documents"));
    QDir().mkpath(documents);
    PlatformFolders::setOverride({documents, root.filePath(QStringLiteral("Downloads")),
                                  root.filePath(QStringLiteral("ApplicationSupport"))});
    const DatasetSize size = quick ? DatasetSize::quick() : DatasetSize::full();
    Dataset::generate(BaseDatabaseHelper::databasePath(), size, 1);
    const double beforeWindow = statusMegabytes("VmRSS");

    MyApp window;
    window.resize(1280, 800);
    window.show();
    auto* dashboard = window.findChild<DashboardScreen*>();
    if (!dashboard || !runUntil([dashboard] { return !dashboard->isLoading(); })) {
        std::fprintf(stderr, "The dashboard did not load\n");
        return 1;
    }
    const double afterDashboard = statusMegabytes("VmRSS");

    auto* sales = new SaleScreen();
    window.push(sales);
    if (!runUntil([sales] { return !sales->isLoading(); })) {
        std::fprintf(stderr, "The sale list did not load\n");
        return 1;
    }
    sales->showAllButton()->click();
    if (!runUntil([sales] { return sales->isShowAll() && !sales->isLoading(); })) {
        std::fprintf(stderr, "The sale list did not show every sale\n");
        return 1;
    }
    runUntil([] {
        static QElapsedTimer settle = [] {
            QElapsedTimer t;
            t.start();
            return t;
        }();
        return settle.elapsed() > 500;  // let the list lay out and paint
    });
    const double afterList = statusMegabytes("VmRSS");
    const double peak = statusMegabytes("VmHWM");

    char line[512];
    std::snprintf(line, sizeof line,
                  "Resident size (%s shop, %d sales): %.0f MB with the data written, %.0f MB "
                  "after the dashboard, %.0f MB with every sale listed (peak %.0f MB); target "
                  "under 250 MB: %s.\n",
                  quick ? "quick" : "full", size.sales, beforeWindow, afterDashboard, afterList,
                  peak, afterList < 250 ? "met" : "**missed**");
    std::fputs(line, stdout);
    if (!results.isEmpty()) {
        QFile out(results);
        if (out.open(QIODevice::Append))
            out.write(QByteArray("\n") + line);
    }
    BaseDatabaseHelper::instance().closeConnection();
    return 0;
}
