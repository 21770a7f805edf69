#pragma once

#include "widgets/row_button_delegate.h"

#include <QColor>
#include <QFont>
#include <QList>
#include <QString>

class QPainter;

// The card look of the list screens, painted: one card per row of a model, so a list of a
// hundred thousand rows costs no more widgets than a list of ten.
namespace Card {

inline constexpr int kRadius = 12;
inline constexpr int kGap = 10;          // below each card
inline constexpr int kSidePadding = 16;  // the list's padding left and right

// The card's rectangle inside a row's rectangle.
QRect cardRect(const QRect& rowRect);
// Panel colour, white 5 % border, rounded corners and a faint shadow (elevation 2).
void paintCard(QPainter& painter, const QRect& card);
// A rounded box with one letter centred in it (the initial of a name).
void paintInitialBox(QPainter& painter, const QRect& box, const QColor& fill,
                     const QColor& letterColor, const QString& letter, int pixelSize);
// The first character of name, upper-cased (a Latin letter changes, a Myanmar one does not);
// empty for an empty name.
QString initialOf(const QString& name);

// The application font at a pixel size and weight.
QFont fontOf(int pixelSize, QFont::Weight weight = QFont::Normal);
// A text of several lines (an address, a description) as one line: its breaks become blanks.
QString oneLine(const QString& text);
// One line of text in rect, vertically centred, cut with "…" where a line may end when it does
// not fit (SyllableWrap::elided, the one eliding rule of every painted text). The
// text is bounded first (boundedText, utils/bounded_text.h): a stored text of any length costs
// what its visible part costs.
void paintLine(QPainter& painter, const QRect& rect, const QString& text, const QFont& font,
               const QColor& color, Qt::Alignment alignment = Qt::AlignLeft);
// A rounded chip of the given height centred in part (or at its left), its text in its own
// colour; narrowed, and its text elided, when part is narrower than the chip.
inline constexpr int kChipHeight = 22;
QRect paintChip(QPainter& painter, const QRect& part, const QString& text, const QColor& fill,
                const QColor& textColor, Qt::Alignment alignment = Qt::AlignHCenter,
                int pixelSize = 11);
// The width a chip of text needs to show it whole (as far as boundedText keeps it).
int chipWidth(const QString& text, int pixelSize = 11);

// A part of a row of parts side by side: a fixed width, or (fixed 0) a share of the width the
// fixed parts and the gaps leave, at least its minimum (0: none).
struct WidthPart {
    int fixed = 0;
    int share = 1;
    int minimum = 0;
};
// The widths of parts side by side in width, gap between each two. A share whose part falls
// below its minimum takes the minimum and the others share what is left, so a figure or a code
// keeps the width it needs and the parts without one (names) give way; the shared parts fill
// what is left to the last pixel. Minimums that do not fit all together shrink with the rest.
QList<int> shareWidths(int width, const QList<WidthPart>& parts, int gap);
// The same for parts that all share: shares[i] and minimums[i] (a missing minimum is none).
QList<int> shareWidths(int width, const QList<int>& shares, const QList<int>& minimums, int gap);

}  // namespace Card

// A card delegate with icon buttons at its trailing end (hit-tested, with tooltips, by
// RowButtonDelegate). Subclasses paint the card's body and name its buttons; a click on a button
// emits buttonClicked(button id, row). A click elsewhere on the card does nothing. On the focused
// card Enter presses "edit" and Delete presses "delete" (keyOf).
class CardDelegate : public RowButtonDelegate {
    Q_OBJECT
  public:
    struct Button {
        QString id;    // "edit", "delete" ...
        QString icon;  // Material Icons name
        QColor color;
        QString tooltip;
    };

    CardDelegate(QList<Button> buttons, int cardHeight, QObject* parent = nullptr);

    // Each button's square and the icon in it (48 and 24 unless set).
    void setButtonSize(int size, int iconSize);

    // Where button number i of a row stands (viewport coordinates of the row's rectangle).
    QRect buttonRect(const QRect& rowRect, int i) const;
    // The row height: the card and the gap below it.
    int rowHeight() const { return _cardHeight + Card::kGap; }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    // The key that presses a button of this id on the focused card: Enter for "edit", Delete
    // for "delete", none for another.
    static QKeySequence keyOf(const QString& id);
    // The buttons of a card, numbered as given; none on the end row.
    QList<RowButton> rowButtons(const QRect& rowRect, const QModelIndex& index) const override;

  Q_SIGNALS:
    void buttonClicked(const QString& id, int row);

  protected:
    void clicked(int id, const QModelIndex& index) override;
    // Paints the card's body; body is the card less its trailing buttons.
    virtual void paintBody(QPainter& painter, const QRect& body,
                           const QModelIndex& index) const = 0;
    // The card's own background and border (Card::paintCard unless a row is tinted).
    virtual void paintFrame(QPainter& painter, const QRect& card, const QModelIndex& index) const;
    // The colour of button number i on a row (its Button's colour unless a row changes it).
    virtual QColor buttonColor(int i, const QModelIndex& index) const;

  private:
    QList<Button> _buttons;
    int _cardHeight;
    int _buttonSize = 48;
    int _iconSize = 24;
};

// The card of a record known by its name (categories, units): a tinted box with the name's
// initial, the name, and the edit and delete buttons.
class NameCardDelegate : public CardDelegate {
    Q_OBJECT
  public:
    NameCardDelegate(const QColor& boxFill, const QColor& letterColor, QObject* parent = nullptr);

  protected:
    void paintBody(QPainter& painter, const QRect& body, const QModelIndex& index) const override;

  private:
    QColor _boxFill;
    QColor _letterColor;
};
