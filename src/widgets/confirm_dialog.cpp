#include "widgets/confirm_dialog.h"

#include "app/theme.h"
#include "widgets/fitting_scroll_area.h"
#include "widgets/window_fit.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QString confirmStyle(ConfirmDialog::Look look) {
    const QString base = QStringLiteral(
        "QPushButton { font-size: 14px; padding: 8px 16px; border-radius: 8px; %1 }");
    switch (look) {
        case ConfirmDialog::Look::RedOnRedTint:
            return base.arg(QStringLiteral("color: %1; background: %2; border: none;")
                                .arg(Theme::css(Theme::kError), Theme::css(Theme::kErrorTint)));
        case ConfirmDialog::Look::RedFilled:
            return base.arg(QStringLiteral("color: white; background: %1; border: none;")
                                .arg(Theme::css(Theme::kError)));
        case ConfirmDialog::Look::GreenFilled:
            return base.arg(QStringLiteral("color: white; background: %1; border: none;")
                                .arg(Theme::css(Theme::kGreen)));
        case ConfirmDialog::Look::Plain:
            break;
    }
    return base.arg(QStringLiteral("color: %1; background: transparent; border: none;")
                        .arg(Theme::css(Theme::kAccent)));
}

}  // namespace

ConfirmDialog::ConfirmDialog(const Options& options, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("confirmDialog"));
    setWindowTitle(options.title);
    // A pop-up closes on a click outside it; that click reaches nothing underneath.
    if (options.closesOnOutsideClick) {
        setWindowFlags(Qt::Popup);
        setAttribute(Qt::WA_NoMouseReplay);
    } else {
        setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
        setModal(true);
    }
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#confirmDialog { background: %1; border-radius: 12px; }")
                      .arg(Theme::css(Theme::kPanel)));
    setMinimumWidth(320);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 24, 24, 16);
    layout->setSpacing(16);
    _title = new QLabel(options.title, this);
    _title->setObjectName(QStringLiteral("dialogTitle"));
    _title->setTextFormat(Qt::PlainText);
    _title->setStyleSheet(QStringLiteral("color: white; font-size: 20px; font-weight: 500;"));
    _title->setWordWrap(true);
    layout->addWidget(_title);
    auto* content = new QWidget;
    auto* contentColumn = new QVBoxLayout(content);
    contentColumn->setContentsMargins(0, 0, 0, 0);
    contentColumn->setSpacing(16);
    _content = new QLabel(options.content, content);
    _content->setObjectName(QStringLiteral("dialogContent"));
    _content->setTextFormat(Qt::PlainText);
    _content->setStyleSheet(QStringLiteral("color: white; font-size: 14px;"));
    _content->setWordWrap(true);
    _content->setVisible(!options.content.isEmpty());
    contentColumn->addWidget(_content);
    _body = new QVBoxLayout;
    contentColumn->addLayout(_body);
    contentColumn->addStretch();
    layout->addWidget(new FittingScrollArea(content, this), 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    _cancel = new QPushButton(options.cancelText, this);
    _cancel->setObjectName(QStringLiteral("cancelButton"));
    _cancel->setStyleSheet(
        QStringLiteral("QPushButton { color: %1; background: transparent; border: none;"
                       " font-size: 14px; padding: 8px 16px; }")
            .arg(Theme::css(Theme::kGrey)));
    _confirm = new QPushButton(options.confirmText, this);
    _confirm->setObjectName(QStringLiteral("confirmButton"));
    _confirm->setStyleSheet(confirmStyle(options.confirmLook));
    _confirm->setDefault(false);
    _confirm->setAutoDefault(false);
    _cancel->setAutoDefault(false);
    buttons->addWidget(_cancel);
    buttons->addWidget(_confirm);
    layout->addLayout(buttons);
    WindowFit::keepInside(this);

    connect(_cancel, &QPushButton::clicked, this, [this] {
        Q_EMIT answered(false);
        accept();
    });
    connect(_confirm, &QPushButton::clicked, this, [this] {
        Q_EMIT answered(true);
        accept();
    });
}

ConfirmDialog* ConfirmDialog::ask(QWidget* parent, const Options& options,
                                  std::function<void()> onConfirm) {
    auto* dialog = new ConfirmDialog(options, parent);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog, &ConfirmDialog::answered, parent, [onConfirm = std::move(onConfirm)](bool yes) {
        if (yes && onConfirm)
            onConfirm();
    });
    if (options.closesOnOutsideClick)
        dialog->show();  // a pop-up holds the keyboard and mouse of its window by itself
    else
        dialog->open();
    return dialog;
}

ConfirmDialog* DeleteConfirmDialog::ask(QWidget* parent, const QString& kindWord,
                                        const QString& name, std::function<void()> onDelete) {
    return ConfirmDialog::ask(parent,
                              {.title = kindWord + QStringLiteral(" ဖျက်ရန်"),
                               .content = name + QStringLiteral(" ကိုဖျက်ရန်သေချာပါသလား?"),
                               .cancelText = QStringLiteral("မဖျက်တော့ပါ"),
                               .confirmText = QStringLiteral("ဖျက်မည်"),
                               .confirmLook = ConfirmDialog::Look::RedOnRedTint},
                              std::move(onDelete));
}
