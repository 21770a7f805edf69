#pragma once

#include <QPointer>
#include <QWidget>

#include <functional>

class QPropertyAnimation;

// A pull-out drawer over a page: a panel that slides in from the left over the page dimmed
// by a scrim. Its content is built anew each time it opens (so a side menu in it starts
// fresh) and dropped when it has closed. A click on the scrim closes it, and so does Escape.
// Opening gives the keyboard focus to the content (its focus proxy: the menu's first entry);
// closing gives it back to the widget that had it.
//
//   auto* drawer = new Drawer(page, [] { return new SideMenu(); });
//   menuButton -> drawer->open();
class Drawer : public QWidget {
    Q_OBJECT
  public:
    using ContentFactory = std::function<QWidget*()>;
    Drawer(QWidget* host, ContentFactory content);

    void open();
    void close();
    bool isOpen() const { return _open; }

    // The drawer whose content holds widget, or nullptr (a side panel has none).
    static Drawer* holding(const QWidget* widget);

    // Lets a drag from the host's left edge open the drawer (the main screen has no button).
    void enableEdgeDrag();

    static constexpr int kMaxWidth = 304;

  Q_SIGNALS:
    void opened();
    void closed();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

  private:
    void place();
    int panelWidth() const;
    void forwardClick(const QPoint& atEdge);

    ContentFactory _factory;
    QWidget* _panel;
    QWidget* _content = nullptr;
    QWidget* _edge = nullptr;
    QPointer<QWidget> _focusBefore;
    QPropertyAnimation* _slide;
    bool _open = false;
    int _dragStartX = -1;
};
