#pragma once

#include "models/sale.h"
#include "widgets/record_list_model.h"
#include "widgets/row_button_delegate.h"

#include <QColor>
#include <QList>
#include <QSet>
#include <QString>

class QAbstractItemView;
class QVariantAnimation;

// The painted card of one sale in the sale list, one row of six parts with the width shares
// 2 : 2 : 1 : 1 : 1 and the buttons: the code above the date, the customer, the type chip, the
// total, the balance chip, and four 28 x 28 icon buttons (PDF, Print, detail, delete). Nothing
// per row is a widget, so showing every sale of a large shop costs no more than one page.
//
// A button that is busy (a receipt of its kind is being made) shows a turning 14 px spinner in
// place of its icon and ignores clicks; the delegate turns the spinner while any button is busy.
class SaleCardDelegate : public RowButtonDelegate {
    Q_OBJECT
  public:
    static constexpr int kCardHeight = 64;
    static constexpr int kButtonSize = 28;
    static constexpr int kButtonIconSize = 16;
    static constexpr int kButtonGap = 4;

    enum ButtonId { Pdf, Print, Detail, Delete };

    // The row's sale is its RecordRole (RecordListModel<Sale>); the name its card shows for the
    // customer is CustomerNameRole.
    enum Role { CustomerNameRole = PagedRowsModel::FirstOwnRole };

    SaleCardDelegate(QAbstractItemView* view, QObject* parent = nullptr);

    // What a person sees of a card, for tests: the texts of the parts in order.
    struct CardTexts {
        QString code;
        QString date;
        QString customer;
        QColor customerColor;
        QString typeChip;
        QColor typeChipFill;
        QColor typeChipColor;
        QString total;
        QString balanceChip;
        QColor balanceChipFill;
        QColor balanceChipColor;
    };
    // The texts of the card of a row that holds a sale.
    static CardTexts textsOf(const QModelIndex& index);

    static QString tooltipOf(ButtonId button);
    // The key that presses a button on the focused card: Enter the detail, Delete the deletion
    // (the receipts are in the row's menu).
    static QKeySequence keyOf(ButtonId button);
    // Where a button stands in a row's rectangle (viewport coordinates).
    QRect buttonRect(const QRect& rowRect, ButtonId button) const;

    void setBusy(ButtonId button, bool busy);

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    // The four buttons of a sale's card (ids: ButtonId); none on a row that is no sale.
    QList<RowButton> rowButtons(const QRect& rowRect, const QModelIndex& index) const override;

  Q_SIGNALS:
    // A button that is not busy was clicked on the card of row.
    void buttonClicked(SaleCardDelegate::ButtonId button, int row);

  protected:
    void clicked(int id, const QModelIndex& index) override;
    // A busy button's spinner in place of its icon.
    void paintButton(QPainter& painter, const RowButton& button) const override;

  private:
    struct ButtonLook {
        ButtonId id;
        QString icon;
        QColor color;
    };
    static const QList<ButtonLook>& buttons();

    QAbstractItemView* _view;
    QSet<int> _busy;
    QVariantAnimation* _spin;
};
