/*
 * Slides a panel in from the left over its host and dims the rest of the host with a scrim whose
 * opacity follows the panel's position. The drawer covers the whole host, and an event filter on
 * the host calls place() on every resize to lay the panel out again. open() builds fresh content
 * from the factory, animates the panel's pos from off-screen to zero and moves focus inside;
 * close() animates it back and returns focus. The animation's finished handler hides the drawer
 * and drops the content only after a close. An optional strip on the host's left edge turns a
 * rightward drag into open() and passes a plain click through to the widget beneath it.
 */
#include "widgets/drawer.h"

#include "widgets/theme.h"

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPropertyAnimation>
#include <QVBoxLayout>

// The animation is owned by the drawer and drives the panel's pos property.
Drawer::Drawer(QWidget* host, ContentFactory content)
    : QWidget(host),
      _factory(std::move(content)),
      _panel(new QWidget(this)),
      _slide(new QPropertyAnimation(_panel, "pos", this)) {
    setObjectName(QStringLiteral("drawer"));
    _panel->setObjectName(QStringLiteral("drawerPanel"));
    _panel->setAttribute(Qt::WA_StyledBackground);
    auto* layout = new QVBoxLayout(_panel);
    layout->setContentsMargins(0, 0, 0, 0);
    _slide->setDuration(200);
    _slide->setEasingCurve(QEasingCurve::OutCubic);
    // Each animation step repaints the drawer, so the scrim fades along with the slide.
    connect(_slide, &QVariantAnimation::valueChanged, this, [this] { update(); });
    // Runs when either slide ends; the _open check keeps a finished opening from being torn down.
    // Content is dropped only after the closing slide, so it stays visible while it slides out.
    connect(_slide, &QPropertyAnimation::finished, this, [this] {
        if (_open)
            return;
        hide();
        if (_content) {
            _content->deleteLater();
            _content = nullptr;
        }
    });
    host->installEventFilter(this);
    hide();
}

int Drawer::panelWidth() const {
    const QWidget* host = parentWidget();
    // Leaves 56 pixels of scrim on the right, capped at kMaxWidth and never negative: a 400-wide
    // host gives min(304, 344) = 304, a 200-wide host gives 144, and a 40-wide host gives 0.
    return qMin(kMaxWidth, qMax(0, host->width() - 56));
}

void Drawer::place() {
    const QWidget* host = parentWidget();
    setGeometry(0, 0, host->width(), host->height());
    _panel->resize(panelWidth(), host->height());
    // While the slide runs, the animation owns the panel's position, and moving it here would make
    // the slide jump.
    if (_slide->state() != QAbstractAnimation::Running)
        _panel->move(_open ? 0 : -panelWidth(), 0);
    if (_edge) {
        // The strip is 12 pixels wide and is raised above the host's other children each time it
        // is placed.
        _edge->setGeometry(0, 0, 12, host->height());
        _edge->raise();
    }
}

void Drawer::open() {
    if (_open)
        return;
    _open = true;
    // Content left by a close whose slide had not finished is discarded, so each opening starts
    // from a freshly built widget.
    if (_content)
        _content->deleteLater();
    // With no factory, or a factory that returns nullptr, the panel opens empty and the drawer
    // itself takes focus.
    _content = _factory ? _factory() : nullptr;
    if (_content)
        _panel->layout()->addWidget(_content);
    place();
    _panel->move(-panelWidth(), 0);
    show();
    raise();
    // Stopping first lets the new start and end values take effect even while a closing slide is
    // running.
    _slide->stop();
    _slide->setStartValue(QPoint(-panelWidth(), 0));
    _slide->setEndValue(QPoint(0, 0));
    _slide->start();
    // Remembered so close() can hand focus back; the QPointer becomes null if that widget is
    // destroyed in the meantime.
    _focusBefore = QApplication::focusWidget();
    if (_content)
        _content->setFocus(Qt::PopupFocusReason);
    else
        setFocus(Qt::PopupFocusReason);
    Q_EMIT opened();
}

