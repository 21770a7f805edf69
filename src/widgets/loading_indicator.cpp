/*
 * Draws a turning three-quarter arc: a looping QVariantAnimation runs from 0 to 360 degrees, each
 * new value asks for a repaint, and paintEvent reads the current value as the arc's start angle.
 * The animation runs only between showEvent and hideEvent, so a hidden indicator schedules no
 * repaints. The static centred() wraps a 36-pixel white indicator in a layout that keeps it in the
 * middle of whatever space it is given.
 */
#include "widgets/loading_indicator.h"

#include <QPainter>
#include <QVBoxLayout>
#include <QVariantAnimation>

LoadingIndicator::LoadingIndicator(int diameter, qreal stroke, const QColor& color, QWidget* parent)
    : QWidget(parent),
      _diameter(diameter),
      _stroke(stroke),
      _color(color),
      _spin(new QVariantAnimation(this)) {
    setObjectName(QStringLiteral("loadingIndicator"));
    setFixedSize(diameter, diameter);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    _spin->setStartValue(0.0);
    _spin->setEndValue(360.0);
    _spin->setDuration(1100);
    // A loop count of -1 repeats without end; only hideEvent stops it.
    _spin->setLoopCount(-1);
    connect(_spin, &QVariantAnimation::valueChanged, this, [this] { update(); });
}

QWidget* LoadingIndicator::centred(QWidget* parent) {
    auto* holder = new QWidget(parent);
    holder->setObjectName(QStringLiteral("loadingArea"));
    auto* layout = new QVBoxLayout(holder);
    layout->addWidget(new LoadingIndicator(36, 4.0, Qt::white, holder), 0, Qt::AlignCenter);
    return holder;
}

void LoadingIndicator::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPen pen(_color, _stroke);
    pen.setCapStyle(Qt::SquareCap);
    painter.setPen(pen);
    // The pen is centred on the circle's edge, so the rectangle is inset by half the stroke: with
    // diameter 36 and stroke 4 the arc runs through a 32-pixel square from 2 to 34, and no part of
    // it is clipped.
    const qreal inset = _stroke / 2.0;
    const QRectF circle = QRectF(rect()).adjusted(inset, inset, -inset, -inset);
    const double angle = _spin->currentValue().toDouble();
    // Qt counts angles anticlockwise in 1/16 degrees; the arc covers three quarters of a turn.
    painter.drawArc(circle, static_cast<int>(-angle * 16), 270 * 16);
}

void LoadingIndicator::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    _spin->start();
}

void LoadingIndicator::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    _spin->stop();
}
