/*
 * Reads what a screen shows of its own work from its widgets' object names and visibility, and
 * drains the database queue and the posted events so a test sees the answers of the reads it asked
 * for. waitUntilLoaded polls showsSpinner through the event loop, while settleReads runs once and
 * returns.
 */
#include "support/screen_state.h"

#include "database/base_database_helper.h"
#include "support/await.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QTest>
#include <QWidget>

#include <algorithm>
#include <exception>

bool showsSpinner(const QWidget* screen) {
    const QList<QWidget*> pages = screen->findChildren<QWidget*>(QStringLiteral("loadingArea"));
    // Any loading area among all descendants counts, and visibility is judged relative to screen,
    // so nested lists and forms count too.
    return std::any_of(pages.begin(), pages.end(),
                       [screen](const QWidget* page) { return page->isVisibleTo(screen); });
}

bool waitUntilLoaded(const QWidget* screen, int timeoutMs) {
    return QTest::qWaitFor([screen] { return !showsSpinner(screen); }, timeoutMs);
}

void settleReads() {
    try {
        // An empty task runs after every task queued before it, so awaiting it waits for those
        // reads.
        await(BaseDatabaseHelper::instance().run([](SqliteConnection&) {}));
    } catch (const std::exception&) {
        // A file that cannot be opened fails this task too: it has come after the others all
        // the same.
    }
    // Posted events first, then a full event pass, so the answers are delivered and shown.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

bool showsBusy(const QWidget* button) {
    const auto* spinner = button->findChild<QWidget*>(QStringLiteral("busySpinner"));
    const auto* push = qobject_cast<const QAbstractButton*>(button);
    return spinner && spinner->isVisibleTo(button) && !button->isEnabled() && push &&
           push->text().isEmpty();
}
