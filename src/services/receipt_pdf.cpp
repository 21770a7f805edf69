/*
 * Draws one receipt as an A4 PDF held in memory. ReceiptLayout first turns the content into one
 * column of Blocks (text lines, table rows, rules and gaps), each with a fixed height and a paint
 * function, and Paragraph does the text shaping through QTextLayout. ReceiptLayout::paint then
 * walks the column, starting a new page when a block, together with the blocks kept with it, would
 * cross the page bottom. It repeats the table head above any body row that opens a page.
 * renderPdfReceipt sets up the writer and the page, builds the layout against that writer and
 * paints it; a failure at any of these steps throws std::runtime_error.
 */
#include "services/receipt_pdf.h"

#include "utils/money_text.h"

#include <QBuffer>
#include <QColor>
#include <QFont>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QTextLayout>
#include <QTextOption>

#include <algorithm>
#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

namespace {

// Device units: ten to the point, so every size below is written in points through pt().
constexpr int kResolution = 720;
// 720 divided by 72 gives 10, so pt(12) is 120 device units and every coordinate below is in these
// units.
constexpr double kUnitsPerPoint = kResolution / 72.0;
constexpr double pt(double points) {
    return points * kUnitsPerPoint;
}

// The page margin is given in millimetres because the page layout below is set in millimetres. All
// the other sizes here are in points.
constexpr double kMarginMm = 20.0;
constexpr double kBoxPadding = 10.0;
constexpr double kCellPaddingX = 4.0;  // keeps neighbouring cells of a row apart
constexpr double kDividerSpace = 2.0;  // above and below a divider line
constexpr double kLineWidth = 1.0;

const QColor kBlack{0x00, 0x00, 0x00};
const QColor kBlue{0x21, 0x96, 0xF3};
const QColor kGrey{0x75, 0x75, 0x75};
const QColor kRed{0xF4, 0x43, 0x36};
const QColor kOrange{0xFF, 0x98, 0x00};
const QColor kGreen{0x4C, 0xAF, 0x50};
const QColor kLineGrey{0xE0, 0xE0, 0xE0};

// Latin texts in Poppins; Burmese falls back to the bundled Myanmar font.
const QStringList kFontFamilies{QStringLiteral("Poppins"), QStringLiteral("Noto Sans Myanmar UI")};

// The default is 12 pt, not bold, black. Brace initialisers such as {14, true} override only the
// leading fields.
struct TextStyle {
    double size = 12.0;
    bool bold = false;
    QColor colour = kBlack;
};

QFont fontFor(const TextStyle& style) {
    QFont font;
    // Qt uses the first family for the glyphs it has, and the second for those it lacks.
    font.setFamilies(kFontFamilies);
    font.setPointSizeF(style.size);
    font.setBold(style.bold);
    return font;
}

// One text laid out in lines of a given width (or unwrapped, left aligned, when width is 0),
// shaped once and drawn line by line, so a long text can run over a page break.
class Paragraph {
  public:
    Paragraph(const QString& text, const TextStyle& style, Qt::Alignment alignment, double width,
              QPaintDevice* device)
        : _layout(std::make_unique<QTextLayout>(singleLineBreaks(text), fontFor(style), device)),
          _colour(style.colour) {
        QTextOption option(alignment);
        // A positive width wraps at word boundaries, or inside a word when a single word is wider
        // than the line. A width of 0 keeps each typed line whole.
        option.setWrapMode(width > 0 ? QTextOption::WrapAtWordBoundaryOrAnywhere
                                     : QTextOption::NoWrap);
        _layout->setTextOption(option);
        _layout->setCacheEnabled(true);
        _layout->beginLayout();
        double y = 0;
        for (QTextLine line = _layout->createLine(); line.isValid(); line = _layout->createLine()) {
            // Unwrapped lines get a width far wider than any page, so they never break.
            line.setLineWidth(width > 0 ? width : kUnwrapped);
            line.setPosition(QPointF(0, y));
            // Lines are stacked with no extra spacing. The paragraph's height is the sum of its
            // line heights.
            y += line.height();
            // The natural width is the ink of the text, not the line width. Callers use it to
            // place unwrapped texts side by side.
            _width = std::max(_width, line.naturalTextWidth());
        }
        _layout->endLayout();
        _height = y;
    }

