/*
 * Checks the HTML receipt page by parsing generateHtmlReceipt's output into an HtmlNode tree and
 * asserting on what the tree holds (parts, rows, classes, texts, attributes) rather than on the
 * markup string. render builds the tree, and Page wraps it with lookups by class and with
 * reader-visible texts. Each test starts from plainReceipt, changes one thing, renders and
 * compares. Table-driven tests loop over cases under SCOPED_TRACE so a failure names its case. The
 * free helpers htmlEscape, bidiBalanced, isolatedText and formatDate12Hour are also called
 * directly, and their output is matched against what the page shows.
 */
#include "services/receipt_html.h"
#include "html_dom.h"
#include "receipt_fixtures.h"

#include <QFontDatabase>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Its helpers report a failed expectation and then carry on, so one wrong lookup does not stop the
// rest of a test.
struct Page {
    std::shared_ptr<HtmlNode> root;

    // Expects exactly one element of the class. With none it answers a shared empty node, whose
    // texts and children are empty, so callers need no null check. With several it answers the
    // first one after the failure is recorded.
    const HtmlNode& one(const QString& className) const {
        const auto found = root->byClass(className);
        EXPECT_EQ(found.size(), 1) << "elements of class " << className.toStdString();
        static const HtmlNode none;
        return found.isEmpty() ? none : *found.first();
    }
    // Keeps the order and any duplicates of the given nodes; each entry is the blank-collapsed,
    // trimmed text a reader sees.
    QStringList texts(const QList<const HtmlNode*>& nodes) const {
        QStringList all;
        for (const HtmlNode* node : nodes)
            all.append(node->textContent());
        return all;
    }
    // The texts of the direct element children of the one element of that class.
    QStringList childTexts(const QString& className) const {
        // With no such element this reads the empty node's children and answers an empty list.
        return texts(one(className).elements());
    }
};

// A page that does not parse fails the test and yields an empty root, so later lookups find
// nothing instead of following a null pointer.
Page render(const ReceiptContent& content) {
    QString error;
    auto root = parseHtml(generateHtmlReceipt(content), &error);
    EXPECT_TRUE(root) << "the receipt page does not parse: " << error.toStdString();
    if (!root)
        root = std::make_shared<HtmlNode>();
    return {root};
}

}  // namespace

// Pins the page skeleton: the document head, the seven parts of the receipt in order, the fixed
// texts, and the print button together with the rule that hides it on paper.
TEST(HtmlReceipt, PageHeadAndPartsInOrder) {
    const Page page = render(plainReceipt());
    const auto titles = page.root->byTag(QStringLiteral("title"));
    ASSERT_EQ(titles.size(), 1);
    // The sale code in the title stands between isolate marks, since a title cannot hold a <bdi>.
    EXPECT_EQ(titles.first()->textContent(),
              QStringLiteral("Receipt ") + isolatedText(QStringLiteral("SL-1772470000000")));
    const auto metas = page.root->byTag(QStringLiteral("meta"));
    ASSERT_EQ(metas.size(), 1);
    EXPECT_EQ(metas.first()->attributes.value(QStringLiteral("charset")), QStringLiteral("UTF-8"));

    const auto receipts = page.root->byClass(QStringLiteral("receipt"));
    ASSERT_EQ(receipts.size(), 1);
    // These are the comment texts inside the receipt, in document order, which mark where each
    // part begins.
    EXPECT_EQ(receipts.first()->comments(),
              (QStringList{"Shop Header", "Receipt Header", "Customer Info", "Items", "Summary",
                           "Footer", "Print Button"}));
    QStringList partClasses;
    for (const HtmlNode* part : receipts.first()->elements()) {
        partClasses.append(part->attributes.value(QStringLiteral("class")));
    }
    // The customer block and the items block share the class section, which is why later tests
    // find exactly two sections.
    EXPECT_EQ(partClasses, (QStringList{"shop-header", "receipt-header", "section", "section",
                                        "summary", "footer", "no-print"}));

    // The sale time 00:05 from the fixture reads as 12:05 AM, and the sale type retail reads as
    // Retail.
    EXPECT_EQ(page.childTexts(QStringLiteral("info")),
              (QStringList{"Date: 03/03/2026 12:05 AM", "Code: SL-1772470000000", "Retail"}));
    // This is the element whose class is title, not the <title> tag checked above.
    EXPECT_EQ(page.one(QStringLiteral("title")).textContent(), QStringLiteral("RECEIPT"));
    EXPECT_EQ(page.one(QStringLiteral("thank-you")).textContent(),
              QStringLiteral("Thank you for your purchase!"));

    // The print button prints from the browser and is hidden in print.
    const auto buttons = page.root->byTag(QStringLiteral("button"));
    ASSERT_EQ(buttons.size(), 1);
    EXPECT_EQ(buttons.first()->attributes.value(QStringLiteral("onclick")),
              QStringLiteral("window.print()"));
    EXPECT_EQ(buttons.first()->textContent(), QStringLiteral("Print Receipt"));
    const QString style = page.root->byTag(QStringLiteral("style")).first()->textContent();
    const qsizetype print = style.indexOf(QStringLiteral("@media print"));
    ASSERT_GE(print, 0);
    // The search starts at the @media print position, so the check passes only if the no-print
    // rule comes after that point; found nowhere it answers -1 and fails.
    EXPECT_GT(style.indexOf(QStringLiteral(".no-print { display: none; }"), print), print);
}

