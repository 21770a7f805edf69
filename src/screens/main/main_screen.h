#pragma once

#include <QWidget>

// The home page: the side menu as a panel (1 share) in the wide layout beside the dashboard
// (5 shares, or all of the width without the panel). Its own drawer, a side menu too, opens
// by dragging from the left edge; the dashboard's header brings its own menu button.
class MainScreen : public QWidget {
    Q_OBJECT
  public:
    explicit MainScreen(QWidget* parent = nullptr);

  private:
    void updateLayoutForWidth();

    QWidget* _sidePanel;
};
