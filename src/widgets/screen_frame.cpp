/*
 * Builds a screen's page frame: a row holding the side-menu panel beside a column that has the
 * header bar over the content, plus a drawer for the menu and a floating button laid over the
 * frame. The constructor builds every part once from HeaderOptions. After that, a BandWatch
 * reports the width band and updateForWidth only shows, hides and resizes those parts. The menu
 * comes from one factory kept in a function-local static and shared by all frames, so
 * setMenuFactory has to run before the frames that should use it are built. The floating button
 * sits outside the layouts and is placed again on every resize and show.
 */
#include "widgets/screen_frame.h"

#include "responsive.h"
#include "widgets/band_watch.h"
#include "widgets/drawer.h"
#include "widgets/elements.h"
#include "widgets/icons.h"
#include "widgets/page_stack.h"
#include "widgets/theme.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QResizeEvent>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// A white icon with 12 pixels free around it.
QToolButton* headerButton(const QString& iconName, int size, const QString& tooltip,
                          QWidget* parent) {
    QToolButton* button = Elements::iconButton(iconName, size, Theme::kWhite, parent);
    button->setToolTip(tooltip);
    // The default size of 24 gives a 48 by 48 button.
    button->setFixedSize(size + 24, size + 24);
    return button;
}

ScreenFrame::MenuFactory& menuFactory() {
    // Built empty on first use and kept for the program's life. An empty std::function tests
    // false, which makeMenu relies on.
    static ScreenFrame::MenuFactory factory;
    return factory;
}

// The side menu as the program installed it; an empty panel where none was installed.
QWidget* makeMenu(QWidget* parent) {
    return menuFactory() ? menuFactory()(parent) : new QWidget(parent);
}

}  // namespace

void ScreenFrame::setMenuFactory(MenuFactory factory) {
    // A frame reads the factory for its panel only in its constructor, so panels built before this
    // call stay as they were. The drawer's builder looks the factory up again each time it runs.
    menuFactory() = std::move(factory);
}

QPixmap ScreenFrame::logo(int height, const QString& path) {
    QPixmap pixmap(path);
    if (!pixmap.isNull()) {
        return pixmap.scaledToHeight(height, Qt::SmoothTransformation);
    }
    QPixmap square(height, height);
    square.fill(Theme::kLogoPlaceholder);
    QPainter painter(&square);
    // The icon keeps a 16 to 28 ratio to the square, with a floor of 8 pixels: height 28 gives 16,
    // height 40 gives 22, and height 10 gives 8.
    const int iconSize = qMax(8, height * 16 / 28);
    Icons::paint(painter, QRectF(0, 0, height, height), QStringLiteral("error"), iconSize,
                 Theme::kWhite);
    return square;
}

ScreenFrame::ScreenFrame(const HeaderOptions& options, QWidget* parent)
    : QWidget(parent), _options(options) {
    setObjectName(QStringLiteral("screenFrame"));
    setAttribute(Qt::WA_StyledBackground);

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->setAlignment(Qt::AlignTop);

    _sidePanel = makeMenu(this);
    _sidePanel->setObjectName(QStringLiteral("sidePanel"));
    // Both halves ignore their size hints, so the stretch factors 1 and 5 alone split the width:
    // the panel gets one sixth, for example 200 of a 1200-pixel frame.
    _sidePanel->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Expanding);
    row->addWidget(_sidePanel, 1);

    _column = new QWidget(this);
    _column->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Expanding);
    _columnLayout = new QVBoxLayout(_column);
    _columnLayout->setContentsMargins(0, 0, 0, 0);
    _columnLayout->setSpacing(0);
    row->addWidget(_column, 5);

    _header = new QWidget(_column);
    _header->setObjectName(QStringLiteral("headerBar"));
    _header->setProperty("header", true);
    _header->setAttribute(Qt::WA_StyledBackground);
    auto* bar = new QHBoxLayout(_header);
    bar->setContentsMargins(8, 8, 8, 8);
    bar->setSpacing(0);

    // Exactly one of _menuButton and _backButton is made and the other stays null, which is why
    // updateForWidth checks for null before touching the menu button.
    if (options.leading == HeaderOptions::Leading::Menu) {
        _menuButton = headerButton(QStringLiteral("menu"), options.leadingSize, QString(), _header);
        _menuButton->setObjectName(QStringLiteral("menuButton"));
        connect(_menuButton, &QToolButton::clicked, this, &ScreenFrame::openDrawer);
        bar->addWidget(_menuButton);
    } else {
        _backButton = headerButton(QStringLiteral("arrow_back"), options.leadingSize,
                                   options.backTooltip, _header);
        _backButton->setObjectName(QStringLiteral("backButton"));
        // The lambda reads _options at click time, so the page closes with the backResult held in
        // the frame's own copy of the options.
        connect(_backButton, &QToolButton::clicked, this,
                [this] { PageStack::closePage(this, _options.backResult); });
        bar->addWidget(_backButton);
    }
    bar->addSpacing(8);

    // Without a mark no label exists. The pixmap is set later by updateForWidth, because its size
    // depends on the band.
    if (options.mark != HeaderOptions::Mark::None) {
        _markLabel = new QLabel(_header);
        _markLabel->setObjectName(QStringLiteral("headerMark"));
        bar->addWidget(_markLabel);
        bar->addSpacing(10);
    }

    _titleLabel = new QLabel(options.title, _header);
    _titleLabel->setObjectName(QStringLiteral("headerTitle"));
    _titleLabel->setTextFormat(Qt::PlainText);
    bar->addWidget(_titleLabel);
    bar->addStretch(1);

    // Always made, even for screens that never set it; updateForWidth shows it only in the wide
    // band and only when it has text.
    _wideInfo = new QLabel(_header);
    _wideInfo->setTextFormat(Qt::PlainText);
    _wideInfo->setObjectName(QStringLiteral("headerInfo"));
    Elements::setTextStyle(_wideInfo, {Elements::TextSize::Small, Elements::Tone::Muted});
    bar->addWidget(_wideInfo);
    bar->addSpacing(8);

    if (options.trailing != HeaderOptions::Trailing::None) {
        const bool refresh = options.trailing == HeaderOptions::Trailing::Refresh;
        _trailingButton =
            headerButton(refresh ? QStringLiteral("refresh") : QStringLiteral("close"),
                         options.trailingSize, options.trailingTooltip, _header);
        _trailingButton->setObjectName(refresh ? QStringLiteral("refreshButton")
                                               : QStringLiteral("closeButton"));
        if (refresh) {
            connect(_trailingButton, &QToolButton::clicked, this, &ScreenFrame::refreshRequested);
        } else {
            connect(_trailingButton, &QToolButton::clicked, this,
                    [this] { PageStack::closePage(this); });
        }
        bar->addWidget(_trailingButton);
    }
    _columnLayout->addWidget(_header);

    // The drawer gets a builder rather than a widget, and the builder makes the menu with no
    // parent.
    _drawer = new Drawer(this, [] { return makeMenu(nullptr); });
    _bands = new BandWatch(this, BandWatch::Split::Bands, BandWatch::OnShow::TellAgainOnShow);
    connect(_bands, &BandWatch::bandChanged, this, &ScreenFrame::updateForWidth);
    // The connection is made before this first check, so a band it reports reaches updateForWidth
    // and the header gets its band-dependent sizes.
    _bands->check();
}

