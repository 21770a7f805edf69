#pragma once

#include <QDate>
#include <QWidget>

#include <optional>

// A report's date field: an optional label ("📅 မှ:"), then a box with a play or stop icon,
// the placeholder in grey or the date in white, and while a date is set a small red close icon.
// A click on the box emits clicked(); a click on the close icon emits cleared().
class ReportDateField : public QWidget {
    Q_OBJECT
  public:
    enum class Variant {
        Labelled,  // the label and a box 32 high
        Compact,   // no label, 28 high
        Profit     // like Compact, but its border and icon stay dim when a date is set
    };
    enum class Side { From, To };

    // format: how the date is written ("dd/MM/yyyy", "dd/MM", "d/M/yyyy").
    ReportDateField(Variant variant, Side side, const QString& format, QWidget* parent = nullptr);

    void setDate(std::optional<QDate> date);
    std::optional<QDate> date() const { return _date; }
    // What the box shows: the date text or the placeholder.
    QString shownText() const;
    QString label() const;
    QRect boxRect() const;
    QRect clearRect() const;

    QSize sizeHint() const override;

  Q_SIGNALS:
    void clicked();
    void cleared();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    int labelWidth() const;

    Variant _variant;
    Side _side;
    QString _format;
    std::optional<QDate> _date;
};
