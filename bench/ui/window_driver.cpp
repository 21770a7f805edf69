/*
 * Times how long the program's window takes to paint a page. Each measurement notes a start clock
 * and the process's CPU time, runs a tap or change, then pumps the event loop until the
 * application-wide event filter sees a paint that the call's predicate accepts. waitForPaint
 * installs that predicate in _painted, runUntil spins until eventFilter sets _seen, and both are
 * cleared afterwards so the next measurement starts clean. For reports, loaded() signals are
 * counted in a shared counter so waitForCounted can also time the totals and the end of the load.
 * BenchShop prepares names, theme, folders and the database before any window exists.
 */
#include "ui/window_driver.h"

#include "app/my_app.h"
#include "app/navigation.h"
#include "database/base_database_helper.h"
#include "screens/dashboard/dashboard_screen.h"
#include "screens/dashboard/recent_sales_card.h"
#include "screens/main/components/side_menu.h"
#include "screens/main/main_screen.h"
#include "screens/report/components/report_summary.h"
#include "screens/report/report_screen.h"
#include "support/screen_state.h"
#include "utils/platform_folders.h"
#include "widgets/theme.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QListView>
#include <QMouseEvent>
#include <QPointer>
#include <QTimer>

#include <cstdio>
#include <ctime>
#include <stdexcept>

namespace {

// CPU time of every thread of the process, in milliseconds: 2 s and 500000000 ns give 2500 ms;
// callers subtract _cpuAtStart from it.
double processCpuMs() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

// A list's viewport painting rows.
bool paintsRows(QWidget* widget) {
    // True only for the viewport itself of an item view whose model holds at least one row, so an
    // empty list never ends a wait.
    auto* view = qobject_cast<QAbstractItemView*>(widget->parentWidget());
    return view && view->viewport() == widget && view->model() && view->model()->rowCount() > 0;
}

DashboardScreen* dashboardOf(QWidget* page) {
    return page ? page->findChild<DashboardScreen*>() : nullptr;
}

// The dashboard's figures painted: its load is over and its newest sales are painting.
bool paintsDashboard(QWidget* page, QWidget* widget) {
    // No dashboard, or one still showing its spinner, never counts; otherwise the painted widget
    // must be the RecentSalesCard or lie inside it.
    DashboardScreen* dashboard = dashboardOf(page);
    if (!dashboard || showsSpinner(dashboard))
        return false;
    QWidget* recent = dashboard->findChild<RecentSalesCard*>();
    return recent && (recent == widget || recent->isAncestorOf(widget));
}

SideMenu* visibleMenu(QWidget* page) {
    // The first visible menu in findChildren order; nullptr when none is visible.
    for (SideMenu* menu : page->findChildren<SideMenu*>()) {
        if (menu->isVisible())
            return menu;
    }
    return nullptr;
}

}  // namespace

BenchShop::BenchShop(QApplication& app, bool quick, double scale, const QString& shopFile)
    : size(quick ? DatasetSize::quick() : DatasetSize::full().scaled(scale)),
      _root(QDir::tempPath() + QStringLiteral("/zento-window-XXXXXX")) {
    QApplication::setApplicationName(QStringLiteral("zento-pos"));
    QApplication::setOrganizationName(QStringLiteral("zento"));
    QApplication::setApplicationVersion(QStringLiteral(ZENTO_VERSION));
    Theme::apply(app);
    Navigation::install();
    const QString documents = _root.filePath(QStringLiteral("Documents"));
    QDir().mkpath(documents);
    // Only Documents is created here; the other two paths are just pointed into the temporary
    // folder.
    PlatformFolders::setOverride({documents, _root.filePath(QStringLiteral("Downloads")),
                                  _root.filePath(QStringLiteral("ApplicationSupport"))});
    // Without a shop file the shop is generated straight into the database path on every run.
    if (shopFile.isEmpty()) {
        Dataset::generate(BaseDatabaseHelper::databasePath(), size, 1);
        return;
    }
    if (!QFile::exists(shopFile)) {
        const DatasetSummary written = Dataset::generate(shopFile, size, 1);
        std::printf("The shop written to its file in %.1f s\n", written.seconds);
    }
    // QFile::copy does not overwrite, so it fails when a database already exists at the
    // destination.
    if (!QFile::copy(shopFile, BaseDatabaseHelper::databasePath()))
        throw std::runtime_error("The shop file could not be copied");
}

BenchShop::~BenchShop() {
    // The body runs before _root is destroyed, so the connection is closed before the temporary
    // folder is removed.
    BaseDatabaseHelper::instance().closeConnection();
    PlatformFolders::clearOverride();
}

