#pragma once

#include "widgets/message_bar.h"

#include <QVariant>

#include <functional>

class QWidget;

// What a screen needs of the window it stands in: a stack of pages and the message bar. The
// application root (MyApp) implements it; screens and widgets reach it only through here.
//
//   PageStack* stack = PageStack::of(this);            // the stack that holds a widget
//   stack->push(new AddEditCategoryScreen(std::nullopt),
//               [this](const QVariant& result) { if (PageStack::isTrue(result)) _loadData(); });
//   PageStack::closePage(this, true);                  // an add/edit page closes itself with true
//   PageStack::closePage(this);                        // ... or without a result
//   PageStack::showMessage(this, text, MessageKind::Error, 3000);
//
// push() shows the page on top; the pages below stay alive. When a page closes, the callback
// given to push() runs with the page's result (an invalid QVariant when it closed without one).
// The opener reloads only on true (reload-on-true). A page closes itself, not "the top": a save
// that completes after another page was pushed over the form still closes the form only.
// The last page of a stack never closes on its own; replacePage() swaps it for a new one (the
// side panel's choices do that in the wide layout).
//
// The outermost stack of a window hosts the message bar, so a message outlives the page that
// showed it and queues behind the one on screen (see MessageBarHost). A stack can itself be a
// page of another stack.
class PageStack {
  public:
    using PageClosed = std::function<void(const QVariant& result)>;

    virtual ~PageStack() = default;

    virtual void push(QWidget* page, PageClosed onClosed = {}) = 0;
    // Closes page (wherever it stands in this stack) with result and runs its callback. Answers
    // false when page is not in the stack or is its only page.
    virtual bool close(QWidget* page, const QVariant& result = {}) = 0;
    // Closes oldPage without a result and pushes newPage in its place on top.
    virtual void replacePage(QWidget* oldPage, QWidget* newPage, PageClosed onClosed = {}) = 0;
    // The page of this stack that holds widget, or nullptr (a page that has closed lingers
    // until it is deleted: it is open while it stands among pageAt(0 .. depth - 1)).
    virtual QWidget* pageOf(const QWidget* widget) const = 0;
    virtual int depth() const = 0;
    virtual QWidget* pageAt(int index) const = 0;
    virtual MessageBarHost* messageHost() const = 0;
    // The stack as the widget it is (a parent for overlays over the whole window).
    virtual QWidget* stackWidget() = 0;

    // The nearest stack holding widget, or nullptr.
    static PageStack* of(const QWidget* widget);
    // The outermost stack of widget's window: the host of the message bar.
    static PageStack* outermostOf(const QWidget* widget);
    // Closes the page of the nearest stack that holds widget.
    static bool closePage(const QWidget* widget, const QVariant& result = {});
    static void showMessage(const QWidget* from, const QString& text,
                            MessageKind kind = MessageKind::Success, int durationMs = 3000,
                            bool floating = true);
    static bool isTrue(const QVariant& result) {
        return result.typeId() == QMetaType::Bool && result.toBool();
    }
};
