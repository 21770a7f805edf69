/*
 * Shows the dashboard: a header with a menu button, logo, title and ticking clock over a stack of
 * three pages. The pages are a loading page, the scrolled figures (four counters, revenue and
 * expense charts, recent sales) and a failure page with retry. The first show starts a load; its
 * read is copied into the screen's fields, and showFigures pushes those fields into the cards and
 * picks the page from _isLoading and _failed. A change of window size reloads once the size holds
 * still, and BandWatch's width band hides or rearranges parts of the header and cards.
 */
#include "screens/dashboard/dashboard_screen.h"

#include "database/store_status.h"
#include "responsive.h"
#include "screens/dashboard/dashboard_card.h"
#include "screens/dashboard/expense_chart.h"
#include "screens/dashboard/recent_sales_card.h"
#include "screens/dashboard/revenue_chart.h"
#include "screens/dashboard/stat_card.h"
#include "screens/main/components/side_menu.h"
#include "utils/console.h"
#include "utils/future_watch.h"
#include "utils/money_text.h"
#include "widgets/band_watch.h"
#include "widgets/drawer.h"
#include "widgets/icons.h"
#include "widgets/load_failure_state.h"
#include "widgets/loading_indicator.h"
#include "widgets/screen_frame.h"
#include "widgets/theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QResizeEvent>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <memory>

using Elements::TextSize;
using Elements::Tone;
using Elements::Weight;

// What one load gathers before it shows anything.