void ScreenFrame::setContent(QWidget* content) {
    // The old content leaves the layout at once but is deleted later by the event loop. A null
    // content just empties the area.
    if (_content) {
        _columnLayout->removeWidget(_content);
        _content->deleteLater();
    }
    _content = content;
    if (_content) {
        _content->setParent(_column);
        _columnLayout->addWidget(_content, 1);
    }
}

void ScreenFrame::setFloatingButton(QAbstractButton* button) {
    _floating = button;
    if (!_floating)
        return;
    // Parented to the frame itself and added to no layout, so it floats over the content and
    // placeFloatingButton positions it by hand.
    _floating->setParent(this);
    _floating->setProperty("floatingButton", true);
    Elements::restyle(_floating);
    _floating->show();
    placeFloatingButton();
}

void ScreenFrame::setTitle(const QString& title) {
    _options.title = title;
    _titleLabel->setText(title);
}

void ScreenFrame::setWideInfo(const QString& text) {
    _wideInfo->setText(text);
    // Asks the band watch to report the current band again, so updateForWidth decides anew whether
    // the text shows; empty text hides it.
    _bands->tellAgain();
}

void ScreenFrame::openDrawer() {
    if (!Responsive::isDesktop(this))
        _drawer->open();
}

void ScreenFrame::updateForWidth(Responsive::Band band) {
    const bool wide = band == Responsive::Band::Wide;
    const bool compact = band == Responsive::Band::Compact;

    // In the wide band the panel takes the drawer's place, so an open drawer is closed and the
    // menu button is hidden.
    _sidePanel->setVisible(wide);
    if (wide && _drawer->isOpen())
        _drawer->close();
    if (_menuButton)
        _menuButton->setVisible(!wide);

    if (_markLabel) {
        const int size = wide ? _options.markSizeWide : _options.markSize;
        if (_options.mark == HeaderOptions::Mark::Logo) {
            _markLabel->setPixmap(logo(size));
        } else {
            _markLabel->setPixmap(Icons::glyph(_options.markIcon, size, Theme::kWhite));
        }
    }
    const int titleSize = wide ? _options.titleSizeWide : _options.titleSize;
    // The size and weight are the screen's own numbers (HeaderOptions), so they are a font.
    QFont titleFont = _titleLabel->font();
    titleFont.setPixelSize(titleSize);
    titleFont.setWeight(_options.titleWeight);
    _titleLabel->setFont(titleFont);
    // The title hides only in the compact band, unless titleAlways keeps it.
    _titleLabel->setVisible(_options.titleAlways || !compact);
    _wideInfo->setVisible(wide && !_wideInfo->text().isEmpty());
    if (_trailingButton) {
        const int size = wide ? _options.trailingSizeWide : _options.trailingSize;
        _trailingButton->setIcon(
            Icons::icon(_trailingButton->property("iconName").toString(), size, Theme::kWhite));
        _trailingButton->setIconSize(QSize(size, size));
        _trailingButton->setFixedSize(size + 24, size + 24);
    }
}

void ScreenFrame::placeFloatingButton() {
    if (!_floating)
        return;
    // expandedTo keeps an earlier size that is bigger than the hint, so the button never shrinks
    // here.
    const QSize size = _floating->sizeHint().expandedTo(_floating->size());
    // 16 pixels from the right and bottom edges: in an 800 by 600 frame, a 56 by 56 button goes to
    // (728, 528).
    _floating->setGeometry(width() - 16 - size.width(), height() - 16 - size.height(), size.width(),
                           size.height());
    _floating->raise();
    // The drawer is raised after the button, so an open drawer still covers it.
    if (_drawer->isVisible())
        _drawer->raise();
}

void ScreenFrame::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    placeFloatingButton();
}

void ScreenFrame::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    placeFloatingButton();
}
