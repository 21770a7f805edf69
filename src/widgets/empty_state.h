#pragma once

#include <QWidget>

class QLabel;
class QPushButton;

// What a list shows while it has nothing to show, centred: a large icon, a line of text, and
// under it the hint (while nothing is filtered) or the button that takes the filters away (while
// something is). The parts carry the object names the screen gives them.
class EmptyState : public QWidget {
    Q_OBJECT
  public:
    struct Parts {
        QString hint;    // under the text while nothing is filtered; empty: none shown
        QString button;  // the button's text; empty: no button
        QString textName = QStringLiteral("emptyText");
        QString hintName = QStringLiteral("emptyHint");
        QString buttonName = QStringLiteral("emptyButton");
    };

    explicit EmptyState(const Parts& parts, QWidget* parent = nullptr);

    // Shows text under the Material icon, the icon grey or, for a failure, red; filtered: the
    // button in place of the hint.
    void showState(const QString& icon, const QString& text, bool filtered = false,
                   bool failed = false);

  Q_SIGNALS:
    void buttonClicked();

  private:
    QLabel* _icon;
    QLabel* _text;
    QLabel* _hint;
    QPushButton* _button = nullptr;
};
