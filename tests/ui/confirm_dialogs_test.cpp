// The confirmation dialogs as the shop keeper meets them on the program's window sizes: each
// opens as large as its content, so its question, its details and its buttons show without
// scrolling, and only what a short window cannot hold scrolls.
#include "settings_fixture.h"

#include "repositories/product_repository.h"
#include "repositories/sale_repository.h"
#include "repositories/stock_adjustment_repository.h"
#include "screens/sale/sale_card_delegate.h"
#include "screens/sale/sale_screen.h"
#include "screens/settings/backup_screen.h"
#include "screens/stock/stock_adjustment_screen.h"
#include "screens/stock/stock_history_view.h"
#include "services/database_export_service.h"
#include "widgets/confirm_dialog.h"

#include <QAbstractButton>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace {

// The rectangle of part in dialog's coordinates, cut to what its parents let show.
QRect shownRect(const QWidget* part, const QWidget* dialog) {
    QRect shown(part->mapTo(dialog, QPoint(0, 0)), part->size());
    for (const QWidget* up = part->parentWidget(); up && up != dialog; up = up->parentWidget())
        shown &= QRect(up->mapTo(dialog, QPoint(0, 0)), up->size());
    return shown & dialog->rect();
}

// What a person cannot see of an open dialog without scrolling: a scrolling part that has
// something to scroll, and every text, picture or button cut by an edge or given less room
// than it needs (a wrapped text fewer lines than it has). Empty when all of it shows.
QStringList hiddenParts(const QWidget* dialog) {
    QStringList hidden;
    for (const QScrollArea* area : dialog->findChildren<QScrollArea*>()) {
        if (area->isVisibleTo(dialog) && area->verticalScrollBar()->maximum() > 0)
            hidden << QStringLiteral("scrolls by %1 px").arg(area->verticalScrollBar()->maximum());
    }
    for (const QWidget* part : dialog->findChildren<QWidget*>()) {
        const auto* label = qobject_cast<const QLabel*>(part);
        const auto* button = qobject_cast<const QAbstractButton*>(part);
        if ((!label && !button) || !part->isVisibleTo(dialog))
            continue;
        const QString name =
            label ? (label->text().isEmpty() ? QStringLiteral("a picture") : label->text())
                  : button->text();
        if (shownRect(part, dialog) != QRect(part->mapTo(dialog, QPoint(0, 0)), part->size()))
            hidden << name + QStringLiteral(" (cut by an edge)");
        const bool wraps = label && label->wordWrap();
        const int neededHeight =
            wraps ? label->heightForWidth(label->width()) : part->sizeHint().height();
        if (part->height() < neededHeight || (!wraps && part->width() < part->sizeHint().width()))
            hidden << name + QStringLiteral(" (squeezed)");
    }
    return hidden;
}

const QSize kWindows[] = {{800, 600}, {1366, 768}};

// Runs the events a change has posted and those they post in turn: a widget added to an open
// dialog is shown, its layout asks again, and then the dialog (a few hops, no waiting).
void settle() {
    for (int hop = 0; hop < 5; ++hop)
        QCoreApplication::processEvents();
}

class ConfirmDialogsTest : public SettingsScreenTest {
  protected:
    static ConfirmDialog* shownDialog(const QWidget* screen, const QString& name = {}) {
        ConfirmDialog* dialog = nullptr;
        waitFor([&] {
            dialog = name.isEmpty() ? screen->findChild<ConfirmDialog*>()
                                    : screen->findChild<ConfirmDialog*>(name);
            return dialog && dialog->isVisible();
        });
        settle();
        return dialog;
    }
    // The dialog stands inside the window and shows all of itself.
    void expectWhole(const ConfirmDialog* dialog) const {
        ASSERT_NE(dialog, nullptr);
        EXPECT_TRUE(root->geometry().contains(dialog->frameGeometry()))
            << dialog->width() << "x" << dialog->height();
        const QStringList hidden = hiddenParts(dialog);
        EXPECT_TRUE(hidden.isEmpty()) << dialog->width() << "x" << dialog->height() << ": "
                                      << hidden.join(QStringLiteral(" | ")).toStdString();
        EXPECT_TRUE(named<QPushButton>(dialog, QStringLiteral("confirmButton"))->isVisible());
    }
    static qint64 aProduct(const QString& name) {
        return await(ProductRepository().create(Product{.categoryId = 1,
                                                        .unitId = 1,
                                                        .name = name,
                                                        .barcode = QStringLiteral("4006381333931"),
                                                        .productQty = 20,
                                                        .retailPrice = 1500,
                                                        .wholeSalePrice = 1400,
                                                        .purchasePrice = 900}));
    }
};

TEST_F(ConfirmDialogsTest, TheSaleDeleteShowsItsWholeWarning) {
    const qint64 soap = aProduct(QStringLiteral("Soap"));
    await(SaleRepository().createCompleteSaleWithDebt(
        Sale{.customerId = 1,
             .saleCode = QStringLiteral("SL-1767225600000"),
             .saleDate = LocalDateTime::now(),
             .saleType = QStringLiteral("retail"),
             .totalAmount = 3000,
             .paidAmount = 3000},
        {SaleItem{.productId = soap, .quantity = 2, .price = 1500, .total = 3000}}));
    for (const QSize window : kWindows) {
        SCOPED_TRACE(window.width());
        auto* screen = new SaleScreen();
        open(screen, window.width());
        root->resize(window);
        ASSERT_TRUE(
            waitFor([screen] { return !showsSpinner(screen) && !screen->items().isEmpty(); }));
        clickCardButton(screen, 0, SaleCardDelegate::Delete);
        ConfirmDialog* dialog = shownDialog(screen);
        expectWhole(dialog);
        dialog->cancelButton()->click();
    }
}

