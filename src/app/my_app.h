#pragma once

#include "widgets/message_bar.h"

#include <QList>
#include <QPointer>
#include <QRect>
#include <QVariant>
#include <QWidget>

#include <functional>

class QStackedWidget;

// The application root: the window's title, its stack of pages and the message bar.
//
// Page stack (every screen uses it):
//   MyApp* app = MyApp::of(this);                 // the root that holds a widget
//   app->push(new AddEditCategoryScreen(std::nullopt),
//             [this](const QVariant& result) { if (MyApp::isTrue(result)) _loadCategories(); });
//   MyApp::closePage(this, true);                  // an add/edit page closes itself with true
//   MyApp::closePage(this);                        // ... or without a result
// push() shows the page on top; the pages below stay alive. When a page closes, the callback
// given to push() runs with the page's result (an invalid QVariant when it closed without one).
// The opener reloads only on true (reload-on-true). A page closes itself, not "the top": a save
// that completes after another page was pushed over the form still closes the form only.
// The last page of a stack never closes on its own; replacePage() swaps it for a new one (the
// side panel's choices do that in the wide layout).
//
// Message bar: MyApp::showMessage(this, text, MessageKind::Error, 3000) from any widget under
// a root (dialogs included). The outermost root of the window hosts the bar, so a message
// outlives the page that showed it and queues behind the one on screen (see MessageBarHost).
//
// A root can itself be a page of another root: the side menu's first entry pushes a complete
// new MyApp, with its own stack and a new home page, onto the current stack.
class MyApp : public QWidget {
    Q_OBJECT
  public:
    using PageClosed = std::function<void(const QVariant& result)>;

    // A root whose home page is a new MainScreen.
    explicit MyApp(QWidget* parent = nullptr);
    // A root with the given home page (tests, the screenshot tool).
    explicit MyApp(QWidget* home, QWidget* parent);

    static QString title() { return QStringLiteral("Zento POS"); }

    // Where the window opens on a screen whose available area (without panels) is available:
    // 1280 x 800, centred, where that fits with room for the window's title bar; otherwise the
    // whole available area, maximised, so no part of the window is out of reach. The width bands
    // then follow the real width.
    struct StartPlacement {
        QRect geometry;  // the window's own area, without decorations
        bool maximized = false;
    };
    static constexpr QSize kStartSize{1280, 800};
    static constexpr int kTitleBarAllowance = 48;
    static StartPlacement startPlacement(const QRect& available);
    // Shows this root as the program's window, placed by startPlacement on its screen.
    void showAsMainWindow();

    // The nearest root holding widget, or nullptr.
    static MyApp* of(const QWidget* widget);
    // The outermost root of widget's window: the host of the message bar.
    static MyApp* outermostOf(const QWidget* widget);
    static bool isTrue(const QVariant& result) {
        return result.typeId() == QMetaType::Bool && result.toBool();
    }

    void push(QWidget* page, PageClosed onClosed = {});
    // Closes page (wherever it stands in this stack) with result and runs its callback. Answers
    // false when page is not in the stack or is its only page.
    bool close(QWidget* page, const QVariant& result = {});
    // Closes the top page with result (not the last one).
    void pop(const QVariant& result = {});
    // Closes oldPage without a result and pushes newPage in its place on top.
    void replacePage(QWidget* oldPage, QWidget* newPage, PageClosed onClosed = {});
    // Closes the page of this stack that holds widget.
    static bool closePage(const QWidget* widget, const QVariant& result = {});

    int depth() const { return static_cast<int>(_entries.size()); }
    QWidget* top() const;
    QWidget* pageAt(int index) const;
    // The page of this stack that holds widget, or nullptr.
    QWidget* pageOf(const QWidget* widget) const;

    static void showMessage(const QWidget* from, const QString& text,
                            MessageKind kind = MessageKind::Success, int durationMs = 3000,
                            bool floating = true);
    MessageBarHost* messageHost() const { return _messages; }

  Q_SIGNALS:
    void pagesChanged();

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    struct Entry {
        QPointer<QWidget> page;
        PageClosed onClosed;
    };
    void removeAt(int index, const QVariant& result);
    void showTop();

    QStackedWidget* _pages;
    QList<Entry> _entries;
    MessageBarHost* _messages;
};
