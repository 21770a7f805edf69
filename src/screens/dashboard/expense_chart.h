#pragma once

#include "services/dashboard_figures.h"

#include <QColor>
#include <QList>
#include <QString>
#include <QWidget>

class QChart;
class QChartView;
class QPieSeries;

// The expense card's donut and its legend: a hole of radius 30, sections of radius 60 that
// start at the top with 2 pixels between them, each labelled with its share in white halfway
// out (a section too thin to hold its label has its share after its name in the legend), and below
// it the sections' names flowing in lines. Without sections it shows one grey
// ring and the legend "အခြား".
class ExpenseChart : public QWidget {
    Q_OBJECT
  public:
    static constexpr int kHeight = 160;
    static constexpr int kHoleRadius = 30;
    static constexpr int kRadius = 60;
    // The widest a legend name shows (beyond it, "…").
    static constexpr int kLegendTextWidth = 200;
    static constexpr int kSectionGap = 2;
    static constexpr int kAnimationMs = 150;

    static QString otherLabel() { return DashboardFigures::otherLabel(); }
    // The share as the section shows it: "45%".
    static QString shareText(double share);
    // Whether a label of that size fits halfway out in a section of that part of the ring.
    static bool labelFits(double fraction, qreal labelWidth, qreal labelHeight);

    explicit ExpenseChart(QWidget* parent = nullptr);

    void setSections(const QList<ExpenseSection>& sections);
    const QList<ExpenseSection>& sections() const { return _sections; }

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    void _buildLegend(const QList<QPair<QString, QColor>>& entries);
    void fitPie();

    QList<ExpenseSection> _sections;
    QChart* _chart;
    QChartView* _view;  // "expensePie"
    QPieSeries* _series;
    QWidget* _legend;  // "expenseLegend": a "legendLabel" beside each "legendSwatch"
};
