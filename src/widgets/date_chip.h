#pragma once

#include <QDate>
#include <QWidget>

#include <optional>

// A filter's day chip: an optional label ("📅 မှ:"), then a box with a play (from) or stop (to)
// icon (or a calendar), the placeholder in grey or the day in white in the chip's own format
// ("05/03/2026", "7/12", after the prefix), and while a day is set a small red close icon. The
// box is wide enough for any day whole in that format. A click on the
// box emits clicked(); a click on the close icon emits cleared(). From the keyboard: reached by
// Tab, Space or Enter is a click on the box, Delete or Backspace one on the close icon.
class DateChip : public QWidget {
    Q_OBJECT
  public:
    enum class Side { From, To };
    enum class Size {
        Regular,  // a box 32 high, 12 px text
        Small     // 28 high, 11 px text
    };
    enum class Icon {
        BySide,   // a play arrow on the from chip, a stop on the to chip
        Calendar  // a calendar on both
    };
    struct Look {
        Size size = Size::Regular;
        QString label{};        // before the box; empty: none
        QString placeholder{};  // in the box while no day is set
        QString prefix{};       // before the day ("စ: ")
        // While a day is set the border and the icon are blue; off, they stay dim.
        bool marksDay = true;
        // How the day is written (QDate's format letters, digits only): "dd/MM/yyyy", "d/M", ...
        QString dayFormat = QStringLiteral("dd/MM/yyyy");
        Icon icon = Icon::BySide;
    };

    DateChip(Side side, Look look, QWidget* parent = nullptr);

    void setDate(std::optional<QDate> date);
    std::optional<QDate> date() const { return _date; }
    // What the box shows: the day's text or the placeholder.
    QString shownText() const;
    QString label() const { return _look.label; }
    // The name of the glyph drawn before the text.
    QString iconName() const;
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
    void keyPressEvent(QKeyEvent* event) override;

  private:
    bool isSmall() const { return _look.size == Size::Small; }
    int labelWidth() const;
    int boxWidth() const;

    Side _side;
    Look _look;
    std::optional<QDate> _date;
};
