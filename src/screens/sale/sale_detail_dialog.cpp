/*
 * Builds the modal, frameless dialog that shows one sale's customer, lines, totals and optional
 * note, with close, PDF and Print buttons. The constructor assembles a fixed-width content column
 * from buildCustomerBox, buildLines and addTotals and wraps it in a FittingScrollArea between the
 * title and the buttons. The two receipt buttons close the dialog and then emit their request
 * signals. setReceiptBusy disables either receipt button while its receipt is being made.
 */
#include "screens/sale/sale_detail_dialog.h"

#include "utils/bounded_text.h"
#include "utils/money_text.h"
#include "widgets/elements.h"
#include "widgets/fitting_scroll_area.h"
#include "widgets/window_fit.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

using Elements::TextSize;
using Elements::Tone;
using Elements::Weight;

// A widget that asks for a given size, and in a scroll area shrinks to what its layout needs at
// least (a scroll area gives a widget with wrapped text the height it prefers, not its least).
class PreferredSizeWidget : public QWidget {
  public:
    explicit PreferredSizeWidget(QSize preferred) : _preferred(preferred) {}
    // The preferred size never drops below what the layout needs at least.
    QSize sizeHint() const override { return _preferred.expandedTo(minimumSizeHint()); }
    int heightForWidth(int width) const override {
        // Reports the least height for a width, so a wrapped note asks only for what it must.
        // Without a layout it returns -1, meaning no height-for-width.
        return layout() ? layout()->minimumHeightForWidth(width) : -1;
    }

  private:
    QSize _preferred;
};

}  // namespace

SaleDetailDialog::SaleDetailDialog(const Sale& sale, const Customer& customer,
                                   const QList<SaleItem>& items, QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("saleDetailDialog"));
    // The same text is both the window title and the drawn heading, since the frameless window
    // shows no system title bar.
    const QString title = QStringLiteral("အရောင်းအသေးစိတ် - ") + boundedText(sale.saleCode);
    setWindowTitle(title);
    // Drawn as a panel of the window, with its own title: no decorations of the system's.
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setModal(true);
    Elements::setSurface(this, Elements::Surface::Dialog);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 24, 24, 16);
    layout->setSpacing(16);
    QLabel* heading = Elements::label(title, {TextSize::Title, Tone::Normal, Weight::Medium}, this);
    heading->setObjectName(QStringLiteral("dialogTitle"));
    layout->addWidget(heading);

    // 500 by 500 where the window has room; in a shorter window the lines give up their height
    // first, then the whole content scrolls between the title and the buttons.
    auto* content = new PreferredSizeWidget(QSize(500, 500));
    content->setObjectName(QStringLiteral("detailContent"));
    // A fixed width makes the height-for-width of the content depend on one width only.
    content->setFixedWidth(500);
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    column->addWidget(buildCustomerBox(sale, customer));
    column->addSpacing(8);
    column->addWidget(Elements::label(QStringLiteral("ပစ္စည်းများ"),
                                      {TextSize::Body, Tone::Normal, Weight::Bold}, content));
    // Stretch factor 1 makes the line list the part that takes or gives up height when the content
    // is resized.
    column->addWidget(buildLines(items), 1);
    auto* divider = new QWidget(content);
    divider->setObjectName(QStringLiteral("detailDivider"));
    divider->setFixedHeight(1);
    divider->setAttribute(Qt::WA_StyledBackground);
    column->addWidget(divider);
    addTotals(column, sale);
    // A missing note and an empty note are treated the same: no note line.
    const QString note = sale.note.value_or(QString());
    if (!note.isEmpty()) {
        QLabel* noteLine = Elements::wrappedLabel(QStringLiteral("မှတ်ချက်: ") + note,
                                                  {TextSize::Small, Tone::Muted}, content);
        noteLine->setObjectName(QStringLiteral("detailNote"));
        column->addWidget(noteLine);
    }
    layout->addWidget(new FittingScrollArea(content, this), 1);

    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(8);
    buttons->addStretch();
    QPushButton* closeButton = Elements::textButton(QStringLiteral("ပိတ်ရန်"), Tone::Accent, this);
    closeButton->setObjectName(QStringLiteral("closeButton"));
    _pdf = Elements::raisedButton(QStringLiteral("PDF"), Tone::Danger,
                                  QStringLiteral("picture_as_pdf"), this);
    _pdf->setObjectName(QStringLiteral("pdfButton"));
    _print = Elements::raisedButton(QStringLiteral("Print"), Tone::Attention,
                                    QStringLiteral("print"), this);
    _print->setObjectName(QStringLiteral("printButton"));
    buttons->addWidget(closeButton);
    buttons->addWidget(_pdf);
    buttons->addWidget(_print);
    layout->addLayout(buttons);

    connect(closeButton, &QPushButton::clicked, this, &QDialog::accept);
    // The dialog goes first, then the receipt is made.
    connect(_pdf, &QPushButton::clicked, this, [this] {
        accept();
        Q_EMIT pdfRequested();
    });
    connect(_print, &QPushButton::clicked, this, [this] {
        accept();
        Q_EMIT printRequested();
    });
    // Called last, once every child and layout exists.
    WindowFit::keepInside(this);
}

