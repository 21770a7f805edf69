#pragma once

#include "services/dashboard_figures.h"

#include <QString>
#include <QWidget>

#include <array>

class QVariantAnimation;

// The sales card's bar chart: twelve months, each a 16-pixel bar with rounded corners in front
// of a grey background bar reaching 100, thin grey horizontal grid lines, no axis labels and
// the month names in a 22-pixel strip below. Hovering a month shows its amount.
//
// Painted by hand: the bars need rounded corners and the background bars, which a Qt Charts
// bar series cannot draw.
class RevenueChart : public QWidget {
    Q_OBJECT
  public:
    static constexpr int kHeight = 160;
    static constexpr int kLabelStrip = 22;
    static constexpr int kBarWidth = 16;
    static constexpr double kBarRadius = 4.0;
    static constexpr double kMaxValue = DashboardFigures::kBarMax;
    static constexpr double kGridStep = 25.0;
    static constexpr int kAnimationMs = 150;

    // "Jan" ... "Dec" for positions 0 to 11; no label elsewhere.
    static QString monthLabel(int position);

    explicit RevenueChart(QWidget* parent = nullptr);

    void setBars(const RevenueBars& bars);
    const RevenueBars& bars() const { return _bars; }

    // The text of the hover tooltip of a month: its amount as money.
    QString tooltipText(int month) const;
    // The month whose column holds pos (the bar and the space around it), or -1.
    int monthAt(const QPointF& pos) const;
    // The background bar of a month, in widget coordinates.
    QRectF trackRect(int month) const;

  protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

  private:
    QRectF plotRect() const;
    double slotWidth() const;

    RevenueBars _bars{};
    std::array<double, 12> _from{};  // heights at the start of the running animation
    QVariantAnimation* _grow;
};
