#pragma once

#include "support/sale_entry_parts.h"
#include "support/ui_support.h"

#include "models/customer.h"
#include "models/product.h"
#include "repositories/customer_repository.h"
#include "repositories/product_repository.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVariant>

// A shown application root with a plain home page, on which a test pushes the page it drives
// and records how that page closed.
class PageTest : public UiTest {
  protected:
    struct Closed {
        int count = 0;
        QVariant result;
        bool withTrue() const { return count == 1 && MyApp::isTrue(result); }
    };

    // The window, shown once. A page made before it runs its loads while the window is being
    // shown, with no window to hold the focus they give: where a load's outcome matters, show
    // the window first, as the program has it when a page is made and pushed in one go.
    void showWindow(int width = 1200, int height = 800) {
        if (root)
            return;
        showRoot(new QWidget, width, height);
        QObject::connect(root->messageHost(), &MessageBarHost::messageShown, root.get(),
                         [this](const QString& text) { shown.append(text); });
    }

    template <typename Page>
    Page* open(Page* page, int width = 1200, int height = 800) {
        showWindow(width, height);
        root->push(page, [this](const QVariant& result) {
            ++closed.count;
            closed.result = result;
        });
        QCoreApplication::processEvents();
        return page;
    }

    QString messageText() const { return barText(root->messageHost()); }
    // Waits until the message bar has shown text; the messages queued before it end at once.
    bool messageShown(const QString& text, int timeoutMs = 9000) const {
        return waitThroughMessages(
            root->messageHost(), [&] { return shown.contains(text); }, timeoutMs);
    }

    static qint64 addCustomer(const QString& name, double balance = 0.0) {
        return await(CustomerRepository().create(Customer{.name = name,
                                                          .phone = QStringLiteral("0912345678"),
                                                          .address = QStringLiteral("Yangon"),
                                                          .balance = balance}));
    }

    static qint64 addProduct(const QString& name, const QString& barcode, qint64 qty, double retail,
                             double wholesale, double purchase = 0.0, qint64 alertQty = 0) {
        return await(ProductRepository().create(Product{.categoryId = 1,
                                                        .unitId = 1,
                                                        .name = name,
                                                        .barcode = barcode,
                                                        .productQty = qty,
                                                        .alertQty = alertQty,
                                                        .retailPrice = retail,
                                                        .wholeSalePrice = wholesale,
                                                        .purchasePrice = purchase}));
    }

    static void pressEnter(QWidget* widget) { QTest::keyClick(widget, Qt::Key_Return); }

    Closed closed;
    QStringList shown;  // every message in the order it appeared
};