// Burmese names need a Unicode Myanmar font in the browser: the body names the usual families
// first, then Myanmar ones, among them the program's own and the one the set-up installs.
TEST(HtmlReceipt, BodyFontsReachAUnicodeMyanmarFont) {
    const Page page = render(plainReceipt());
    const QString style = page.root->byTag(QStringLiteral("style")).first()->textContent();
    // Captures everything after "font-family: " up to the first semicolon of the body rule, that
    // is the whole fallback list.
    const QRegularExpression body(QStringLiteral("body \\{ font-family: ([^;]+);"));
    const QRegularExpressionMatch match = body.match(style);
    ASSERT_TRUE(match.hasMatch());
    QStringList families;
    // Trimming and dropping single quotes lets quoted names such as 'Segoe UI' compare as bare
    // names.
    for (const QString& family : match.captured(1).split(QLatin1Char(',')))
        families << family.trimmed().remove(QLatin1Char('\''));
    // Order matters only for these first three; the Myanmar families are checked for presence
    // anywhere after them.
    EXPECT_EQ(families.mid(0, 3), (QStringList{"Segoe UI", "Arial", "sans-serif"}));
    EXPECT_TRUE(families.contains(QStringLiteral("Noto Sans Myanmar UI")));  // the bundled one
    EXPECT_TRUE(families.contains(QStringLiteral("Noto Sans Myanmar")));
    // No family may name this word in any letter case. The check below reads the fonts installed
    // on the machine, not the page.
    for (const QString& family : families)
        EXPECT_FALSE(family.contains(QStringLiteral("Zawgyi"), Qt::CaseInsensitive));
    // The set-up's system font (fonts-noto-core), which a browser finds without the program.
    EXPECT_TRUE(QFontDatabase::families().contains(QStringLiteral("Noto Sans Myanmar")))
        << "no Unicode Myanmar system font: Burmese names show as boxes in a browser";
}

