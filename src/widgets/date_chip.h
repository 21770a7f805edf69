#pragma once

#include <QDate>
#include <QWidget>

#include <optional>

// A filter's day chip: an optional label ("📅 မှ:"), then a box with a play (from) or stop (to)
// icon, the placeholder in grey or the day in white ("05/03/2026", after the prefix), and while
// a day is set a small red close icon. The box is wide enough for any day whole. A click on the
// box emits clicked(); a click on the close icon emits cleared().
class DateChip : public QWidget {
    Q_OBJECT
  public:
    enum class Side { From, To };
    enum class Size {
        Regular,  // a box 32 high, 12 px text
        Small     // 28 high, 11 px text
    };
    struct Look {
        Size size = Size::Regular;
        QString label{};        // before the box; empty: none
        QString placeholder{};  // in the box while no day is set
        QString prefix{};       // before the day ("စ: ")
        // While a day is set the border and the icon are blue; off, they stay dim.
        bool marksDay = true;
    };

    DateChip(Side side, Look look, QWidget* parent = nullptr);
    // A regular chip with no label and no prefix.
    DateChip(Side side, const QString& placeholder, QWidget* parent = nullptr);

    void setDate(std::optional<QDate> date);
    std::optional<QDate> date() const { return _date; }
    // What the box shows: the day's text or the placeholder.
    QString shownText() const;
    QString label() const { return _look.label; }
    QRect boxRect() const;
    QRect clearRect() const;
    // Where and in which font the text is drawn (cut with an ellipsis only if it cannot fit).
    QRect textRect() const;
    QFont textFont() const;

    QSize sizeHint() const override;

  Q_SIGNALS:
    void clicked();
    void cleared();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    bool isSmall() const { return _look.size == Size::Small; }
    int labelWidth() const;
    int boxWidth() const;

    Side _side;
    Look _look;
    std::optional<QDate> _date;
};
