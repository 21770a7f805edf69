#include "screens/sale/sale_detail_dialog.h"

#include "app/theme.h"
#include "utils/money_text.h"
#include "widgets/fitting_scroll_area.h"
#include "widgets/icons.h"
#include "widgets/window_fit.h"

#include <QHBoxLayout>
#include <QLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

QString textStyle(const QColor& color, int pixelSize, bool bold = false) {
    return QStringLiteral("color: %1; font-size: %2px;%3")
        .arg(Theme::css(color))
        .arg(pixelSize)
        .arg(bold ? QStringLiteral(" font-weight: bold;") : QString());
}

// A widget that asks for a given size, and in a scroll area shrinks to what its layout needs at
// least (a scroll area gives a widget with wrapped text the height it prefers, not its least).
class PreferredSizeWidget : public QWidget {
  public:
    explicit PreferredSizeWidget(QSize preferred) : _preferred(preferred) {}
    QSize sizeHint() const override { return _preferred.expandedTo(minimumSizeHint()); }
    int heightForWidth(int width) const override {
        return layout() ? layout()->minimumHeightForWidth(width) : -1;
    }

  private:
    QSize _preferred;
};

QLabel* plainLabel(const QString& text, const QString& style, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setStyleSheet(style);
    return label;
}

QPushButton* raisedButton(const QString& text, const QString& icon, const QColor& fill,
                          QWidget* parent) {
    auto* button = new QPushButton(text, parent);
    button->setIcon(Icons::icon(icon, 18, Theme::kWhite));
    button->setIconSize(QSize(18, 18));
    button->setCursor(Qt::PointingHandCursor);
    button->setAutoDefault(false);
    button->setStyleSheet(
        QStringLiteral(
            "QPushButton { color: white; background: %1; border: none; border-radius: 6px;"
            " padding: 8px 16px; font-size: 14px; }"
            "QPushButton:disabled { background: %2; color: %3; }")
            .arg(Theme::css(fill), Theme::css(Theme::kFieldBorder), Theme::css(Theme::kGrey)));
    return button;
}

}  // namespace

SaleDetailDialog::SaleDetailDialog(const Sale& sale, const Customer& customer,
                                   const QList<SaleItem>& items, QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("saleDetailDialog"));
    const QString title = QStringLiteral("အရောင်းအသေးစိတ် - ") + sale.saleCode;
    setWindowTitle(title);
    // Drawn as a panel of the window, with its own title: no decorations of the system's.
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setModal(true);
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#saleDetailDialog { background: %1; border-radius: 12px; }")
                      .arg(Theme::css(Theme::kPanel)));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 24, 24, 16);
    layout->setSpacing(16);
    _title =
        plainLabel(title, QStringLiteral("color: white; font-size: 18px; font-weight: 500;"), this);
    _title->setObjectName(QStringLiteral("dialogTitle"));
    layout->addWidget(_title);

    // 500 by 500 where the window has room; in a shorter window the lines give up their height
    // first, then the whole content scrolls between the title and the buttons.
    auto* content = new PreferredSizeWidget(QSize(500, 500));
    content->setObjectName(QStringLiteral("detailContent"));
    content->setFixedWidth(500);
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    column->addWidget(buildCustomerBox(sale, customer));
    column->addSpacing(8);
    column->addWidget(
        plainLabel(QStringLiteral("ပစ္စည်းများ"), textStyle(Theme::kWhite, 14, true), content));
    column->addWidget(buildLines(items), 1);
    auto* divider = new QWidget(content);
    divider->setFixedHeight(1);
    divider->setAttribute(Qt::WA_StyledBackground);
    divider->setStyleSheet(QStringLiteral("background: %1;").arg(Theme::css(Theme::kGrey)));
    column->addWidget(divider);
    addTotals(column, sale);
    const QString note = sale.note.value_or(QString());
    if (!note.isEmpty()) {
        _note = plainLabel(QStringLiteral("မှတ်ချက်: ") + note, textStyle(Theme::kGrey, 12), content);
        _note->setObjectName(QStringLiteral("detailNote"));
        _note->setWordWrap(true);
        column->addWidget(_note);
    }
    layout->addWidget(new FittingScrollArea(content, this), 1);

    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(8);
    buttons->addStretch();
    _close = new QPushButton(QStringLiteral("ပိတ်ရန်"), this);
    _close->setObjectName(QStringLiteral("closeButton"));
    _close->setAutoDefault(false);
    _close->setCursor(Qt::PointingHandCursor);
    _close->setStyleSheet(
        QStringLiteral("QPushButton { color: %1; background: transparent; border: none;"
                       " font-size: 14px; padding: 8px 16px; }")
            .arg(Theme::css(Theme::kAccent)));
    _pdf =
        raisedButton(QStringLiteral("PDF"), QStringLiteral("picture_as_pdf"), Theme::kError, this);
    _pdf->setObjectName(QStringLiteral("pdfButton"));
    _print = raisedButton(QStringLiteral("Print"), QStringLiteral("print"), Theme::kOrange, this);
    _print->setObjectName(QStringLiteral("printButton"));
    buttons->addWidget(_close);
    buttons->addWidget(_pdf);
    buttons->addWidget(_print);
    layout->addLayout(buttons);

    connect(_close, &QPushButton::clicked, this, &QDialog::accept);
    // The dialog goes first, then the receipt is made.
    connect(_pdf, &QPushButton::clicked, this, [this] {
        accept();
        Q_EMIT pdfRequested();
    });
    connect(_print, &QPushButton::clicked, this, [this] {
        accept();
        Q_EMIT printRequested();
    });
    WindowFit::keepInside(this);
}

