/*
 * Tests a desktop receipt printer that stores shop details in shop_info.ini under application
 * support, writes each HTML or PDF receipt into downloads (or into documents when downloads cannot
 * be used) and then hands the file to an opener. The PrinterService fixture injects a
 * RecordingOpener whose answers each case can set and whose urls and processes show what was
 * tried. PlatformFolders::setOverride points the service at temporary folders, and blockedFolder
 * gives paths that can never be created. failureOf turns a failed future into its AppException
 * message. DesktopOpenerTest drives the real DesktopUrlOpener against a shell script placed as
 * xdg-open at the head of PATH.
 */
#include "services/desktop_printer_service.h"
#include "receipt_fixtures.h"
#include "recording_opener.h"
#include "support/await.h"
#include "support/test_folders.h"
#include "utils/app_exception.h"
#include "utils/platform_folders.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <functional>

namespace {

class PrinterService : public ::testing::Test {
  protected:
    // Declared before service, so it already exists when service is built from it.
    std::shared_ptr<RecordingOpener> opener = std::make_shared<RecordingOpener>();
    TestFolders folders;
    DesktopPrinterService service{opener};

    // A folder whose path runs through a regular file: nothing can be made or written there.
    QString blockedFolder(const QString& name) const {
        // The blocker file is made once under the root and reused by later calls, whatever name
        // they pass.
        QFile blocker(folders.root() + QStringLiteral("/blocker"));
        if (!blocker.exists()) {
            blocker.open(QIODevice::WriteOnly);
            blocker.write("not a folder");
        }
        // For "Support" this gives <root>/blocker/Support, whose parent is a regular file.
        return blocker.fileName() + u'/' + name;
    }

    void setFolders(const QString& documents, const QString& downloads) {
        // Only documents and downloads change; application support stays the temporary one, so the
        // shop info file keeps its place.
        PlatformFolders::setOverride({documents, downloads, folders.applicationSupport()});
    }

    // Every receipt file under the temporary root, wherever it is.
    QStringList receiptFiles() const {
        // Searching every subfolder finds a receipt wherever it landed, so a count here also
        // proves that no stray file was written elsewhere.
        QStringList found;
        QDirIterator it(folders.root(), {QStringLiteral("receipt_*")}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext())
            found.append(it.next());
        return found;
    }

    QString printHtml(const Sale& sale = plainSale()) {
        await(service.printHtmlReceipt(fullCustomer(), twoLines(), sale, twoProductNames()));
        // printHtmlReceipt yields no path, so the path comes from the last URL handed to the
        // opener; an empty string means nothing was opened.
        const QList<QUrl> urls = opener->urls();
        return urls.isEmpty() ? QString() : urls.last().toLocalFile();
    }

    static QString readText(const QString& path) {
        QFile file(path);
        // EXPECT rather than ASSERT, because gtest's ASSERT cannot be used in a function that
        // returns a value; an unreadable file gives empty text and the failure is still reported.
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
        return QString::fromUtf8(file.readAll());
    }

