/*
 * Builds the sideways strip of product chips for the sale search and refills it for each search.
 * The constructor makes the icon, the text and kChips hidden chips once. setMatches keeps _shown
 * in step with the visible chips. Each chip's click handler is bound to a fixed position and looks
 * its product up in _shown at click time. fill styles one chip for one product, marking it when
 * out of stock and showing its stock in the badge.
 */
#include "screens/sale/match_strip.h"

#include "services/sale_calculator.h"
#include "utils/bounded_text.h"
#include "widgets/elements.h"
#include "widgets/icons.h"
#include "widgets/theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

using Elements::TextSize;
using Elements::Tone;

MatchStrip::MatchStrip(QWidget* parent) : SidewaysScrollArea(parent) {
    setObjectName(QStringLiteral("matchStrip"));
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(true);
    setFocusPolicy(Qt::NoFocus);  // its chips take the keyboard, not the strip

    _row = new QWidget;
    _row->setObjectName(QStringLiteral("matchRow"));
    auto* layout = new QHBoxLayout(_row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    _icon = Icons::label(QStringLiteral("inventory_2"), 18, Theme::kGrey, _row);
    _text = Elements::label(QString(), {TextSize::Detail, Tone::Muted}, _row);
    _text->setObjectName(QStringLiteral("matchStripText"));
    layout->addWidget(_icon);
    layout->addWidget(_text);
    for (int i = 0; i < kChips; ++i) {
        _chips.append(makeChip(i));
        layout->addWidget(_chips.last().button);
    }
    layout->addStretch(1);
    setWidget(_row);
    // Starts empty and before any search, so the icon and the pre-search text show and every chip
    // is hidden.
    setMatches({}, false);
}

MatchStrip::Chip MatchStrip::makeChip(int index) {
    auto* button = new QPushButton(_row);
    button->setObjectName(QStringLiteral("productChip"));
    button->setAutoDefault(false);
    button->setFocusPolicy(Qt::TabFocus);  // Space chooses; a click leaves the keyboard as it was
    button->setFixedHeight(30);
    auto* content = new QHBoxLayout(button);
    content->setContentsMargins(12, 0, 8, 0);
    content->setSpacing(6);
    Chip chip{button, Elements::label(QString(), {TextSize::Detail}, button),
              Elements::label(QStringLiteral("(ကုန်)"), {TextSize::Micro, Tone::Danger}, button),
              new QLabel(button)};
    chip.name->setObjectName(QStringLiteral("chipName"));
    chip.outOfStock->setObjectName(QStringLiteral("chipOutOfStock"));
    chip.badge->setObjectName(QStringLiteral("chipBadge"));
    content->addWidget(chip.name);
    content->addWidget(chip.outOfStock);
    content->addWidget(chip.badge);
    // The name, mark and badge let mouse events through, so a press anywhere on the chip reaches
    // the button.
    for (QLabel* label : button->findChildren<QLabel*>())
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
    connect(button, &QPushButton::clicked, this, [this, index] {
        // The bound check ignores a position past the current matches. An out-of-stock product is
        // never emitted, so such a chip looks clickable but does nothing.
        if (index < _shown.size() && !SaleCalculator::isOutOfStock(_shown[index]))
            Q_EMIT productChosen(_shown[index]);
    });
    button->hide();
    return chip;
}

void MatchStrip::fill(Chip& chip, const Product& product) {
    const bool out = SaleCalculator::isOutOfStock(product);
    chip.button->setProperty("outOfStock", out);
    // The outOfStock property was just changed, so the chip is restyled for a style keyed on that
    // property to take effect.
    Elements::restyle(chip.button);
    chip.button->setCursor(out ? Qt::ArrowCursor : Qt::PointingHandCursor);
    chip.name->setText(boundedText(product.name));
    Elements::setTone(chip.name, out ? Tone::Danger : Tone::Normal);
    chip.outOfStock->setVisible(out);
    chip.badge->setText(QString::number(product.productQty));
    // The button's minimum width follows its inner layout, so the strip scrolls instead of
    // squeezing the name and badge.
    chip.button->setMinimumWidth(chip.button->layout()->sizeHint().width());
    chip.button->show();
}

void MatchStrip::setMatches(const QList<Product>& matches, bool searching) {
    // mid keeps at most kChips products: with 8 matches the first 5 are shown, with 3 all 3 are,
    // and with none _shown is empty.
    _shown = matches.mid(0, kChips);
    const bool none = _shown.isEmpty();
    _icon->setVisible(none);
    _text->setVisible(none);
    // The text is set even while hidden, so it is already right when a later call shows it.
    _text->setText(searching ? QStringLiteral("မတွေ့ပါ") : QStringLiteral("ပစ္စည်းရှာပါ"));
    for (int i = 0; i < _chips.size(); ++i) {
        // Chips past the last match are hidden, so the shown chips are always the first ones, in
        // match order.
        if (i < _shown.size())
            fill(_chips[i], _shown[i]);
        else
            _chips[i].button->hide();
    }
}