DashboardScreen::DashboardScreen(QWidget* parent, Clock clock)
    : QWidget(parent),
      _clock(clock ? std::move(clock) : Clock([] { return QDateTime::currentDateTime(); })),
      _timer(new QTimer(this)),
      _resizeSettle(new QTimer(this)) {
    setObjectName(QStringLiteral("dashboardScreen"));
    // Lets the style sheet paint this widget's background.
    setAttribute(Qt::WA_StyledBackground);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(_buildHeader());

    // The stack holds the loading area first, then the scrolled figures, then the failure state;
    // showFigures and the load switch between them.
    _content = new QStackedWidget(this);
    _content->addWidget(_buildLoadingArea());

    auto* scroll = new QScrollArea(_content);
    scroll->setObjectName(QStringLiteral("dashboardScroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    // The body follows the scroll area's width and horizontal scrolling is off, so the sections
    // fit the width and scroll only vertically.
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* body = new QWidget(scroll);
    body->setObjectName(QStringLiteral("dashboardBody"));
    auto* sections = new QVBoxLayout(body);
    sections->setContentsMargins(16, 16, 16, 16);
    sections->setSpacing(16);
    // The sections run top to bottom as counters, charts and recent sales; the final stretch keeps
    // them at the top when the body is taller than they are.
    sections->addWidget(_buildStatisticsRow());
    sections->addWidget(_buildChartsRow());
    sections->addWidget(_buildRecentActivity());
    sections->addStretch(1);
    scroll->setWidget(body);
    _content->addWidget(scroll);
    _figuresArea = scroll;
    _failureState = new LoadFailureState(_content);
    // Retry calls _loadData, which starts a new load and shows the loading page again.
    connect(_failureState, &LoadFailureState::retryRequested, this, &DashboardScreen::_loadData);
    _content->addWidget(_failureState);
    // The loading page is shown from the start, though no load begins until the first showEvent.
    _content->setCurrentWidget(_loadingArea);
    column->addWidget(_content, 1);

    _drawer = new Drawer(this, [] { return new SideMenu(); });

    // Filling the clock once before the timer starts gives the label text at once, instead of only
    // after the first kClockRefreshMs.
    _updateDateTime();
    _timer->setObjectName(QStringLiteral("clockTimer"));
    _timer->setInterval(kClockRefreshMs);
    connect(_timer, &QTimer::timeout, this, &DashboardScreen::_updateDateTime);
    _timer->start();

    _resizeSettle->setObjectName(QStringLiteral("resizeSettle"));
    // The timer fires once and is restarted on every window resize, so its reload comes only after
    // the window's size has held for kResizeSettleMs.
    _resizeSettle->setSingleShot(true);
    _resizeSettle->setInterval(kResizeSettleMs);
    connect(_resizeSettle, &QTimer::timeout, this, &DashboardScreen::_loadData);

    // Pushes the fields' current values into the cards so they hold something before any load.
    showFigures();
    auto* bands = new BandWatch(this, BandWatch::Split::Bands, BandWatch::OnShow::TellAgainOnShow);
    connect(bands, &BandWatch::bandChanged, this, &DashboardScreen::updateForWidth);
    // check() applies the current band straight away, so the layout matches the width before any
    // bandChanged arrives.
    bands->check();
}

// ---- texts ----

QString DashboardScreen::formatClock(const QDateTime& instant) {
    static const char* const weekdays[] = {"Monday", "Tuesday",  "Wednesday", "Thursday",
                                           "Friday", "Saturday", "Sunday"};
    static const char* const months[] = {"January",   "February", "March",    "April",
                                         "May",       "June",     "July",     "August",
                                         "September", "October",  "November", "December"};
    // The instant is moved to UTC and then shifted by the fixed kClockOffsetSeconds, so the text
    // is the same whatever time zone the computer uses.
    const QDateTime shifted = instant.toUTC().addSecs(kClockOffsetSeconds);
    const QDate date = shifted.date();
    const QTime time = shifted.time();
    // Hours 0 and 12 show as 12 and other hours as hour modulo 12: 00:30 gives "12:30 AM" and
    // 13:07 gives "1:07 PM".
    const int hour12 = time.hour() % 12 == 0 ? 12 : time.hour() % 12;
    // dayOfWeek runs from 1 (Monday) to 7 and month from 1 to 12, hence the minus one for the
    // arrays. Minutes are padded to two digits, so 7 becomes "07".
    return QString::fromLatin1(weekdays[date.dayOfWeek() - 1]) + QStringLiteral(", ") +
           QString::fromLatin1(months[date.month() - 1]) + QLatin1Char(' ') +
           QString::number(date.day()) + QStringLiteral(", ") + QString::number(date.year()) +
           QStringLiteral(", ") + QString::number(hour12) + QLatin1Char(':') +
           QStringLiteral("%1").arg(time.minute(), 2, 10, QLatin1Char('0')) + QLatin1Char(' ') +
           (time.hour() < 12 ? QStringLiteral("AM") : QStringLiteral("PM"));
}

QString DashboardScreen::_getFormattedDateTime() const {
    return formatClock(_clock());
}

void DashboardScreen::_updateDateTime() {
    _currentDateTime = _getFormattedDateTime();
    // The null check covers a call made before the header has created the label.
    if (_clockLabel)
        _clockLabel->setText(_currentDateTime);
}

// ---- figures ----

RevenueBars DashboardScreen::_getRevenueBarGroups(const SaleSums& sales) {
    // The months in the sale sums become the revenue chart's bars.
    return DashboardFigures::revenueBars(sales.months);
}

QList<ExpenseSection> DashboardScreen::_getExpensePieSections(const ExpenseSums& expenses) {
    static const QColor* const colors[] = {&Theme::kLightBlue, &Theme::kLightOrange,
                                           &Theme::kLightGreen, &Theme::kLightPurple};
    QList<ExpenseSection> sections = DashboardFigures::expenseSections(expenses);
    // Colours go by position: the first section gets light blue, the second light orange, and so
    // on through the array.
    for (qsizetype i = 0; i < sections.size(); ++i)
        sections[i].color = *colors[i];
    return sections;
}

// ---- loading ----

void DashboardScreen::_loadData() {
    // Any pending resize reload is dropped, since this load already covers it.
    _resizeSettle->stop();
    _isLoading = true;
    _content->setCurrentWidget(_loadingArea);
    // "Today" is the computer's own date; only the clock's text uses the fixed offset.
    const QDate today = _clock().toLocalTime().date();
    // A newer load that has started makes this one apply nothing.
    _loads.load(
        this, [today] { return DashboardFigures::read(today); },
        [this](const DashboardRead& read) {
            // The counters, totals, chart data and recent sales all come from the one read, so the
            // cards never mix figures from two loads.
            _totalProducts = read.totalProducts;
            _totalCustomers = read.totalCustomers;
            _totalSales = read.sales.count;
            _todaySalesCount = read.sales.todayCount;
            _totalRevenue = read.sales.revenue;
            _totalExpenses = read.expenses.spent;
            // mid keeps at most kRecentSales from the front; a shorter list is kept whole.
            _recentSales = read.recentSales.mid(0, kRecentSales);
            _revenueBars = _getRevenueBarGroups(read.sales);
            _expenseSections = _getExpensePieSections(read.expenses);
            // Both flags are cleared before showFigures so that it switches to the figures page.
            _isLoading = false;
            _failed = false;
            showFigures();
            // Emitted after the cards are updated, so listeners see the new figures already in
            // place.
            Q_EMIT figuresApplied();
        },
        [this](const Failure& failure) { failLoad(failure); });
}

void DashboardScreen::failLoad(const Failure& failure) {
    const QString error = failure.text();
    // The error text goes to the console and, through loadFailed, to listeners; the failure state
    // shows the failure itself along with its retry.
    consoleLine(QStringLiteral("Error loading dashboard data: ") + error);
    _isLoading = false;
    _failed = true;
    _failureState->showFailure(failure);
    _content->setCurrentWidget(_failureState);
    Q_EMIT loadFailed(error);
}

void DashboardScreen::showFigures() {
    // The order matches the cards added in _buildStatisticsRow: products, customers, today's
    // sales, then all sales.
    const qint64 counters[] = {_totalProducts, _totalCustomers, _todaySalesCount, _totalSales};
    for (int i = 0; i < 4; ++i)
        statCard(i)->setNumber(counters[i]);
    _salesCount->setText(QString::number(_totalSales) + QStringLiteral(" ခု"));
    _revenueLabel->setText(QStringLiteral("စုစုပေါင်းငွေ: ") + kyatText(_totalRevenue));
    _revenueChart->setBars(_revenueBars);
    _expenseTotal->setText(kyatText(_totalExpenses));
    _expenseChart->setSections(_expenseSections);
    _recentActivity->setSales(_recentSales, _totalSales);
    // While a load runs, the loading page stays. Otherwise the failure page shows if the last load
    // failed, and the figures if it did not.
    if (!_isLoading)
        _content->setCurrentWidget(_failed ? static_cast<QWidget*>(_failureState) : _figuresArea);
}

// ---- layout ----

QWidget* DashboardScreen::_buildLoadingArea() {
    _loadingArea = new QWidget(_content);
    _loadingArea->setObjectName(QStringLiteral("loadingArea"));
    auto* column = new QVBoxLayout(_loadingArea);
    column->setSpacing(12);
    column->addStretch(1);
    column->addWidget(new LoadingIndicator(36, 4.0, Qt::white, _loadingArea), 0, Qt::AlignHCenter);
    _preparingLine = Elements::label(preparingText(), {TextSize::Detail, Tone::Soft}, _loadingArea);
    _preparingLine->setObjectName(QStringLiteral("preparingRecords"));
    _preparingLine->setAlignment(Qt::AlignHCenter);
    _preparingLine->setWordWrap(true);
    column->addWidget(_preparingLine);
    column->addStretch(1);
    // The store tells when it begins and ends preparing, queued onto this thread; one that began
    // before this screen was made is read at once.
    StoreStatus& status = StoreStatus::instance();
    // The preparing line is visible exactly while the store reports preparing; the connection ends
    // when the label is destroyed.
    connect(&status, &StoreStatus::preparingChanged, _preparingLine, &QWidget::setVisible);
    _preparingLine->setVisible(status.isPreparing());
    return _loadingArea;
}

QWidget* DashboardScreen::_buildHeader() {
    auto* header = new QWidget(this);
    header->setObjectName(QStringLiteral("dashboardHeader"));
    header->setProperty("header", true);
    header->setAttribute(Qt::WA_StyledBackground);
    auto* bar = new QHBoxLayout(header);
    bar->setContentsMargins(16, 8, 16, 8);
    bar->setSpacing(0);

    _menuButton = Elements::iconButton(QStringLiteral("menu"), 20, Theme::kWhite, header);
    _menuButton->setObjectName(QStringLiteral("menuButton"));
    _menuButton->setFixedSize(36, 36);
    connect(_menuButton, &QToolButton::clicked, this, [this] {
        // On desktop the button does nothing; on other sizes it opens the drawer with the side
        // menu.
        if (!Responsive::isDesktop(this))
            _drawer->open();
    });
    bar->addWidget(_menuButton);
    bar->addSpacing(4);

    auto* logo = new QLabel(header);
    logo->setObjectName(QStringLiteral("headerMark"));
    logo->setPixmap(ScreenFrame::logo(28));
    bar->addWidget(logo);
    bar->addSpacing(8);

    _titleLabel = Elements::label(QStringLiteral("အနှစ်ချုပ်"),
                                  {TextSize::Subtitle, Tone::Normal, Weight::Medium}, header);
    _titleLabel->setObjectName(QStringLiteral("headerTitle"));
    bar->addWidget(_titleLabel);
    bar->addStretch(1);

    auto* chip = new QWidget(header);
    chip->setObjectName(QStringLiteral("clockChip"));
    chip->setAttribute(Qt::WA_StyledBackground);
    auto* chipRow = new QHBoxLayout(chip);
    chipRow->setContentsMargins(10, 4, 10, 4);
    chipRow->setSpacing(6);
    chipRow->addWidget(Icons::label(QStringLiteral("access_time"), 12, Theme::kWhite, chip));
    // The label starts empty; _updateDateTime fills it when the constructor calls it and on every
    // timer tick.
    _clockLabel = Elements::label(QString(), {TextSize::Micro}, chip);
    _clockLabel->setObjectName(QStringLiteral("clockText"));
    chipRow->addWidget(_clockLabel);
    bar->addWidget(chip, 0, Qt::AlignVCenter);
    return header;
}

StatCard* DashboardScreen::_buildStatCard(const QString& label, const QString& icon,
                                          const QColor& color) {
    return new StatCard(label, icon, color);
}

QWidget* DashboardScreen::_buildStatisticsRow() {
    // Cards are added in the order that showFigures and statCard index them by, 0 to 3.
    _statistics = new StatGrid;
    _statistics->addCard(
        _buildStatCard(QStringLiteral("ပစ္စည်းများ"), QStringLiteral("inventory"), Theme::kBlue));
    _statistics->addCard(
        _buildStatCard(QStringLiteral("ဖောက်သည်များ"), QStringLiteral("people"), Theme::kGreen));
    _statistics->addCard(
        _buildStatCard(QStringLiteral("ယနေ့အရောင်း"), QStringLiteral("today"), Theme::kOrange));
    _statistics->addCard(_buildStatCard(QStringLiteral("စုစုပေါင်းအရောင်း"),
                                        QStringLiteral("attach_money"), Theme::kPurple));
    return _statistics;
}

StatCard* DashboardScreen::statCard(int index) const {
    // value() gives a null pointer for an index with no card instead of failing.
    return _statistics->cards().value(index);
}

QWidget* DashboardScreen::_buildChartsRow() {
    auto* row = new QWidget;
    row->setObjectName(QStringLiteral("chartsRow"));
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(16);
    // Stretch factors 3 and 2 share the row's width between the revenue and expense cards. Both
    // align to the top, so neither is stretched to the other's height.
    layout->addWidget(_buildRevenueChart(), 3, Qt::AlignTop);
    layout->addWidget(_buildExpensePieChart(), 2, Qt::AlignTop);
    return row;
}

QWidget* DashboardScreen::_buildRevenueChart() {
    const auto card =
        DashboardCard::titled(QStringLiteral("salesCard"), QStringLiteral("စုစုပေါင်းအရောင်း"),
                              {TextSize::Detail, Tone::Soft});
    _salesCard = card.card;
    // Ignored horizontally lets the stretch factors, not the chart's size hint, set the card's
    // width; Maximum vertically stops it growing past its hint.
    _salesCard->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Maximum);
    _salesCount = card.trailing;
    _salesCount->setObjectName(QStringLiteral("salesCount"));
    QVBoxLayout* column = card.column;
    column->addSpacing(8);

    auto* chip = new QWidget(_salesCard);
    chip->setObjectName(QStringLiteral("revenueChip"));
    chip->setAttribute(Qt::WA_StyledBackground);
    auto* chipRow = new QHBoxLayout(chip);
    chipRow->setContentsMargins(12, 8, 12, 8);
    chipRow->setSpacing(8);
    chipRow->addWidget(Icons::label(QStringLiteral("attach_money"), 18, Theme::kGreen, chip));
    _revenueLabel =
        Elements::label(QString(), {TextSize::Body, Tone::Revenue, Weight::Medium}, chip);
    _revenueLabel->setObjectName(QStringLiteral("revenueText"));
    chipRow->addWidget(_revenueLabel);
    // AlignLeft keeps the revenue chip as wide as its contents rather than the card.
    column->addWidget(chip, 0, Qt::AlignLeft);
    column->addSpacing(12);

    _revenueChart = new RevenueChart(_salesCard);
    column->addWidget(_revenueChart);
    return _salesCard;
}

QWidget* DashboardScreen::_buildExpensePieChart() {
    const auto card = DashboardCard::titled(QStringLiteral("expenseCard"), QStringLiteral("အသုံးစရိတ်"),
                                            {TextSize::Detail, Tone::Spending, Weight::Medium});
    _expenseCard = card.card;
    _expenseCard->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Maximum);
    _expenseTotal = card.trailing;
    _expenseTotal->setObjectName(QStringLiteral("expenseTotal"));
    QVBoxLayout* column = card.column;
    column->addSpacing(8);

    _expenseChart = new ExpenseChart(_expenseCard);
    column->addWidget(_expenseChart);
    return _expenseCard;
}

