/*
 * Paints one expense row of the list as a card. The constructor hands CardDelegate the edit and
 * delete buttons. paintBody reads the row's Expense, draws the tinted initial box, and then draws
 * two or three text lines as a block centred vertically in the body rect.
 */
#include "screens/expense/expense_card_delegate.h"

#include "utils/money_text.h"
#include "widgets/record_list_model.h"
#include "widgets/theme.h"

#include <QPainter>

// The ids "edit" and "delete" are the strings ExpenseScreen compares in its buttonClicked handler.
ExpenseCardDelegate::ExpenseCardDelegate(QObject* parent)
    : CardDelegate({{QStringLiteral("edit"), QStringLiteral("edit"), Theme::kBlue,
                     QStringLiteral("ပြင်ဆင်ရန်")},
                    {QStringLiteral("delete"), QStringLiteral("delete"), Theme::kError,
                     QStringLiteral("ဖျက်ရန်")}},
                   80, parent) {}

QString ExpenseCardDelegate::priceText(const Expense& expense) {
    return QStringLiteral("💰 ") + kyatText(expense.price);
}

void ExpenseCardDelegate::paintBody(QPainter& painter, const QRect& body,
                                    const QModelIndex& index) const {
    // A row that holds no Expense paints an empty body.
    const Expense* expense = recordOf<Expense>(index);
    if (!expense)
        return;
    // The 50 px square sits 16 px from the body's left and is centred vertically: an 80 px high
    // body puts its top 15 px down.
    const QRect square(body.left() + 16, body.top() + (body.height() - 50) / 2, 50, 50);
    QColor fill = Theme::kError;
    fill.setAlpha(38);
    Card::paintInitialBox(painter, square, fill, Theme::kError, Card::initialOf(expense->name), 20);

    const int left = square.right() + 17;
    // The text runs from 17 px past the square to 8 px short of the body's right; qMax keeps the
    // width at 0 in a very narrow body.
    const int width = qMax(0, body.right() - left - 8);
    const bool described = !expense->description.isEmpty();
    const int lines = described ? 3 : 2;
    const int lineHeight = 20;
    // With a description the block is 3 x 20 = 60 px, so in an 80 px body y starts 10 px down;
    // without one it is 40 px and starts 20 px down.
    int y = body.top() + (body.height() - lines * lineHeight) / 2;
    painter.save();
    Card::paintLine(painter, QRect(left, y, width, lineHeight), expense->name,
                    Card::fontOf(15, QFont::Medium), Theme::kWhite);
    y += lineHeight;
    Card::paintLine(painter, QRect(left, y, width, lineHeight), priceText(*expense),
                    Card::fontOf(13, QFont::Medium), Theme::kError);
    if (described) {
        y += lineHeight;
        Card::paintLine(painter, QRect(left, y, width, lineHeight), expense->description,
                        Card::fontOf(12), Theme::kGrey);
    }
    painter.restore();
}