    int lineCount() const { return _layout->lineCount(); }
    double lineHeight(int index) const { return _layout->lineAt(index).height(); }
    double height() const { return _height; }
    double width() const { return _width; }  // of the widest line
    // Used by addTotalRow to put two texts on one baseline. An empty layout answers 0 so that the
    // row height stays defined.
    double firstAscent() const { return lineCount() > 0 ? _layout->lineAt(0).ascent() : 0.0; }
    double firstDescent() const { return lineCount() > 0 ? _layout->lineAt(0).descent() : 0.0; }

    // Draws line `index` with its top at topLeft.
    void drawLine(QPainter& painter, int index, QPointF topLeft) const {
        const QTextLine line = _layout->lineAt(index);
        painter.setPen(_colour);
        // QTextLine::draw adds the line's own y offset, so it is subtracted here to put the top of
        // this line at topLeft.
        line.draw(&painter, topLeft - QPointF(0, line.y()));
    }

    void draw(QPainter& painter, QPointF topLeft) const {
        for (int i = 0; i < lineCount(); ++i) {
            // The whole paragraph is drawn with its lines at their laid-out offsets. Only whole
            // cells and whole rows use this; addText draws line by line instead.
            drawLine(painter, i, topLeft + QPointF(0, _layout->lineAt(i).y()));
        }
    }

  private:
    // QTextLayout breaks lines only at U+2028, so a typed line break becomes one.
    static QString singleLineBreaks(QString text) {
        text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        // "\r\n" is folded first so that it yields one separator and not a separator plus a stray
        // "\r".
        text.replace(u'\n', QChar::LineSeparator);
        return text;
    }

    static constexpr double kUnwrapped = 1.0e7;

    std::unique_ptr<QTextLayout> _layout;
    QColor _colour;
    double _width = 0;
    double _height = 0;
};

// One piece of the page's column: a text line, a table row, a rule or a gap.
struct Block {
    double height = 0;
    // A gap has no paint function. When a page break lands on a gap, paint drops the gap.
    std::function<void(QPainter&, double top)> paint;  // none: a gap
    // The body rows of the table are the only blocks with tableRow set, and paint uses it to
    // repeat the table head.
    bool keepWithNext = false;  // moves to a new page together with the block after it
    bool tableRow = false;      // a body row of the lines table
};

// Builds the page's column of blocks from top to bottom, then places them on pages.
class ReceiptLayout {
  public:
    // Width and page height are taken from the paint rectangle inside the margins, at the same 720
    // resolution as the drawing.
    ReceiptLayout(QPdfWriter& writer, const ReceiptContent& content)
        : _device(&writer),
          _width(writer.pageLayout().paintRectPixels(kResolution).width()),
          _pageHeight(writer.pageLayout().paintRectPixels(kResolution).height()),
          _content(content) {
        // The order of these calls is the top-to-bottom order of the page, because each one
        // appends to _blocks.
        addHeaderBox();
        addCustomerBox();
        addLinesBox();
        addTotalsBox();
        addFooterBox();
    }

    void paint(QPdfWriter& writer, QPainter& painter) const {
        double y = 0;
        for (std::size_t i = 0; i < _blocks.size(); ++i) {
            const Block& block = _blocks[i];
            // A run of blocks kept together moves to a new page whole; one longer than a page
            // could never fit, so it flows and breaks only where its next block does not fit.
            double needed = keptHeight(i);
            // Example: with a page 7000 units tall, a run of 8000 can never fit. Only its first
            // block is then tested, so the run flows and breaks wherever its next block does not
            // fit.
            if (needed > _pageHeight)
                needed = block.height;
            // y > 0 means a block at the top of a page never forces another page, which also stops
            // an oversized block from producing endless empty pages.
            if (y > 0 && y + needed > _pageHeight) {
                if (!writer.newPage())
                    throw std::runtime_error("Cannot start a new PDF page");
                y = 0;
                // y stays 0 and the gap's height is skipped, so the new page starts flush with the
                // next block.
                if (!block.paint)
                    continue;  // a gap at a page break is dropped
                // Only a body row opening a page repeats the head. When the head itself moves to a
                // new page it is not a body row, so it is not drawn twice.
                if (block.tableRow) {
                    for (const Block& head : _tableHead) {
                        head.paint(painter, y);
                        y += head.height;
                    }
                }
            }
            if (block.paint)
                block.paint(painter, y);
            // Every block moves y by its height, whether it was painted or not.
            y += block.height;
        }
    }

  private:
    double innerLeft() const { return pt(kBoxPadding); }
    double innerWidth() const { return _width - 2 * pt(kBoxPadding); }

