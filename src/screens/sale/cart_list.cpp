/*
 * Draws the cart as a scrolling column of fixed-height row cards, or shows the empty-cart box in
 * its place. The owner passes complete line values to setLines. Rows are kept in _rows in line
 * order: makeRow only adds them at the end and setLines only removes them from the end, so row i
 * always shows line i and each remove button can keep its index fixed. setWide changes the column
 * shares of the existing rows, and makeRow gives new rows the current shares.
 */
#include "screens/sale/cart_list.h"

#include "utils/money_text.h"
#include "widgets/elements.h"
#include "widgets/elided_label.h"
#include "widgets/icons.h"
#include "widgets/theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

using Elements::TextSize;
using Elements::Tone;
using Elements::Weight;

CartList::CartList(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("cartList"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);

    _emptyBox = new QWidget(this);
    auto* emptyColumn = new QVBoxLayout(_emptyBox);
    emptyColumn->addStretch(1);
    emptyColumn->addWidget(Icons::label(QStringLiteral("shopping_cart"), 56, Theme::kGrey), 0,
                           Qt::AlignHCenter);
    auto* emptyText = Elements::label(QStringLiteral("ပစ္စည်းမထည့်ရသေးပါ"),
                                      {TextSize::Amount, Tone::Muted}, _emptyBox);
    emptyText->setObjectName(QStringLiteral("emptyCartText"));
    emptyColumn->addWidget(emptyText, 0, Qt::AlignHCenter);
    emptyColumn->addStretch(1);
    // The empty box and the scroll area share the column with equal stretch; setLines shows
    // exactly one of them.
    column->addWidget(_emptyBox, 1);

    _area = new QScrollArea(this);
    _area->setObjectName(QStringLiteral("cartArea"));
    _area->setFrameShape(QFrame::NoFrame);
    _area->setWidgetResizable(true);
    _area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* lines = new QWidget;
    lines->setObjectName(QStringLiteral("cartLines"));
    _rowsLayout = new QVBoxLayout(lines);
    _rowsLayout->setContentsMargins(0, 0, 0, 0);
    _rowsLayout->setSpacing(6);
    // This trailing stretch keeps the rows packed at the top of the scroll area.
    _rowsLayout->addStretch(1);
    _area->setWidget(lines);
    column->addWidget(_area, 1);
    setLines({});
}

CartList::Row CartList::makeRow(int index) {
    QWidget* lines = _area->widget();
    auto* widget = new QWidget(lines);
    widget->setObjectName(QStringLiteral("cartRow"));
    Elements::makeCard(widget);
    widget->setFixedHeight(44);
    auto* layout = new QHBoxLayout(widget);
    layout->setContentsMargins(12, 0, 4, 0);
    layout->setSpacing(8);
    Row row{widget,
            layout,
            new ElidedLabel(QString(), widget),
            Elements::label(QString(), {TextSize::Body, Tone::Normal, Weight::SemiBold}, widget),
            Elements::label(QString(), {TextSize::Detail, Tone::Muted}, widget),
            Elements::label(QString(), {TextSize::Body, Tone::Positive, Weight::SemiBold}, widget)};
    row.name->setObjectName(QStringLiteral("lineName"));
    Elements::setTextStyle(row.name, {TextSize::Body});
    row.quantity->setObjectName(QStringLiteral("lineQuantity"));
    row.quantity->setAlignment(Qt::AlignCenter);
    row.price->setObjectName(QStringLiteral("linePrice"));
    row.total->setObjectName(QStringLiteral("lineTotal"));
    for (QLabel* label : {static_cast<QLabel*>(row.name), row.quantity, row.price, row.total}) {
        // An Ignored horizontal policy lets the stretch shares alone set the column widths,
        // whatever the text lengths; the name label elides whatever does not fit.
        label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        layout->addWidget(label);
    }
    auto* remove = Elements::iconButton(QStringLiteral("close"), 20, Theme::kError, widget);
    remove->setObjectName(QStringLiteral("removeLineButton"));
    remove->setFixedSize(32, 32);
    // The index is captured once. It stays right only because rows are never inserted or removed
    // in the middle.
    connect(remove, &QToolButton::clicked, this, [this, index] { Q_EMIT removeRequested(index); });
    layout->addWidget(remove);
    applyShares(row);
    // Index equals the count of rows already made, so each new row goes just before the trailing
    // stretch.
    _rowsLayout->insertWidget(index, widget);
    return row;
}

void CartList::applyShares(const Row& row) {
    // The shares cover the first four layout items: name, quantity, price and total. The remove
    // button keeps stretch 0 and its fixed size. Narrow is 2:1:1:1, so the name gets 2/5 of the
    // stretched width; wide is 4:1:2:2, so it gets 4/9.
    const int shares[4] = {_wide ? 4 : 2, 1, _wide ? 2 : 1, _wide ? 2 : 1};
    for (int c = 0; c < 4; ++c)
        row.layout->setStretch(c, shares[c]);
}

void CartList::setLines(const QList<Line>& lines) {
    while (_rows.size() > lines.size()) {
        Row row = _rows.takeLast();
        _rowsLayout->removeWidget(row.widget);
        // Hiding first makes the row vanish at once. deleteLater avoids destroying a row while its
        // own remove button's clicked signal may still be running, if setLines is called from a
        // removeRequested handler.
        row.widget->hide();
        row.widget->deleteLater();
    }
    while (_rows.size() < lines.size())
        _rows.append(makeRow(static_cast<int>(_rows.size())));
    // Every remaining row gets its text set again, even if that line did not change.
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const Line& line = lines[i];
        Row& row = _rows[i];
        row.name->setFullText(line.name);
        row.quantity->setText(QString::number(line.quantity));
        row.price->setText(kyatText(line.price));
        row.total->setText(kyatText(line.total));
    }
    _emptyBox->setVisible(lines.isEmpty());
    _area->setVisible(!lines.isEmpty());
}

void CartList::setWide(bool wide) {
    // Changing nothing returns early; the rows are left as they are.
    if (wide == _wide)
        return;
    _wide = wide;
    for (const Row& row : _rows)
        applyShares(row);
}

QList<QWidget*> CartList::rows() const {
    QList<QWidget*> widgets;
    widgets.reserve(_rows.size());
    for (const Row& row : _rows)
        widgets.append(row.widget);
    return widgets;
}
