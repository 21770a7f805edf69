#pragma once

#include <QWidget>

// The page of a menu entry whose screen is not built yet: the usual frame with the entry's
// label as its title and a short note, in Burmese and English.
class PlaceholderScreen : public QWidget {
    Q_OBJECT
  public:
    explicit PlaceholderScreen(const QString& title, QWidget* parent = nullptr);

    static QString noteText();
};