// A summary row appears only when its amount applies. Texts read "label value" because textContent
// turns the boundary between the two spans into a blank.
TEST(HtmlReceipt, TotalsShowOnlyTheRowsThatApply) {
    struct Case {
        const char* name;
        std::function<void(Sale&)> change;
        QStringList rows;        // label and value of each summary row, in order
        QStringList rowClasses;  // the class attribute of each row
        QStringList rowColours;  // each row's own style ("" for none)
    };
    // Worked totals: 5500 - 500 discount + 200 other cost gives a net of 5200; paying 3000 of 5500
    // leaves a balance of 2500; paying 6000 returns 500.
    const Case cases[] = {
        {"paid exactly",
         [](Sale&) {},
         {"Total 5500 Ks", "Net Amount 5500 Ks", "Paid 5500 Ks"},
         {"summary-row", "summary-row total", "summary-row paid"},
         {"", "", ""}},
        {"discount and other cost",
         [](Sale& s) {
             // The paid amount is set to match the net, so no balance or return row appears.
             s.discount = 500;
             s.otherCost = 200;
             s.paidAmount = 5200;
         },
         {"Total 5500 Ks", "Discount -500 Ks", "Other Cost +200 Ks", "Net Amount 5200 Ks",
          "Paid 5200 Ks"},
         {"summary-row", "summary-row", "summary-row", "summary-row total", "summary-row paid"},
         {"", "color: #d32f2f;", "color: #e65100;", "", ""}},
        {"credit leaves a balance",
         [](Sale& s) {
             s.paidAmount = 3000;
             s.balance = 2500;
         },
         {"Total 5500 Ks", "Net Amount 5500 Ks", "Paid 3000 Ks", "Balance 2500 Ks"},
         {"summary-row", "summary-row total", "summary-row paid", "summary-row balance"},
         {"", "", "", ""}},
        {"change given back",
         [](Sale& s) {
             s.paidAmount = 6000;
             s.returnAmount = 500;
         },
         {"Total 5500 Ks", "Net Amount 5500 Ks", "Paid 6000 Ks", "Return 500 Ks"},
         {"summary-row", "summary-row total", "summary-row paid", "summary-row"},
         {"", "", "", "color: #2e7d32;"}},
        {"amounts round halves away from zero",
         [](Sale& s) {
             // Shown rounded: 5499.5 reads as 5500 in both Total and Net Amount, 2000.4 as 2000,
             // and 3499.1 as 3499.
             s.totalAmount = 5499.5;
             s.paidAmount = 2000.4;
             s.balance = 3499.1;
         },
         {"Total 5500 Ks", "Net Amount 5500 Ks", "Paid 2000 Ks", "Balance 3499 Ks"},
         {"summary-row", "summary-row total", "summary-row paid", "summary-row balance"},
         {"", "", "", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ReceiptContent content = plainReceipt();
        // Each case changes a fresh copy of the fixture, so no case sees another's changes.
        c.change(content.sale);
        const Page page = render(content);
        // The rows are the direct element children of the single summary element.
        const auto rows = page.one(QStringLiteral("summary")).elements();
        EXPECT_EQ(page.texts(rows), c.rows);
        QStringList classes, colours;
        for (const HtmlNode* row : rows) {
            classes.append(row->attributes.value(QStringLiteral("class")));
            colours.append(row->attributes.value(QStringLiteral("style")));
            // Each row must have exactly two element children, which is what makes its text read
            // as label then value.
            EXPECT_EQ(row->elements().size(), 2) << "a label span and a value span";
        }
        EXPECT_EQ(classes, c.rowClasses);
        // A row without its own style attribute reads as "", because QMap::value answers a default
        // QString for a missing key.
        EXPECT_EQ(colours, c.rowColours);
    }
}

// Shop, customer and note lines appear only for values that are filled in. With nothing saved the
// header falls back to a fixed shop name alone.
TEST(HtmlReceipt, ShopCustomerAndNoteLinesOnlyWhenThereIsSomethingToShow) {
    struct Case {
        const char* name;
        ShopInfo shop;
        Customer customer;
        std::optional<QString> note;
        QStringList shopHeader;
        QStringList customerLines;
        QStringList footer;
    };
    // The third case shows that an empty note string is left out just like a missing one, and that
    // a customer without an address gets no address line.
    const Case cases[] = {
        {"everything filled in",
         fullShopInfo(),
         fullCustomer(),
         QStringLiteral("Deliver on Monday"),
         {"Golden Tea Shop", "Phone: 09-777888", "Address: 12 Market Street"},
         {"Customer Information", "Name: Aung Aung", "Phone: 09-123456",
          "Address: No. 5, Bogyoke Road"},
         {"Note: Deliver on Monday", "Thank you for your purchase!"}},
        {"nothing saved and the placeholder customer",
         emptyShopInfo(),
         walkInCustomer(),
         std::nullopt,
         {"Zento POS"},
         {"Customer Information", "Name: Walk-in Customer"},
         {"Thank you for your purchase!"}},
        {"a name only, an empty note",
         {{ShopInfoKey::kName, QStringLiteral("Corner Shop")}},
         Customer{.name = QStringLiteral("Ma Hla"), .phone = QStringLiteral("09-5")},
         QString(),
         {"Corner Shop"},
         {"Customer Information", "Name: Ma Hla", "Phone: 09-5"},
         {"Thank you for your purchase!"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ReceiptContent content = plainReceipt();
        content.shopInfo = c.shop;
        content.customer = c.customer;
        content.sale.note = c.note;
        const Page page = render(content);
        EXPECT_EQ(page.childTexts(QStringLiteral("shop-header")), c.shopHeader);
        // There is always exactly one h1, the shop name line, and every other header line has the
        // class shop-info; hence the expected count is the header lines minus one.
        EXPECT_EQ(page.root->byTag(QStringLiteral("h1")).size(), 1);
        EXPECT_EQ(page.root->byClass(QStringLiteral("shop-info")).size(), c.shopHeader.size() - 1);
        const auto sections = page.root->byClass(QStringLiteral("section"));
        // There are always two sections, customer then items, even when the customer has only a
        // name.
        ASSERT_EQ(sections.size(), 2);
        // The customer lines start with the section's own heading.
        EXPECT_EQ(page.texts(sections.first()->elements()), c.customerLines);
        EXPECT_EQ(page.childTexts(QStringLiteral("footer")), c.footer);
    }
}

// An address typed on several lines keeps them, as the PDF receipt does; each line escaped.
TEST(HtmlReceipt, AddressesKeepTheirLines) {
    ReceiptContent content = plainReceipt();
    content.shopInfo = fullShopInfo();
    content.shopInfo[ShopInfoKey::kAddress] = QStringLiteral("12 Market Street\nMandalay");
    content.customer = fullCustomer();
    // \r\n counts as one break, so the two addresses give two <br> elements in all, not three.
    content.customer.address = QStringLiteral("No. 5, <Bogyoke> Road\r\nYangon");
    const Page page = render(content);
    EXPECT_EQ(page.root->byTag(QStringLiteral("br")).size(), 2);
    // textContent reads the <br> boundary as a blank, so the two address lines join with a single
    // space.
    EXPECT_EQ(page.childTexts(QStringLiteral("shop-header")).last(),
              QStringLiteral("Address: 12 Market Street Mandalay"));
    const auto sections = page.root->byClass(QStringLiteral("section"));
    ASSERT_FALSE(sections.isEmpty());
    EXPECT_EQ(page.texts(sections.first()->elements()).last(),
              QStringLiteral("Address: No. 5, <Bogyoke> Road Yangon"));
    // Checks the raw markup: each line is escaped on its own, joined by a self-closing <br />, and
    // closed inside its <bdi>.
    EXPECT_TRUE(generateHtmlReceipt(content).contains(
        QStringLiteral("No. 5, &lt;Bogyoke&gt; Road<br />Yangon</bdi></div>")));
}

TEST(HtmlReceipt, LinesTableWithProductNamesOrIds) {
    ReceiptContent content = plainReceipt();
    // Product 12 has no entry in the names, so it shows as "Product #12". Its price 999.5 reads as
    // 1000 and its total 2998.5 as 2999. The line shows the stored total rather than 3 × 1000.
    content.items.append(SaleItem{.productId = 12, .quantity = 3, .price = 999.5, .total = 2998.5});
    const Page page = render(content);

    const auto heads = page.root->byTag(QStringLiteral("th"));
    ASSERT_EQ(heads.size(), 4);
    const QStringList headTexts = page.texts(heads);
    EXPECT_EQ(headTexts, (QStringList{"Product", "Qty", "Price", "Total"}));
    // The four column widths add up to 100%.
    const QStringList expectedHeadStyles{"width:35%", "width:15%", "width:25%", "width:25%"};
    const QStringList expectedHeadClasses{"", "text-center", "text-right", "text-right"};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(heads[i]->attributes.value(QStringLiteral("style")), expectedHeadStyles[i]);
        EXPECT_EQ(heads[i]->attributes.value(QStringLiteral("class")), expectedHeadClasses[i]);
    }

    const auto bodies = page.root->byTag(QStringLiteral("tbody"));
    ASSERT_EQ(bodies.size(), 1);
    const auto rows = bodies.first()->elements();
    ASSERT_EQ(rows.size(), 3);
    // Product 9 has no name in the fixture either, so it gets the fallback "Product #" label too.
    const QList<QStringList> expected{{"Green Tea", "2", "1500 Ks", "3000 Ks"},
                                      {"Product #9", "1", "2500 Ks", "2500 Ks"},
                                      {"Product #12", "3", "1000 Ks", "2999 Ks"}};
    for (int r = 0; r < rows.size(); ++r) {
        const auto cells = rows[r]->elements();
        EXPECT_EQ(page.texts(cells), expected[r]);
        ASSERT_EQ(cells.size(), 4);
        EXPECT_EQ(cells[1]->attributes.value(QStringLiteral("class")),
                  QStringLiteral("text-center"));
        EXPECT_EQ(cells[2]->attributes.value(QStringLiteral("class")),
                  QStringLiteral("text-right"));
        EXPECT_EQ(cells[3]->byTag(QStringLiteral("strong")).size(), 1) << "line total in bold";
    }

    // With no lines, the header row stays and the table body is empty.
    content.items.clear();
    const Page empty = render(content);
    EXPECT_EQ(empty.root->byTag(QStringLiteral("th")).size(), 4);
    EXPECT_TRUE(empty.root->byTag(QStringLiteral("tbody")).first()->elements().isEmpty());
}

TEST(HtmlReceipt, SaleTypeBadge) {
    struct Case {
        QString saleType;
        QString classes;
        QString text;
    };
    // Only retail reads as Retail. The special case shows another type labelled Wholesale while
    // its class still carries the raw type.
    const Case cases[] = {
        {"retail", "badge badge-retail", "Retail"},
        {"wholesale", "badge badge-wholesale", "Wholesale"},
        {"special", "badge badge-special", "Wholesale"},
    };
    for (const Case& c : cases) {
        ReceiptContent content = plainReceipt();
        content.sale.saleType = c.saleType;
        const Page page = render(content);
        const HtmlNode& badge = page.one(QStringLiteral("badge"));
        EXPECT_EQ(badge.tag, QStringLiteral("span"));
        EXPECT_EQ(badge.attributes.value(QStringLiteral("class")), c.classes);
        EXPECT_EQ(badge.textContent(), c.text);
    }
}

TEST(HtmlReceipt, DatesUseTwelveHourClock) {
    struct Case {
        QTime time;
        QString text;
    };
    // Midnight and noon both read as 12, and hours below ten are zero-padded, as in 01:07 PM.
    const Case cases[] = {
        {QTime(0, 5), "03/03/2026 12:05 AM"},   {QTime(11, 59), "03/03/2026 11:59 AM"},
        {QTime(12, 30), "03/03/2026 12:30 PM"}, {QTime(13, 7), "03/03/2026 01:07 PM"},
        {QTime(23, 59), "03/03/2026 11:59 PM"},
    };
    for (const Case& c : cases) {
        ReceiptContent content = plainReceipt();
        content.sale.saleDate = LocalDateTime::fromDateTime(QDate(2026, 3, 3), c.time);
        // The helper and the page's date line must agree.
        EXPECT_EQ(formatDate12Hour(content.sale.saleDate), c.text);
        EXPECT_EQ(render(content).childTexts(QStringLiteral("info")).first(),
                  QStringLiteral("Date: ") + c.text);
    }
}

TEST(HtmlReceipt, TextsFromDataNeverBecomeMarkup) {
    // All five characters that can open markup or end an attribute value are replaced.
    EXPECT_EQ(htmlEscape(QStringLiteral("a & b <c> \"d\" 'e'")),
              QStringLiteral("a &amp; b &lt;c&gt; &quot;d&quot; &#39;e&#39;"));

    const QString script = QStringLiteral("<script>alert('x')</script>");
    const QString image = QStringLiteral("<img src=x onerror=\"alert(1)\">");
    ReceiptContent content = plainReceipt();
    content.shopInfo = {{ShopInfoKey::kName, QStringLiteral("Tom & Jerry's")},
                        {ShopInfoKey::kPhone, QStringLiteral("<b>1</b>")},
                        {ShopInfoKey::kAddress, QStringLiteral("\"Main\" St")}};
    content.customer = Customer{
        .name = script, .phone = QStringLiteral("<i>"), .address = QStringLiteral("a</div><div>b")};
    content.productNames = {{3, image}};
    content.sale.note = QStringLiteral("</div></body>");
    content.sale.saleCode = QStringLiteral("SL-1</title><script>");
    // A quote in the sale type would end the class attribute if it were not escaped. The checks
    // below find the quote inside the class value and no onclick attribute.
    content.sale.saleType = QStringLiteral("retail\" onclick=\"steal()");

    const Page page = render(content);
    // None of the markup-like texts became an element.
    for (const char* tag : {"script", "img", "b", "i"}) {
        EXPECT_TRUE(page.root->byTag(QString::fromLatin1(tag)).isEmpty()) << tag;
    }
    // Texts read back exactly as typed, because the parser turns the entities back into
    // characters.
    EXPECT_EQ(page.childTexts(QStringLiteral("shop-header")),
              (QStringList{"Tom & Jerry's", "Phone: <b>1</b>", "Address: \"Main\" St"}));
    EXPECT_EQ(page.texts(page.root->byClass(QStringLiteral("section")).first()->elements()),
              (QStringList{"Customer Information", "Name: " + script, "Phone: <i>",
                           "Address: a</div><div>b"}));
    EXPECT_EQ(page.root->byTag(QStringLiteral("td")).first()->textContent(), image);
    EXPECT_EQ(page.childTexts(QStringLiteral("footer")).first(),
              QStringLiteral("Note: </div></body>"));
    // Inside the title, the code's tags stay plain text between the isolate marks.
    EXPECT_EQ(page.root->byTag(QStringLiteral("title")).first()->textContent(),
              QStringLiteral("Receipt ") + isolatedText(QStringLiteral("SL-1</title><script>")));
    const HtmlNode& badge = page.one(QStringLiteral("badge"));
    EXPECT_FALSE(badge.attributes.contains(QStringLiteral("onclick")));
    EXPECT_EQ(badge.attributes.value(QStringLiteral("class")),
              QStringLiteral("badge badge-retail\" onclick=\"steal()"));
}

// A text from the data keeps its direction marks to itself: a mark that would close an isolate
// around it is dropped, and every isolate it opens is closed at its end.
TEST(HtmlReceipt, ATextFromTheDataIsBalancedAndIsolated) {
    // These are the Unicode right-to-left override, the left-to-right, right-to-left and
    // first-strong isolates, and the pop-directional-isolate that closes an isolate.
    const QString rlo(QChar(0x202E));
    const QString lri(QChar(0x2066));
    const QString rli(QChar(0x2067));
    const QString fsi(QChar(0x2068));
    const QString pdi(QChar(0x2069));
    struct Case {
        QString text;
        QString balanced;
    };
    // Only isolates are counted; the override is left open. A closing mark with no isolate open is
    // dropped. One unclosed isolate gets a closing mark added at the end. In the nested case the
    // first two closing marks close the first-strong and then the left-to-right isolate, and the
    // third is dropped.
    const Case cases[] = {
        {QStringLiteral("Daw Mya"), QStringLiteral("Daw Mya")},
        {QStringLiteral("Yangon") + rlo + QStringLiteral("gnp.exe"),
         QStringLiteral("Yangon") + rlo + QStringLiteral("gnp.exe")},
        {QStringLiteral("a") + pdi + rlo + QStringLiteral("b"),
         QStringLiteral("a") + rlo + QStringLiteral("b")},
        {QStringLiteral("a") + rli + QStringLiteral("b"),
         QStringLiteral("a") + rli + QStringLiteral("b") + pdi},
        {lri + (fsi + QStringLiteral("a") + pdi) + pdi + pdi,
         lri + (fsi + QStringLiteral("a") + pdi) + pdi},
        {QString(), QString()},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(bidiBalanced(c.text), c.balanced) << c.text.toStdString();
        // Even the empty text gets the two wrapping marks.
        EXPECT_EQ(isolatedText(c.text), fsi + c.balanced + pdi) << c.text.toStdString();
    }
}

// Every text from the data stands in a <bdi> of its own, so a right-to-left override in it
// reorders nothing of the page around it: the page's own texts lie outside every <bdi>, and no
// text outside one holds a direction mark.
TEST(HtmlReceipt, EveryTextFromTheDataIsIsolated) {
    // Under the override, "gnp.exe" displays reversed, a string that would mislead if it spilled
    // onto the page's own text.
    const QString reversed = QChar(0x202E) + QStringLiteral("gnp.exe");
    const QString pdi(QChar(0x2069));
    ReceiptContent content = plainReceipt();
    content.shopInfo = {{ShopInfoKey::kName, QStringLiteral("Golden") + reversed},
                        {ShopInfoKey::kPhone, QStringLiteral("09") + reversed},
                        {ShopInfoKey::kAddress, QStringLiteral("12 Market St\nYangon") + reversed}};
    // The closing mark before the override would end the page's isolate early, so it must be
    // dropped; the name's <bdi> reads without it.
    content.customer = Customer{.id = 7,
                                .name = QStringLiteral("Aung") + pdi + reversed,
                                .phone = QStringLiteral("09-1") + reversed,
                                .address = QStringLiteral("Bogyoke Rd") + reversed};
    content.productNames = {{3, QStringLiteral("Tea") + reversed}};
    content.sale.saleCode = QStringLiteral("SL-1") + reversed;
    content.sale.note = QStringLiteral("Thanks") + reversed;

    const Page page = render(content);
    QStringList isolated;
    for (const HtmlNode* bdi : page.root->byTag(QStringLiteral("bdi")))
        isolated.append(bdi->textContent());
    // This is every <bdi> in document order. The fallback "Product #9" stands in one too, and the
    // address's line break reads as a blank.
    EXPECT_EQ(
        isolated,
        (QStringList{QStringLiteral("Golden") + reversed, QStringLiteral("09") + reversed,
                     QStringLiteral("12 Market St Yangon") + reversed,
                     QStringLiteral("SL-1") + reversed, QStringLiteral("Aung") + reversed,
                     QStringLiteral("09-1") + reversed, QStringLiteral("Bogyoke Rd") + reversed,
                     QStringLiteral("Tea") + reversed, QStringLiteral("Product #9"),
                     QStringLiteral("Thanks") + reversed}));
    // The title holds no markup: its code stands between isolate marks.
    EXPECT_EQ(page.root->byTag(QStringLiteral("title")).first()->textContent(),
              QStringLiteral("Receipt ") + isolatedText(content.sale.saleCode));

    // Skipping the <bdi> and title subtrees leaves only the page's own texts, which must hold no
    // embedding, override or isolate controls.
    QStringList marked;  // texts outside a <bdi> (and the title) holding a direction mark
    std::function<void(const HtmlNode&)> visit = [&](const HtmlNode& node) {
        if (node.tag == QStringLiteral("bdi") || node.tag == QStringLiteral("title"))
            return;
        // Only text and comment nodes carry node.text; for elements it is empty.
        for (const QChar c : node.text) {
            if ((c >= QChar(0x202A) && c <= QChar(0x202E)) ||
                (c >= QChar(0x2066) && c <= QChar(0x2069)))
                marked.append(node.text);
        }
        for (const auto& child : node.children)
            visit(*child);
    };
    visit(*page.root);
    EXPECT_TRUE(marked.isEmpty()) << marked.join(u'|').toStdString();
    // The code line's label comes before its isolated value, so the override has not moved it.
    EXPECT_EQ(page.childTexts(QStringLiteral("info")).mid(0, 2),
              (QStringList{QStringLiteral("Date: 03/03/2026 12:05 AM"),
                           QStringLiteral("Code: SL-1") + reversed}));
}
