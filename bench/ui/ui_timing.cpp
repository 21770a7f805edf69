// The window's own times on the large shop, as a person meets them: the program's window
// offscreen at 1280 x 800, each list, report and the dashboard opened from the side menu of the
// home page, timed from the click to the first painted rows, and every filter change of a report
// (its chips, its search, its day fields, "ဖြုတ်") timed from the click to its new rows painted,
// and each list's show-all from the click to its first rows painted, then from a scroll to the
// end of them to the rows that follow painted.
// Each opening starts from the home page with its dashboard loaded; every screen is opened
// --rounds times (3), the first right after the program started.
//
// First of all the start is timed twice, from the window's making to its dashboard painted: on the
// file as generated (the store builds its indexes) and again on the same file.
//
//   zento_bench_ui [--dataset=full|quick] [--scale=F] [--shop=FILE] [--rounds=N]
//                  [--results=FILE] [--screens=A,B]
//   (--scale: the large shop's counts times F; --shop: the shop generated into FILE once and
//   copied from it; --results: FILE gets the table; --screens times only the side-menu entries
//   of those titles)
#include "ui/window_driver.h"

#include "app/my_app.h"
#include "database/base_database_helper.h"
#include "dataset/dataset.h"
#include "screens/main/components/side_menu.h"
#include "screens/report/components/report_chip.h"
#include "screens/report/components/report_range_field.h"
#include "screens/report/components/report_search_field.h"
#include "screens/report/report_screen.h"
#include "support/screen_state.h"
#include "widgets/date_chip.h"
#include "widgets/date_picker.h"
#include "widgets/paged_list_screen.h"

#include <QAction>
#include <QApplication>
#include <QCalendarWidget>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr double kOpeningGoalMs = 1000;
constexpr double kChangeGoalMs = 300;
constexpr double kStartGoalMs = 1000;
constexpr double kDashboardGoalMs = 500;
// Another screen chosen while a load runs: within its usual time and this much.
constexpr double kOvertakenSlackMs = 200;
// How long into the sale report's load the product list is chosen.
constexpr int kChosenIntoLoadMs = 500;

struct Measured {
    QString screen;
    QString step;
    double goalMs;
    std::vector<double> millis;
    std::vector<double> cpuMs;
};

class Table {
  public:
    void add(const QString& screen, const QString& step, double goalMs, double millis,
             double cpuMs) {
        std::printf("%s / %s: %.0f ms (process CPU %.0f ms)\n", screen.toUtf8().constData(),
                    step.toUtf8().constData(), millis, cpuMs);
        for (Measured& row : _rows) {
            if (row.screen == screen && row.step == step) {
                row.millis.push_back(millis);
                row.cpuMs.push_back(cpuMs);
                return;
            }
        }
        _rows.push_back({screen, step, goalMs, {millis}, {cpuMs}});
        std::fflush(stdout);
    }

    // | screen | step | first | slowest | goal | met |; allMet false when a goal is missed.
    std::string markdown(bool& allMet) const {
        std::string out =
            "| screen | step | first | slowest of all rounds | process CPU of the slowest | goal "
            "| met |\n";
        out += "|---|---|---:|---:|---:|---|---|\n";
        allMet = true;
        for (const Measured& row : _rows) {
            const bool failed =
                std::any_of(row.millis.begin(), row.millis.end(), [](double m) { return m < 0; });
            const auto slowestAt = std::max_element(row.millis.begin(), row.millis.end());
            const double slowest = *slowestAt;
            const double cpu = row.cpuMs[static_cast<std::size_t>(slowestAt - row.millis.begin())];
            const bool met = !failed && slowest < row.goalMs;
            allMet = allMet && met;
            char line[512];
            const std::string shown =
                failed ? "did not paint" : std::to_string(int(slowest + 0.5)) + " ms";
            std::snprintf(
                line, sizeof line, "| %s | %s | %.0f ms | %s | %.0f ms | < %.0f ms | %s |\n",
                row.screen.toUtf8().constData(), row.step.toUtf8().constData(), row.millis.front(),
                shown.c_str(), cpu, row.goalMs, met ? "yes" : "**no**");
            out += line;
        }
        return out;
    }

    // The slowest of a row's rounds, or -1 when it did not run or did not paint.
    double slowest(const QString& screen, const QString& step) const {
        for (const Measured& row : _rows) {
            if (row.screen == screen && row.step == step) {
                if (std::any_of(row.millis.begin(), row.millis.end(),
                                [](double m) { return m < 0; }))
                    return -1;
                return *std::max_element(row.millis.begin(), row.millis.end());
            }
        }
        return -1;
    }

