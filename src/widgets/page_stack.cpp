/*
 * Finds a PageStack by walking a widget's parent chain with dynamic_cast: of() stops at the first
 * stack it meets, and outermostOf() walks to the top and keeps the last one, which hosts the
 * message bar.
 */
#include "widgets/page_stack.h"

#include <QWidget>

PageStack* PageStack::of(const QWidget* widget) {
    for (const QWidget* w = widget; w; w = w->parentWidget()) {
        if (auto* stack = dynamic_cast<PageStack*>(const_cast<QWidget*>(w)))
            return stack;
    }
    return nullptr;
}

PageStack* PageStack::outermostOf(const QWidget* widget) {
    PageStack* found = nullptr;
    for (const QWidget* w = widget; w; w = w->parentWidget()) {
        if (auto* stack = dynamic_cast<PageStack*>(const_cast<QWidget*>(w)))
            found = stack;
    }
    return found;
}

bool PageStack::closePage(const QWidget* widget, const QVariant& result) {
    PageStack* stack = of(widget);
    if (!stack)
        return false;
    QWidget* page = stack->pageOf(widget);
    // A widget in no open page of that stack gives false and closes nothing.
    return page && stack->close(page, result);
}

void PageStack::showMessage(const QWidget* from, const QString& text, MessageKind kind,
                            int durationMs, bool floating) {
    // With no stack above from, the message is dropped.
    if (PageStack* root = outermostOf(from))
        root->messageHost()->show({text, kind, durationMs, floating});
}
