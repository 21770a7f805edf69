/*
 * Paints each row of a product list to pick from: a hover tint, a bottom rule, an initial box, the
 * name cut to one line and the stock under it. Every row is kRowHeight tall and as wide as the
 * view; a row whose index holds no Product is left unpainted.
 */
#include "screens/stock/product_pick_delegate.h"

#include "utils/bounded_text.h"
#include "utils/syllable_wrap.h"
#include "widgets/card_delegate.h"
#include "widgets/record_list_model.h"
#include "widgets/row_button_delegate.h"
#include "widgets/theme.h"

#include <QApplication>
#include <QPainter>

ProductPickDelegate::ProductPickDelegate(QObject* parent) : QStyledItemDelegate(parent) {}

QString ProductPickDelegate::stockText(const Product& product) {
    return QStringLiteral("လက်ကျန်: ") + QString::number(product.productQty);
}

QSize ProductPickDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const {
    return QSize(option.rect.width(), kRowHeight);
}

void ProductPickDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                const QModelIndex& index) const {
    const Product* product = recordOf<Product>(index);
    // Returning before save keeps save and restore paired.
    if (!product)
        return;
    painter->save();
    const QRect row = option.rect;
    if (option.state & QStyle::State_MouseOver)
        painter->fillRect(row, Theme::kCardLine);
    painter->setPen(Theme::kCardLine);
    painter->drawLine(row.bottomLeft(), row.bottomRight());
    // A 32-pixel square 8 in from the left, vertically centred, holding the name's initial.
    const QRect box(row.left() + 8, row.center().y() - 16, 32, 32);
    Card::paintInitialBox(*painter, box, Theme::kBlueTint, Theme::kLightBlue,
                          Card::initialOf(product->name), 14);
    const int left = box.right() + 12;
    // The texts take what is left after the box and 12 of gap, less 8 at the right; qMax stops it
    // going negative.
    const int width = qMax(0, row.right() - 8 - left);
    QFont font = QApplication::font();
    font.setPixelSize(14);
    font.setWeight(QFont::Medium);
    painter->setFont(font);
    painter->setPen(Theme::kWhite);
    // The name is bounded, made one line and elided to the width, so a long name never overflows
    // into the stock line below.
    painter->drawText(QRect(left, row.top() + 6, width, 22), Qt::AlignLeft | Qt::AlignVCenter,
                      SyllableWrap::elided(Card::oneLine(boundedText(product->name)),
                                           painter->fontMetrics(), width));
    font.setPixelSize(12);
    font.setWeight(QFont::Normal);
    painter->setFont(font);
    painter->setPen(Theme::kGrey);
    painter->drawText(QRect(left, row.top() + 28, width, 18), Qt::AlignLeft | Qt::AlignVCenter,
                      stockText(*product));
    // Drawn last so the focus frame lies over the hover tint and the texts.
    RowButtonDelegate::paintFocusFrame(*painter, option, row, 4);
    painter->restore();
}