  private:
    std::vector<Measured> _rows;
};

// A chip by its label, and by its row's label where the bar has several rows of chips.
QString chipText(const ReportChip* chip) {
    QString row;
    if (const QWidget* holder = chip->parentWidget()) {
        if (const auto* label = holder->findChild<QLabel*>(QString(), Qt::FindDirectChildrenOnly);
            label && holder->findChildren<ReportChip*>().size() < 5)
            row = label->text() + QLatin1Char(' ');
    }
    return QStringLiteral("chip ") + row + QStringLiteral("“") + chip->text() + QStringLiteral("”");
}

// The offscreen platform says so for every dialog; nothing of the timing.
void quietPlatform(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (message.contains(QLatin1String("propagateSizeHints")))
        return;
    std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
}

QList<ReportChip*> visibleChips(QWidget* bar) {
    QList<ReportChip*> chips;
    for (ReportChip* chip : bar->findChildren<ReportChip*>()) {
        if (chip->isVisible())
            chips.append(chip);
    }
    return chips;
}

template <typename T>
T* visibleChild(QWidget* root) {
    for (T* child : root->findChildren<T*>()) {
        if (child->isVisible())
            return child;
    }
    return nullptr;
}

// Applies a search text at once, as the field's timer would after the last key.
void search(ReportSearchField* field, const QString& text) {
    field->lineEdit()->setText(text);
    if (auto* debounce = field->findChild<QTimer*>())
        QMetaObject::invokeMethod(debounce, "timeout");
}

// A report that shows its rows before its totals are counted: when the totals came later than
// the rows by a noticeable time, that time (from the click) on a row of its own; and so the end
// of its load, when it reads on after the totals.
void addCounted(Table& table, const WindowDriver& driver, const QString& screen,
                const QString& step, double goalMs) {
    const double counted = driver.lastCountedMillis();
    if (counted >= 0 && counted > driver.lastMillis() + 20)
        table.add(screen, step + QStringLiteral(": totals counted"), goalMs, counted,
                  driver.lastCountedCpuMs());
    const double ended = driver.lastEndedMillis();
    if (ended >= 0 && ended > std::max(counted, driver.lastMillis()) + 20)
        table.add(screen, step + QStringLiteral(": the load's end (the pickers' names)"), goalMs,
                  ended, driver.lastEndedCpuMs());
}

// A list's show-all from the click to its first rows painted, then a scroll to the end of
// what it shows until the rows that follow are painted.
void showAll(WindowDriver& driver, Table& table, const QString& screen) {
    auto* list = qobject_cast<PagedListScreenBase*>(driver.top());
    if (!list)
        return;
    // The product list's switch is two segments; every other list has the one button.
    auto* segment = list->findChild<QPushButton*>(QStringLiteral("allSegment"));
    auto* button =
        segment ? segment : list->findChild<QPushButton*>(QStringLiteral("showAllButton"));
    auto* view = list->findChild<QListView*>(QStringLiteral("recordList"));
    if (!button || !view)
        return;
    const QString step = QStringLiteral("“") + button->text() + QStringLiteral("”");
    QPointer<PagedListScreenBase> guard(list);
    const double millis = driver.changeRows([button] { button->click(); },
                                            [guard] { return guard && !showsSpinner(guard); });
    table.add(screen, step, kOpeningGoalMs, millis, driver.lastCpuMs());
    const int before = view->model()->rowCount();
    if (millis < 0 || before < PagedListScreenBase::kShowAllChunk)
        return;
    const double more = driver.changeRows(
        [view] { view->verticalScrollBar()->setValue(view->verticalScrollBar()->maximum()); },
        [view, before] { return view->model()->rowCount() > before; });
    table.add(screen, step + QStringLiteral(", scrolled to the end"), kChangeGoalMs, more,
              driver.lastCpuMs());
}

