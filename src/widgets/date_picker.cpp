/*
 * Two modal calendar dialogs, one for a single day and one for a range, built from shared helpers.
 * Every calendar offers the days from DatePicker::firstDate to lastDate, where lastDate is today
 * unless setToday stored another day in one static shared by all pickers. Days outside that span
 * are greyed, and the month arrows stop at its ends. Each pick() creates a dialog that deletes
 * itself on close, opens it without blocking and forwards its picked signal to the caller's
 * function; Cancel or Escape closes it without picked. The range dialog keeps its ends in _from
 * and _to, clickDay moves them, and paintRange redraws the calendar, the summary and the Save
 * button from them.
 */
#include "widgets/date_picker.h"

#include "utils/date_text.h"
#include "widgets/elements.h"
#include "widgets/theme.h"
#include "widgets/window_fit.h"

#include <QCalendarWidget>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QTextCharFormat>
#include <QVBoxLayout>

#include <tuple>

namespace {

// The theme's rules for the dialog and its parts follow this property (widgets/theme.cpp).
QString themeName(DarkPickerTheme theme) {
    // Range has no name of its own: it, and any value outside the listed ones, falls through to
    // "range".
    switch (theme) {
        case DarkPickerTheme::Blue:
            return QStringLiteral("blue");
        case DarkPickerTheme::Accent:
            return QStringLiteral("accent");
        case DarkPickerTheme::Range:
            break;
    }
    return QStringLiteral("range");
}

std::optional<QDate>& todaySet() {
    // A function-local static, so one override serves every picker; while it is empty, lastDate
    // follows the current date at each call.
    static std::optional<QDate> day;
    return day;
}

// Greys the days around the offered ones that a page can show (six weeks at most): Qt refuses
// them but draws them as any other day.
void greyUnpickableDays(QCalendarWidget* calendar) {
    QTextCharFormat off;
    off.setForeground(DatePicker::unpickableColor());
    // 42 days is six weeks of seven, the most a month page shows, so every neighbouring day a page
    // can draw is greyed.
    for (int i = 1; i <= 42; ++i) {
        calendar->setDateTextFormat(calendar->maximumDate().addDays(i), off);
        calendar->setDateTextFormat(calendar->minimumDate().addDays(-i), off);
    }
}

// The month arrows are off where the offered days end.
void updateMonthArrows(QCalendarWidget* calendar) {
    // Pages are counted in months, as the year times 12 plus the month. The next arrow goes off
    // once the shown page reaches the last day's month, and the previous arrow once it reaches the
    // first day's month.
    const int page = calendar->yearShown() * 12 + calendar->monthShown();
    const auto pageOf = [](QDate day) { return day.year() * 12 + day.month(); };
    // The arrows are found by Qt's internal object names; an arrow that is not found is left as it
    // is.
    if (auto* next = calendar->findChild<QWidget*>(QStringLiteral("qt_calendar_nextmonth")))
        next->setEnabled(page < pageOf(calendar->maximumDate()));
    if (auto* previous = calendar->findChild<QWidget*>(QStringLiteral("qt_calendar_prevmonth")))
        previous->setEnabled(page > pageOf(calendar->minimumDate()));
}

QCalendarWidget* makeCalendar(QWidget* parent) {
    auto* calendar = new QCalendarWidget(parent);
    calendar->setObjectName(QStringLiteral("pickerCalendar"));
    // A fixed English locale gives the calendar its month and weekday names whatever the system
    // locale is.
    calendar->setLocale(QLocale(QLocale::English, QLocale::UnitedStates));
    calendar->setGridVisible(false);
    calendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    calendar->setDateRange(DatePicker::firstDate(), DatePicker::lastDate());
    QTextCharFormat weekend;
    weekend.setForeground(Theme::kWhite);
    // Saturday and Sunday get the same white as the other days, replacing the calendar's own
    // weekend colour.
    calendar->setWeekdayTextFormat(Qt::Saturday, weekend);
    calendar->setWeekdayTextFormat(Qt::Sunday, weekend);
    greyUnpickableDays(calendar);
    updateMonthArrows(calendar);
    QObject::connect(calendar, &QCalendarWidget::currentPageChanged, calendar,
                     [calendar] { updateMonthArrows(calendar); });
    return calendar;
}

QPushButton* pickerButton(const QString& text, QWidget* parent) {
    auto* button = new QPushButton(text, parent);
    button->setFlat(true);
    // Not auto-default, so Enter does not press a footer button, even one that has focus.
    button->setAutoDefault(false);
    return button;
}

// "Cancel" (dismisses, changing nothing) and the confirming button, at the dialog's foot.
std::pair<QPushButton*, QPushButton*> addFooter(QVBoxLayout* layout, const QString& confirmText,
                                                QDialog* dialog) {
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    auto* cancel = pickerButton(QStringLiteral("Cancel"), dialog);
    auto* confirm = pickerButton(confirmText, dialog);
    cancel->setObjectName(QStringLiteral("pickerCancel"));
    confirm->setObjectName(QStringLiteral("pickerConfirm"));
    buttons->addWidget(cancel);
    buttons->addWidget(confirm);
    layout->addLayout(buttons);
    // Only Cancel is wired here; the confirming button is returned for the caller to connect to
    // its own result.
    QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
    return {cancel, confirm};
}

// Set before the parts are made, so each is polished in the theme's colours from the start.
void styleDialog(QDialog* dialog, DarkPickerTheme theme) {
    dialog->setModal(true);
    dialog->setAttribute(Qt::WA_StyledBackground);
    dialog->setProperty("pickerTheme", themeName(theme));
}

}  // namespace

QDate DatePicker::lastDate() {
    return todaySet().value_or(QDate::currentDate());
}

