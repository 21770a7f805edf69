#include "screens/dashboard/expense_chart.h"

#include "utils/money_text.h"
#include "widgets/elements.h"
#include "widgets/elided_label.h"
#include "widgets/flow_layout.h"
#include "widgets/theme.h"

#include <QChart>
#include <QChartView>
#include <QFontMetricsF>
#include <QGraphicsLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPieSeries>
#include <QPieSlice>
#include <QVBoxLayout>

#include <cmath>

QString ExpenseChart::shareText(double share) {
    return wholeNumberText(share) + QStringLiteral("%");
}

bool ExpenseChart::labelFits(double fraction, qreal labelWidth, qreal labelHeight) {
    // The label stands level, centred halfway out: it fits when the section's chord there, less
    // the gaps at its sides, is as wide as the label, and the ring as deep as it is high.
    constexpr double kPi = 3.14159265358979323846;
    const double middle = (kHoleRadius + kRadius) / 2.0;
    const double angle = 2 * kPi * fraction;
    const double chord = angle >= kPi ? 2 * middle : 2 * middle * std::sin(angle / 2);
    return chord - 2 * kSectionGap >= labelWidth && kRadius - kHoleRadius >= labelHeight;
}

ExpenseChart::ExpenseChart(QWidget* parent)
    : QWidget(parent), _chart(new QChart), _series(new QPieSeries) {
    setObjectName(QStringLiteral("expenseChart"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);

    // The chart fills its view with nothing around the plot, so the pie's relative sizes can
    // be turned into exact radii (fitPie).
    _chart->setBackgroundVisible(false);
    _chart->setPlotAreaBackgroundVisible(false);
    _chart->setMargins(QMargins());
    _chart->layout()->setContentsMargins(0, 0, 0, 0);
    _chart->setBackgroundRoundness(0);
    _chart->legend()->hide();
    _chart->setAnimationOptions(QChart::SeriesAnimations);
    _chart->setAnimationDuration(kAnimationMs);
    _series->setPieStartAngle(0);  // 0 degrees is the top in Qt Charts, counted clockwise
    _series->setPieEndAngle(360);
    _chart->addSeries(_series);

    _view = new QChartView(_chart, this);
    _view->setObjectName(QStringLiteral("expensePie"));
    _view->setRenderHint(QPainter::Antialiasing);
    _view->setFrameShape(QFrame::NoFrame);
    _view->setBackgroundBrush(Qt::NoBrush);
    _view->setFixedHeight(kHeight);
    _view->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    column->addWidget(_view);

    _legend = new QWidget(this);
    _legend->setObjectName(QStringLiteral("expenseLegend"));
    new FlowLayout(8, 4, _legend);
    column->addWidget(_legend);

    setSections({});
}

void ExpenseChart::setSections(const QList<ExpenseSection>& sections) {
    _sections = sections;
    _series->clear();
    QFont labelFont = font();
    labelFont.setPixelSize(12);
    labelFont.setBold(true);
    QList<QPair<QString, QColor>> legend;
    double total = 0;
    for (const ExpenseSection& section : sections) {
        if (section.share > 0)
            total += section.share;
    }
    const QFontMetricsF labelMetrics(labelFont);
    if (sections.isEmpty()) {
        QPieSlice* ring = _series->append(otherLabel(), 1.0);
        ring->setColor(Theme::kChartTrack);
        ring->setPen(Qt::NoPen);
        ring->setLabelVisible(false);
        legend.append({otherLabel(), Theme::kChartTrack});
    }
    for (const ExpenseSection& section : sections) {
        // The series refuses a share that is no number at or above 0: it is left out.
        QPieSlice* slice = _series->append(shareText(section.share), section.share);
        if (!slice)
            continue;
        slice->setColor(section.color);
        // Drawn in the card's colour, the border opens a gap between neighbouring sections.
        slice->setBorderColor(Theme::kPanel);
        slice->setBorderWidth(kSectionGap);
        slice->setLabelColor(Theme::kWhite);
        slice->setLabelFont(labelFont);
        slice->setLabelPosition(QPieSlice::LabelInsideHorizontal);
        // Halfway out where the section holds its label; a thin section's share is said in the
        // legend, after its name (outside the ring it would stand beyond the chart's edge).
        const bool inside = total > 0 && labelFits(section.share / total,
                                                   labelMetrics.horizontalAdvance(slice->label()),
                                                   labelMetrics.height());
        slice->setLabelVisible(inside);
        legend.append({inside ? section.label : section.label + QLatin1Char(' ') + slice->label(),
                       section.color});
    }
    _buildLegend(legend);
    fitPie();
}

void ExpenseChart::_buildLegend(const QList<QPair<QString, QColor>>& entries) {
    QLayout* flow = _legend->layout();
    while (QLayoutItem* item = flow->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    for (const auto& [label, color] : entries) {
        auto* entry = new QWidget(_legend);
        entry->setObjectName(QStringLiteral("legendEntry"));
        auto* row = new QHBoxLayout(entry);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(4);
        auto* swatch = new QLabel(entry);
        swatch->setObjectName(QStringLiteral("legendSwatch"));
        swatch->setFixedSize(12, 12);
        swatch->setStyleSheet(
            QStringLiteral("background: %1; border-radius: 2px;").arg(Theme::css(color)));
        row->addWidget(swatch, 0, Qt::AlignVCenter);
        // A name never widens the card: past this width it ends in "…".
        auto* text = new ElidedLabel(label, entry);
        text->setMaximumWidth(kLegendTextWidth);
        // The flowing legend gives each entry the width it asks for: the name's, up to the most.
        text->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        Elements::setTextStyle(text, {Elements::TextSize::Caption, Elements::Tone::Soft});
        text->setObjectName(QStringLiteral("legendLabel"));
        row->addWidget(text, 0, Qt::AlignVCenter);
        flow->addWidget(entry);
    }
    flow->invalidate();
    _legend->updateGeometry();
}

void ExpenseChart::fitPie() {
    // Qt Charts sizes a pie relative to the smaller side of the plot area.
    const QSize area = _view->size();
    const int side = qMax(1, qMin(area.width(), area.height()));
    _series->setPieSize(qMin(1.0, 2.0 * kRadius / side));
    _series->setHoleSize(qMin(1.0, 2.0 * kHoleRadius / side));
}

void ExpenseChart::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    fitPie();
}
