/*
 * Builds the navigation menu from one process-wide entry table. setEntries stores the list in a
 * function-local static. Each SideMenu constructor reads the table once, turning entries into
 * DrawerListTile rows and collecting the report entries under a single collapsible group tile,
 * which is inserted where the first report entry appears. A tile runs its callback on a click,
 * Enter or Space, and sends Up and Down to the nearest enclosing SideMenu's focusEntry. Choosing
 * an entry asks the PageStack above the menu to push or replace a page, depending on whether a
 * Drawer holds the menu. A menu that is already built keeps the tiles it made.
 */
#include "screens/main/components/side_menu.h"

#include "services/app_info.h"
#include "utils/console.h"
#include "utils/error_text.h"
#include "utils/syllable_wrap.h"
#include "widgets/drawer.h"
#include "widgets/elements.h"
#include "widgets/icons.h"
#include "widgets/page_stack.h"
#include "widgets/theme.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

// For example, "stock-adjust" gives ":/assets/icons/stock-adjust.svg".
QString menuIcon(const char* name) {
    return QStringLiteral(":/assets/icons/") + QLatin1String(name) + QStringLiteral(".svg");
}

// Being a function-local static, the list is created on first use, whatever order static objects
// are initialised in.
QList<SideMenu::Entry>& installedEntries() {
    static QList<SideMenu::Entry> entries;
    return entries;
}

}  // namespace

// Replaces the whole table; only menus constructed afterwards read the new one.
void SideMenu::setEntries(QList<Entry> entries) {
    installedEntries() = std::move(entries);
}

const QList<SideMenu::Entry>& SideMenu::menuEntries() {
    return installedEntries();
}

// ---- DrawerListTile ----

DrawerListTile::DrawerListTile(const QString& title, const QString& iconAsset,
                               std::function<void()> onTap, QWidget* parent)
    : QWidget(parent), _title(title), _iconAsset(iconAsset), _onTap(std::move(onTap)) {
    setObjectName(QStringLiteral("drawerListTile"));
    setCursor(Qt::PointingHandCursor);
    setFixedHeight(48);
    // StrongFocus lets both Tab and a click give the tile keyboard focus. The title is painted
    // rather than shown by a child label, so the accessible name is what carries it.
    setFocusPolicy(Qt::StrongFocus);
    setToolTip(QString());
    setAccessibleName(title);
}

void DrawerListTile::tap() {
    // A tile built with an empty callback does nothing on tap.
    if (_onTap)
        _onTap();
}

void DrawerListTile::keyPressEvent(QKeyEvent* event) {
    // Any modifier other than the keypad one (Ctrl+Enter, for example) passes the key to the base
    // unhandled; Enter on the keypad still taps.
    if (event->modifiers() & ~Qt::KeypadModifier) {
        QWidget::keyPressEvent(event);
        return;
    }
    switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Space:
            tap();
            return;
        case Qt::Key_Up:
        case Qt::Key_Down:
            // Walks up the parents to the nearest SideMenu; report tiles sit inside the group's
            // rows widget, so the walk passes through it. With no SideMenu found, the key goes to
            // the base.
            for (QWidget* w = parentWidget(); w; w = w->parentWidget()) {
                if (auto* menu = qobject_cast<SideMenu*>(w)) {
                    menu->focusEntry(this, event->key() == Qt::Key_Down ? 1 : -1);
                    return;
                }
            }
            break;
        default:
            break;
    }
    QWidget::keyPressEvent(event);
}

void DrawerListTile::mouseReleaseEvent(QMouseEvent* event) {
    // The tap fires only when the release lands inside the tile, so pressing and then dragging out
    // cancels it.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        tap();
}

void DrawerListTile::enterEvent(QEnterEvent*) {
    _hovered = true;
    update();
}

void DrawerListTile::leaveEvent(QEvent*) {
    _hovered = false;
    update();
}