void Drawer::close() {
    if (!_open)
        return;
    _open = false;
    _slide->stop();
    // Starting from the current position lets a close during the opening slide reverse from
    // wherever the panel is.
    _slide->setStartValue(_panel->pos());
    _slide->setEndValue(QPoint(-panelWidth(), 0));
    _slide->start();
    // Focus moves only when it lies inside the drawer. It goes to the remembered widget unless
    // that is gone or sits inside the drawer; otherwise the host takes it.
    if (isAncestorOf(QApplication::focusWidget()) || hasFocus()) {
        if (_focusBefore && !isAncestorOf(_focusBefore))
            _focusBefore->setFocus(Qt::PopupFocusReason);
        else
            parentWidget()->setFocus(Qt::PopupFocusReason);
    }
    _focusBefore = nullptr;
    Q_EMIT closed();
}

Drawer* Drawer::holding(const QWidget* widget) {
    // The walk starts at widget itself, so passing a Drawer returns that same drawer; the nearest
    // Drawer ancestor wins.
    for (const QWidget* w = widget; w; w = w->parentWidget()) {
        if (auto* drawer = qobject_cast<Drawer*>(const_cast<QWidget*>(w)))
            return drawer;
    }
    return nullptr;
}

void Drawer::enableEdgeDrag() {
    if (_edge)
        return;
    // The strip is a child of the host, not of the drawer, so it still receives presses while the
    // drawer is hidden.
    _edge = new QWidget(parentWidget());
    _edge->setObjectName(QStringLiteral("drawerEdge"));
    _edge->installEventFilter(this);
    _edge->show();
    place();
}

bool Drawer::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        place();
    const bool mouseEvent = event->type() == QEvent::MouseButtonPress ||
                            event->type() == QEvent::MouseMove ||
                            event->type() == QEvent::MouseButtonRelease;
    if (watched == _edge && mouseEvent) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        switch (event->type()) {
            case QEvent::MouseButtonPress:
                // The press x is where a drag starts; -1 means no drag is in progress.
                _dragStartX = static_cast<int>(mouse->position().x());
                return true;
            case QEvent::MouseMove:
                // A move more than 20 pixels right of the press opens the drawer once; for
                // example, a press at x=3 opens at x=24. Resetting to -1 keeps later moves and the
                // release from acting.
                if (_dragStartX >= 0 && mouse->position().x() - _dragStartX > 20) {
                    _dragStartX = -1;
                    open();
                }
                return true;
            case QEvent::MouseButtonRelease:
                // A click without a drag belongs to what lies under the strip.
                if (_dragStartX >= 0)
                    forwardClick(mouse->position().toPoint());
                _dragStartX = -1;
                return true;
            default:
                break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void Drawer::forwardClick(const QPoint& atEdge) {
    QWidget* host = parentWidget();
    // The strip is hidden during the lookup so that childAt finds the widget beneath it, not the
    // strip itself.
    const QPoint inHost = _edge->mapTo(host, atEdge);
    _edge->hide();
    QWidget* under = host->childAt(inHost);
    _edge->show();
    // Nothing is sent when the point lands on the drawer or its panel.
    if (!under || under == this || isAncestorOf(under))
        return;
    const QPointF local = under->mapFrom(host, inHost);
    const QPointF global = host->mapToGlobal(QPointF(inHost));
    // A left press and release at the same point, given in the target's own coordinates and in
    // global ones.
    QMouseEvent press(QEvent::MouseButtonPress, local, global, Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, local, global, Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QCoreApplication::sendEvent(under, &press);
    QCoreApplication::sendEvent(under, &release);
}

void Drawer::keyPressEvent(QKeyEvent* event) {
    if (_open && event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

void Drawer::mousePressEvent(QMouseEvent* event) {
    // Only the scrim reaches here: the panel takes its own clicks.
    if (!_panel->geometry().contains(event->position().toPoint()))
        close();
}

void Drawer::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    QColor scrim = Theme::kScrim;
    // The share of the panel on screen. With a width of 304 and the panel at x = -152, (304 - 152)
    // / 304 = 0.5, so the scrim is drawn at half the theme's alpha; a zero width gives the full
    // scrim.
    const qreal shown = panelWidth() > 0 ? (panelWidth() + _panel->x()) / qreal(panelWidth()) : 1;
    scrim.setAlphaF(scrim.alphaF() * qBound(0.0, shown, 1.0));
    painter.fillRect(rect(), scrim);
}
