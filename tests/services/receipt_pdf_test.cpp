/*
 * Checks the PDF receipt by writing renderPdfReceipt's bytes to a per-test temporary folder and
 * reading them back with the poppler tools, as a viewer would: page count, extracted text,
 * embedded fonts, and PNG renders for a person. Extracted text is compared after simplified(),
 * which runs blanks and line breaks together, so a label and its value, or a table row's cells,
 * read as one space-separated string. Each test starts from plainReceipt and checks for substrings
 * that must be present or absent, in order where order matters.
 */
#include "services/receipt_pdf.h"
#include "poppler.h"
#include "receipt_fixtures.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Each TEST_F gets a fresh fixture, so each test writes into its own temporary folder, which is
// removed when the fixture is destroyed.
class PdfReceipt : public ::testing::Test {
  protected:
    // A failed open fails the test but still answers the path. Opening for writing truncates, so
    // writing the same name again in a loop replaces the previous case's file.
    QString write(const ReceiptContent& content, const QString& name) {
        const QString path = _dir.filePath(name + QStringLiteral(".pdf"));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        // The QFile closes when this function returns, so the bytes are on disk before the poppler
        // tools read the path.
        file.write(renderPdfReceipt(content));
        return path;
    }

    // The text of the page(s), blanks run together, so a label and its value read as one.
    static QString readable(const QString& pdfPath, int page = 0) {
        return Poppler::text(pdfPath, page).simplified();
    }

  private:
    QTemporaryDir _dir;
};

TEST_F(PdfReceipt, OnePageWithTheRowsThatApply) {
    // With the plain fixture none of these rows apply, so the first case expects none of them.
    const QStringList optionalLabels{"Discount:", "Other Cost:", "Balance:", "Return:", "Note:"};
    const QStringList header{"Golden Tea Shop",
                             "Phone: 09-777888",
                             "Address: 12 Market Street",
                             "RECEIPT",
                             "Date: 03/03/2026 12:05 AM",
                             "Code: SL-1772470000000",
                             "Customer Information",
                             "Name: Aung Aung",
                             "Phone: 09-123456",
                             "Address: No. 5, Bogyoke Road",
                             "Product Qty Price Total",
                             "Green Tea 2 1500 Ks 3000 Ks",
                             "Product #9 1 2500 Ks 2500 Ks"};
    struct Case {
        const char* name;
        std::function<void(ReceiptContent&)> change;
        QStringList shown;
        QStringList absent;
    };
    // Worked credit case: 5500 - 500 + 200 = 5200 net; paying 3000 leaves a balance of 2200.
    const Case cases[] = {
        {"paid exactly", [](ReceiptContent&) {},
         header + QStringList{"Total: 5500 Ks", "Net Amount: 5500 Ks", "Paid: 5500 Ks"},
         optionalLabels},
        {"credit with discount, other cost and a note",
         [](ReceiptContent& c) {
             c.sale.discount = 500;
             c.sale.otherCost = 200;
             c.sale.paidAmount = 3000;
             c.sale.balance = 2200;
             c.sale.note = QStringLiteral("Pay the rest on Friday");
         },
         header + QStringList{"Total: 5500 Ks", "Discount: -500 Ks", "Other Cost: +200 Ks",
                              "Net Amount: 5200 Ks", "Paid: 3000 Ks", "Balance: 2200 Ks",
                              "Note: Pay the rest on Friday"},
         {"Return:"}},
        {"change given back",
         [](ReceiptContent& c) {
             c.sale.paidAmount = 6000;
             c.sale.returnAmount = 500;
         },
         header + QStringList{"Net Amount: 5500 Ks", "Paid: 6000 Ks", "Return: 500 Ks"},
         {"Discount:", "Other Cost:", "Balance:", "Note:"}},
        {"nothing saved, the placeholder customer and no lines",
         [](ReceiptContent& c) {
             // With no lines, the table keeps its head row. "Ks Ks" would appear only in a drawn
             // line row, so its absence shows that none was drawn.
             c.shopInfo = emptyShopInfo();
             c.customer = walkInCustomer();
             c.items.clear();
             c.sale.totalAmount = 0;
             c.sale.paidAmount = 0;
         },
         {"Zento POS", "RECEIPT", "Name: Walk-in Customer", "Product Qty Price Total",
          "Total: 0 Ks", "Net Amount: 0 Ks", "Paid: 0 Ks"},
         optionalLabels + QStringList{"Phone:", "Address:", "Green Tea", "Ks Ks"}},
    };
    // Every case writes to the same file name; each write replaces the one before.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ReceiptContent content = plainReceipt();
        c.change(content);
        const QString path = write(content, QStringLiteral("receipt"));
        EXPECT_EQ(Poppler::pageCount(path), 1);
        const QString text = readable(path);
        for (const QString& shown : c.shown) {
            EXPECT_TRUE(text.contains(shown))
                << shown.toStdString() << "\nin: " << text.toStdString();
        }
        for (const QString& absent : c.absent) {
            EXPECT_FALSE(text.contains(absent)) << absent.toStdString();
        }
        // The HTML page's own lines have no place on paper.
        EXPECT_FALSE(text.contains(QStringLiteral("Thank you")));
        EXPECT_FALSE(text.contains(QStringLiteral("Print Receipt")));
    }
}

