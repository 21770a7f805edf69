#pragma once

#include <QWidget>

class QStackedWidget;

// The application root: the window's title, its page stack and, as home page, the main screen.
class MyApp : public QWidget {
    Q_OBJECT
  public:
    explicit MyApp(QWidget* parent = nullptr);

    static QString title() { return QStringLiteral("Zento POS"); }

    QStackedWidget* pages() const { return _pages; }

  private:
    QStackedWidget* _pages;
};
