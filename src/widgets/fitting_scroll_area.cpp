#include "widgets/fitting_scroll_area.h"

#include <QScrollBar>

FittingScrollArea::FittingScrollArea(QWidget* content, QWidget* parent) : QScrollArea(parent) {
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    viewport()->setAutoFillBackground(false);
    content->setAutoFillBackground(false);
    setWidget(content);
}

QSize FittingScrollArea::sizeHint() const {
    // QScrollArea caps its hint at a few dozen characters; a dialog wants its content whole.
    const QWidget* content = widget();
    if (!content)
        return QScrollArea::sizeHint();
    // Room for the scroll bar is kept, so a content that must scroll is never cut at its side.
    return content->sizeHint().expandedTo(content->minimumSizeHint()) +
           QSize(verticalScrollBar()->sizeHint().width() + 2 * frameWidth(), 2 * frameWidth());
}

QSize FittingScrollArea::minimumSizeHint() const {
    // As narrow as the content allows, and short: the dialog's window decides the height.
    const QWidget* content = widget();
    const int width = content ? content->minimumSizeHint().width() : 0;
    return {width + verticalScrollBar()->sizeHint().width() + 2 * frameWidth(), 48};
}
