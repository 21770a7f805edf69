/*
 * Builds the centred column a list shows while it is empty: an icon, a line of text, the hint and
 * an optional button. The constructor sets the hint's text and the button once, from Parts.
 * showState is then called each time the list comes up empty. It sets the icon and the text, then
 * shows either the hint (nothing filtered) or the button (something filtered). A click on the
 * button is passed on as buttonClicked.
 */
#include "widgets/empty_state.h"

#include "widgets/elements.h"
#include "widgets/icons.h"
#include "widgets/theme.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int kIconSize = 64;

}  // namespace

EmptyState::EmptyState(const Parts& parts, QWidget* parent) : QWidget(parent) {
    auto* column = new QVBoxLayout(this);
    column->setSpacing(0);
    // The stretch here and the one at the end keep the parts together in the vertical middle,
    // whatever the widget's height.
    column->addStretch();
    _icon = new QLabel(this);
    _icon->setAlignment(Qt::AlignCenter);
    column->addWidget(_icon);
    column->addSpacing(12);
    _text = Elements::label(
        QString(), {Elements::TextSize::Subtitle, Elements::Tone::Muted, Elements::Weight::Medium},
        this);
    _text->setObjectName(parts.textName);
    _text->setAlignment(Qt::AlignCenter);
    column->addWidget(_text);
    column->addSpacing(6);
    _hint = Elements::wrappedLabel(parts.hint, {Elements::TextSize::Detail, Elements::Tone::Muted},
                                   this);
    _hint->setObjectName(parts.hintName);
    _hint->setAlignment(Qt::AlignCenter);
    column->addWidget(_hint);
    if (!parts.button.isEmpty()) {
        _button = Elements::textButton(parts.button, Elements::Tone::Accent, this);
        _button->setObjectName(parts.buttonName);
        _button->setCursor(Qt::PointingHandCursor);
        connect(_button, &QPushButton::clicked, this, &EmptyState::buttonClicked);
        column->addWidget(_button, 0, Qt::AlignHCenter);
    }
    column->addStretch();
}

void EmptyState::showState(const QString& icon, const QString& text, bool filtered, bool failed) {
    _icon->setPixmap(Icons::glyph(icon, kIconSize, failed ? Theme::kError : Theme::kGrey));
    _text->setText(text);
    // The hint stays hidden when it was given no text.
    _hint->setVisible(!filtered && !_hint->text().isEmpty());
    // _button is nullptr when Parts had no button text, so a filtered state then shows neither a
    // hint nor a button.
    if (_button)
        _button->setVisible(filtered);
}
