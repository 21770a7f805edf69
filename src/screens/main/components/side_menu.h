#pragma once

#include <QList>
#include <QString>
#include <QWidget>

#include <functional>

class QLabel;

// One entry of the side menu: the icon (16 pixels, white at 54 %), the label in the same
// colour, and onTap run on a click anywhere in the row, or on Enter or Space while it has the
// keyboard focus (Tab reaches it; the arrow keys move between the menu's entries).
class DrawerListTile : public QWidget {
    Q_OBJECT
  public:
    DrawerListTile(const QString& title, const QString& iconAsset, std::function<void()> onTap,
                   QWidget* parent = nullptr);

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

  private:
    void tap();

    QString _title;
    QString _iconAsset;
    std::function<void()> _onTap;
    bool _hovered = false;
};

// The application's navigation: the logo, the entries, the report group and the version line.
// Every screen builds its own instance, as a side panel in the wide layout and inside its
// drawer otherwise. Choosing an entry first closes the drawer (when the menu is in one) or
// the page holding the panel, then pushes a fresh page of the entry's target.
//
// The entries and their targets are one table, installed at start by the application
// (app/navigation.cpp), so the menu itself knows no screen.
class SideMenu : public QWidget {
    Q_OBJECT
  public:
    struct Entry {
        QString title;
        QString iconAsset;  // ":/assets/icons/<name>.svg"
        std::function<QWidget*()> open;
        bool inReportGroup = false;
    };
    // The entries every menu shows from now on; menuEntries() answers them.
    static void setEntries(QList<Entry> entries);
    static const QList<Entry>& menuEntries();
    static constexpr const char* kReportGroupTitle = "အစီရင်ခံစာ";

    explicit SideMenu(QWidget* parent = nullptr);

    // Moves the keyboard focus from tile to the entry step rows below it (above it when
    // negative), among the entries shown; the first and the last stay where they are.
    void focusEntry(const DrawerListTile* tile, int step);

  private:
    bool isReportGroupOpen() const;
    void setReportGroupOpen(bool open);
    void _loadVersion();
    void choose(const Entry& entry);

    QString _version = QStringLiteral("1.0.0");
    QLabel* _versionLabel = nullptr;
    QWidget* _reportRows = nullptr;
    QLabel* _reportArrow = nullptr;
};
