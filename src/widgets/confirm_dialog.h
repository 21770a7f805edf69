#pragma once

#include <QDialog>

#include <functional>

class QLabel;
class QPushButton;
class QVBoxLayout;

// The yes/no dialog: a title, a content and two buttons at its foot, first the cancel button
// (grey label, answers false), then the confirm button (answers true). Closing it any other
// way (Escape, or a click outside it) answers nothing. The caller goes on only on true:
//
//   ConfirmDialog::ask(this, {.title = ..., .content = ..., .cancelText = ..., .confirmText = ...,
//                             .confirmLook = ConfirmDialog::Look::RedOnRedTint},
//                      [this] { _deleteSale(id); });
//
// The dialog is opened without blocking (never exec()). It stands inside the window it belongs
// to (widgets/window_fit.h) at the size its content needs: the title and the buttons always
// show, and the content scrolls only when the window is too short for it. Texts are shown as plain
// text. A click outside the dialog closes it, answering nothing, unless closesOnOutsideClick is
// false; it is then window-modal.
class ConfirmDialog : public QDialog {
    Q_OBJECT
  public:
    enum class Look {
        Plain,         // accent text
        RedOnRedTint,  // red text on red at 10 %
        RedFilled,     // a red filled button, white text
        GreenFilled,   // a green filled button, white text
    };
    struct Options {
        QString title;
        QString content;
        QString cancelText;
        QString confirmText;
        Look confirmLook = Look::Plain;
        bool closesOnOutsideClick = true;
        // The caller's own content under the content text (the dialog takes it), in place when
        // the dialog opens, so it opens at the size that content needs.
        QWidget* details = nullptr;
    };

    ConfirmDialog(const Options& options, QWidget* parent);

    // Opens a dialog; onConfirm runs when, and only when, the answer is true.
    static ConfirmDialog* ask(QWidget* parent, const Options& options,
                              std::function<void()> onConfirm);

    QPushButton* cancelButton() const { return _cancel; }
    // Where a using screen adds its own content widgets (under the content text, scrolling
    // with it).
    QVBoxLayout* body() const { return _body; }

  Q_SIGNALS:
    void answered(bool answer);

  private:
    QLabel* _title;
    QLabel* _content;
    QVBoxLayout* _body;
    QPushButton* _cancel;
    QPushButton* _confirm;
};

// The delete confirmation of the list screens: "<kind> ဖျက်ရန်", "<name> ကိုဖျက်ရန်သေချာပါသလား?",
// "မဖျက်တော့ပါ" (only closes) and "ဖျက်မည်" (red on red 10 %: closes, then onDelete runs).
class DeleteConfirmDialog {
  public:
    static ConfirmDialog* ask(QWidget* parent, const QString& kindWord, const QString& name,
                              std::function<void()> onDelete);
};
