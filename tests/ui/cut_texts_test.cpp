// Texts that do not fit where they are shown: a long name reads whole where there is room
// (wrapped between syllables), and elsewhere ends in "…" at a place where a line may end, never
// inside a Burmese syllable; a column title that does not fit its share wraps; no text is cut
// at its side with no mark.
#include "support/ui_support.h"

#include "repositories/customer_repository.h"
#include "repositories/product_repository.h"
#include "repositories/sale_repository.h"
#include "screens/customer/customer_screen.h"
#include "screens/product/product_screen.h"
#include "screens/report/components/report_table.h"
#include "screens/report/sale_report_detail_dialog.h"
#include "screens/report/sale_report_screen.h"
#include "screens/report/stock_report_screen.h"
#include "screens/sale/sale_card_delegate.h"
#include "screens/sale/sale_screen.h"
#include "support/screen_state.h"
#include "utils/syllable_wrap.h"
#include "widgets/elided_label.h"
#include "widgets/fitted_hint.h"
#include "widgets/sale_detail_dialog.h"
#include "widgets/wrapped_label.h"

#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QRegularExpression>

#include <functional>
#include <optional>

namespace {

const QString kCutMark = QStringLiteral("…");
const QRegularExpression kIconName(QStringLiteral("^[a-z_]+$"));

// Long texts with no blank in them, where only the syllable rule finds a place to cut.
const QString kLongName =
    QStringLiteral("ဦးအောင်ကျော်မိုးရွှေဘိုကားဆိုင်ပိုင်ရှင်နှင့်မိသားစုကုန်စုံရောင်းဝယ်ရေးလုပ်ငန်းစုမန္တလေး");
const QString kLongAddress =
    QStringLiteral("အမှတ်၁၂၃ဗိုလ်ချုပ်အောင်ဆန်းလမ်းမကြီးရပ်ကွက်သစ်အရှေ့ပိုင်းမြို့နယ်ရန်ကုန်တိုင်းဒေသကြီး");
const QString kLongProduct = QStringLiteral("ဆပ်ပြာမှုန့်အထူးထုပ်ပိုးမှုမိသားစုသုံးအရွယ်အစားကြီးအနံ့မွှေးပျံ့သင်းရနံ့ပါ");

// Where kept (what shows before "…") ends inside source, when it ends with a beginning of
// source at least a few characters long: whether that place is one where a line may end.
std::optional<bool> endsBetweenSyllables(const QString& kept, const QString& source) {
    for (qsizetype k = qMin(kept.size(), source.size()); k >= 3; --k) {
        if (!kept.endsWith(QStringView(source).left(k)))
            continue;
        if (k == source.size())
            return true;
        return SyllableWrap::breakPositions(source).contains(static_cast<int>(k)) ||
               source.at(k).isSpace();
    }
    return std::nullopt;
}

class CutTextsTest : public UiTest {
  protected:
    void SetUp() override {
        UiTest::SetUp();
        const qint64 customer = await(CustomerRepository().create(Customer{
            .name = kLongName, .phone = QStringLiteral("09420011223"), .address = kLongAddress}));
        const qint64 product = await(ProductRepository().create(Product{.categoryId = 1,
                                                                        .unitId = 1,
                                                                        .name = kLongProduct,
                                                                        .productQty = 40,
                                                                        .retailPrice = 1500,
                                                                        .wholeSalePrice = 1300,
                                                                        .purchasePrice = 1000}));
        const LocalDateTime when = LocalDateTime::now();
        await(SaleRepository().createCompleteSaleWithDebt(
            Sale{.customerId = customer,
                 .saleCode = QStringLiteral("SL-1797346800012"),
                 .saleDate = when,
                 .saleType = Sale::kRetail,
                 .totalAmount = 3000,
                 .paidAmount = 3000,
                 .createdAt = when,
                 .updatedAt = when},
            {SaleItem{.productId = product,
                      .quantity = 2,
                      .price = 1500,
                      .purchasePrice = 1000,
                      .total = 3000}}));
    }

    template <typename Screen>
    Screen* openAt(int width, int height) {
        auto* screen = new Screen();
        showRoot(screen, width, height);
        EXPECT_TRUE(waitUntilLoaded(screen));
        settleReads();
        return screen;
    }

