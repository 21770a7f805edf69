/*
 * Builds the yes/no dialog and opens it. The constructor lays out a wrapping title, a content
 * column that scrolls inside a FittingScrollArea, and a foot row with cancel and then confirm.
 * Both buttons emit answered and then close the dialog with accept(); Escape, or a click outside a
 * pop-up, closes it without emitting answered. ask() creates the dialog, makes it delete itself
 * once closed, and turns answered(true) into one call of the caller's function.
 * DeleteConfirmDialog::ask only fills in the Options for a deletion.
 */
#include "widgets/confirm_dialog.h"

#include "utils/bounded_text.h"
#include "widgets/elements.h"
#include "widgets/fitting_scroll_area.h"
#include "widgets/window_fit.h"
#include "widgets/wrapped_label.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The confirming button's look, as the stylesheet's "confirmLook" property names it.
QString confirmLook(ConfirmDialog::Look look) {
    // Plain has no name of its own: it, and any value outside the listed ones, falls out of the
    // switch to "plain".
    switch (look) {
        case ConfirmDialog::Look::RedOnRedTint:
            return QStringLiteral("redOnRedTint");
        case ConfirmDialog::Look::RedFilled:
            return QStringLiteral("redFilled");
        case ConfirmDialog::Look::GreenFilled:
            return QStringLiteral("greenFilled");
        case ConfirmDialog::Look::Plain:
            break;
    }
    return QStringLiteral("plain");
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
        // Without the pop-up flag the dialog draws no system frame and is modal, so a click
        // outside it leaves it open.
        setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
        setModal(true);
    }
    Elements::setSurface(this, Elements::Surface::Dialog);
    setMinimumWidth(320);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 24, 24, 16);
    layout->setSpacing(16);
    _title = new WrappedLabel(options.title, this);
    _title->setObjectName(QStringLiteral("dialogTitle"));
    _title->setTextFormat(Qt::PlainText);
    Elements::setTextStyle(
        _title, {Elements::TextSize::Heading, Elements::Tone::Normal, Elements::Weight::Medium});
    _title->setWordWrap(true);
    layout->addWidget(_title);
    auto* content = new QWidget;
    auto* contentColumn = new QVBoxLayout(content);
    contentColumn->setContentsMargins(0, 0, 0, 0);
    contentColumn->setSpacing(16);
    _content = new WrappedLabel(options.content, content);
    _content->setObjectName(QStringLiteral("dialogContent"));
    _content->setTextFormat(Qt::PlainText);
    Elements::setTextStyle(_content, {Elements::TextSize::Body});
    _content->setWordWrap(true);
    // An empty content text hides its label, so no spacing gap stands above the caller's details.
    _content->setVisible(!options.content.isEmpty());
    contentColumn->addWidget(_content);
    _body = new QVBoxLayout;
    contentColumn->addLayout(_body);
    if (options.details)
        _body->addWidget(options.details);
    // The stretch keeps the text and details at the top when the scroll area is taller than they
    // need.
    contentColumn->addStretch();
    // Only this content column scrolls, with stretch 1; the title above it and the buttons below
    // it stay outside the scroll area.
    layout->addWidget(new FittingScrollArea(content, this), 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    _cancel = Elements::textButton(options.cancelText, Elements::Tone::Muted, this);
    _cancel->setObjectName(QStringLiteral("cancelButton"));
    _confirm = new QPushButton(options.confirmText, this);
    _confirm->setObjectName(QStringLiteral("confirmButton"));
    _confirm->setProperty("confirmLook", confirmLook(options.confirmLook));
    // No button is default or auto-default, so Enter in the dialog presses neither of them as a
    // default.
    _confirm->setDefault(false);
    _confirm->setAutoDefault(false);
    _cancel->setAutoDefault(false);
    buttons->addWidget(_cancel);
    buttons->addWidget(_confirm);
    layout->addLayout(buttons);
    WindowFit::keepInside(this);

    connect(_cancel, &QPushButton::clicked, this, [this] {
        // answered is emitted before accept(), so the caller hears the answer before the dialog
        // closes.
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
    // The parent is the connection's context, so the callback is dropped if the parent is
    // destroyed first. An empty onConfirm is skipped, and a false answer runs nothing.
    connect(dialog, &ConfirmDialog::answered, parent, [onConfirm = std::move(onConfirm)](bool yes) {
        if (yes && onConfirm)
            onConfirm();
    });
    if (options.closesOnOutsideClick) {
        dialog->show();  // a pop-up holds the keyboard and mouse of its window by itself
        // ... and gives the keyboard to its first button, the answer that changes nothing.
        dialog->_cancel->setFocus(Qt::PopupFocusReason);
    } else {
        // open() shows the dialog window-modal and returns at once; the answer arrives later
        // through answered.
        dialog->open();
    }
    return dialog;
}

ConfirmDialog* DeleteConfirmDialog::ask(QWidget* parent, const QString& kindWord,
                                        const QString& name, std::function<void()> onDelete) {
    // The name goes through boundedText before the fixed question is appended.
    // closesOnOutsideClick keeps its default, so this dialog is a pop-up.
    return ConfirmDialog::ask(parent,
                              {.title = kindWord + QStringLiteral(" ဖျက်ရန်"),
                               // The question after the name stays in view.
                               .content = boundedText(name) + QStringLiteral(" ကိုဖျက်ရန်သေချာပါသလား?"),
                               .cancelText = QStringLiteral("မဖျက်တော့ပါ"),
                               .confirmText = QStringLiteral("ဖျက်မည်"),
                               .confirmLook = ConfirmDialog::Look::RedOnRedTint},
                              std::move(onDelete));
}
