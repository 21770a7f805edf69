#include "widgets/fitting_scroll_area.h"

#include <QEvent>
#include <QLayout>
#include <QScrollBar>

FittingScrollArea::FittingScrollArea(QWidget* content, QWidget* parent) : QScrollArea(parent) {
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    viewport()->setAutoFillBackground(false);
    setWidget(content);
    // After setWidget, which fills the content with the window colour (the page's): the content
    // sits on the dialog's own colour.
    content->setAutoFillBackground(false);
    content->installEventFilter(this);
}

QSize FittingScrollArea::chrome() const {
    // Room for the scroll bar is kept, so a content that must scroll is never cut at its side.
    return {verticalScrollBar()->sizeHint().width() + 2 * frameWidth(), 2 * frameWidth()};
}

QSize FittingScrollArea::sizeHint() const {
    // QScrollArea caps its hint at a few dozen characters; a dialog wants its content whole.
    const QWidget* content = widget();
    if (!content)
        return QScrollArea::sizeHint();
    return content->sizeHint().expandedTo(content->minimumSizeHint()) + chrome();
}

QSize FittingScrollArea::minimumSizeHint() const {
    // As narrow as the content allows, and short: the dialog's window decides the height.
    const QWidget* content = widget();
    const int width = content ? content->minimumSizeHint().width() : 0;
    return {width + chrome().width(), 48};
}

bool FittingScrollArea::hasHeightForWidth() const {
    return widget() && widget()->hasHeightForWidth();
}

int FittingScrollArea::heightForWidth(int width) const {
    const QWidget* content = widget();
    if (!content)
        return -1;
    int height = content->heightForWidth(qMax(0, width - chrome().width()));
    // A content with a preferred size of its own, not its layout's, is at least that tall.
    const QSize own = content->sizeHint();
    if (!content->layout() || own != content->layout()->totalSizeHint())
        height = qMax(height, own.height());
    return height + chrome().height();
}

bool FittingScrollArea::eventFilter(QObject* watched, QEvent* event) {
    // The content's layout changed (a widget added, a text set): the dialog asks again.
    if (watched == widget() && event->type() == QEvent::LayoutRequest)
        updateGeometry();
    return QScrollArea::eventFilter(watched, event);
}