    // Every text painted in the window that ends in "…" and keeps a beginning of a long text:
    // the cut is where a line may end. Answers how many such cuts were seen.
    int expectCutsBetweenSyllables() {
        int seen = 0;
        QList<PaintedText> painted = paintedTexts(root.get());
        // A list lays its rows out a moment after they change: its rows are painted on their own.
        for (QListView* list : root->findChildren<QListView*>()) {
            if (list->isVisible())
                painted += paintedTexts(list->viewport());
        }
        // A text drawn in two fonts (the "…" comes from another) is two runs on one baseline.
        QList<PaintedText> runs;
        for (const PaintedText& run : painted) {
            if (!runs.isEmpty() && runs.last().at.y() == run.at.y() &&
                run.at.x() > runs.last().at.x())
                runs.last().text += run.text;
            else
                runs.append(run);
        }
        for (const PaintedText& run : runs) {
            if (!run.text.endsWith(kCutMark))
                continue;
            const QString kept = run.text.chopped(1);
            for (const QString& source : {kLongName, kLongAddress, kLongProduct}) {
                const std::optional<bool> between = endsBetweenSyllables(kept, source);
                if (!between)
                    continue;
                ++seen;
                EXPECT_TRUE(*between) << "cut inside a syllable: " << run.text.toStdString();
            }
        }
        return seen;
    }
};

// The lists and reports at the smallest window: each long name, address and product that does
// not fit its place ends in "…" between two syllables.
TEST_F(CutTextsTest, PaintedRowsCutLongTextsOnlyBetweenSyllables) {
    struct Case {
        const char* screen;
        std::function<void()> open;
    };
    const Case cases[] = {
        {"customer list", [this] { openAt<CustomerScreen>(800, 600); }},
        {"product list", [this] { openAt<ProductScreen>(800, 600); }},
        {"sale list", [this] { openAt<SaleScreen>(800, 600); }},
        {"sale report", [this] { openAt<SaleReportScreen>(800, 600); }},
        {"stock report", [this] { openAt<StockReportScreen>(800, 600); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screen);
        c.open();
        EXPECT_GT(expectCutsBetweenSyllables(), 0) << "no long text was cut";
        root.reset();
    }
}

// A field's grey hint that does not fit its field, as it is painted: as much as fits, cut where a
// line may end, then "…" (Qt's own cut falls between any two letters), and whole once the field
// is wide enough again; the whole hint stays the field's.
TEST_F(CutTextsTest, FieldHintsAreCutOnlyBetweenSyllables) {
    struct Case {
        const char* field;
        std::function<QLineEdit*()> open;
    };
    const Case cases[] = {
        {"the sale report's search at 800 pixels",
         [this] {
             return named<QLineEdit>(openAt<SaleReportScreen>(800, 600),
                                     QStringLiteral("reportSearch"));
         }},
        {"the customer list's search made narrow",
         [this] {
             auto* search =
                 named<QLineEdit>(openAt<CustomerScreen>(800, 600), QStringLiteral("searchBox"));
             search->setFixedWidth(230);
             return search;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        QLineEdit* field = c.open();
        ASSERT_NE(field, nullptr);
        QCoreApplication::processEvents();
        const QString whole = FittedHint::of(field);
        const QString shown = paintedText(field);
        ASSERT_TRUE(shown.endsWith(kCutMark)) << shown.toStdString();
        const QString kept = shown.chopped(1);
        EXPECT_EQ(shown, field->placeholderText()) << "cut again by Qt: " << shown.toStdString();
        EXPECT_TRUE(whole.startsWith(kept)) << shown.toStdString();
        EXPECT_TRUE(SyllableWrap::breakPositions(whole).contains(static_cast<int>(kept.size())) ||
                    whole.at(kept.size()).isSpace())
            << "cut inside a syllable: " << shown.toStdString();

        field->setMinimumWidth(0);
        field->setMaximumWidth(QWIDGETSIZE_MAX);
        field->setFixedWidth(760);
        QCoreApplication::processEvents();
        EXPECT_EQ(paintedText(field), whole);
        root.reset();
    }
}

// A report's column titles at 800 pixels: each shows whole, on one line or wrapped between its
// syllables (the header paints its lines one after the other), never cut.
TEST_F(CutTextsTest, ColumnTitlesThatDoNotFitTheirShareWrap) {
    struct Case {
        const char* report;
        std::function<QWidget*()> open;
        QStringList titles;
    };
    const Case cases[] = {
        {"stock report",
         [this] { return openAt<StockReportScreen>(800, 600); },
         {QStringLiteral("ပစ္စည်းအမည်"), QStringLiteral("အခြေအနေ"), QStringLiteral("အရေအတွက်"),
          QStringLiteral("လက်ကျန်"), QStringLiteral("ရင်းမြစ်"), QStringLiteral("ရက်စွဲ"),
          QStringLiteral("မှတ်ချက်")}},
        {"sale report",
         [this] { return openAt<SaleReportScreen>(800, 600); },
         {QStringLiteral("ဘောင်ချာနံပါတ်"), QStringLiteral("အမျိုးအစား"), QStringLiteral("ဖောက်သည်"),
          QStringLiteral("ရက်စွဲ"), QStringLiteral("ပစ္စည်းအရေအတွက်"), QStringLiteral("ငွေပမာဏ"),
          QStringLiteral("အမြတ်"), QStringLiteral("အခြေအနေ")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.report);
        QWidget* report = c.open();
        auto* header = report->findChild<ReportTableHeader*>();
        ASSERT_NE(header, nullptr);
        ASSERT_TRUE(header->isVisible());
        QStringList runs;
        for (const PaintedText& run : paintedTexts(header)) {
            if (!kIconName.match(run.text).hasMatch())  // an icon column's glyph
                runs.append(run.text);
        }
        EXPECT_EQ(runs.join(QString()), c.titles.join(QString())) << runs.join(u'|').toStdString();
        EXPECT_GT(runs.size(), c.titles.size()) << "at 800 pixels a title wraps";
        root.reset();
    }
}

// Both sale detail dialogs at the smallest window: the long customer name reads whole,
// wrapped between syllables; every one-line text shows whole or ends in "…" where a line may
// end (none is cut at its side with no mark, a column title neither); the dialog, its title and
// its buttons stand inside the window.
TEST_F(CutTextsTest, SaleDetailDialogsShowTheLongNameWholeAndCutNothingUnmarked) {
    struct Case {
        const char* dialog;
        std::function<SaleDetailDialog*()> open;
    };
    const Case cases[] = {
        {"sale list",
         [this]() -> SaleDetailDialog* {
             SaleScreen* list = openAt<SaleScreen>(800, 600);
             SaleDetailDialog* shown = nullptr;
             QObject::connect(list, &SaleScreen::detailShown,
                              [&shown](SaleDetailDialog* dialog) { shown = dialog; });
             clickCardButton(list, 0, SaleCardDelegate::Detail);
             waitFor([&shown] { return shown && shown->isVisible(); });
             return shown;
         }},
        {"sale report",
         [this]() -> SaleDetailDialog* {
             auto* report = openAt<SaleReportScreen>(800, 600);
             clickReportRowButton(named<QListView>(report, QStringLiteral("reportRows")), 0);
             auto* dialog = report->findChild<SaleReportDetailDialog*>();
             waitFor([dialog] { return dialog && dialog->isVisible(); });
             return dialog;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dialog);
        SaleDetailDialog* dialog = c.open();
        ASSERT_NE(dialog, nullptr);
        ASSERT_TRUE(dialog->isVisible());
        EXPECT_TRUE(root->geometry().contains(dialog->frameGeometry()));
        const QLabel* name = nullptr;
        for (const QLabel* label : dialog->findChildren<QLabel*>()) {
            if (!label->isVisibleTo(dialog) || label->text().isEmpty() || !label->pixmap().isNull())
                continue;
            const QString text = label->text();
            SCOPED_TRACE(text.toStdString());
            if (text.contains(kLongName))
                name = label;
            if (qobject_cast<const WrappedLabel*>(label))
                continue;  // its lines end between syllables
            EXPECT_LE(label->fontMetrics().horizontalAdvance(text), label->contentsRect().width())
                << "cut at its side with no mark";
            if (text.endsWith(kCutMark)) {
                const QString kept = text.chopped(1);
                for (const QString& source : {kLongName, kLongProduct}) {
                    const std::optional<bool> between = endsBetweenSyllables(kept, source);
                    EXPECT_TRUE(between.value_or(true)) << "cut inside a syllable";
                }
            }
        }
        ASSERT_NE(name, nullptr) << "the whole name shows nowhere";
        EXPECT_GT(name->height(), 2 * name->fontMetrics().height()) << "wrapped over its lines";
        for (const char* button : {"closeButton", "dialogTitle"}) {
            const auto* part = named<QWidget>(dialog, QString::fromLatin1(button));
            EXPECT_TRUE(
                dialog->rect().contains(QRect(part->mapTo(dialog, QPoint(0, 0)), part->size())));
        }
        dialog->close();
        root.reset();
    }
}

}  // namespace