QWidget* DashboardScreen::_buildRecentActivity() {
    _recentActivity = new RecentSalesCard;
    return _recentActivity;
}

void DashboardScreen::updateForWidth(Responsive::Band band) {
    // There are three cases. Wide hides the menu button and closes an open drawer. Compact hides
    // the title and the expense card and puts the counters in two columns. Any other band shows
    // the menu button, title and expense card, with four columns.
    const bool wide = band == Responsive::Band::Wide;
    const bool compact = band == Responsive::Band::Compact;
    // The menu button stands wherever the main screen shows no side panel.
    _menuButton->setVisible(!wide);
    if (wide && _drawer->isOpen())
        _drawer->close();
    _titleLabel->setVisible(!compact);
    _statistics->setColumns(compact ? 2 : 4);
    _expenseCard->setVisible(!compact);
}

void DashboardScreen::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // A new size of the window is a new environment; the screen's own size settling as its
    // page lays out (the main screen's side panel appearing beside it) is not, and a load for it
    // would overtake the first one.
    const QSize windowSize = window()->size();
    // Before the first show nothing is compared; after it, only a change in the window's size
    // counts, not in the screen's own size.
    if (_started && windowSize != _windowSize) {
        _windowSize = windowSize;
        _resizeSettle->start();  // restarts: the load waits until the size is still
    }
}

void DashboardScreen::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Only the first show records the window size and starts a load; later shows keep the figures
    // the screen already has.
    if (!_started) {
        _started = true;
        _windowSize = window()->size();
        _loadData();
    }
}