// The box is created without a parent. It gets one when the constructor adds it to the content
// column.
QWidget* SaleDetailDialog::buildCustomerBox(const Sale& sale, const Customer& customer) {
    auto* box = new QWidget;
    box->setObjectName(QStringLiteral("customerBox"));
    Elements::setSurface(box, Elements::Surface::Inset);
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(12, 12, 12, 12);
    column->setSpacing(4);
    auto add = [box, column](const QString& text, Elements::TextStyle style, const char* name) {
        QLabel* label = Elements::label(text, style, box);
        label->setObjectName(QLatin1String(name));
        column->addWidget(label);
    };
    add(QStringLiteral("ဖောက်သည်: ") + boundedText(customer.name),
        {TextSize::Body, Tone::Normal, Weight::Bold}, "detailCustomer");
    add(QStringLiteral("📞 ") + boundedText(customer.phone), {TextSize::Small, Tone::Muted},
        "detailPhone");
    add(QStringLiteral("📅 ") + sale.saleDate.date().toString(QStringLiteral("dd/MM/yyyy")),
        {TextSize::Small, Tone::Muted}, "detailDate");
    const bool retail = sale.isRetail();
    add(QStringLiteral("🏷️ ") + (retail ? QStringLiteral("လက်လီ") : QStringLiteral("လက်ကား")),
        {TextSize::Small, retail ? Tone::Info : Tone::Attention}, "detailType");
    return box;
}

// Puts one row per sale item in its own vertical scroll area, so a long list scrolls inside the
// dialog. Horizontal scrolling is off, because the cells share the width instead.
QWidget* SaleDetailDialog::buildLines(const QList<SaleItem>& items) {
    auto* scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("detailLines"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* list = new QWidget;
    list->setObjectName(QStringLiteral("detailLineList"));
    auto* rows = new QVBoxLayout(list);
    // The 8 px right margin keeps the amounts off the list's right edge.
    rows->setContentsMargins(0, 0, 8, 0);
    rows->setSpacing(0);
    for (const SaleItem& item : items) {
        auto* row = new QWidget(list);
        row->setObjectName(QStringLiteral("detailLine"));
        row->setAttribute(Qt::WA_StyledBackground);
        auto* cells = new QHBoxLayout(row);
        cells->setContentsMargins(0, 8, 0, 8);
        cells->setSpacing(8);
        auto cell = [row, cells](const QString& text, Tone tone, Qt::Alignment align, int share) {
            QLabel* label = Elements::label(text, {TextSize::Detail, tone}, row);
            label->setAlignment(align | Qt::AlignVCenter);
            // With an Ignored horizontal policy and a 1 px minimum, the widths follow the shares 3
            // : 1 : 2 : 2 and not the text lengths. A text longer than its cell is cut off.
            label->setMinimumWidth(1);
            label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
            cells->addWidget(label, share);
        };
        // A line names its product only by its id.
        cell(QStringLiteral("Product ") + QString::number(item.productId), Tone::Normal,
             Qt::AlignLeft, 3);
        cell(QString::number(item.quantity), Tone::Normal, Qt::AlignHCenter, 1);
        cell(ksText(item.price), Tone::Normal, Qt::AlignRight, 2);
        cell(ksText(item.total), Tone::Positive, Qt::AlignRight, 2);
        rows->addWidget(row);
    }
    // The stretch keeps a short list at the top of the scroll area.
    rows->addStretch();
    scroll->setWidget(list);
    return scroll;
}

// Adds the total rows in a fixed order. Discount, other cost and return appear only when above
// zero. The net is total − discount + other cost; for example 10000 − 500 + 200 = 9700. The
// balance is green when zero or above and red below zero.
void SaleDetailDialog::addTotals(QVBoxLayout* column, const Sale& sale) {
    auto add = [column](const QString& label, double amount, Tone tone,
                        const QString& sign = QString()) {
        column->addWidget(_buildDetailRow(label, sign + ksText(amount), tone));
    };
    add(QStringLiteral("စုစုပေါင်း"), sale.totalAmount, Tone::Normal);
    if (sale.discount > 0) {
        add(QStringLiteral("လျှော့ဈေး"), sale.discount, Tone::Danger, QStringLiteral("-"));
    }
    if (sale.otherCost > 0)
        add(QStringLiteral("အခြားစရိတ်"), sale.otherCost, Tone::Attention);
    add(QStringLiteral("အသားတင်"), sale.totalAmount - sale.discount + sale.otherCost,
        Tone::Attention);
    add(QStringLiteral("ပေးငွေ"), sale.paidAmount, Tone::Info);
    if (sale.returnAmount > 0) {
        add(QStringLiteral("ပြန်အမ်းငွေ"), sale.returnAmount, Tone::Positive);
    }
    add(QStringLiteral("ကျန်ငွေ"), sale.balance, sale.balance >= 0 ? Tone::Positive : Tone::Danger);
}

QWidget* SaleDetailDialog::_buildDetailRow(const QString& label, const QString& amountText,
                                           Elements::Tone tone) {
    auto* row = new QWidget;
    row->setObjectName(QStringLiteral("detailRow"));
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 2, 0, 2);
    QLabel* name = Elements::label(label, {TextSize::Body, Tone::Muted}, row);
    name->setObjectName(QStringLiteral("detailLabel"));
    layout->addWidget(name);
    layout->addStretch();
    QLabel* amount = Elements::label(amountText, {TextSize::Body, tone, Weight::Bold}, row);
    amount->setObjectName(QStringLiteral("detailAmount"));
    layout->addWidget(amount);
    return row;
}

// Each flag acts on its own button: true disables it and false enables it again.
void SaleDetailDialog::setReceiptBusy(bool pdf, bool html) {
    _pdf->setEnabled(!pdf);
    _print->setEnabled(!html);
}
