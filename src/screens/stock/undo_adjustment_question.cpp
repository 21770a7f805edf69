/*
 * Builds the details box shown inside the undo confirmation: the product name, the direction's
 * label coloured by direction, the quantity and a warning line. ask() creates one of these boxes
 * and hands it to ConfirmDialog as the details, passing the confirm callback through unchanged.
 */
#include "screens/stock/undo_adjustment_question.h"

#include "screens/stock/adjustment_history_delegate.h"
#include "utils/bounded_text.h"
#include "widgets/confirm_dialog.h"
#include "widgets/elements.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

using Elements::TextSize;
using Elements::Tone;
using Elements::Weight;

}  // namespace

UndoAdjustmentQuestion::UndoAdjustmentQuestion(const UndoSubject& subject, QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("undoDetails"));
    setAttribute(Qt::WA_StyledBackground);
    const StockAdjustment& adjustment = subject.adjustment;
    // This one flag picks both the badge's tone (positive or danger) and the ending of the
    // warning, so colour and sentence follow the direction being undone.
    const bool increase = adjustment.direction() == StockDirection::Increase;
    // Formatted once and used in both the quantity line and the warning, so the two always show
    // the same number.
    const QString quantity = QString::number(adjustment.quantity);
    auto* lines = new QVBoxLayout(this);
    lines->setContentsMargins(12, 10, 12, 10);
    lines->setSpacing(6);
    const Elements::TextStyle plain{TextSize::Detail};
    // The product name is passed through boundedText before it is put into the label.
    lines->addWidget(Elements::label(QStringLiteral("ပစ္စည်း: ") + boundedText(subject.product.name),
                                     plain, this));
    auto* kind = new QHBoxLayout;
    kind->addWidget(Elements::label(QStringLiteral("အမျိုးအစား: "), plain, this));
    kind->addWidget(
        Elements::label(
            AdjustmentHistoryDelegate::badgeOf(adjustment.direction()),
            {TextSize::Detail, increase ? Tone::Positive : Tone::Danger, Weight::SemiBold}, this),
        1);
    lines->addLayout(kind);
    lines->addWidget(Elements::label(QStringLiteral("အရေအတွက်: ") + quantity, plain, this));
    QLabel* warning = Elements::wrappedLabel(
        increase
            ? QStringLiteral(
                  "⚠️ ဖျက်ပါက ပစ္စည်းအရေအတွက် ") +
                  quantity + QStringLiteral(" လျှော့ချမည်")
            : QStringLiteral(
                  "⚠️ ဖျက်ပါက ပစ္စည်းအရေအတွက် ") +
                  quantity + QStringLiteral(" တိုးမြှင့်မည်"),
        {TextSize::Small, Tone::Attention}, this);
    warning->setObjectName(QStringLiteral("undoWarning"));
    lines->addWidget(warning);
}

// The details box is made with no parent and handed straight to the dialog. Whatever
// ConfirmDialog::ask returns is returned to the caller.
ConfirmDialog* UndoAdjustmentQuestion::ask(QWidget* parent, const UndoSubject& subject,
                                           std::function<void()> onConfirm) {
    // The details are in place when the dialog opens, so it opens at the size they need.
    return ConfirmDialog::ask(parent,
                              {.title = QStringLiteral("ဖျက်ရန်"),
                               .content = QStringLiteral("ဤမှတ်တမ်းကိုဖျက်ရန်သေချာပါသလား?"),
                               .cancelText = QStringLiteral("မလုပ်တော့ပါ"),
                               .confirmText = QStringLiteral("ဖျက်မည်"),
                               .confirmLook = ConfirmDialog::Look::RedOnRedTint,
                               .details = new UndoAdjustmentQuestion(subject)},
                              std::move(onConfirm));
}
