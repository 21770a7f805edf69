/*
 * Decides when to emit bandChanged. check compares the band now with the one last told, both
 * passed through splitOf, so a WideOrNot watch sees only wide against not wide. The widget's
 * resizes call check; its shows call check or tellAgain.
 */
#include "widgets/band_watch.h"

#include <QEvent>
#include <QWidget>

BandWatch::BandWatch(QWidget* widget, Split split, OnShow onShow)
    : QObject(widget), _widget(widget), _split(split), _onShow(onShow) {
    widget->installEventFilter(this);
}

Responsive::Band BandWatch::band() const {
    return Responsive::band(_widget);
}

Responsive::Band BandWatch::splitOf(Responsive::Band band) const {
    // _told keeps the band as it was when last told, so moving between two bands that are not wide
    // tells nothing.
    if (_split == Split::WideOrNot && band != Responsive::Band::Wide)
        return Responsive::Band::Compact;  // one value for every band that is not wide
    return band;
}

void BandWatch::check() {
    const Responsive::Band now = band();
    if (_told && splitOf(*_told) == splitOf(now))
        return;
    _told = now;
    Q_EMIT bandChanged(now);
}

void BandWatch::tellAgain() {
    _told.reset();
    check();
}

bool BandWatch::eventFilter(QObject* watched, QEvent* event) {
    if (watched == _widget) {
        if (event->type() == QEvent::Resize)
            check();
        else if (event->type() == QEvent::Show)
            _onShow == OnShow::TellAgainOnShow ? tellAgain() : check();
    }
    // Returns false so the widget still gets every event.
    return false;
}