    // The height of block i with every block it keeps with.
    double keptHeight(std::size_t i) const {
        double height = _blocks[i].height;
        // The walk follows keepWithNext links to the first block without one, or to the end of the
        // column, and sums the heights.
        while (_blocks[i].keepWithNext && i + 1 < _blocks.size())
            height += _blocks[++i].height;
        return height;
    }

    std::shared_ptr<Paragraph> paragraph(const QString& text, const TextStyle& style,
                                         Qt::Alignment alignment, double width) const {
        return std::make_shared<Paragraph>(text, style, alignment, width, _device);
    }

    void addGap(double points, bool keepWithNext = false) {
        _blocks.push_back({pt(points), {}, keepWithNext, false});
    }

    // A line in the line grey across the whole box: the header's bottom and the footer's top.
    void addRule(bool keepWithNext) {
        const double width = _width;
        _blocks.push_back({pt(kLineWidth),
                           [width](QPainter& painter, double top) {
                               // The rule spans the full paint width, wider than the padded inner
                               // width that dividers use.
                               painter.fillRect(QRectF(0, top, width, pt(kLineWidth)), kLineGrey);
                           },
                           keepWithNext, false});
    }

    Block divider(bool keepWithNext) const {
        const double left = innerLeft();
        const double width = innerWidth();
        // The divider's block is pt(2 + 1 + 2), 50 units tall, and the line sits 20 units below
        // the block's top.
        return {pt(2 * kDividerSpace + kLineWidth),
                [left, width](QPainter& painter, double top) {
                    painter.fillRect(QRectF(left, top + pt(kDividerSpace), width, pt(kLineWidth)),
                                     kLineGrey);
                },
                keepWithNext, false};
    }

    // A text across the inner width, one block per line so a long one can cross a page.
    void addText(const QString& text, const TextStyle& style, Qt::Alignment alignment,
                 bool keepWithNext) {
        // Each line becomes its own block that shares the one shaped layout through the shared
        // pointer, so a paragraph longer than a page can split between lines.
        auto laid = paragraph(text, style, alignment, innerWidth());
        const double left = innerLeft();
        for (int i = 0; i < laid->lineCount(); ++i) {
            const bool last = i + 1 == laid->lineCount();
            _blocks.push_back({laid->lineHeight(i),
                               [laid, i, left](QPainter& painter, double top) {
                                   laid->drawLine(painter, i, QPointF(left, top));
                               },
                               !last || keepWithNext, false});
        }
    }

    void addHeaderBox() {
        const ShopInfo& shop = _content.shopInfo;
        const QString phone = shop.value(ShopInfoKey::kPhone);
        const QString address = shop.value(ShopInfoKey::kAddress);
        const TextStyle greyText{12, false, kGrey};

        // Every header block keeps with the next until the closing rule, so the whole header moves
        // as one run unless it is taller than a page.
        addGap(kBoxPadding, true);
        addText(isolatedText(receiptShopName(shop)), {22, true, kBlue}, Qt::AlignLeft, true);
        addGap(4, true);
        if (!phone.isEmpty())
            addText(QStringLiteral("Phone: ") + isolatedText(phone), greyText, Qt::AlignLeft, true);
        if (!address.isEmpty()) {
            addText(QStringLiteral("Address: ") + isolatedText(address), greyText, Qt::AlignLeft,
                    true);
        }
        addGap(8, true);
        _blocks.push_back(divider(true));
        addGap(4, true);
        addReceiptTitleRow();
        addGap(kBoxPadding, true);
        // The rule does not keep with the next block, so the page may break after the header.
        addRule(false);
    }

    // "RECEIPT" at the left, centred against the date above the code at the right.
    void addReceiptTitleRow() {
        const Sale& sale = _content.sale;
        auto title = paragraph(QStringLiteral("RECEIPT"), {14, true}, Qt::AlignLeft, 0);
        // The right column gets what is left after the unwrapped title and one box padding, so a
        // long code wraps within that width and never overlaps "RECEIPT".
        const double rightWidth = innerWidth() - title->width() - pt(kBoxPadding);
        auto date = paragraph(QStringLiteral("Date: ") + formatDate12Hour(sale.saleDate), {11},
                              Qt::AlignRight, rightWidth);
        auto code = paragraph(QStringLiteral("Code: ") + isolatedText(sale.saleCode), {11, true},
                              Qt::AlignRight, rightWidth);
        const double rightHeight = date->height() + code->height();
        // The row is as tall as the taller side, and the shorter side is centred vertically within
        // it.
        const double height = std::max(title->height(), rightHeight);
        const double left = innerLeft();
        const double rightLeft = left + innerWidth() - rightWidth;
        _blocks.push_back({height,
                           [=](QPainter& painter, double top) {
                               title->draw(painter,
                                           QPointF(left, top + (height - title->height()) / 2));
                               const double rightTop = top + (height - rightHeight) / 2;
                               date->draw(painter, QPointF(rightLeft, rightTop));
                               code->draw(painter, QPointF(rightLeft, rightTop + date->height()));
                           },
                           true, false});
    }