// Every filter change of the report on top, in the order a person might try them.
void changeFilters(WindowDriver& driver, Table& table, const QString& screen) {
    auto* report = qobject_cast<ReportScreen*>(driver.top());
    if (!report)
        return;
    QWidget* bar = report->findChild<QWidget*>(QStringLiteral("reportFilters"));
    auto record = [&](const QString& step, const std::function<void()>& action) {
        const double millis = driver.change(action);
        table.add(screen, step, kChangeGoalMs, millis, driver.lastCpuMs());
        addCounted(table, driver, screen, step, kChangeGoalMs);
    };

    // A range box (the stock report): the whole history, from the first day to today.
    if (auto* range = visibleChild<ReportRangeField>(bar)) {
        range->click();
        auto* picker = report->findChild<DateRangePicker*>();
        if (picker) {
            // The two days clicked on the calendar.
            auto* calendar = picker->findChild<QCalendarWidget*>(QStringLiteral("pickerCalendar"));
            for (const QDate day : {DatePicker::firstDate(), DatePicker::lastDate()}) {
                calendar->setCurrentPage(day.year(), day.month());
                calendar->setSelectedDate(day);
                Q_EMIT calendar->clicked(day);
            }
            record(QStringLiteral("range: the whole history"), [picker] {
                picker->findChild<QPushButton*>(QStringLiteral("pickerConfirm"))->click();
            });
        }
    }

    // Each chip that is not chosen, then back to the chip of its row that was.
    const QList<ReportChip*> chips = visibleChips(bar);
    for (ReportChip* chip : chips) {
        if (chip->isChecked())
            continue;
        ReportChip* chosen = nullptr;
        for (ReportChip* sibling : chips) {
            if (sibling->parentWidget() == chip->parentWidget() && sibling->isChecked())
                chosen = sibling;
        }
        record(chipText(chip), [chip] { chip->click(); });
        if (chosen)
            record(chipText(chosen) + QStringLiteral(" again"), [chosen] { chosen->click(); });
    }

    if (auto* field = visibleChild<ReportSearchField>(bar)) {
        record(QStringLiteral("search “12”"), [field] { search(field, QStringLiteral("12")); });
        record(QStringLiteral("search cleared"), [field] {
            field->findChild<QAction*>(QStringLiteral("clearReportSearch"))->trigger();
        });
    }

    if (auto* from = visibleChild<DateChip>(bar)) {
        QTest::mouseClick(from, Qt::LeftButton, {}, from->boxRect().center());
        if (auto* picker = report->findChild<DatePicker*>()) {
            picker->findChild<QCalendarWidget*>(QStringLiteral("pickerCalendar"))
                ->setSelectedDate(QDate::currentDate().addDays(-30));
            record(QStringLiteral("from-day: 30 days ago"), [picker] {
                picker->findChild<QPushButton*>(QStringLiteral("pickerConfirm"))->click();
            });
            record(QStringLiteral("from-day cleared"), [from] {
                QTest::mouseClick(from, Qt::LeftButton, {}, from->clearRect().center());
            });
        }
    }

    // "ဖြုတ်" after a search: back to every row.
    auto* field = visibleChild<ReportSearchField>(bar);
    if (field) {
        driver.change([field] { search(field, QStringLiteral("12")); });
        if (auto* clear = bar->findChild<QPushButton*>(QStringLiteral("clearFilters"));
            clear && clear->isVisible())
            record(QStringLiteral("“ဖြုတ်” after a search"), [clear] { clear->click(); });
    }
}

}  // namespace

