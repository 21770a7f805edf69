#pragma once

#include "responsive.h"

#include <optional>

#include "models/expense.h"
#include "models/sale.h"
#include "services/dashboard_figures.h"
#include "utils/load_generation.h"

#include <QDateTime>
#include <QList>
#include <QWidget>

#include <functional>

class Drawer;
class ExpenseChart;
class LoadFailureState;
class QLabel;
class QStackedWidget;
class QTimer;
class QToolButton;
class RecentSalesCard;
class RevenueChart;
class StatCard;
class StatGrid;

// The home content of the main screen: its own header with the clock, four counters, the
// sales card with the months of this year, the expense card with its donut, and the five
// newest sales. It only reads the data store.
//
// Loads: the first one starts when the screen is first shown, and another after every change
// of the window's size. A window edge dragged by the mouse sends dozens of sizes, and every load
// sums the whole sale and expense tables, so size changes are coalesced: the load starts once
// the size has been still for kResizeSettleMs. Its five reads are queued at once
// (DashboardFigures::read). Every load takes a new generation number; a load that a newer one has
// superseded applies nothing. A load that fails shows, in place of the figures, that the shop
// cannot be read (LoadFailureState: the file's path, the reason, a retry), never the zeros or the
// figures of an earlier load.
class DashboardScreen : public QWidget {
    Q_OBJECT
  public:
    // Where the clock reads the current instant; the computer's clock by default.
    using Clock = std::function<QDateTime()>;

    static constexpr int kClockRefreshMs = 60 * 1000;
    static constexpr int kResizeSettleMs = 250;
    // The clock always shows Myanmar time, UTC+06:30, whatever the computer's zone.
    static constexpr int kClockOffsetSeconds = 6 * 3600 + 30 * 60;
    static constexpr int kRecentSales = DashboardFigures::kRecentSales;

    explicit DashboardScreen(QWidget* parent = nullptr, Clock clock = {});

    // The line under the spinner while the store prepares the shop's records (StoreStatus): the
    // first start after an update builds the indexes of a large file.
    static QString preparingText() {
        return QStringLiteral("ဆိုင်၏ မှတ်တမ်းများကို ပြင်ဆင်နေပါသည် (အဆင့်မြှင့်ပြီးနောက် ပထမအကြိမ် ဖွင့်ခြင်း)…");
    }

  Q_SIGNALS:
    // A load has applied its figures to the screen.
    void figuresApplied();
    // A load failed: in place of the figures the screen says so (the failure's text).
    void loadFailed(const QString& error);

  protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

  private:
    // The clock's text for an instant: "Monday, December 14, 2026, 10:07 PM" at UTC+06:30.
    static QString formatClock(const QDateTime& instant);

    // The bars of the sales card (DashboardFigures::revenueBars).
    static RevenueBars _getRevenueBarGroups(const SaleSums& sales);
    // The donut's sections (DashboardFigures::expenseSections) in the card's four colours.
    static QList<ExpenseSection> _getExpensePieSections(const ExpenseSums& expenses);

    // Reads every figure anew (see the class comment).
    void _loadData();

    QWidget* _buildLoadingArea();
    QWidget* _buildHeader();
    QWidget* _buildStatisticsRow();
    StatCard* _buildStatCard(const QString& label, const QString& icon, const QColor& color);
    StatCard* statCard(int index) const;
    QWidget* _buildChartsRow();
    QWidget* _buildRevenueChart();
    QWidget* _buildExpensePieChart();
    QWidget* _buildRecentActivity();

    void _updateDateTime();
    QString _getFormattedDateTime() const;
    void updateForWidth(Responsive::Band band);
    void showFigures();
    void failLoad(const Failure& failure);

    Clock _clock;

    QString _currentDateTime;
    QTimer* _timer;  // "clockTimer"
    // "resizeSettle": started (again) by every size change; its timeout starts the load. Tests
    // fire it themselves.
    QTimer* _resizeSettle;
    qint64 _totalProducts = 0;
    qint64 _totalCustomers = 0;
    qint64 _todaySalesCount = 0;
    qint64 _totalSales = 0;
    double _totalRevenue = 0.0;
    double _totalExpenses = 0.0;
    QList<Sale> _recentSales;
    RevenueBars _revenueBars{};
    QList<ExpenseSection> _expenseSections;
    bool _isLoading = true;
    bool _failed = false;  // the last load failed: the failure shows, not figures
    bool _started = false;
    QSize _windowSize;  // the window's size when the last size change was taken in
    LoadGeneration _loads;

    Drawer* _drawer;
    QToolButton* _menuButton = nullptr;
    QLabel* _titleLabel = nullptr;
    QLabel* _clockLabel = nullptr;
    QStackedWidget* _content = nullptr;
    QWidget* _loadingArea = nullptr;
    QWidget* _figuresArea = nullptr;
    LoadFailureState* _failureState = nullptr;
    QLabel* _preparingLine = nullptr;  // "preparingRecords"
    StatGrid* _statistics = nullptr;
    QWidget* _salesCard = nullptr;
    QLabel* _salesCount = nullptr;
    QLabel* _revenueLabel = nullptr;
    RevenueChart* _revenueChart = nullptr;
    QWidget* _expenseCard = nullptr;
    QLabel* _expenseTotal = nullptr;
    ExpenseChart* _expenseChart = nullptr;
    RecentSalesCard* _recentActivity = nullptr;
};
