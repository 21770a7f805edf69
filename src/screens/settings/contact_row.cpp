/*
 * Builds a contact row from an icon tile, a label over its value and an arrow, and turns a left
 * click released on the row, or Space, Return or Enter, into tapped.
 */
#include "screens/settings/contact_row.h"

#include "widgets/elements.h"
#include "widgets/icons.h"
#include "widgets/theme.h"
#include "widgets/tint_box.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>

using Elements::TextSize;
using Elements::Tone;

ContactRow::ContactRow(const QString& icon, const QColor& colour, const QString& label,
                       const QString& value, QWidget* parent)
    : QWidget(parent) {
    setCursor(Qt::PointingHandCursor);
    // Strong focus lets the row take focus by Tab or click, which keyPressEvent needs; the label
    // doubles as its accessible name.
    setFocusPolicy(Qt::StrongFocus);
    setAccessibleName(label);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 8, 0, 8);
    row->setSpacing(12);
    row->addWidget(TintBox::iconTile(icon, 20, colour, 40, this));
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(Elements::label(label, {TextSize::Small, Tone::Muted}, this));
    QLabel* shown =
        Elements::label(value, {TextSize::Body, Tone::Normal, Elements::Weight::Medium}, this);
    shown->setObjectName(QStringLiteral("contactValue"));
    texts->addWidget(shown);
    // The texts take the spare width (stretch 1), which pushes the arrow to the right end.
    row->addLayout(texts, 1);
    row->addWidget(Icons::label(QStringLiteral("arrow_forward_ios"), 16, colour, this));
}

void ContactRow::mouseReleaseEvent(QMouseEvent* event) {
    // A release outside the row emits nothing, so pressing and then dragging off the row cancels
    // the tap.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        Q_EMIT tapped();
}

void ContactRow::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Space || event->key() == Qt::Key_Return ||
        event->key() == Qt::Key_Enter) {
        Q_EMIT tapped();
        return;
    }
    // Any other key goes to the base class, so Tab and the rest keep working.
    QWidget::keyPressEvent(event);
}