int main(int argc, char* argv[]) {
    bool quick = false;
    double scale = 1.0;
    QString shopFile;
    int rounds = 3;
    QString results;
    QStringList only;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--dataset=quick")
            quick = true;
        else if (arg.rfind("--scale=", 0) == 0)
            scale = std::stod(arg.substr(8));
        else if (arg.rfind("--shop=", 0) == 0)
            shopFile = QString::fromStdString(arg.substr(7));
        else if (arg.rfind("--rounds=", 0) == 0)
            rounds = std::max(1, std::stoi(arg.substr(9)));
        else if (arg.rfind("--results=", 0) == 0)
            results = QString::fromStdString(arg.substr(10));
        else if (arg.rfind("--screens=", 0) == 0)
            only = QString::fromStdString(arg.substr(10)).split(QLatin1Char(','));
        else if (arg == "--help" || arg == "-h") {
            std::printf(
                "zento_bench_ui [--dataset=full|quick] [--scale=F] [--shop=FILE] [--rounds=N] "
                "[--results=FILE] [--screens=TITLE,...]\n");
            return 0;
        }
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler(quietPlatform);
    QApplication app(argc, argv);
    const BenchShop shop(app, quick, scale, shopFile);
    const DatasetSize& size = shop.size;

    // Each start: from the window's making to its dashboard painted.
    auto timeStart = [](WindowDriver& driver, const QElapsedTimer& clock) {
        const double before = static_cast<double>(clock.nsecsElapsed()) / 1e6;
        return driver.goHome() ? before + driver.lastMillis() : -1.0;
    };
    double firstStart = -1;
    {
        QElapsedTimer clock;
        clock.start();
        MyApp first;
        WindowDriver firstDriver(first);
        firstStart = timeStart(firstDriver, clock);
    }
    BaseDatabaseHelper::instance().closeConnection();
    QElapsedTimer startClock;
    startClock.start();
    MyApp window;
    WindowDriver driver(window);
    const double start = timeStart(driver, startClock);
    if (firstStart < 0 || start < 0) {
        std::fprintf(stderr, "The dashboard did not load\n");
        return 1;
    }
    char starts[400];
    std::snprintf(starts, sizeof starts,
                  "Start → dashboard painted: %.0f ms the first time (the indexes built), %.0f ms "
                  "on the same file again (goal < %.0f ms: %s); resident size with the dashboard "
                  "%.0f MB.\n",
                  firstStart, start, kStartGoalMs, start < kStartGoalMs ? "met" : "**missed**",
                  residentMegabytes());
    std::fputs(starts, stdout);

    // Every entry that opens a list, a report or the dashboard (not the settings pages).
    QList<SideMenu::Entry> entries = SideMenu::menuEntries();
    entries.erase(entries.begin() + entries.size() - 3, entries.end());
    if (!only.isEmpty()) {
        entries.removeIf(
            [&only](const SideMenu::Entry& entry) { return !only.contains(entry.title); });
    }
    const QString dashboard = SideMenu::menuEntries().front().title;
    Table table;
    for (int round = 0; round < rounds; ++round) {
        for (const SideMenu::Entry& entry : entries) {
            if (!driver.goHome()) {
                std::fprintf(stderr, "The home page did not load again\n");
                return 1;
            }
            const double millis = driver.open(entry.title);
            table.add(entry.title, QStringLiteral("opening"),
                      entry.title == dashboard ? kDashboardGoalMs : kOpeningGoalMs, millis,
                      driver.lastCpuMs());
            addCounted(table, driver, entry.title, QStringLiteral("opening"), kOpeningGoalMs);
            changeFilters(driver, table, entry.title);
            showAll(driver, table, entry.title);
        }
    }

    // The product list chosen from the sale report's menu while the report still loads: its
    // rows within its own opening's time and the slack, the report's load left behind.
    const QString saleReport = QStringLiteral("အရောင်းအစီရင်ခံစာ");
    const QString productList = QStringLiteral("ပစ္စည်းများ");
    const double usual = table.slowest(productList, QStringLiteral("opening"));
    if (usual >= 0 && table.slowest(saleReport, QStringLiteral("opening")) >= 0) {
        const QString step =
            QStringLiteral("chosen %1 ms into the sale report's load").arg(kChosenIntoLoadMs);
        for (int round = 0; round < rounds; ++round) {
            double millis = -1;
            if (driver.goHome() && driver.tap(saleReport)) {
                WindowDriver::idle(kChosenIntoLoadMs);
                millis = driver.open(productList);
            }
            table.add(productList, step, usual + kOvertakenSlackMs, millis, driver.lastCpuMs());
        }
    }

    bool met = false;
    const std::string markdown = table.markdown(met);
    std::printf("\n%s\n%s\n", markdown.c_str(), met ? "Every goal met." : "Some goals missed.");
    if (!results.isEmpty()) {
        QFile out(results);
        if (out.open(QIODevice::Append)) {
            char head[1536];
            std::snprintf(head, sizeof head,
                          "\n## The window\n\nThe program's own window offscreen at 1280 x 800 "
                          "on the %s shop (%d sales): each screen opened from the side menu of "
                          "the home page, %d rounds, timed from the click to its first painted "
                          "rows; each filter change of a report from the click (a search: from "
                          "its timer's end) to its new rows painted; each list's show-all from the "
                          "click to its first rows painted, and from a scroll to their end to the "
                          "rows that follow painted; the product list chosen from "
                          "the sale report's menu while that report loads, from the click. The "
                          "dashboard's goal is 500 ms. The processor time is the "
                          "whole process's (every thread) over the same span: on a busy machine "
                          "the wall time grows with the others' load, it much less.\n\n",
                          quick ? "quick" : "full", size.sales, rounds);
            out.write(head);
            out.write(starts);
            out.write("\n");
            out.write(markdown.data(), static_cast<qint64>(markdown.size()));
        }
    }
    return 0;
}