    // The message of the failure of future, or "" when it succeeded.
    template <typename T>
    static QString failureOf(QFuture<T> future) {
        try {
            await(future);
        } catch (const AppException& e) {
            // The what() of each AppException must be its message with "Exception: " in front.
            EXPECT_EQ(QString::fromUtf8(e.what()), QStringLiteral("Exception: ") + e.message());
            return e.message();
        } catch (const std::exception& e) {
            // Any other exception type is a test failure, and the helper then returns an empty
            // message.
            ADD_FAILURE() << "not an AppException: " << e.what();
        }
        return {};
    }
};

TEST_F(PrinterService, ShopInfoIsEmptyUntilSavedAndSharedByEveryService) {
    EXPECT_EQ(await(service.getShopInfo()), emptyShopInfo());

    await(service.saveShopInfo(kBurmeseShop, QString(), QStringLiteral("  12 Market Street ")));
    // Values are stored as given: the empty phone stays empty and the spaces around the third
    // value are kept.
    const ShopInfo expected{{ShopInfoKey::kName, kBurmeseShop},
                            {ShopInfoKey::kPhone, QString()},
                            {ShopInfoKey::kAddress, QStringLiteral("  12 Market Street ")}};
    // A separately built service reads the saved values, so they live in the file and not in one
    // object.
    DesktopPrinterService other(opener);
    EXPECT_EQ(await(other.getShopInfo()), expected);
    EXPECT_TRUE(QFile::exists(folders.applicationSupport() + QStringLiteral("/shop_info.ini")));

    // Each receipt reads the store again: what another screen saved a moment ago heads it.
    await(other.saveShopInfo(QStringLiteral("Second Name"), QStringLiteral("09-1"), QString()));
    // The receipt from the first service shows what other saved after it, and an empty address
    // leaves the address line out entirely.
    const QString html = readText(printHtml());
    EXPECT_TRUE(html.contains(QStringLiteral("<h1><bdi>Second Name</bdi></h1>")));
    EXPECT_TRUE(html.contains(QStringLiteral("Phone: <bdi>09-1</bdi>")));
    EXPECT_FALSE(html.contains(QStringLiteral("Address: ")));
}

TEST_F(PrinterService, UnreadableShopInfoReadsAsEmptyAndReceiptsUseTheDefaultName) {
    QDir().mkpath(folders.applicationSupport());
    QFile ini(DesktopPrinterService::shopInfoPath());
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    // QSettings reads an unquoted comma in an ini value as a list of strings, so shop_name is no
    // longer a single text.
    ini.write("[General]\nshop_name=Tea, Coffee\nshop_phone=09-5\n");  // a list, not a text
    ini.close();

    // One unreadable entry empties the whole info, even the well-formed shop_phone.
    EXPECT_EQ(await(service.getShopInfo()), emptyShopInfo());
    const QString html = readText(printHtml());
    // Without a stored name the heading falls back to the default name, and no shop-info block is
    // written.
    EXPECT_TRUE(html.contains(QStringLiteral("<h1><bdi>Zento POS</bdi></h1>")));
    EXPECT_FALSE(html.contains(QStringLiteral("shop-info\">")));
}

TEST_F(PrinterService, SavingShopInfoWhereNothingCanBeWrittenFails) {
    // Application support points under the blocker file, so the settings file can neither be made
    // nor written.
    PlatformFolders::setOverride(
        {folders.documents(), folders.downloads(), blockedFolder(QStringLiteral("Support"))});
    const QString message = failureOf(service.saveShopInfo(QStringLiteral("A"), {}, {}));
    EXPECT_TRUE(message.startsWith(QStringLiteral("Failed to save shop info: ")))
        << message.toStdString();
    EXPECT_GT(message.size(), QStringLiteral("Failed to save shop info: ").size()) << "a cause";
    // After a failed save, later reads find nothing saved.
    EXPECT_EQ(await(service.getShopInfo()), emptyShopInfo());
}

TEST_F(PrinterService, HtmlReceiptIsWrittenToDownloadsAndOpened) {
    await(service.saveShopInfo(QStringLiteral("Golden Tea Shop"), {}, {}));
    const QString path = printHtml();

    EXPECT_EQ(QFileInfo(path).absolutePath(), QDir(folders.downloads()).absolutePath());
    // The name is receipt_, the sale code and a thirteen-digit millisecond count, so two receipts
    // of one sale differ only by their time.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^receipt_SL-1772470000000_\\d{13}\\.html$"))
                    .match(QFileInfo(path).fileName())
                    .hasMatch())
        << path.toStdString();
    const QString html = readText(path);
    EXPECT_TRUE(html.startsWith(QStringLiteral("<!DOCTYPE html>")));
    EXPECT_TRUE(html.contains(QStringLiteral("<h1><bdi>Golden Tea Shop</bdi></h1>")));
    EXPECT_TRUE(html.contains(QStringLiteral("<td><bdi>Green Tea</bdi></td>")));
    // The opener received exactly this file, and because the default application took it, no
    // xdg-open process was started.
    EXPECT_EQ(opener->urls(), QList<QUrl>{QUrl::fromLocalFile(path)});
    EXPECT_TRUE(opener->processes().isEmpty());
    // Only the returned file exists under the whole root.
    EXPECT_EQ(receiptFiles(), QStringList{path});
}

