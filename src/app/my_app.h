#pragma once

#include "widgets/message_bar.h"
#include "widgets/page_stack.h"

#include <QList>
#include <QPointer>
#include <QRect>
#include <QVariant>
#include <QWidget>

#include <functional>

class QStackedWidget;

// The application root: the window's title, its stack of pages and the message bar. Screens and
// widgets know it only as a PageStack (widgets/page_stack.h, where the stack's rules stand);
// the program's main and the tests build it.
//
// The side menu's first entry pushes a complete new MyApp, with its own stack and a new home
// page, onto the current stack.
class MyApp : public QWidget, public PageStack {
    Q_OBJECT
  public:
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

    void push(QWidget* page, PageClosed onClosed = {}) override;
    bool close(QWidget* page, const QVariant& result = {}) override;
    // Closes the top page with result (not the last one).
    void pop(const QVariant& result = {});
    void replacePage(QWidget* oldPage, QWidget* newPage, PageClosed onClosed = {}) override;

    int depth() const override { return static_cast<int>(_entries.size()); }
    QWidget* top() const;
    QWidget* pageAt(int index) const override;
    QWidget* pageOf(const QWidget* widget) const override;
    MessageBarHost* messageHost() const override { return _messages; }
    QWidget* stackWidget() override { return this; }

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