    void addCustomerBox() {
        const Customer& customer = _content.customer;
        addGap(kBoxPadding, true);
        // The heading keeps with the gap, and the gap keeps with every line of the name, so a page
        // never ends right after "Customer Information".
        addText(QStringLiteral("Customer Information"), {14, true}, Qt::AlignLeft, true);
        addGap(4, true);
        addText(QStringLiteral("Name: ") + isolatedText(customer.name), {}, Qt::AlignLeft, false);
        if (!customer.phone.isEmpty()) {
            addText(QStringLiteral("Phone: ") + isolatedText(customer.phone), {}, Qt::AlignLeft,
                    false);
        }
        if (!customer.address.isEmpty()) {
            addText(QStringLiteral("Address: ") + isolatedText(customer.address), {}, Qt::AlignLeft,
                    false);
        }
        // This closing gap keeps with nothing, so a page may break between the customer box and
        // the table.
        addGap(kBoxPadding);
    }

    struct Cell {
        QString text;
        TextStyle style;
        Qt::Alignment alignment;
    };

    // A row of four cells sharing the inner width 3 : 1 : 2 : 2, as tall as its tallest cell.
    Block tableRow(const std::vector<Cell>& cells, bool keepWithNext, bool bodyRow) const {
        // The shares sum to 8. For an inner width of 8000 units, the cells are 3000, 1000, 2000
        // and 2000 units wide, and each text gets its cell's width less 80 units of padding.
        static constexpr double kShares[] = {3, 1, 2, 2};
        static constexpr double kShareSum = 8;
        std::vector<std::pair<double, std::shared_ptr<Paragraph>>> laid;
        double x = innerLeft();
        double height = 0;
        for (std::size_t i = 0; i < cells.size(); ++i) {
            const double cellWidth = innerWidth() * kShares[i] / kShareSum;
            auto text = paragraph(cells[i].text, cells[i].style, cells[i].alignment,
                                  cellWidth - 2 * pt(kCellPaddingX));
            // The row's height is that of its tallest cell, and every cell is drawn from the row's
            // top.
            height = std::max(height, text->height());
            laid.emplace_back(x + pt(kCellPaddingX), std::move(text));
            x += cellWidth;
        }
        return {height,
                [laid](QPainter& painter, double top) {
                    for (const auto& [left, text] : laid) {
                        text->draw(painter, QPointF(left, top));
                    }
                },
                keepWithNext, bodyRow};
    }

    void addLinesBox() {
        const TextStyle head{12, true};
        // The head row and its divider are built once, kept in _tableHead for repeating on later
        // pages, and copied into the column here.
        _tableHead.push_back(tableRow({{QStringLiteral("Product"), head, Qt::AlignLeft},
                                       {QStringLiteral("Qty"), head, Qt::AlignHCenter},
                                       {QStringLiteral("Price"), head, Qt::AlignRight},
                                       {QStringLiteral("Total"), head, Qt::AlignRight}},
                                      true, false));
        // Both head blocks keep with the next, so the head never ends a page without the first
        // body row under it.
        _tableHead.push_back(divider(true));

        addGap(kBoxPadding, true);
        _blocks.insert(_blocks.end(), _tableHead.begin(), _tableHead.end());
        const TextStyle cell{11};
        const TextStyle boldCell{11, true};
        const QList<SaleItem>& items = _content.items;
        for (qsizetype i = 0; i < items.size(); ++i) {
            const SaleItem& item = items[i];
            const bool last = i + 1 == items.size();
            _blocks.push_back(
                tableRow({{isolatedText(productCellText(_content.productNames, item.productId)),
                           cell, Qt::AlignLeft},
                          {QString::number(item.quantity), cell, Qt::AlignHCenter},
                          {ksText(item.price), cell, Qt::AlignRight},
                          {ksText(item.total), boldCell, Qt::AlignRight}},
                         last, true));
        }
        _blocks.push_back(divider(false));
        addGap(kBoxPadding);
    }

