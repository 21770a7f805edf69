#pragma once

#include "widgets/record_list_model.h"
#include "widgets/row_button_delegate.h"

#include <QAbstractListModel>
#include <QColor>
#include <QList>
#include <QString>
#include <QWidget>

#include <functional>

class QAbstractItemView;

// A column of a report's table: a fixed width or a share of the width left over, and how its
// title and cells line up. The header and the painted rows use the same columns, so their cells
// line up.
struct ReportColumn {
    QString title{};       // empty for an icon column
    QString headerIcon{};  // Material Icons name shown in place of a title
    int fixedWidth = 0;    // pixels; 0: a share of the free width
    int share = 1;
    Qt::Alignment alignment = Qt::AlignLeft;
    int minWidth = 0;  // a share never narrower than this (a date must not be cut)
};

// What one cell of a painted row shows.
struct ReportCell {
    enum class Kind {
        Text,     // one line, cut with an ellipsis
        Badge,    // a small rounded badge: text (and icon) in color on a faint fill of it
        IconBox,  // a square tinted in color holding an icon (or, with text, a letter)
        Button    // an icon button; a click on it emits ReportRowDelegate::buttonClicked
    };
    Kind kind = Kind::Text;
    QString text{};
    QColor color{};
    QString icon{};
    int pixelSize = 13;  // Text: the font; IconBox: the square's side
    bool bold = false;
    Qt::TextElideMode elide = Qt::ElideRight;  // Text: which end gives way

    static ReportCell label(const QString& text, const QColor& color, bool bold = false) {
        return {Kind::Text, text, color, {}, 13, bold};
    }
    // A code whose last characters tell it apart ("SL-" and the time): cut at the left.
    static ReportCell code(const QString& text, const QColor& color) {
        return {Kind::Text, text, color, {}, 13, false, Qt::ElideLeft};
    }
    static ReportCell badge(const QString& text, const QColor& color, const QString& icon = {}) {
        return {Kind::Badge, text, color, icon};
    }
    static ReportCell iconBox(const QString& icon, const QColor& color, int side) {
        return {Kind::IconBox, {}, color, icon, side};
    }
    static ReportCell letterBox(const QString& letter, const QColor& color, int side) {
        return {Kind::IconBox, letter, color, {}, side};
    }
    static ReportCell button(const QString& icon, const QColor& color) {
        return {Kind::Button, {}, color, icon};
    }
};

// The x ranges of the columns inside a width. A column is never narrower than its title's
// widest piece (SyllableWrap): a title that does not fit its share wraps between syllables.
QList<std::pair<int, int>> reportColumnSpans(const QList<ReportColumn>& columns, int left,
                                             int width, int gap);

// The grey column titles over a report's list: each on one line where it fits its column,
// else wrapped at its syllables, the header as tall as its title of the most lines needs.
class ReportTableHeader : public QWidget {
    Q_OBJECT
  public:
    explicit ReportTableHeader(QList<ReportColumn> columns, QWidget* parent = nullptr);
    QSize sizeHint() const override { return {200, height()}; }

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    QList<QRect> titleCells() const;
    // The lines the title of column shows at the header's width.
    QStringList shownTitle(int column) const;

    QList<ReportColumn> _columns;
};

// A count of rows and, when asked, one end row after them ("Loading more..."): the rows
// themselves stay with the screen, which paints them through the delegate.
class ReportRowsModel : public PagedRowsModel {
    Q_OBJECT
  public:
    using PagedRowsModel::PagedRowsModel;

    void reset(int count, bool endRow = false);
    // More rows at the end (load-more), without resetting the list.
    void grow(int count, bool endRow);
    int count() const { return _count; }
    int recordCount() const override { return _count; }

    QVariant data(const QModelIndex& index, int role) const override;

  private:
    int _count = 0;
};

// Paints each row of a report as a card whose cells line up with the header: the cells come
// from the screen's function for the row, worked out from what the load already computed.
class ReportRowDelegate : public RowButtonDelegate {
    Q_OBJECT
  public:
    static constexpr int kCardHeight = 52;

    ReportRowDelegate(QList<ReportColumn> columns, std::function<QList<ReportCell>(int)> cells,
                      std::function<QColor(int)> border, QObject* parent = nullptr);

    QList<ReportCell> cellsOf(int row) const { return _cells(row); }
    // Where the cell of column lies in a row's rectangle.
    QRect cellRect(const QRect& rowRect, int column) const;

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    // The row's button cells (ids: their columns); none on the end row.
    QList<RowButton> rowButtons(const QRect& rowRect, const QModelIndex& index) const override;

    static void paintCell(QPainter& painter, const QRect& rect, const ReportCell& cell,
                          Qt::Alignment alignment);
    static void paintEndRow(QPainter& painter, const QRect& rect);

  Q_SIGNALS:
    void buttonClicked(int row);

  protected:
    void clicked(int id, const QModelIndex& index) override;

  private:
    static RowButton buttonOf(const QRect& rect, const ReportCell& cell, int column);

    QList<ReportColumn> _columns;
    std::function<QList<ReportCell>(int)> _cells;
    std::function<QColor(int)> _border;
};