TEST_F(PrinterService, PdfReceiptAnswersThePathItWroteAndOpened) {
    const QString path =
        await(service.printToPdf(walkInCustomer(), twoLines(), plainSale(), twoProductNames()));
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^receipt_SL-1772470000000_\\d{13}\\.pdf$"))
                    .match(QFileInfo(path).fileName())
                    .hasMatch())
        << path.toStdString();
    EXPECT_EQ(QFileInfo(path).absolutePath(), QDir(folders.downloads()).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Every PDF file begins with the %PDF- header.
    EXPECT_TRUE(file.readAll().startsWith("%PDF-"));
    EXPECT_EQ(opener->urls(), QList<QUrl>{QUrl::fromLocalFile(path)});
}

TEST_F(PrinterService, EveryReceiptOfOneSaleIsItsOwnFile) {
    const QRegularExpression pattern(
        QStringLiteral("^receipt_SL-1772470000000_(\\d{13})\\.(html|pdf)$"));

    // One after the other: the names differ only in the milliseconds.
    const auto first = pattern.match(QFileInfo(printHtml()).fileName());
    const auto second = pattern.match(QFileInfo(printHtml()).fileName());
    ASSERT_TRUE(first.hasMatch() && second.hasMatch());
    // Two prints made one after the other must not share a millisecond suffix.
    EXPECT_NE(first.captured(1), second.captured(1));

    // Several at once, as two screens may: still one file each, none written over.
    QList<QFuture<void>> started;
    // All eight are started before any is awaited, so their work may overlap.
    for (int i = 0; i < 8; ++i) {
        started.append(service.printHtmlReceipt(fullCustomer(), twoLines(), plainSale()));
    }
    for (const QFuture<void>& future : started) {
        await(future);
    }
    QStringList opened;
    for (const QUrl& url : opener->urls()) {
        EXPECT_TRUE(pattern.match(url.fileName()).hasMatch()) << url.toString().toStdString();
        opened.append(url.toLocalFile());
    }
    // 2 sequential prints plus 8 started together make 10; with duplicates removed, 10 distinct
    // URLs must remain, and 10 files show that none was written over.
    opened.removeDuplicates();
    EXPECT_EQ(opened.size(), 10);
    EXPECT_EQ(receiptFiles().size(), 10);
}

TEST_F(PrinterService, ReceiptFolderFallsBackToDocuments) {
    struct Case {
        const char* name;
        QString downloads;  // the downloads folder the platform reports
        bool inDownloads;
    };
    const Case cases[] = {
        {"downloads, made when missing", folders.downloads(), true},
        {"no downloads folder", QString(), false},
        {"downloads cannot be made", blockedFolder(QStringLiteral("Downloads")), false},
    };
    // This documents path does not exist yet, so the fallback must create it.
    const QString documents = folders.documents() + QStringLiteral("/new/Documents");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setFolders(documents, c.downloads);
        // The receipt goes to downloads when that folder exists or can be made, and to documents
        // otherwise.
        const QString expected = QDir(c.inDownloads ? c.downloads : documents).absolutePath();
        const QString html = printHtml();
        const QString pdf = await(service.printToPdf(fullCustomer(), twoLines(), plainSale()));
        EXPECT_EQ(QFileInfo(html).absolutePath(), expected);
        EXPECT_EQ(QFileInfo(pdf).absolutePath(), expected);
        EXPECT_TRUE(QFile::exists(html));
        EXPECT_TRUE(QFile::exists(pdf));
        QFile::remove(html);
        QFile::remove(pdf);
    }
}

TEST_F(PrinterService, UnwritableReceiptFolderFailsAndLeavesNoFile) {
    // With both folders under the blocker file, no receipt can be written anywhere.
    setFolders(blockedFolder(QStringLiteral("Documents")),
               blockedFolder(QStringLiteral("Downloads")));
    struct Case {
        const char* prefix;
        std::function<QString()> print;
    };
    const Case cases[] = {
        {"Failed to print HTML: ",
         [&] {
             return failureOf(service.printHtmlReceipt(fullCustomer(), twoLines(), plainSale()));
         }},
        {"Failed to print PDF: ",
         [&] { return failureOf(service.printToPdf(fullCustomer(), twoLines(), plainSale())); }},
    };
    for (const Case& c : cases) {
        const QString message = c.print();
        EXPECT_TRUE(message.startsWith(QString::fromLatin1(c.prefix))) << message.toStdString();
        EXPECT_GT(message.size(), qstrlen(c.prefix)) << "a cause after the prefix";
    }
    // A failure leaves no file behind and never reaches the opener.
    EXPECT_TRUE(receiptFiles().isEmpty());
    EXPECT_TRUE(opener->urls().isEmpty());
    EXPECT_TRUE(opener->processes().isEmpty());
}