    // A label and its value pushed to the right edge, on one baseline.
    void addTotalRow(const QString& label, const TextStyle& labelStyle, const QString& value,
                     const TextStyle& valueStyle) {
        auto labelText = paragraph(label, labelStyle, Qt::AlignLeft, 0);
        auto valueText = paragraph(value, valueStyle, Qt::AlignLeft, 0);
        // The row is as tall as the larger ascent plus the larger descent. Drawing each text at
        // the shared ascent minus its own puts both on one baseline.
        const double ascent = std::max(labelText->firstAscent(), valueText->firstAscent());
        const double descent = std::max(labelText->firstDescent(), valueText->firstDescent());
        const double right = innerLeft() + innerWidth();
        _blocks.push_back(
            {ascent + descent,
             [=](QPainter& painter, double top) {
                 // The value ends at the right edge of the inner width, and the label ends where
                 // the value begins. The label's trailing space leaves room between them.
                 const double valueLeft = right - valueText->width();
                 valueText->draw(painter,
                                 QPointF(valueLeft, top + ascent - valueText->firstAscent()));
                 labelText->draw(painter, QPointF(valueLeft - labelText->width(),
                                                  top + ascent - labelText->firstAscent()));
             },
             true, false});
    }

    void addTotalsBox() {
        const Sale& sale = _content.sale;
        // Every row and inner gap keeps with the next until the final gap, so the totals box moves
        // to a new page whole.
        addGap(kBoxPadding, true);
        addTotalRow(QStringLiteral("Total: "), {14}, ksText(sale.totalAmount), {14, true});
        if (sale.discount > 0) {
            addTotalRow(QStringLiteral("Discount: "), {12}, u'-' + ksText(sale.discount),
                        {12, false, kRed});
        }
        if (sale.otherCost > 0) {
            addTotalRow(QStringLiteral("Other Cost: "), {12}, u'+' + ksText(sale.otherCost), {12});
        }
        addGap(4, true);
        addTotalRow(QStringLiteral("Net Amount: "), {16, true}, ksText(netAmount(sale)),
                    {16, true, kOrange});
        addGap(4, true);
        addTotalRow(QStringLiteral("Paid: "), {14}, ksText(sale.paidAmount), {14, true, kGreen});
        if (sale.balance > 0) {
            addTotalRow(QStringLiteral("Balance: "), {14}, ksText(sale.balance), {14, true, kRed});
        }
        if (sale.returnAmount > 0) {
            addTotalRow(QStringLiteral("Return: "), {14}, ksText(sale.returnAmount),
                        {14, true, kGreen});
        }
        // Only this closing gap breaks the chain, so a page may end after the totals.
        addGap(kBoxPadding);
    }

    void addFooterBox() {
        const QString note = receiptNote(_content.sale);
        // The rule keeps with the footer's contents, so it never sits alone at a page bottom above
        // a footer on the next page.
        addRule(true);
        addGap(kBoxPadding, true);
        if (!note.isEmpty()) {
            addText(QStringLiteral("Note: ") + isolatedText(note), {12, false, kGrey},
                    Qt::AlignHCenter, true);
        }
        addGap(4, true);
        // The final gap breaks the chain, so the footer's run ends here.
        addGap(kBoxPadding);
    }

    QPaintDevice* _device;
    double _width;
    double _pageHeight;
    // The layout keeps a reference, so the content must outlive the layout, as it does inside
    // renderPdfReceipt.
    const ReceiptContent& _content;
    std::vector<Block> _blocks;
    std::vector<Block> _tableHead;  // repeated at the top of every page the table goes on to
};

}  // namespace

QByteArray renderPdfReceipt(const ReceiptContent& content) {
    QBuffer buffer;
    // The PDF is written into memory, and the caller decides where the bytes go.
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setResolution(kResolution);
        const QMarginsF margins(kMarginMm, kMarginMm, kMarginMm, kMarginMm);
        if (!writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                              margins, QPageLayout::Millimeter))) {
            throw std::runtime_error("Cannot set up the A4 page");
        }
        // The layout is built against the writer before painting starts, so all text is shaped
        // with the writer's resolution and page size.
        const ReceiptLayout layout(writer, content);
        QPainter painter;
        // A failure to begin, to add a page or to end throws, so the caller never gets a partial
        // PDF back as a result.
        if (!painter.begin(&writer))
            throw std::runtime_error("Cannot start the PDF document");
        layout.paint(writer, painter);
        if (!painter.end())
            throw std::runtime_error("Cannot finish the PDF document");
    }
    return buffer.data();
}