WindowDriver::WindowDriver(MyApp& window) : _window(window) {
    // Installed on the application, so paint events of every widget pass through eventFilter.
    qApp->installEventFilter(this);
    _window.resize(1280, 800);
    _window.show();
}

WindowDriver::~WindowDriver() {
    qApp->removeEventFilter(this);
}

QWidget* WindowDriver::top() const {
    return _window.top();
}

bool WindowDriver::eventFilter(QObject* watched, QEvent* event) {
    // Only looks while a predicate is set and nothing has matched yet; later paints are ignored.
    if (event->type() == QEvent::Paint && !_seen && _painted && watched->isWidgetType()) {
        auto* widget = static_cast<QWidget*>(watched);
        QWidget* page = top();
        // Paints of widgets outside the page currently on top never match.
        if (page && (page == widget || page->isAncestorOf(widget)) && _painted(widget))
            _seen = true;
    }
    // Returning false lets every paint go on as usual.
    return false;
}

double WindowDriver::waitForPaint(const QElapsedTimer& clock,
                                  std::function<bool(QWidget*)> painted) {
    _painted = std::move(painted);
    const bool done = runUntil([this] { return _seen; });
    // The clock was started by the caller before its action, so the time includes the action
    // itself.
    const double millis = static_cast<double>(clock.nsecsElapsed()) / 1e6;
    _lastCpuMs = processCpuMs() - _cpuAtStart;
    _painted = nullptr;
    _seen = false;
    // A timeout gives -1, but the CPU time is still recorded.
    _lastMillis = done ? millis : -1;
    return _lastMillis;
}

bool WindowDriver::goHome() {
    while (_window.depth() > 1)
        _window.pop();
    if (!qobject_cast<MainScreen*>(top()))
        _window.replacePage(top(), new MainScreen);
    // Pages scheduled with deleteLater are destroyed now, before the clock starts, so their
    // teardown is not measured.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    _cpuAtStart = processCpuMs();
    QElapsedTimer clock;
    clock.start();
    DashboardScreen* dashboard = dashboardOf(top());
    // An already loaded dashboard would paint nothing new on its own; update() forces a paint the
    // predicate can match.
    if (dashboard && !showsSpinner(dashboard)) {
        dashboard->update();
        if (auto* recent = dashboard->findChild<RecentSalesCard*>())
            recent->update();
    }
    const bool painted = waitForPaint(clock, [this](QWidget* widget) {
                             return paintsDashboard(top(), widget);
                         }) >= 0;
    idle(200);  // whatever the home page still does
    return painted;
}