void DrawerListTile::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (_hovered)
        painter.fillRect(rect(), Theme::kCardLine);
    const QPixmap pixmap = Icons::tintedSvg(_iconAsset, 16, Theme::kMenuText);
    // The icon sits in the list row's leading slot; the label follows with no extra gap.
    const int leadingWidth = 40;
    // The icon's x is 16 + (40 - 16) / 2 - 12 = 16, and in the 48 px tile its y is (48 - 16) / 2 =
    // 16.
    painter.drawPixmap(QPoint(16 + (leadingWidth - 16) / 2 - 12, (height() - 16) / 2), pixmap);
    QFont font = this->font();
    font.setPixelSize(14);
    painter.setFont(font);
    painter.setPen(Theme::kMenuText);
    // The text starts at 16 + 40 - 12 = 44 px, 12 px past the 16 px icon's right edge, and stops 8
    // px short of the tile's right; titles too long for that width are elided.
    const QRect text = rect().adjusted(16 + leadingWidth - 12, 0, -8, 0);
    painter.drawText(text, Qt::AlignVCenter | Qt::AlignLeft,
                     SyllableWrap::elided(_title, painter.fontMetrics(), text.width()));
}

// ---- SideMenu ----

SideMenu::SideMenu(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("sideMenu"));
    setAttribute(Qt::WA_StyledBackground);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    // The column follows the viewport's width, and horizontal scrolling is off, so only vertical
    // scrolling remains.
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    outer->addWidget(scroll);

    auto* column = new QWidget(scroll);
    column->setObjectName(QStringLiteral("sideMenuColumn"));
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    // Header: the logo at its natural size (smaller only when the panel is narrower).
    auto* logo = new QLabel(column);
    logo->setObjectName(QStringLiteral("menuLogo"));
    logo->setAlignment(Qt::AlignCenter);
    logo->setPixmap(QPixmap(QStringLiteral(":/assets/images/logo.png")));
    logo->setScaledContents(false);
    // An Ignored horizontal policy with a 1 x 1 minimum keeps the pixmap's width from setting the
    // menu's minimum width; the fixed 184 px height is 160 plus the 16 + 8 top and bottom margins.
    logo->setMinimumSize(1, 1);
    logo->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    logo->setContentsMargins(16, 16, 16, 8);
    logo->setFixedHeight(160 + 24);
    layout->addWidget(logo);
    auto* rule = new QWidget(column);
    rule->setObjectName(QStringLiteral("menuRule"));
    rule->setFixedHeight(1);
    rule->setAttribute(Qt::WA_StyledBackground);
    layout->addWidget(rule);

    const QList<Entry>& entries = menuEntries();
    // groupAdded limits the menu to one group tile, placed at the first report entry; later report
    // entries go into the group's rows even when ordinary entries come between them.
    bool groupAdded = false;
    for (const Entry& entry : entries) {
        if (entry.inReportGroup && !groupAdded) {
            groupAdded = true;
            auto* group = new DrawerListTile(
                QString::fromUtf8(kReportGroupTitle), menuIcon("stock-adjust"),
                [this] { setReportGroupOpen(!isReportGroupOpen()); }, column);
            group->setObjectName(QStringLiteral("reportGroup"));
            // The arrow is a child label laid out at the tile's right by the stretch and the 16 px
            // right margin; the tile still paints its own icon and title beneath it.
            _reportArrow = Icons::label(QStringLiteral("expand_more"), 24, Theme::kMenuText, group);
            auto* groupLayout = new QHBoxLayout(group);
            groupLayout->setContentsMargins(0, 0, 16, 0);
            groupLayout->addStretch();
            groupLayout->addWidget(_reportArrow);
            layout->addWidget(group);
            _reportRows = new QWidget(column);
            auto* rows = new QVBoxLayout(_reportRows);
            // Report rows are indented 20 px and start hidden, so the group opens collapsed.
            rows->setContentsMargins(20, 0, 0, 0);
            rows->setSpacing(0);
            layout->addWidget(_reportRows);
            _reportRows->hide();
        }
        auto* tile = new DrawerListTile(
            entry.title, entry.iconAsset, [this, entry] { choose(entry); }, column);
        if (entry.inReportGroup) {
            // _reportRows is already set here, because the group block runs on the first report
            // entry.
            _reportRows->layout()->addWidget(tile);
        } else {
            layout->addWidget(tile);
        }
    }

    layout->addSpacing(20);
    auto* versionRow = new QWidget(column);
    auto* versionLayout = new QHBoxLayout(versionRow);
    versionLayout->setContentsMargins(16, 8, 16, 8);
    versionLayout->setSpacing(6);
    versionLayout->addStretch();
    versionLayout->addWidget(
        Icons::label(QStringLiteral("info_outline"), 14, Theme::kGrey, versionRow));
    _versionLabel =
        Elements::label(QString(), {Elements::TextSize::Small, Elements::Tone::Muted}, versionRow);
    _versionLabel->setObjectName(QStringLiteral("versionLabel"));
    versionLayout->addWidget(_versionLabel);
    versionLayout->addStretch();
    layout->addWidget(versionRow);
    // The final stretch keeps the rows at the top when the column is taller than its content.
    layout->addStretch();
    scroll->setWidget(column);
    // Focusing the menu (as the drawer does when it opens) focuses its first entry.
    if (auto* first = column->findChild<DrawerListTile*>())
        setFocusProxy(first);

    _loadVersion();
}

