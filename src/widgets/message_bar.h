#pragma once

#include <QList>
#include <QString>
#include <QWidget>

class QLabel;
class QTimer;

enum class MessageKind { Success, Error };

// One message for the bar at the bottom of the window.
struct Message {
    QString text;
    MessageKind kind = MessageKind::Success;
    int durationMs = 3000;
    bool floating = true;  // detached from the bottom edge, with rounded corners
};

// The message bar of one window, owned by the outermost application root (MyApp). Messages
// queue: each shows for its whole duration, the next one waits until the current one has
// gone. Because the host belongs to the root and not to a page, a message shown just before a
// page closes stays visible over the page below. It only shows and never fails its caller.
// Screens reach it through PageStack::showMessage(from, ...).
//
// A bar stays within its strip at the bottom: at most kMaxLines lines of text and a third of
// the window. A message of more lines (the low-stock list after a sale) shows the lines that
// fit and "+N" for the N lines left out; a single paragraph too long for the strip ends in "…".
class MessageBarHost : public QWidget {
    Q_OBJECT
  public:
    static constexpr int kMaxLines = 5;

    explicit MessageBarHost(QWidget* window);

    void show(const Message& message);

    // Lays the bar out over the bottom of the window; the window calls it on every resize.
    void place();

  Q_SIGNALS:
    void messageShown(const QString& text);

  private:
    void showNext();
    void finishCurrent();
    // The current text as it fits width pixels of the bar's label.
    QString fittedText(int width, int maxHeight) const;

    QList<Message> _queue;
    Message _current;
    bool _showing = false;
    QLabel* _label;
    QTimer* _timer;
};
