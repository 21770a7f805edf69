#pragma once

#include "responsive.h"

#include <functional>
#include <optional>

#include <QFont>
#include <QString>
#include <QVariant>
#include <QWidget>

class BandWatch;
class Drawer;
class QAbstractButton;
class QHBoxLayout;
class QLabel;
class QToolButton;
class QVBoxLayout;

// How a screen's header bar looks. Every variant of the screens is a choice of these options:
//   leading: the menu button (shown below 1100 px, opens the drawer) or a back arrow (always
//            shown; closes the page with backResult);
//   mark:    the logo or a white icon, sized for the wide layout and for the others, or none;
//   title:   shown from 850 px up, or always;
//   wide-only information text (grey, 12 px), set with ScreenFrame::setWideInfo;
//   trailing: a refresh button (signal refreshRequested), a close button (closes the page
//            without a result) or none.
struct HeaderOptions {
    enum class Leading { Menu, Back };
    enum class Mark { Logo, Icon, None };
    enum class Trailing { Refresh, Close, None };

    Leading leading = Leading::Menu;
    int leadingSize = 24;
    QString backTooltip;
    QVariant backResult;  // what the back arrow closes the page with

    Mark mark = Mark::Logo;
    int markSize = 40;      // below 1100 px
    int markSizeWide = 40;  // from 1100 px
    QString markIcon;       // Material Icons name when mark is Icon

    QString title;
    int titleSize = 20;
    int titleSizeWide = 20;
    bool titleAlways = false;  // false: shown from 850 px up
    QFont::Weight titleWeight = QFont::Medium;

    Trailing trailing = Trailing::Refresh;
    int trailingSize = 24;
    int trailingSizeWide = 24;
    QString trailingTooltip;  // "ပြန်လည်စတင်ရန်" for refresh, "ပိတ်ရန်" for close
};

// The page layout of every screen but the dashboard: the side menu as a panel of one sixth of
// the width in the wide layout (1100 px and up) and as a drawer otherwise, the header bar, and
// the screen's content below it. The menu is whatever the menu factory builds, which the
// program installs at start (setMenuFactory; app/navigation.h). A screen builds one frame as
// its whole page:
//
//   auto* frame = new ScreenFrame(options, this);
//   frame->setContent(myContent);
//   connect(frame, &ScreenFrame::refreshRequested, this, &MyScreen::_loadData);
//   frame->setFloatingButton(addButton);   // bottom right over the content
//
// The frame lays itself out again whenever the window crosses 850 or 1100 px.
class ScreenFrame : public QWidget {
    Q_OBJECT
  public:
    explicit ScreenFrame(const HeaderOptions& options, QWidget* parent = nullptr);

    // Builds the side menu (under parent, or none for the drawer) of every frame made from now
    // on, for its panel and each time its drawer opens. Without one the panel is empty.
    using MenuFactory = std::function<QWidget*(QWidget* parent)>;
    static void setMenuFactory(MenuFactory factory);

    void setContent(QWidget* content);
    void setFloatingButton(QAbstractButton* button);
    void setTitle(const QString& title);
    void setWideInfo(const QString& text);

    // The header bar and its trailing button, for screens that add to the bar beside it.
    QWidget* header() const { return _header; }
    QToolButton* trailingButton() const { return _trailingButton; }

    // The logo at the given height; a grey square with a white error icon when it cannot be
    // loaded. Shared with the dashboard's header.
    static QPixmap logo(int height,
                        const QString& path = QStringLiteral(":/assets/images/logo.png"));

  Q_SIGNALS:
    void refreshRequested();

  protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

  private:
    void openDrawer();
    void updateForWidth(Responsive::Band band);
    void placeFloatingButton();

    HeaderOptions _options;
    QWidget* _sidePanel = nullptr;
    QWidget* _column;
    QVBoxLayout* _columnLayout;
    QWidget* _header;
    QToolButton* _menuButton = nullptr;
    QToolButton* _backButton = nullptr;
    QLabel* _markLabel = nullptr;
    QLabel* _titleLabel;
    QLabel* _wideInfo;
    QToolButton* _trailingButton = nullptr;
    QWidget* _content = nullptr;
    QAbstractButton* _floating = nullptr;
    Drawer* _drawer;
    BandWatch* _bands;
};