void DatePicker::setToday(std::optional<QDate> day) {
    todaySet() = day;
}

QColor DatePicker::unpickableColor() {
    return Theme::kFieldBorder;
}

DatePicker::DatePicker(DarkPickerTheme theme, std::optional<QDate> current, QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("datePicker"));
    styleDialog(this, theme);
    WindowFit::keepInside(this);
    auto* layout = new QVBoxLayout(this);
    _calendar = makeCalendar(this);
    // A missing or invalid current day opens the calendar on lastDate.
    const QDate start = current && current->isValid() ? *current : lastDate();
    _calendar->setSelectedDate(start);  // clamped into the offered days
    layout->addWidget(_calendar);
    std::tie(_cancel, _ok) = addFooter(layout, QStringLiteral("OK"), this);
    connect(_ok, &QPushButton::clicked, this, [this] {
        Q_EMIT picked(_calendar->selectedDate());
        accept();
    });
}

DatePicker* DatePicker::pick(QWidget* parent, DarkPickerTheme theme, std::optional<QDate> current,
                             std::function<void(QDate)> onPicked) {
    auto* dialog = new DatePicker(theme, current, parent);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // The parent is the connection's context, so the callback is dropped along with the parent; an
    // empty onPicked is skipped.
    connect(dialog, &DatePicker::picked, parent, [onPicked = std::move(onPicked)](QDate day) {
        if (onPicked)
            onPicked(day);
    });
    dialog->open();
    return dialog;
}

DateRangePicker::DateRangePicker(DarkPickerTheme theme, std::optional<Range> current,
                                 QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("dateRangePicker"));
    styleDialog(this, theme);
    WindowFit::keepInside(this);
    auto* layout = new QVBoxLayout(this);
    _summary = new QLabel(this);
    _summary->setObjectName(QStringLiteral("rangeSummary"));
    _summary->setTextFormat(Qt::PlainText);
    Elements::setTextStyle(_summary, {Elements::TextSize::Subtitle});
    layout->addWidget(_summary);
    _calendar = makeCalendar(this);
    layout->addWidget(_calendar);
    std::tie(_cancel, _save) = addFooter(layout, QStringLiteral("Save"), this);
    if (current && current->first.isValid() && current->second.isValid()) {
        // Both ends are clamped into the offered days, with the end no earlier than the start: for
        // (lastDate + 3, lastDate + 5) both become lastDate. The page then opens on the start.
        _from = qBound(DatePicker::firstDate(), current->first, DatePicker::lastDate());
        _to = qBound(_from, current->second, DatePicker::lastDate());
        _calendar->setSelectedDate(_from);
    } else {
        // With no valid range, _from stays invalid, so paintRange disables Save until a day is
        // clicked.
        _calendar->setSelectedDate(DatePicker::lastDate());
    }
    connect(_calendar, &QCalendarWidget::clicked, this, &DateRangePicker::clickDay);
    connect(_save, &QPushButton::clicked, this, [this] {
        if (!_from.isValid())
            return;
        // With only a start clicked, the range saved is that one day.
        Q_EMIT picked(_from, _to.isValid() ? _to : _from);
        accept();
    });
    paintRange();
}

DateRangePicker* DateRangePicker::pick(QWidget* parent, DarkPickerTheme theme,
                                       std::optional<Range> current,
                                       std::function<void(QDate, QDate)> onPicked) {
    auto* dialog = new DateRangePicker(theme, current, parent);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog, &DateRangePicker::picked, parent,
            [onPicked = std::move(onPicked)](QDate from, QDate to) {
                if (onPicked)
                    onPicked(from, to);
            });
    dialog->open();
    return dialog;
}

void DateRangePicker::clickDay(QDate day) {
    // Days outside the offered range are ignored, so neither end can leave it.
    if (day < DatePicker::firstDate() || day > DatePicker::lastDate())
        return;
    // A click starts a new range when none is started, when both ends are already set, or when it
    // lies before the start; otherwise it sets the end. Clicking 5 and then 9 gives 5–9, and a
    // third click on 3 starts over at 3 with no end.
    if (!_from.isValid() || _to.isValid() || day < _from) {
        _from = day;
        _to = QDate();
    } else {
        _to = day;
    }
    paintRange();
}

void DateRangePicker::paintRange() {
    _calendar->setDateTextFormat(QDate(), QTextCharFormat());  // clears every day's format
    // Clearing also removed the grey of the unpickable days, so they are greyed again.
    greyUnpickableDays(_calendar);
    if (_from.isValid()) {
        // The range in the chosen day's colours, as the theme gives them to the calendar's days.
        auto* days = _calendar->findChild<QWidget*>(QStringLiteral("qt_calendar_calendarview"));
        // Polishing first lets the theme's stylesheet set the view's palette, so the range takes
        // the chosen day's colours.
        days->ensurePolished();
        QTextCharFormat inRange;
        inRange.setBackground(days->palette().color(QPalette::Highlight));
        inRange.setForeground(days->palette().color(QPalette::HighlightedText));
        const QDate last = _to.isValid() ? _to : _from;
        // The loop includes both ends; with no end yet, it paints the start alone.
        for (QDate day = _from; day <= last; day = day.addDays(1))
            _calendar->setDateTextFormat(day, inRange);
    }
    _save->setEnabled(_from.isValid());
    // The summary reads "start - end", "start - " while the end is still to be clicked, and
    // nothing before a start is chosen.
    _summary->setText(_from.isValid() ? DateText::formatDate(_from) + QStringLiteral(" - ") +
                                            (_to.isValid() ? DateText::formatDate(_to) : QString())
                                      : QString());
}
