#pragma once

#include <QColor>
#include <QDate>
#include <QDialog>

#include <functional>
#include <optional>
#include <utility>

class QCalendarWidget;
class QLabel;
class QPushButton;

// The dark frame around every date picker, in three variants: blue (history filters), accent
// (report date fields) and range (a report's date range).
enum class DarkPickerTheme { Blue, Accent, Range };

// A date picker dialog offering the days from 1 January 2020 to today. It opens on the
// field's value, or on today when the field is empty; "Cancel", Escape or closing it changes
// nothing. What cannot be picked is drawn so: the days after today and before the first day
// greyed, the month arrows off at the ends. Opened without blocking:
//
//   DatePicker::pick(this, DarkPickerTheme::Accent, _startDate,
//                    [this](QDate day) { _startDate = day; _loadData(); });
class DatePicker : public QDialog {
    Q_OBJECT
  public:
    static QDate firstDate() { return QDate(2020, 1, 1); }
    static QDate lastDate();
    // The day the pickers take as today: the computer's, or the one a test sets (none: the
    // computer's again).
    static void setToday(std::optional<QDate> day);
    // The colour of a day that cannot be picked.
    static QColor unpickableColor();

    DatePicker(DarkPickerTheme theme, std::optional<QDate> current, QWidget* parent);
    static DatePicker* pick(QWidget* parent, DarkPickerTheme theme, std::optional<QDate> current,
                            std::function<void(QDate)> onPicked);

  Q_SIGNALS:
    void picked(QDate day);

  private:
    QCalendarWidget* _calendar;
    QPushButton* _ok;
    QPushButton* _cancel;
};

// A date-range picker with the same days: the first click sets the start, the second the end
// (a day before the start begins again from it). "Save" hands over both days.
class DateRangePicker : public QDialog {
    Q_OBJECT
  public:
    using Range = std::pair<QDate, QDate>;
    DateRangePicker(DarkPickerTheme theme, std::optional<Range> current, QWidget* parent);
    static DateRangePicker* pick(QWidget* parent, DarkPickerTheme theme,
                                 std::optional<Range> current,
                                 std::function<void(QDate from, QDate to)> onPicked);

  Q_SIGNALS:
    void picked(QDate from, QDate to);

  private:
    // A click on day in the calendar: the start, or the end after a start.
    void clickDay(QDate day);
    void paintRange();

    QCalendarWidget* _calendar;
    QLabel* _summary;
    QPushButton* _save;
    QPushButton* _cancel;
    QDate _from;
    QDate _to;
};