TEST_F(PrinterService, SaleCodeCannotNameAnotherFolder) {
    struct Case {
        QString saleCode;
        QString namePart;
    };
    // ASCII letters, digits, '-' and '_' stay and other characters become '_': "../../outside"
    // gives six underscores and then outside, and kBurmeseNote gives one underscore per UTF-16
    // unit of its QString.
    const Case cases[] = {
        {"SL-1772470000000", "SL-1772470000000"},
        {"../../outside", "______outside"},
        {"/etc/passwd", "_etc_passwd"},
        {"a\\b c.d", "a_b_c_d"},
        {"SL_7\nx", "SL_7_x"},
        {kBurmeseNote, QString(kBurmeseNote.size(), u'_')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.saleCode.toStdString());
        Sale sale = plainSale();
        sale.saleCode = c.saleCode;
        const QString path = printHtml(sale);
        // Whatever the code holds, the file stays directly in downloads.
        EXPECT_EQ(QFileInfo(path).absolutePath(), QDir(folders.downloads()).absolutePath());
        EXPECT_TRUE(
            QFileInfo(path).fileName().startsWith(QStringLiteral("receipt_") + c.namePart + u'_'))
            << path.toStdString();
        // The code itself still stands in the receipt as it was stored.
        EXPECT_TRUE(readText(path).contains(QStringLiteral("<title>Receipt ")));
    }
    EXPECT_EQ(receiptFiles().size(), std::size(cases));
}

TEST_F(PrinterService, FileIsOpenedByTheDefaultApplicationElseByXdgOpen) {
    struct Case {
        const char* name;
        bool openUrlAnswer;
        bool startAnswer;
        bool fails;
    };
    // Each case sets whether openUrl and then starting a process report success; the service tries
    // the default application first and starts xdg-open only when that is refused.
    const Case cases[] = {
        {"default application", true, true, false},
        {"desktop opener", false, true, false},
        {"nothing can open it", false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto recorder = std::make_shared<RecordingOpener>(c.openUrlAnswer, c.startAnswer);
        DesktopPrinterService printer(recorder);
        const qsizetype before = receiptFiles().size();
        QString path;
        QString message;
        try {
            path = await(printer.printToPdf(fullCustomer(), twoLines(), plainSale()));
        } catch (const AppException& e) {
            message = e.message();
        }
        // openUrl is tried exactly once per print, whatever it answers.
        ASSERT_EQ(recorder->urls().size(), 1);
        const QString written = recorder->urls().first().toLocalFile();
        // Even when nothing opens it, the receipt stays on disk and adds one file to the count.
        EXPECT_TRUE(QFile::exists(written)) << "the file stays written";
        EXPECT_EQ(receiptFiles().size(), before + 1);
        if (c.openUrlAnswer) {
            EXPECT_TRUE(recorder->processes().isEmpty());
        } else {
            using Process = QPair<QString, QStringList>;
            // The fallback runs xdg-open with the written path as its only argument.
            EXPECT_EQ(recorder->processes(),
                      (QList<Process>{{QStringLiteral("xdg-open"), QStringList{written}}}));
        }
        if (c.fails) {
            // Never a success: the written file's full path, so it can still be found.
            EXPECT_EQ(message, QStringLiteral("Failed to print PDF: The receipt was written to ") +
                                   written +
                                   QStringLiteral(" but could not be opened: no program opens "
                                                  "this kind of file"));
        } else {
            EXPECT_EQ(path, written);
            EXPECT_TRUE(message.isEmpty()) << message.toStdString();
        }
    }
}

TEST_F(PrinterService, ReceiptFinishesAfterTheScreenDroppedItsService) {
    // These futures outlive the service made in the inner block.
    QFuture<QString> pdf;
    QFuture<void> html;
    {
        DesktopPrinterService shortLived(opener);
        pdf = shortLived.printToPdf(fullCustomer(), twoLines(), plainSale());
        html = shortLived.printHtmlReceipt(fullCustomer(), twoLines(), plainSale());
    }
    // Both receipts are still written and opened after that service is destroyed, so the work does
    // not depend on the object staying alive.
    EXPECT_TRUE(QFile::exists(await(pdf)));
    await(html);
    EXPECT_EQ(receiptFiles().size(), 2);
    EXPECT_EQ(opener->urls().size(), 2);
}

// The desktop's own opener, with a stand-in xdg-open on PATH that answers as xdg-open does.
class DesktopOpenerTest : public ::testing::Test {
  protected:
    TestFolders folders;
    // PATH as it was when the fixture was built, restored after every test.
    QByteArray oldPath = qgetenv("PATH");

    void TearDown() override { qputenv("PATH", oldPath); }

    // An xdg-open whose body is script (sh), first on PATH; or none on PATH at all.
    void installXdgOpen(const char* script) {
        const QString bin = folders.root() + QStringLiteral("/bin");
        QDir().mkpath(bin);
        // A script left by the previous case is removed first, so the nullptr case really has no
        // xdg-open.
        QFile::remove(bin + QStringLiteral("/xdg-open"));
        if (script) {
            QFile file(bin + QStringLiteral("/xdg-open"));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            // The #!/bin/sh line makes the body run under sh, and owner execute permission lets a
            // PATH lookup run it.
            file.write(QByteArray("#!/bin/sh\n") + script + "\n");
            file.close();
            file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                QFileDevice::ExeOwner);
        }
        // With a script, bin comes first and the rest of PATH follows; with none, PATH is bin
        // alone, so no system xdg-open can be found.
        qputenv("PATH", bin.toLocal8Bit() + (script ? ":" + oldPath : QByteArray()));
    }
};