void SideMenu::_loadVersion() {
    // The version is known at once; a failure leaves the default "1.0.0".
    try {
        // Any exception from AppInfo::version is caught and logged, and the label then shows the
        // default.
        _version = AppInfo::version();
    } catch (...) {
        consoleLine(QStringLiteral("Error loading version: ") +
                    errorText(std::current_exception()));
    }
    _versionLabel->setText(QStringLiteral("Version ") + _version);
}

bool SideMenu::isReportGroupOpen() const {
    // isVisibleTo(this) judges visibility relative to the menu, so the group still reports open
    // while the menu itself is hidden; a menu with no report group reports closed.
    return _reportRows && _reportRows->isVisibleTo(this);
}

void SideMenu::setReportGroupOpen(bool open) {
    if (!_reportRows)
        return;
    // Showing or hiding the rows and swapping the arrow glyph always happen together, so the arrow
    // matches the group's state.
    _reportRows->setVisible(open);
    _reportArrow->setPixmap(
        Icons::glyph(open ? QStringLiteral("expand_less") : QStringLiteral("expand_more"), 24,
                     Theme::kMenuText));
}

void SideMenu::focusEntry(const DrawerListTile* tile, int step) {
    QList<DrawerListTile*> shown;
    // Collapsed report rows are filtered out here, so the arrow keys skip entries of a closed
    // group.
    for (DrawerListTile* entry : findChildren<DrawerListTile*>()) {
        if (entry->isVisibleTo(this))
            shown.append(entry);
    }
    const auto at = shown.indexOf(const_cast<DrawerListTile*>(tile));
    if (at < 0)
        return;
    // The target index is clamped: at 0 with step -1 it stays 0, and with 5 shown tiles, index 4
    // with step +1 stays 4.
    const auto to = qBound<qsizetype>(0, at + step, shown.size() - 1);
    shown[to]->setFocus(step > 0 ? Qt::TabFocusReason : Qt::BacktabFocusReason);
}

void SideMenu::choose(const Entry& entry) {
    PageStack* app = PageStack::of(this);
    // A menu with no PageStack above it ignores the choice.
    if (!app)
        return;
    if (Drawer* drawer = Drawer::holding(this)) {
        // In a drawer: close it, keep the page, and open the target on top.
        drawer->close();
        // entry.open() builds a fresh page on every choice; the current page stays beneath it.
        app->push(entry.open());
    } else {
        // In the side panel: the page holding the panel gives way to the target.
        app->replacePage(app->pageOf(this), entry.open());
    }
}
