#include "screens/report/sale_report_detail_dialog.h"

#include "services/reports/report_format.h"
#include "services/reports/sale_report.h"
#include "utils/bounded_text.h"
#include "utils/date_text.h"
#include "utils/money_text.h"
#include "widgets/elements.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

using Elements::TextSize;
using Elements::Tone;
using Elements::Weight;

Tone profitTone(double profit) {
    return ReportFormat::showsNonNegative(profit) ? Tone::Positive : Tone::Danger;
}

// One row of the lines' table: cells with the shares 3 : 1 : 2 : 2.
QHBoxLayout* shareRow(QWidget* row) {
    auto* cells = new QHBoxLayout(row);
    cells->setContentsMargins(0, 6, 0, 6);
    cells->setSpacing(8);
    return cells;
}

QLabel* cell(QWidget* row, QHBoxLayout* cells, const QString& text, Elements::TextStyle style,
             Qt::Alignment alignment, int share) {
    QLabel* label = Elements::label(text, style, row);
    label->setAlignment(alignment | Qt::AlignVCenter);
    label->setMinimumWidth(1);
    label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    cells->addWidget(label, share);
    return label;
}

}  // namespace

SaleReportDetailDialog::SaleReportDetailDialog(const Sale& sale, const Customer& customer,
                                               const QList<SaleItem>& lines,
                                               const std::function<QString(qint64)>& productName,
                                               QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("saleReportDetailDialog"));
    const QString title = QStringLiteral("အရောင်းအသေးစိတ် - ") + boundedText(sale.saleCode);
    setWindowTitle(title);
    setModal(true);
    Elements::setSurface(this, Elements::Surface::Dialog);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 24, 24, 16);
    layout->setSpacing(12);
    QLabel* heading =
        Elements::label(title, {TextSize::Detail, Tone::Normal, Weight::Medium}, this);
    heading->setObjectName(QStringLiteral("dialogTitle"));
    layout->addWidget(heading);

    auto* content = new QWidget(this);
    content->setFixedSize(450, 420);
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);

    auto* box = new QWidget(content);
    box->setObjectName(QStringLiteral("customerBox"));
    Elements::setSurface(box, Elements::Surface::Inset);
    auto* boxColumn = new QVBoxLayout(box);
    boxColumn->setContentsMargins(12, 10, 12, 10);
    boxColumn->setSpacing(4);
    boxColumn->addWidget(Elements::label(QStringLiteral("👤 ") + boundedText(customer.name),
                                         {TextSize::Body, Tone::Normal, Weight::Bold}, box));
    boxColumn->addWidget(Elements::label(QStringLiteral("📞 ") + boundedText(customer.phone),
                                         {TextSize::Small, Tone::Muted}, box));
    boxColumn->addWidget(Elements::label(QStringLiteral("📅 ") + DateText::formatDate(sale.saleDate),
                                         {TextSize::Small, Tone::Muted}, box));
    column->addWidget(box);
    column->addWidget(Elements::label(QStringLiteral("ပစ္စည်းများ"),
                                      {TextSize::Body, Tone::Normal, Weight::Bold}, content));

    auto* scroll = new QScrollArea(content);
    scroll->setObjectName(QStringLiteral("detailLines"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* list = new QWidget;
    list->setObjectName(QStringLiteral("detailLineList"));
    auto* rows = new QVBoxLayout(list);
    rows->setContentsMargins(0, 0, 8, 0);
    rows->setSpacing(0);
    auto* head = new QWidget(list);
    QHBoxLayout* headCells = shareRow(head);
    const Elements::TextStyle headStyle{TextSize::Caption, Tone::Muted};
    cell(head, headCells, QStringLiteral("ပစ္စည်းအမည်"), headStyle, Qt::AlignLeft, 3);
    cell(head, headCells, QStringLiteral("အရေအတွက်"), headStyle, Qt::AlignHCenter, 1);
    cell(head, headCells, QStringLiteral("ဈေးနှုန်း"), headStyle, Qt::AlignRight, 2);
    cell(head, headCells, QStringLiteral("စုစုပေါင်းငွေ"), headStyle, Qt::AlignRight, 2);
    rows->addWidget(head);
    auto* headLine = new QWidget(list);
    headLine->setObjectName(QStringLiteral("detailDivider"));
    headLine->setFixedHeight(1);
    headLine->setAttribute(Qt::WA_StyledBackground);
    rows->addWidget(headLine);
    double profit = 0.0;
    for (const SaleItem& line : lines) {
        const double lineProfit = SaleReport::lineProfit(line);
        profit += lineProfit;
        auto* row = new QWidget(list);
        row->setObjectName(QStringLiteral("detailLine"));
        QHBoxLayout* cells = shareRow(row);
        const Elements::TextStyle body{TextSize::Detail, Tone::Normal};
        cell(row, cells, productName(line.productId), body, Qt::AlignLeft, 3);
        cell(row, cells, QString::number(line.quantity), body, Qt::AlignHCenter, 1);
        cell(row, cells, wholeNumberText(line.price), body, Qt::AlignRight, 2);
        auto* amounts = new QWidget(row);
        auto* stack = new QVBoxLayout(amounts);
        stack->setContentsMargins(0, 0, 0, 0);
        stack->setSpacing(0);
        QLabel* total = Elements::label(wholeNumberText(line.total),
                                        {TextSize::Detail, Tone::Positive}, amounts);
        total->setAlignment(Qt::AlignRight);
        QLabel* gain = Elements::label(QStringLiteral("မြတ်") + wholeNumberText(lineProfit),
                                       {TextSize::Micro, profitTone(lineProfit)}, amounts);
        gain->setObjectName(QStringLiteral("lineProfit"));
        gain->setAlignment(Qt::AlignRight);
        stack->addWidget(total);
        stack->addWidget(gain);
        amounts->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        cells->addWidget(amounts, 2);
        rows->addWidget(row);
    }
    rows->addStretch();
    scroll->setWidget(list);
    column->addWidget(scroll, 1);

    auto* divider = new QWidget(content);
    divider->setObjectName(QStringLiteral("detailDivider"));
    divider->setFixedHeight(1);
    divider->setAttribute(Qt::WA_StyledBackground);
    column->addWidget(divider);
    auto addTotal = [&](const QString& name, const QString& label, double amount, Tone tone) {
        auto* row = new QWidget(content);
        auto* cells = new QHBoxLayout(row);
        cells->setContentsMargins(0, 2, 0, 2);
        cells->addWidget(Elements::label(label, {TextSize::Body, Tone::Muted}, row));
        cells->addStretch();
        QLabel* value =
            Elements::label(kyatTextTight(amount), {TextSize::Body, tone, Weight::Bold}, row);
        value->setObjectName(name);
        cells->addWidget(value);
        column->addWidget(row);
    };
    addTotal(QStringLiteral("totalTakings"), QStringLiteral("စုစုပေါင်းရောင်းငွေ"), sale.totalAmount,
             Tone::Normal);
    addTotal(QStringLiteral("totalCost"), QStringLiteral("၀ယ်ရင်းစျေး"), sale.totalAmount - profit,
             Tone::Attention);
    addTotal(QStringLiteral("totalProfit"), QStringLiteral("အမြတ်ငွေ"), profit, profitTone(profit));
    layout->addWidget(content);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    QPushButton* close = Elements::textButton(QStringLiteral("ပိတ်ရန်"), Tone::Accent, this);
    close->setObjectName(QStringLiteral("closeButton"));
    buttons->addWidget(close);
    layout->addLayout(buttons);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
}
