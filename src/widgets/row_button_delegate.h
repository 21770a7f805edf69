#pragma once

#include <QColor>
#include <QKeySequence>
#include <QList>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QStyledItemDelegate>

#include <optional>

class QKeyEvent;

// A painted row with icon buttons in it (a card's edit and delete, a sale's receipts, a report
// row's detail button, a backup file's delete). Nothing of a button is a widget: a subclass
// says where a row's buttons stand and how they look, and this base paints them, answers which
// button a point hits, turns a left click released on a button into clicked(), and shows a
// button's tooltip under the pointer.
//
// The keyboard presses them too: install() makes the view take the focus from Tab, and a
// button's key pressed there is a click on that button of the view's current row (the arrows
// choose the row). The menu key or Shift+F10 opens the row's menu, every button of the row in
// order (Enter chooses, Escape closes it). A button's tooltip names its key; elsewhere on a row
// the tooltip lists the row's keys, unless the model gives the row a tooltip of its own.
//
//   QList<RowButton> rowButtons(const QRect& rowRect, const QModelIndex& index) const override {
//       return {{.id = Delete, .rect = deleteRect(rowRect), .icon = "delete", .iconSize = 16,
//                .color = Theme::kError, .tooltip = "ဖျက်ရန်"}};
//   }
//   void clicked(int id, const QModelIndex& index) override { Q_EMIT deleteClicked(index.row()); }
class RowButtonDelegate : public QStyledItemDelegate {
    Q_OBJECT
  public:
    struct RowButton {
        int id = 0;      // the subclass's own name for the button
        QRect rect{};    // viewport coordinates, inside the row's rectangle
        QString icon{};  // Material Icons name
        int iconSize = 24;
        QColor color{};
        QString tooltip{};  // none when empty
        // A button that takes no clicks swallows them (it is busy or off): a click on it does
        // nothing, and does not reach the row under it either.
        bool takesClicks = true;
        // The key that presses the button on the view's current row; none when empty. Enter
        // stands for both Enter keys.
        QKeySequence key{};
    };

    using QStyledItemDelegate::QStyledItemDelegate;

    // The buttons of the row at rowRect; none for a row without any (an end row).
    virtual QList<RowButton> rowButtons(const QRect& rowRect, const QModelIndex& index) const = 0;

    // Paints view's rows and takes its keys: the view is reached by Tab (a click leaves the
    // keyboard where it was) and its current row's buttons are pressed by their keys.
    void install(QAbstractItemView* view);

    // What a key is called in a tooltip ("Enter", "Delete", "Shift+F10").
    static QString keyName(const QKeySequence& key);
    // The key that opens a row's menu, as the tooltips name it (the menu key does too).
    static QKeySequence menuKey();

    // The keyboard's row, shown: a blue frame around frame while the row is the current one of
    // a view that has the focus (nothing otherwise). Rows without buttons that the keyboard
    // chooses (Elements::chooseRowsByKeys) show it too.
    static void paintFocusFrame(QPainter& painter, const QStyleOptionViewItem& option,
                                const QRectF& frame, qreal radius);

    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;
    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;

  protected:
    // A button that takes clicks was clicked on the row of index.
    virtual void clicked(int id, const QModelIndex& index) = 0;
    // Paints every button of the row at rowRect, in order.
    void paintButtons(QPainter& painter, const QRect& rowRect, const QModelIndex& index) const;
    // Paints one button: its icon centred in its rectangle unless a subclass draws it otherwise.
    virtual void paintButton(QPainter& painter, const RowButton& button) const;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // The button of the current row of _view whose key is key, if any.
    std::optional<RowButton> buttonForKey(const QKeyEvent& key) const;
    // The menu of the current row's buttons, under the row's buttons.
    void openRowMenu();
    // What a row's tooltip says of its keys; empty for a row without buttons.
    QString keysText(const QList<RowButton>& buttons) const;
    // The button of the row at rowRect under point, if any: what a click and a tooltip meet.
    std::optional<RowButton> buttonUnder(const QRect& rowRect, const QModelIndex& index,
                                         const QPoint& point) const;

    QPointer<QAbstractItemView> _view;
};