TEST_F(ConfirmDialogsTest, TheRestoreQuestionAndItsSuccessShowTheirWholeContent) {
    const QString path = await(DatabaseExportService::instance().exportToDownloads());
    for (const QSize window : kWindows) {
        SCOPED_TRACE(window.width());
        auto* screen = new BackupScreen(
            [path](QWidget*, std::function<void(const QString&)> chosen) { chosen(path); });
        open(screen, window.width());
        root->resize(window);
        named<QPushButton>(screen, QStringLiteral("importButton"))->click();
        ConfirmDialog* question = shownDialog(screen, QStringLiteral("restoreQuestion"));
        expectWhole(question);
        ASSERT_NE(question, nullptr);
        // The words that say what a restore does are among what shows.
        QStringList texts;
        for (const QLabel* label : question->findChildren<QLabel*>()) {
            if (label->isVisible())
                texts << label->text();
        }
        EXPECT_TRUE(texts.contains(QStringLiteral("ဒေတာအားလုံးကို အစားထိုးသွားမည်")))
            << texts.join(u'|').toStdString();
        named<QPushButton>(question, QStringLiteral("confirmButton"))->click();
        ConfirmDialog* done = shownDialog(screen, QStringLiteral("restoreDone"));
        expectWhole(done);
        ASSERT_NE(done, nullptr);
        named<QPushButton>(done, QStringLiteral("confirmButton"))->click();
    }
}

TEST_F(ConfirmDialogsTest, TheStockUndoShowsItsDetailsAndWarning) {
    const qint64 soap = aProduct(QStringLiteral("Soap"));
    const qint64 id = await(StockAdjustmentRepository().create(StockAdjustment{
        .productId = soap, .status = statusOf(StockDirection::Increase), .quantity = 5}));
    for (const QSize window : kWindows) {
        SCOPED_TRACE(window.width());
        auto* screen = new StockAdjustmentScreen(std::nullopt);
        open(screen, window.width());
        root->resize(window);
        ASSERT_TRUE(waitUntilLoaded(screen));
        screen->findChild<QPushButton*>(QStringLiteral("historyToggle"))->click();
        ASSERT_TRUE(waitUntilLoaded(screen));
        ConfirmDialog* dialog = nullptr;
        QObject::connect(screen, &StockAdjustmentScreen::deleteConfirmShown, screen,
                         [&dialog](ConfirmDialog* shown) { dialog = shown; });
        Q_EMIT screen->findChild<StockHistoryView*>()->undoRequested(id);
        ASSERT_TRUE(waitFor([&dialog] { return dialog && dialog->isVisible(); }));
        settle();
        expectWhole(dialog);
        const auto* warning = dialog->findChild<QLabel*>(QStringLiteral("undoWarning"));
        ASSERT_NE(warning, nullptr);
        EXPECT_TRUE(warning->isVisible());
        dialog->cancelButton()->click();
    }
}

// Where the window is too short for the content, only the content scrolls: the title and both
// buttons stay in sight. Where it is narrow, a wrapped text takes the lines it needs at the
// width the dialog gets. Content added after the dialog opened counts as well.
TEST_F(ConfirmDialogsTest, OnlyWhatTheWindowCannotHoldScrolls) {
    struct Case {
        int width, height;
        bool scrolls;
    };
    for (const Case c : {Case{800, 260, true}, Case{800, 700, false}, Case{420, 700, false}}) {
        SCOPED_TRACE(QStringLiteral("%1x%2").arg(c.width).arg(c.height).toStdString());
        showRoot(new QWidget, c.width, c.height);
        ConfirmDialog* dialog = ConfirmDialog::ask(
            root->top(),
            {.title = QStringLiteral("အရောင်း ဖျက်ရန်"),
             .content = QStringLiteral("အရောင်းဖျက်လိုက်ရင် ပစ္စည်းအရေအတွက်က ပြန်ပေါင်းသွားမှာဖြစ်ပြီး "
                                       "ပြန်လည်ရယူလို့မရနိုင်ပါ။ ဆက်လက်ဖျက်မှာလား?"),
             .cancelText = QStringLiteral("မဖျက်တော့ပါ"),
             .confirmText = QStringLiteral("ဖျက်မည်")},
            {});
        ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog));
        for (int i = 0; i < 4; ++i) {
            auto* line = new QLabel(QStringLiteral("အရေအတွက်: %1").arg(i));
            line->setMinimumHeight(30);
            dialog->body()->addWidget(line);
        }
        settle();
        EXPECT_TRUE(root->geometry().contains(dialog->frameGeometry()));
        auto* area = dialog->findChild<QScrollArea*>();
        ASSERT_NE(area, nullptr);
        if (c.scrolls) {
            EXPECT_GT(area->verticalScrollBar()->maximum(), 0);
        } else {
            EXPECT_TRUE(hiddenParts(dialog).isEmpty())
                << dialog->width() << "x" << dialog->height() << ": "
                << hiddenParts(dialog).join(QStringLiteral(" | ")).toStdString();
        }
        for (const QWidget* part : std::initializer_list<const QWidget*>{
                 named<QLabel>(dialog, QStringLiteral("dialogTitle")), dialog->cancelButton(),
                 named<QPushButton>(dialog, QStringLiteral("confirmButton"))}) {
            EXPECT_EQ(shownRect(part, dialog),
                      QRect(part->mapTo(dialog, QPoint(0, 0)), part->size()));
        }
        dialog->reject();
    }
}

}  // namespace
