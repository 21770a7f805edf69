/*
 * Paints the twelve-month bar chart by hand and animates changes of bar height. setBars folds the
 * current on-screen heights into _from, stores the new bars and restarts _grow; every valueChanged
 * of _grow repaints, and paintEvent draws each month between _from and _bars by the animation's
 * progress. plotRect, slotWidth and trackRect hold the geometry that painting, monthAt and the
 * tooltip handling in event all share, so a change there moves bars and hover areas together.
 */
#include "screens/dashboard/revenue_chart.h"

#include "utils/money_text.h"
#include "widgets/theme.h"

#include <QHelpEvent>
#include <QPainter>
#include <QPainterPath>
#include <QToolTip>
#include <QVariantAnimation>

QString RevenueChart::monthLabel(int position) {
    static const char* const names[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                        "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    if (position < 0 || position >= 12)
        return {};
    return QString::fromLatin1(names[position]);
}

RevenueChart::RevenueChart(QWidget* parent) : QWidget(parent), _grow(new QVariantAnimation(this)) {
    setObjectName(QStringLiteral("revenueChart"));
    setFixedHeight(kHeight);
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    setMouseTracking(true);
    _grow->setStartValue(0.0);
    _grow->setEndValue(1.0);
    _grow->setDuration(kAnimationMs);
    _grow->setEasingCurve(QEasingCurve::OutCubic);
    connect(_grow, &QVariantAnimation::valueChanged, this, [this] { update(); });
}

void RevenueChart::setBars(const RevenueBars& bars) {
    // The bars grow from where they stand to their new heights.
    const double progress =
        _grow->state() == QAbstractAnimation::Running ? _grow->currentValue().toDouble() : 1.0;
    for (int month = 0; month < 12; ++month) {
        // _bars still holds the old targets here, so this must run before the assignment below.
        // Example: a bar going from 20 to 70 at progress 0.4 stands at 40, and 40 becomes its new
        // start, so a second call during the animation does not make bars jump; with no animation
        // running, progress is 1 and the start is the old target.
        _from[month] = _from[month] + (_bars[month].height - _from[month]) * progress;
    }
    _bars = bars;
    _grow->stop();
    _grow->start();
    update();
}

QString RevenueChart::tooltipText(int month) const {
    if (month < 0 || month >= 12)
        return {};
    return kyatText(_bars[month].amount);
}

QRectF RevenueChart::plotRect() const {
    // Half a pixel of room keeps the top grid line and the tallest bar inside the widget.
    return QRectF(0, 1, width(), height() - kLabelStrip - 1);
}

double RevenueChart::slotWidth() const {
    // The months are spread evenly: equal space before, between and after the bars.
    return (width() - 12.0 * kBarWidth) / 13.0;
}

QRectF RevenueChart::trackRect(int month) const {
    const QRectF plot = plotRect();
    // Month m starts after m + 1 gaps and m bars, so month 0 begins one gap in and month 11 ends
    // one gap before the right edge.
    const double x = slotWidth() * (month + 1) + kBarWidth * month;
    return QRectF(x, plot.top(), kBarWidth, plot.height());
}

int RevenueChart::monthAt(const QPointF& pos) const {
    const QRectF plot = plotRect();
    // The label strip below the plot counts as part of a column, so hovering a month name finds
    // its month.
    if (pos.y() < plot.top() || pos.y() > height())
        return -1;
    const double gap = slotWidth();
    for (int month = 0; month < 12; ++month) {
        const QRectF track = trackRect(month);
        // Each column reaches half a gap beyond its bar on both sides, so neighbouring columns
        // meet; only the outer half gaps at the two ends return -1.
        if (pos.x() >= track.left() - gap / 2 && pos.x() <= track.right() + gap / 2)
            return month;
    }
    return -1;
}

bool RevenueChart::event(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        const int month = monthAt(help->pos());
        if (month < 0) {
            QToolTip::hideText();
            event->ignore();
            return true;
        }
        const QRectF track = trackRect(month);
        QToolTip::showText(
            help->globalPos(), tooltipText(month), this,
            track.adjusted(-slotWidth() / 2, 0, slotWidth() / 2, kLabelStrip).toAlignedRect());
        return true;
    }
    return QWidget::event(event);
}

void RevenueChart::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF plot = plotRect();
    auto yOf = [&plot](double value) {
        // Values are clamped to 0 through kMaxValue, so a height above the maximum draws as a full
        // bar and 0 maps to the plot's bottom.
        return plot.bottom() - plot.height() * qBound(0.0, value, kMaxValue) / kMaxValue;
    };

    QPen grid(Theme::kChartTrack, 0.5);
    painter.setPen(grid);
    // One grid line per kGridStep from 0 up to and including kMaxValue.
    for (double value = 0.0; value <= kMaxValue; value += kGridStep) {
        const double y = yOf(value);
        painter.drawLine(QPointF(plot.left(), y), QPointF(plot.right(), y));
    }

    const double progress =
        _grow->state() == QAbstractAnimation::Running ? _grow->currentValue().toDouble() : 1.0;
    painter.setPen(Qt::NoPen);
    for (int month = 0; month < 12; ++month) {
        const QRectF track = trackRect(month);
        painter.setBrush(Theme::kChartTrack);
        painter.drawRoundedRect(track, kBarRadius, kBarRadius);
        const double shown = _from[month] + (_bars[month].height - _from[month]) * progress;
        // A height of zero or less leaves only the grey background bar.
        if (shown <= 0.0)
            continue;
        const double top = yOf(shown);
        const QRectF bar(track.left(), top, track.width(), plot.bottom() - top);
        // The corner radius is capped at half the bar's height so a very short bar still draws as
        // a rounded shape.
        const double radius = qMin(kBarRadius, bar.height() / 2);
        painter.setBrush(Theme::kLightBlue);
        painter.drawRoundedRect(bar, radius, radius);
    }

    QFont font = this->font();
    font.setPixelSize(10);
    painter.setFont(font);
    painter.setPen(Theme::kLabelGrey);
    for (int month = 0; month < 12; ++month) {
        const QRectF track = trackRect(month);
        // Each name is centred under its bar in a 40-pixel box, wider than the 16-pixel bar so
        // three-letter names are not clipped.
        const QRectF label(track.center().x() - 20, plot.bottom(), 40, kLabelStrip);
        painter.drawText(label, Qt::AlignCenter, monthLabel(month));
    }
}
