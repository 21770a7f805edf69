#include "widgets/sale_detail_dialog.h"

#include "utils/syllable_wrap.h"
#include "widgets/elided_label.h"
#include "widgets/fitting_scroll_area.h"
#include "widgets/window_fit.h"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

using Elements::TextSize;
using Elements::Tone;
using Elements::Weight;

// A widget that asks for a given size, and in a scroll area shrinks to what its layout needs at
// least (a scroll area gives a widget with wrapped text the height it prefers, not its least).
class SaleDetailContent : public QWidget {
  public:
    explicit SaleDetailContent(QSize preferred) : _preferred(preferred) {}
    QSize sizeHint() const override { return _preferred.expandedTo(minimumSizeHint()); }
    int heightForWidth(int width) const override {
        return layout() ? layout()->minimumHeightForWidth(width) : -1;
    }

  private:
    QSize _preferred;
};

QWidget* detailDivider(QWidget* parent) {
    auto* divider = new QWidget(parent);
    divider->setObjectName(QStringLiteral("detailDivider"));
    divider->setFixedHeight(1);
    divider->setAttribute(Qt::WA_StyledBackground);
    return divider;
}

// A row of cells with the columns' shares; each cell at least its column's least width, so
// the header and every line keep their columns in line.
QHBoxLayout* columnRow(QWidget* row, int vertical) {
    auto* cells = new QHBoxLayout(row);
    cells->setContentsMargins(0, vertical, 0, vertical);
    cells->setSpacing(8);
    return cells;
}

void addCell(QHBoxLayout* cells, QWidget* cell, int least, int share) {
    QSizePolicy policy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    policy.setHeightForWidth(cell->sizePolicy().hasHeightForWidth());
    cell->setSizePolicy(policy);
    cell->setMinimumWidth(qMax(1, least));
    cells->addWidget(cell, share);
}

}  // namespace

SaleDetailDialog::SaleDetailDialog(const SaleDetail& detail, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("saleDetailDialog"));
    setWindowTitle(detail.title.text);
    // Drawn as a panel of the window, with its own title: no decorations of the system's.
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setModal(true);
    Elements::setSurface(this, Elements::Surface::Dialog);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 24, 24, 16);
    layout->setSpacing(16);
    QLabel* heading = Elements::wrappedLabel(detail.title.text, detail.title.style, this);
    heading->setObjectName(QStringLiteral("dialogTitle"));
    layout->addWidget(heading);

    // The preferred size where the window has room; in a shorter window the lines give up their
    // height first, then the whole content scrolls between the title and the buttons.
    auto* content = new SaleDetailContent(detail.preferred);
    content->setObjectName(QStringLiteral("detailContent"));
    content->setFixedWidth(detail.preferred.width());
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    column->addWidget(buildCustomerBox(detail));
    column->addSpacing(8);
    column->addWidget(Elements::label(QStringLiteral("ပစ္စည်းများ"),
                                      {TextSize::Body, Tone::Normal, Weight::Bold}, content));
    column->addWidget(buildLines(detail), 1);
    column->addWidget(detailDivider(content));
    for (const SaleDetail::Total& total : detail.totals) {
        auto* row = new QWidget(content);
        row->setObjectName(QStringLiteral("detailRow"));
        auto* cells = new QHBoxLayout(row);
        cells->setContentsMargins(0, 2, 0, 2);
        QLabel* label = Elements::label(total.label, {TextSize::Body, Tone::Muted}, row);
        label->setObjectName(QStringLiteral("detailLabel"));
        cells->addWidget(label);
        cells->addStretch();
        QLabel* amount =
            Elements::label(total.amount, {TextSize::Body, total.tone, Weight::Bold}, row);
        amount->setObjectName(total.amountName);
        cells->addWidget(amount);
        column->addWidget(row);
    }
    if (!detail.note.isEmpty()) {
        QLabel* note = Elements::wrappedLabel(detail.note, {TextSize::Small, Tone::Muted}, content);
        note->setObjectName(QStringLiteral("detailNote"));
        column->addWidget(note);
    }
    layout->addWidget(new FittingScrollArea(content, this), 1);

    _buttons = new QHBoxLayout;
    _buttons->setSpacing(8);
    _buttons->addStretch();
    layout->addLayout(_buttons);
    WindowFit::keepInside(this);
}

