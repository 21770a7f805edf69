#pragma once

#include "support/ui_support.h"

#include "screens/sale/add_product_dialog.h"
#include "screens/sale/cart_list.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

// The sale entry's widgets and those of its quantity dialog, found by their object names.
namespace selling {

inline QLineEdit* field(const QWidget* page, const char* name) {
    return named<QLineEdit>(page, QString::fromLatin1(name));
}
inline QLabel* label(const QWidget* page, const char* name) {
    return named<QLabel>(page, QString::fromLatin1(name));
}
inline QPushButton* button(const QWidget* page, const char* name) {
    return named<QPushButton>(page, QString::fromLatin1(name));
}
inline QLineEdit* searchField(const QWidget* entry) {
    return field(entry, "productSearch");
}
// One row per cart line, in cart order.
inline QList<QWidget*> cartRows(const QWidget* entry) {
    return entry->findChild<CartList*>()->rows();
}
// The chips of the match strip that show, in order.
inline QList<QPushButton*> matchChips(const QWidget* entry) {
    QList<QPushButton*> shown;
    for (QPushButton* chip : entry->findChildren<QPushButton*>(QStringLiteral("productChip"))) {
        if (!chip->isHidden())
            shown << chip;
    }
    return shown;
}
// The quantity dialog open over the window of page, or nullptr.
inline AddProductDialog* quantityDialog(const QWidget* page) {
    for (AddProductDialog* dialog : page->window()->findChildren<AddProductDialog*>()) {
        if (dialog->isVisible())
            return dialog;
    }
    return nullptr;
}

}  // namespace selling