bool WindowDriver::tap(const QString& title) {
    QWidget* page = top();
    SideMenu* menu = page ? visibleMenu(page) : nullptr;
    DrawerListTile* tile = nullptr;
    // Should several entries share the title, the last one wins.
    for (DrawerListTile* entry :
         menu ? menu->findChildren<DrawerListTile*>() : QList<DrawerListTile*>()) {
        if (entry->accessibleName() == title)
            tile = entry;
    }
    if (!tile)
        return false;
    // The pointer let go over the entry, as a click ends.
    const QPointF at = QRectF(tile->rect()).center();
    QMouseEvent release(QEvent::MouseButtonRelease, at, tile->mapToGlobal(at), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    // sendEvent delivers synchronously, so the new page may already be on top when tap returns;
    // open relies on this.
    QCoreApplication::sendEvent(tile, &release);
    return true;
}

double WindowDriver::open(const QString& title) {
    QWidget* page = top();
    _cpuAtStart = processCpuMs();
    QElapsedTimer clock;
    clock.start();
    // Reset first, so an open that is no report leaves both at -1.
    _lastCountedMillis = -1;
    _lastEndedMillis = -1;
    if (!tap(title))
        return -1;
    // Shared between the signal lambda and waitForCounted, which reads it while the loop runs.
    auto loads = std::make_shared<int>(0);
    QMetaObject::Connection counting;
    QPointer<ReportScreen> report = qobject_cast<ReportScreen*>(top());
    // Counts loads only when the tap already replaced the page with a ReportScreen.
    if (report && top() != page)
        counting = connect(report, &ReportScreen::loaded, this, [loads] { ++*loads; });
    const double millis = waitForPaint(clock, [this, page](QWidget* widget) {
        QWidget* now = top();
        // Paints while the old page is still on top are rejected.
        if (now == page)
            return false;
        return paintsRows(widget) || paintsDashboard(now, widget);
    });
    if (counting) {
        waitForCounted(clock, report, loads);
        disconnect(counting);
    }
    return millis;
}

void WindowDriver::waitForCounted(const QElapsedTimer& clock, const QWidget* report,
                                  const std::shared_ptr<int>& loads) {
    // Called once the rows are painted: the summary is dimmed from then until the totals come.
    QPointer<const ReportSummary> summary = report ? report->findChild<ReportSummary*>() : nullptr;
    // Reads the same clock as the paint wait, so both figures run from the click.
    const auto since = [&clock] { return static_cast<double>(clock.nsecsElapsed()) / 1e6; };
    // Ends at the first loaded(), a vanished summary, or a summary no longer counting; -1 after
    // the one-minute limit.
    _lastCountedMillis =
        runUntil([loads, summary] { return *loads > 0 || !summary || !summary->isCounting(); })
            ? since()
            : -1;
    _lastCountedCpuMs = processCpuMs() - _cpuAtStart;
    // Returns at once if loaded() already fired during the first wait.
    _lastEndedMillis = runUntil([loads] { return *loads > 0; }) ? since() : -1;
    _lastEndedCpuMs = processCpuMs() - _cpuAtStart;
}

double WindowDriver::change(const std::function<void()>& action) {
    auto* report = qobject_cast<ReportScreen*>(top());
    if (!report)
        return -1;
    // The rows are new once the load ended or the list's rows were replaced (a report that
    // counts its totals after it shows the rows).
    auto loads = std::make_shared<int>(0);
    auto shown = std::make_shared<int>(0);
    const QMetaObject::Connection counting =
        connect(report, &ReportScreen::loaded, this, [loads] { ++*loads; });
    // The list is found by its object name, and its model's resets count as new rows.
    const auto* list = report->findChild<QListView*>(QStringLiteral("reportRows"));
    const QMetaObject::Connection replacing =
        connect(list->model(), &QAbstractItemModel::modelReset, this, [shown] { ++*shown; });
    _lastCountedMillis = -1;
    _lastEndedMillis = -1;
    _cpuAtStart = processCpuMs();
    QElapsedTimer clock;
    clock.start();
    action();
    // The report may be destroyed during the wait; the QPointer turns it into null instead.
    QPointer<ReportScreen> guard(report);
    const double millis = waitForPaint(clock, [guard, loads, shown](QWidget* widget) {
        // No paint counts until a load ended or the rows were replaced and the spinner is gone.
        if (!guard || (*loads == 0 && *shown == 0) || showsSpinner(guard))
            return false;
        const auto* rows = guard->findChild<QListView*>(QStringLiteral("reportRows"));
        // With zero rows, for example a filter matching nothing, the first paint on the page
        // counts as the empty state.
        return rows->model()->rowCount() > 0 ? paintsRows(widget) : true;
    });
    // Resets after the paint no longer matter, so that connection ends before the totals wait.
    disconnect(replacing);
    if (guard)
        waitForCounted(clock, guard, loads);
    disconnect(counting);
    return millis;
}

double WindowDriver::changeRows(const std::function<void()>& action,
                                const std::function<bool()>& ready) {
    _cpuAtStart = processCpuMs();
    QElapsedTimer clock;
    clock.start();
    action();
    // ready is asked at each paint of the page on top, before the rows test.
    return waitForPaint(clock, [ready](QWidget* widget) { return ready() && paintsRows(widget); });
}

bool WindowDriver::runUntil(const std::function<bool()>& done, int timeoutMs) {
    QElapsedTimer timer;
    timer.start();
    // Sleeps until the next event (an answer of the worker, a paint); the ticks make sure the
    // time limit is looked at.
    QTimer tick;
    // WaitForMoreEvents can sleep indefinitely; the 20 ms timer wakes it so the time limit is
    // checked.
    tick.start(20);
    while (!done()) {
        // done is tested before the limit, so a condition that holds at the deadline still answers
        // true.
        if (timer.elapsed() > timeoutMs)
            return false;
        QApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    }
    return true;
}

void WindowDriver::idle(int ms) {
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < ms)
        QApplication::processEvents(QEventLoop::AllEvents, 10);
}

// Parses a line such as "VmRSS:  123456 kB": the first number after the colon, in kB, divided by
// 1024 gives about 120.6 MB; -1 when the file cannot be opened or the field is absent.
double residentMegabytes(const char* field) {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(field))
            return line.mid(line.indexOf(':') + 1).trimmed().split(' ').first().toDouble() / 1024.0;
    }
    return -1;
}