QWidget* SaleDetailDialog::buildCustomerBox(const Sale& sale, const Customer& customer) {
    auto* box = new QWidget;
    box->setObjectName(QStringLiteral("customerBox"));
    box->setAttribute(Qt::WA_StyledBackground);
    box->setStyleSheet(QStringLiteral("#customerBox { background: %1; border-radius: 8px; }")
                           .arg(Theme::css(Theme::kGreyTint)));
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(12, 12, 12, 12);
    column->setSpacing(4);
    auto add = [box, column](const QString& text, const QString& style, const char* name) {
        QLabel* label = plainLabel(text, style, box);
        label->setObjectName(QLatin1String(name));
        column->addWidget(label);
    };
    add(QStringLiteral("ဖောက်သည်: ") + customer.name, textStyle(Theme::kWhite, 14, true),
        "detailCustomer");
    add(QStringLiteral("📞 ") + customer.phone, textStyle(Theme::kGrey, 12), "detailPhone");
    add(QStringLiteral("📅 ") + sale.saleDate.date().toString(QStringLiteral("dd/MM/yyyy")),
        textStyle(Theme::kGrey, 12), "detailDate");
    const bool retail = sale.saleType == QLatin1String("retail");
    add(QStringLiteral("🏷️ ") + (retail ? QStringLiteral("လက်လီ") : QStringLiteral("လက်ကား")),
        textStyle(retail ? Theme::kBlue : Theme::kOrange, 12), "detailType");
    return box;
}

QWidget* SaleDetailDialog::buildLines(const QList<SaleItem>& items) {
    auto* scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("detailLines"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));
    auto* list = new QWidget;
    list->setObjectName(QStringLiteral("detailLineList"));
    list->setStyleSheet(QStringLiteral("#detailLineList { background: transparent; }"));
    auto* rows = new QVBoxLayout(list);
    rows->setContentsMargins(0, 0, 8, 0);
    rows->setSpacing(0);
    for (const SaleItem& item : items) {
        auto* row = new QWidget(list);
        row->setObjectName(QStringLiteral("detailLine"));
        row->setAttribute(Qt::WA_StyledBackground);
        row->setStyleSheet(QStringLiteral("#detailLine { border-bottom: 1px solid %1; }")
                               .arg(Theme::css(Theme::kCardLine)));
        auto* cells = new QHBoxLayout(row);
        cells->setContentsMargins(0, 8, 0, 8);
        cells->setSpacing(8);
        auto cell = [row, cells](const QString& text, const QColor& color, Qt::Alignment align,
                                 int share) {
            QLabel* label = plainLabel(text, textStyle(color, 13), row);
            label->setAlignment(align | Qt::AlignVCenter);
            label->setMinimumWidth(1);
            label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
            cells->addWidget(label, share);
        };
        cell(QStringLiteral("Product ") + QString::number(item.productId), Theme::kWhite,
             Qt::AlignLeft, 3);
        cell(QString::number(item.quantity), Theme::kWhite, Qt::AlignHCenter, 1);
        cell(ksText(item.price), Theme::kWhite, Qt::AlignRight, 2);
        cell(ksText(item.total), Theme::kSuccess, Qt::AlignRight, 2);
        rows->addWidget(row);
    }
    rows->addStretch();
    scroll->setWidget(list);
    return scroll;
}

void SaleDetailDialog::addTotals(QVBoxLayout* column, const Sale& sale) {
    auto add = [column](const QString& label, double amount, const QColor& color,
                        const QString& sign = QString()) {
        column->addWidget(_buildDetailRow(label, sign + ksText(amount), color));
    };
    add(QStringLiteral("စုစုပေါင်း"), sale.totalAmount, Theme::kWhite);
    if (sale.discount > 0) {
        add(QStringLiteral("လျှော့ဈေး"), sale.discount, Theme::kError, QStringLiteral("-"));
    }
    if (sale.otherCost > 0)
        add(QStringLiteral("အခြားစရိတ်"), sale.otherCost, Theme::kOrange);
    add(QStringLiteral("အသားတင်"), sale.totalAmount - sale.discount + sale.otherCost,
        Theme::kOrange);
    add(QStringLiteral("ပေးငွေ"), sale.paidAmount, Theme::kBlue);
    if (sale.returnAmount > 0) {
        add(QStringLiteral("ပြန်အမ်းငွေ"), sale.returnAmount, Theme::kSuccess);
    }
    add(QStringLiteral("ကျန်ငွေ"), sale.balance, sale.balance >= 0 ? Theme::kSuccess : Theme::kError);
}

QWidget* SaleDetailDialog::_buildDetailRow(const QString& label, const QString& amountText,
                                           const QColor& color) {
    auto* row = new QWidget;
    row->setObjectName(QStringLiteral("detailRow"));
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 2, 0, 2);
    QLabel* name = plainLabel(label, textStyle(Theme::kGrey, 14), row);
    name->setObjectName(QStringLiteral("detailLabel"));
    layout->addWidget(name);
    layout->addStretch();
    QLabel* amount = plainLabel(amountText, textStyle(color, 14, true), row);
    amount->setObjectName(QStringLiteral("detailAmount"));
    layout->addWidget(amount);
    return row;
}

void SaleDetailDialog::setReceiptBusy(bool pdf, bool html) {
    _pdf->setEnabled(!pdf);
    _print->setEnabled(!html);
}
