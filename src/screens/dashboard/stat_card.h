#pragma once

#include <QColor>
#include <QList>
#include <QString>
#include <QWidget>

class QGridLayout;
class QLabel;

// One counter of the dashboard: a tinted icon box, the number (white, 22 px, bold) and the
// label (grey, 13 px), centred on a card.
class StatCard : public QWidget {
    Q_OBJECT
  public:
    StatCard(const QString& label, const QString& iconName, const QColor& color,
             QWidget* parent = nullptr);

    void setNumber(qint64 number);

  private:
    QLabel* _number;  // "statNumber"; the label under it is "statLabel"
};

// The counters' grid: cards 16 px apart in both directions, each cell 1.2 times as wide as it
// is high, in the number of columns the width band asks for.
class StatGrid : public QWidget {
    Q_OBJECT
  public:
    static constexpr int kSpacing = 16;
    static constexpr double kCellAspect = 1.2;  // width / height

    explicit StatGrid(QWidget* parent = nullptr);

    void addCard(StatCard* card);
    void setColumns(int columns);
    int columns() const { return _columns; }
    const QList<StatCard*>& cards() const { return _cards; }

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    void place();
    void fitHeights(int width);

    QGridLayout* _grid;
    QList<StatCard*> _cards;
    int _columns = 4;
};