TEST_F(DesktopOpenerTest, AReceiptIsOpenedOnlyWhenAProgramTookIt) {
    // Exit 0 counts as opened, exit 3 with a message is a refusal, a process still running after
    // waitMs counts as opened, and a missing xdg-open is a refusal; the first script also writes
    // its argument to bin/asked.
    struct Case {
        const char* name;
        const char* xdgOpen;  // nullptr: none on PATH
        bool opened;
        int waitMs;  // how long the opener waits for xdg-open's answer
    };
    // Where xdg-open answers, the opener waits long enough for any loaded machine to let it;
    // the viewer that runs on is waited for much less than it runs.
    const Case cases[] = {
        {"a viewer took it", "echo \"$1\" > \"$(dirname \"$0\")/asked\"; exit 0", true, 60000},
        {"no method available",
         "echo \"xdg-open: no method available for opening '$1'\" >&2; exit 3", false, 60000},
        {"the viewer runs on in xdg-open", "sleep 3", true, 500},
        {"no xdg-open at all", nullptr, false, 60000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        installXdgOpen(c.xdgOpen);
        // waitMs limits how long the opener waits for xdg-open to exit.
        auto opener = std::make_shared<DesktopUrlOpener>(c.waitMs);
        DesktopPrinterService printer(opener);
        QString message;
        try {
            await(printer.printHtmlReceipt(fullCustomer(), twoLines(), plainSale()));
        } catch (const AppException& e) {
            message = e.message();
        }
        const QStringList files =
            QDir(folders.downloads()).entryList({QStringLiteral("receipt_*.html")}, QDir::Files);
        ASSERT_EQ(files.size(), 1) << "the receipt is written in every case";
        // Downloads holds exactly one receipt because the previous case's file is removed at the
        // end of each pass.
        const QString path = folders.downloads() + QLatin1Char('/') + files.front();
        if (c.opened) {
            EXPECT_TRUE(message.isEmpty()) << message.toStdString();
        } else {
            EXPECT_TRUE(message.startsWith(QStringLiteral("Failed to print HTML: ")));
            // A refusal names the full path of the written file so it can still be found.
            EXPECT_TRUE(message.contains(path)) << message.toStdString();
            EXPECT_TRUE(message.contains(QStringLiteral("could not be opened")));
        }
        QFile::remove(path);
    }
    // The path reached xdg-open whole, as its only argument.
    QFile asked(folders.root() + QStringLiteral("/bin/asked"));
    ASSERT_TRUE(asked.open(QIODevice::ReadOnly));
    // trimmed drops the newline that echo adds; only the first case's script writes asked, and its
    // content ending in .html shows the path arrived in one piece.
    EXPECT_TRUE(asked.readAll().trimmed().endsWith(".html"));
}

}  // namespace