void SaleDetailDialog::addButton(QPushButton* button) {
    button->setParent(this);
    _buttons->addWidget(button);
}

QWidget* SaleDetailDialog::buildCustomerBox(const SaleDetail& detail) {
    auto* box = new QWidget;
    box->setObjectName(QStringLiteral("customerBox"));
    Elements::setSurface(box, Elements::Surface::Inset);
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(12, 12, 12, 12);
    column->setSpacing(4);
    for (const SaleDetail::Text& line : detail.customer) {
        // A name, a phone: wrapped between syllables, so a long one reads whole.
        QLabel* label = Elements::wrappedLabel(line.text, line.style, box);
        label->setObjectName(line.objectName);
        column->addWidget(label);
    }
    return box;
}

QWidget* SaleDetailDialog::buildLines(const SaleDetail& detail) {
    auto* scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("detailLines"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* list = new QWidget;
    list->setObjectName(QStringLiteral("detailLineList"));
    auto* rows = new QVBoxLayout(list);
    rows->setContentsMargins(0, 0, 8, 0);
    rows->setSpacing(0);

    // A column is at least as wide as its title's widest piece: a title that does not fit its
    // share wraps between syllables, never cut at either side.
    const bool titled = std::any_of(detail.columns.begin(), detail.columns.end(),
                                    [](const SaleDetail::Column& c) { return !c.title.isEmpty(); });
    QList<int> least(detail.columns.size(), 1);
    if (titled) {
        auto* head = new QWidget(list);
        head->setObjectName(QStringLiteral("detailHead"));
        QHBoxLayout* cells = columnRow(head, 6);
        for (int i = 0; i < detail.columns.size(); ++i) {
            const SaleDetail::Column& c = detail.columns[i];
            QLabel* title = Elements::wrappedLabel(c.title, {TextSize::Caption, Tone::Muted}, head);
            title->setObjectName(QStringLiteral("detailColumnTitle"));
            title->setAlignment(c.alignment | Qt::AlignVCenter);
            title->ensurePolished();
            least[i] = static_cast<int>(std::ceil(
                           SyllableWrap::widestPiece(c.title, QFontMetricsF(title->font())))) +
                       1;
            addCell(cells, title, least[i], c.share);
        }
        rows->addWidget(head);
        rows->addWidget(detailDivider(list));
    }
    for (const QList<SaleDetail::Cell>& line : detail.lines) {
        auto* row = new QWidget(list);
        row->setObjectName(QStringLiteral("detailLine"));
        row->setAttribute(Qt::WA_StyledBackground);
        QHBoxLayout* cells = columnRow(row, titled ? 6 : 8);
        for (int i = 0; i < detail.columns.size() && i < line.size(); ++i) {
            const SaleDetail::Cell& cell = line[i];
            const Qt::Alignment alignment = detail.columns[i].alignment | Qt::AlignVCenter;
            auto* text = new ElidedLabel(cell.text, row);
            Elements::setTextStyle(text, {TextSize::Detail, cell.tone});
            text->setAlignment(alignment);
            if (cell.below.text.isEmpty()) {
                addCell(cells, text, least[i], detail.columns[i].share);
                continue;
            }
            // Two texts one above the other (a line's total and its profit).
            auto* stack = new QWidget(row);
            auto* column = new QVBoxLayout(stack);
            column->setContentsMargins(0, 0, 0, 0);
            column->setSpacing(0);
            text->setParent(stack);
            auto* below = new ElidedLabel(cell.below.text, stack);
            Elements::setTextStyle(below, cell.below.style);
            below->setObjectName(cell.below.objectName);
            below->setAlignment(alignment);
            column->addWidget(text);
            column->addWidget(below);
            addCell(cells, stack, least[i], detail.columns[i].share);
        }
        rows->addWidget(row);
    }
    rows->addStretch();
    scroll->setWidget(list);
    return scroll;
}
