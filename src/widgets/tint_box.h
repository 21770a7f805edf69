#pragma once

#include <QColor>
#include <QWidget>

// A rounded box painted in a faint tint of a colour (10 % by default), optionally edged with the
// colour at 30 %, holding whatever the caller lays into it: the coloured notes, warnings, status
// boxes and icon squares of the settings screens. It paints itself, so its colour may follow a
// state (a status that turns from green to red) without touching any stylesheet.
class TintBox : public QWidget {
    Q_OBJECT
  public:
    struct Look {
        QColor colour;
        qreal fill = 0.1;  // opacity of the fill
        qreal edge = 0.0;  // opacity of a 1-pixel border; 0 draws none
        int radius = 8;
    };
    explicit TintBox(const Look& look, QWidget* parent = nullptr);

    // A size × size square with a Material icon of iconSize in colour on its tint.
    static TintBox* iconTile(const QString& icon, int iconSize, const QColor& colour, int size,
                             QWidget* parent = nullptr);
    // A one-pixel line across, in colour (dividers of cards).
    static TintBox* rule(const QColor& colour, QWidget* parent = nullptr);

    const QColor& colour() const { return _look.colour; }
    void setColour(const QColor& colour);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    Look _look;
};