TEST_F(PdfReceipt, BurmeseTextsEmbedTheMyanmarFont) {
    ReceiptContent content = plainReceipt();
    content.shopInfo[ShopInfoKey::kName] = kBurmeseShop;
    content.customer.name = kBurmeseCustomer;
    content.sale.note = kBurmeseNote;
    content.sale.paidAmount = 4000;
    content.sale.balance = 1500;
    // Long texts wrap inside their cell or line instead of running over their neighbours.
    const QString longName = QStringLiteral("Premium Jasmine Green Tea Leaves Family Pack");
    // Product 9 gets a Burmese name, so the Myanmar font has to cover a table cell as well as the
    // lines above it.
    content.productNames = {{3, longName}, {9, kBurmeseShop + u' ' + kBurmeseCustomer}};
    content.customer.address = QStringLiteral(
        "Room 12, Third Floor, Building 7, Shwe Taung Gyar Street, Bahan Township, Yangon, "
        "next to the blue gate of the monastery school");
    const QString path = write(content, QStringLiteral("burmese"));

    EXPECT_EQ(Poppler::pageCount(path), 1);
    // Each embedded font's row of pdffonts ends "... emb sub uni object ID"; emb must be yes.
    const QStringList fontRows = Poppler::fonts(path).split(u'\n').filter(QStringLiteral("CID"));
    const auto embedded = [&](const QString& family) {
        for (const QString& row : fontRows) {
            // Columns are counted from the end, because a font name can contain blanks. The last
            // five are emb, sub, uni, object and generation, so emb sits at size - 5. At least
            // seven columns keeps that index inside the row.
            const QStringList columns = row.simplified().split(u' ');
            if (row.contains(family) && columns.size() >= 7 &&
                columns[columns.size() - 5] == QStringLiteral("yes")) {
                return true;
            }
        }
        return false;
    };
    EXPECT_TRUE(embedded(QStringLiteral("NotoSansMyanmar"))) << Poppler::fonts(path).toStdString();
    EXPECT_TRUE(embedded(QStringLiteral("Poppins"))) << Poppler::fonts(path).toStdString();

    // Extracted Burmese comes out in visual order, so only the Latin texts around it are read.
    const QString text = readable(path);
    // The long product name may wrap, so its two ends are looked for separately rather than the
    // whole name.
    for (const char* shown : {"Customer Information", "Name:", "Note:", "Balance: 1500 Ks",
                              "Premium Jasmine", "Family Pack", "monastery school"}) {
        EXPECT_TRUE(text.contains(QString::fromLatin1(shown))) << shown;
    }
    // The shop name is set, so the fallback shop name must not show.
    EXPECT_FALSE(text.contains(QStringLiteral("Zento POS")));

    // The render is for a person to look at; only the file's existence is checked.
    const QString png = Poppler::renderPage(path, 1, QStringLiteral("receipt-burmese"));
    EXPECT_TRUE(QFile::exists(png));
}

