#pragma once

#include "widgets/elements.h"

#include <QDialog>
#include <QList>
#include <QSize>
#include <QString>

class QHBoxLayout;
class QPushButton;

// What the detail of one sale shows, in its caller's own texts: the sale list and the sale
// report each fill one (screens/sale/sale_list_detail_dialog.h,
// screens/report/sale_report_detail_dialog.h) and the dialog builds the same parts from it.
struct SaleDetail {
    struct Text {
        QString text;
        Elements::TextStyle style;
        QString objectName{};
    };
    struct Column {
        QString title;  // empty on every column: no header row
        Qt::Alignment alignment = Qt::AlignLeft;
        int share = 1;
    };
    // A cell of a line: one line, cut with "…" where it does not fit; with a second, smaller
    // text under it when below is not empty.
    struct Cell {
        QString text;
        Elements::Tone tone = Elements::Tone::Normal;
        Text below{};
    };
    struct Total {
        QString label;
        QString amount;
        Elements::Tone tone = Elements::Tone::Normal;
        QString amountName = QStringLiteral("detailAmount");
    };

    Text title;
    QList<Text> customer;  // the lines of the customer box, top to bottom
    QList<Column> columns;
    QList<QList<Cell>> lines;  // a cell per column
    QList<Total> totals;
    QString note;               // shown under the totals unless empty
    QSize preferred{500, 500};  // the content's size where the window has room
};

// The detail of one sale: a title, the customer box (its texts wrapped between syllables, so
// a long name reads whole), the heading "ပစ္စည်းများ", the lines in columns by shares (under a
// header row whose titles wrap rather than be cut), a divider, the total rows, the note, and
// the caller's buttons at the foot. Kept inside its window (WindowFit): where the window is
// shorter than the content, the lines give up their height first, then the content scrolls
// between the title and the buttons.
//
// Object names, for tests: "dialogTitle", "customerBox", "detailLines" with a "detailLine" per
// line, "detailRow" per total with "detailLabel" and its amount's name, "detailNote".
class SaleDetailDialog : public QDialog {
    Q_OBJECT
  public:
    SaleDetailDialog(const SaleDetail& detail, QWidget* parent);

    // Adds button at the end of the foot's row.
    void addButton(QPushButton* button);

  private:
    QWidget* buildCustomerBox(const SaleDetail& detail);
    QWidget* buildLines(const SaleDetail& detail);

    QHBoxLayout* _buttons;
};
