#pragma once

#include "services/stock_history.h"

#include <QWidget>

#include <functional>

class ConfirmDialog;

// The box of the undo question: the product, the direction in its colour, the quantity and
// what the undo will do to the stock ("⚠️ ..."). ask() puts it into the confirmation.
class UndoAdjustmentQuestion : public QWidget {
    Q_OBJECT
  public:
    explicit UndoAdjustmentQuestion(const UndoSubject& subject, QWidget* parent = nullptr);

    // Opens the confirmation over parent's window; onConfirm runs only on confirm.
    static ConfirmDialog* ask(QWidget* parent, const UndoSubject& subject,
                              std::function<void()> onConfirm);
};