TEST_F(PdfReceipt, LongSaleGoesOnOverPagesWithTheTotalsAfterTheLastLine) {
    ReceiptContent content = plainReceipt();
    content.items.clear();
    content.productNames.clear();
    double total = 0;
    // 60 lines priced 100 to 6000 add up to 100 × 1830 = 183000.
    for (int i = 1; i <= 60; ++i) {
        content.items.append(
            SaleItem{.productId = i, .quantity = 1, .price = 100.0 * i, .total = 100.0 * i});
        // Two-digit names such as "Item 01" keep each line's text unique, so "Item 1" never
        // matches inside "Item 10".
        content.productNames.insert(i, QStringLiteral("Item %1").arg(i, 2, 10, QChar(u'0')));
        total += 100.0 * i;
    }
    content.sale.totalAmount = total;
    content.sale.paidAmount = total;
    const QString path = write(content, QStringLiteral("long"));

    // ASSERT stops here, because the per-page reads below need a second page.
    ASSERT_EQ(Poppler::pageCount(path), 2);
    Poppler::renderPage(path, 1, QStringLiteral("receipt-long-page1"));
    Poppler::renderPage(path, 2, QStringLiteral("receipt-long-page2"));
    const QString first = readable(path, 1);
    const QString last = readable(path, 2);
    const QString all = readable(path);

    // Every line once, in order, none lost at the break.
    qsizetype at = -1;
    // Starting at -1 lets the first line be found at offset 0. Each later line must come strictly
    // after the one before, so a line printed twice or out of order fails.
    for (int i = 1; i <= 60; ++i) {
        const QString line =
            QStringLiteral("Item %1 1 %2 Ks %2 Ks").arg(i, 2, 10, QChar(u'0')).arg(100 * i);
        EXPECT_EQ(all.count(line), 1) << line.toStdString();
        const qsizetype found = all.indexOf(line);
        EXPECT_GT(found, at) << line.toStdString();
        at = found;
    }
    // The head row again at the top of the second page, the totals after the last line.
    EXPECT_TRUE(last.startsWith(QStringLiteral("Product Qty Price Total"))) << last.toStdString();
    EXPECT_FALSE(first.contains(QStringLiteral("Net Amount:")));
    const QString totals = QStringLiteral("Total: %1 Ks").arg(total);
    // If the totals are missing, indexOf answers -1, which is never greater than a found line, so
    // the check fails.
    EXPECT_GT(last.indexOf(totals), last.indexOf(QStringLiteral("Item 60")));
    EXPECT_GT(last.indexOf(QStringLiteral("Net Amount: ")), last.indexOf(totals));
}

TEST_F(PdfReceipt, NoteLongerThanAPageFlowsOverPages) {
    ReceiptContent content = plainReceipt();
    QStringList words;
    for (int i = 1; i <= 1500; ++i)
        words.append(QStringLiteral("w%1").arg(i));
    // 1500 distinct words, w1 to w1500, more than one page holds.
    content.sale.note = words.join(u' ');
    const QString path = write(content, QStringLiteral("long-note"));

    // About two pages of text: it fills the pages it reaches, not one line a page.
    const int pages = Poppler::pageCount(path);
    // At least two pages shows the note carried on; at most four shows it fills pages instead of
    // putting one line on each.
    EXPECT_GE(pages, 2);
    EXPECT_LE(pages, 4);
    // Padding with blanks lets the first and last words match the blank-bounded search, and keeps
    // w1 from matching inside w15.
    const QString all = u' ' + readable(path) + u' ';
    for (const QString& word : words) {
        EXPECT_TRUE(all.contains(u' ' + word + u' ')) << word.toStdString();
    }
}

// A right-to-left override in a text from the data turns only that text's own rest around: the
// label before it and the texts after it on the same printed line read as they are, and no
// isolate mark shows.
TEST_F(PdfReceipt, ATextFromTheDataReordersNothingOutsideItself) {
    // Under the override, "gnp.exe" displays as "exe.png". The extracted text therefore shows the
    // turned-around text right after its label, while the texts after it keep their order.
    const QString reversed = QChar(0x202E) + QStringLiteral("gnp.exe");
    ReceiptContent content = plainReceipt();
    content.shopInfo[ShopInfoKey::kPhone] = QStringLiteral("09") + reversed;
    content.customer.name = QStringLiteral("Aung") + reversed;
    content.customer.address = QStringLiteral("Bogyoke Rd") + reversed;
    content.productNames = {{3, QStringLiteral("Tea") + reversed}};
    content.sale.saleCode = QStringLiteral("SL-1") + reversed;
    content.sale.note = QStringLiteral("Thanks") + reversed;
    const QString path = write(content, QStringLiteral("override"));

    const QString text = readable(path);
    // The label before each value and the table cells after the product name read unchanged, and
    // the next line's "Product #9" follows undisturbed.
    for (const QString& shown :
         {QStringLiteral("Phone: 09exe.png"), QStringLiteral("Code: SL-1exe.png"),
          QStringLiteral("Name: Aungexe.png"), QStringLiteral("Address: Bogyoke Rdexe.png"),
          QStringLiteral("Teaexe.png 2 1500 Ks 3000 Ks"), QStringLiteral("Product #9 1 2500 Ks"),
          QStringLiteral("Note: Thanksexe.png")}) {
        EXPECT_TRUE(text.contains(shown)) << shown.toStdString() << "\nin: " << text.toStdString();
    }
    // Direction controls fall in Unicode's Other_Format category, so any mark leaking into the
    // extracted text fails here.
    for (const QChar c : text)
        EXPECT_FALSE(c.category() == QChar::Other_Format) << "a mark shows: " << int{c.unicode()};
}

}  // namespace
