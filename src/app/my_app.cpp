/*
 * Keeps the application root's page stack in two lists that run in the same order. A
 * QStackedWidget holds the page widgets, and _entries pairs each page with the callback that
 * receives its result. push, close, pop and replacePage change both lists together; showTop then
 * makes the last entry current and emits pagesChanged. A removed page is hidden and deleted later,
 * and its callback runs after the new top is shown. startPlacement chooses the opening area, which
 * showAsMainWindow applies before showing.
 */
#include "app/my_app.h"

#include "screens/main/main_screen.h"
#include "utils/memory_release.h"

#include <QResizeEvent>
#include <QScreen>
#include <QStackedWidget>
#include <QVBoxLayout>

MyApp::MyApp(QWidget* parent) : MyApp(nullptr, parent) {}

MyApp::MyApp(QWidget* home, QWidget* parent)
    : QWidget(parent), _pages(new QStackedWidget(this)), _messages(new MessageBarHost(this)) {
    setObjectName(QStringLiteral("myApp"));
    setWindowTitle(title());
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(_pages);
    push(home ? home : new MainScreen());
}

MyApp::StartPlacement MyApp::startPlacement(const QRect& available) {
    // The height must be at least 848 for 800: a 1366 x 768 area fails and is taken whole.
    if (available.width() >= kStartSize.width() &&
        available.height() >= kStartSize.height() + kTitleBarAllowance) {
        QRect geometry(QPoint(0, 0), kStartSize);
        geometry.moveCenter(available.center());
        // Half the allowance moves the window down. For a 1920 x 1080 area at the origin, centring
        // puts the top left at 320, 140, and the shift makes it 320, 164.
        geometry.moveTop(geometry.top() + kTitleBarAllowance / 2);
        return {geometry, false};
    }
    // Without a window manager the maximised state means nothing: the area itself is the size.
    return {available, true};
}

void MyApp::showAsMainWindow() {
    const QScreen* where = screen();
    const StartPlacement start =
        startPlacement(where ? where->availableGeometry() : QRect(QPoint(0, 0), kStartSize));
    setGeometry(start.geometry);
    if (start.maximized)
        showMaximized();
    else
        show();
}

// MyApp is the one page stack there is: the nearest stack, or the outermost, is the root.
MyApp* MyApp::of(const QWidget* widget) {
    return dynamic_cast<MyApp*>(PageStack::of(widget));
}

MyApp* MyApp::outermostOf(const QWidget* widget) {
    return dynamic_cast<MyApp*>(PageStack::outermostOf(widget));
}

void MyApp::push(QWidget* page, PageClosed onClosed) {
    // A null page changes nothing and emits no pagesChanged.
    if (!page)
        return;
    _pages->addWidget(page);
    _entries.append({page, std::move(onClosed)});
    showTop();
}

bool MyApp::close(QWidget* page, const QVariant& result) {
    // The last remaining page is never closed. Closing it, or a page not on this stack, answers
    // false.
    if (_entries.size() <= 1)
        return false;
    for (int i = 0; i < _entries.size(); ++i) {
        if (_entries[i].page == page) {
            removeAt(i, result);
            return true;
        }
    }
    return false;
}

void MyApp::pop(const QVariant& result) {
    if (_entries.size() > 1)
        removeAt(static_cast<int>(_entries.size()) - 1, result);
}

void MyApp::replacePage(QWidget* oldPage, QWidget* newPage, PageClosed onClosed) {
    if (!newPage)
        return;
    // Push first, so the stack is never empty, then close the old page.
    push(newPage, std::move(onClosed));
    for (int i = 0; i < _entries.size(); ++i) {
        // Comparing with newPage keeps the page just pushed when both are the same. An oldPage not
        // on the stack leaves only the push done.
        if (_entries[i].page == oldPage && oldPage != newPage) {
            // The old page's callback receives an empty result.
            removeAt(i, QVariant());
            break;
        }
    }
}

QWidget* MyApp::top() const {
    // A page deleted elsewhere leaves a null QPointer, so this can answer nullptr on a non-empty
    // stack.
    return _entries.isEmpty() ? nullptr : _entries.last().page.data();
}

QWidget* MyApp::pageAt(int index) const {
    return index >= 0 && index < _entries.size() ? _entries[index].page.data() : nullptr;
}

QWidget* MyApp::pageOf(const QWidget* widget) const {
    // Climbs from widget to the ancestor whose parent is the stacked widget. A widget outside this
    // stack gives nullptr.
    for (const QWidget* w = widget; w; w = w->parentWidget()) {
        if (w->parentWidget() == _pages)
            return const_cast<QWidget*>(w);
    }
    return nullptr;
}

void MyApp::removeAt(int index, const QVariant& result) {
    // Taken out of _entries first, so showTop below already finds the next page on top.
    Entry entry = _entries.takeAt(index);
    if (entry.page) {
        _pages->removeWidget(entry.page);
        entry.page->hide();
        // Once the page and its rows are gone, the memory they held goes back to the system
        // (a report of every sale frees tens of megabytes).
        connect(entry.page, &QObject::destroyed, this, [this] {
            // Queued, so the release runs after the destroyed signal has returned.
            QMetaObject::invokeMethod(
                this, [] { MemoryRelease::releaseFreed(); }, Qt::QueuedConnection);
        });
        // The deletion waits for the event loop, so the page outlives this call.
        entry.page->deleteLater();
    }
    showTop();
    // Runs last, so the callback sees the stack without the closed page and its successor shown.
    if (entry.onClosed)
        entry.onClosed(result);
}

void MyApp::showTop() {
    if (QWidget* page = top()) {
        _pages->setCurrentWidget(page);
        page->setFocus();
    }
    Q_EMIT pagesChanged();
}

void MyApp::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Placed again on each resize, so the message bar follows the window's new size.
    _messages->place();
}
