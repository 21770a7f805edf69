// The shop information screen and the About screen, driven as a shop keeper does.
#include "settings_fixture.h"

#include "screens/main/components/side_menu.h"
#include "screens/settings/app_about_screen.h"
#include "screens/settings/contact_row.h"
#include "screens/settings/printer_settings_screen.h"
#include "services/app_info.h"
#include "services/desktop_printer_service.h"
#include "services/recording_opener.h"
#include "utils/platform_folders.h"
#include "widgets/form_field.h"
#include "widgets/screen_frame.h"

#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QThreadPool>
#include <QToolButton>

#include <stdexcept>

namespace {

// Drives the shop information screen and the About screen through their widgets, then checks what
// was stored, what each screen shows, and which messages or URLs came out. PrinterSettingsTest
// opens the settings screen and waits for its first load. It then reads the fields and preview
// labels, and reads the stored ShopInfo back through DesktopPrinterService. AboutScreenTest hands
// each About screen a shared RecordingOpener, which records the URLs it is asked to open and
// answers from the schemes set on it. Both fixtures build on SettingsScreenTest, whose open,
// waitFor, shown and folders members these tests use.
class PrinterSettingsTest : public SettingsScreenTest {
  protected:
    PrinterSettingsScreen* openSettings(int width = 1280) {
        auto* screen = open(new PrinterSettingsScreen, width);
        waitUntilLoaded(screen);
        return screen;
    }
    // A hidden preview label is read as an empty string, so a check for empty text holds whether
    // the label is hidden or shown blank.
    static QString preview(const PrinterSettingsScreen* screen, const char* name) {
        const auto* label = screen->findChild<QLabel*>(QString::fromLatin1(name));
        return label->isVisible() ? label->text() : QString();
    }
    // Reads the stored values back through a new service object, blocking on the result, so the
    // checks compare against the store rather than against the screen's fields.
    static ShopInfo stored() { return await(DesktopPrinterService().getShopInfo()); }
    static FormField* field(const PrinterSettingsScreen* screen, const char* name) {
        return named<FormField>(screen, QLatin1String(name));
    }
    static QPushButton* saveButton(const PrinterSettingsScreen* screen) {
        return named<QPushButton>(screen, QStringLiteral("saveShopInfo"));
    }
    static ScreenFrame* frame(const QWidget* screen) { return screen->findChild<ScreenFrame*>(); }
};

TEST_F(PrinterSettingsTest, TheFirstOpeningShowsEmptyFieldsAndTheNamesStandIn) {
    PrinterSettingsScreen* screen = openSettings();
    EXPECT_TRUE(field(screen, "shopName")->text().isEmpty());
    EXPECT_TRUE(field(screen, "shopPhone")->text().isEmpty());
    EXPECT_TRUE(field(screen, "shopAddress")->text().isEmpty());
    // The address input is a QPlainTextEdit, so the address can span lines, as the two-line
    // address in the saving test does.
    EXPECT_NE(qobject_cast<QPlainTextEdit*>(field(screen, "shopAddress")->input()), nullptr);
    // With no name stored, the name preview shows fixed text while the phone and address previews
    // read as empty.
    EXPECT_EQ(preview(screen, "previewName"), QStringLiteral("ဆိုင်နာမည်"));
    EXPECT_TRUE(preview(screen, "previewPhone").isEmpty());
    EXPECT_TRUE(preview(screen, "previewAddress").isEmpty());
    EXPECT_EQ(named<QLabel>(screen, QStringLiteral("headerInfo"))->text(),
              QStringLiteral("ဆိုင်အချက်အလက်များ"));
}

TEST_F(PrinterSettingsTest, ABlankNameIsRefusedAndNothingIsStored) {
    PrinterSettingsScreen* screen = openSettings();
    // A name of only spaces counts as blank: the save is refused with a message even though the
    // phone holds digits, and the store stays equal to emptyShopInfo.
    typeText(field(screen, "shopName")->input(), QStringLiteral("   "));
    typeText(field(screen, "shopPhone")->input(), QStringLiteral("0912"));
    QTest::mouseClick(saveButton(screen), Qt::LeftButton);
    EXPECT_TRUE(messageShown(QStringLiteral("ဆိုင်နာမည် ထည့်သွင်းပါ")));
    EXPECT_EQ(stored(), emptyShopInfo());
}

TEST_F(PrinterSettingsTest, SavingStoresTrimmedTextsWhileTheFieldsKeepWhatWasTyped) {
    PrinterSettingsScreen* screen = openSettings(800);
    typeText(field(screen, "shopName")->input(), QStringLiteral("  ရွှေဆိုင်  "));
    typeText(field(screen, "shopAddress")->input(), QStringLiteral(" No. 5, Main Road\nYangon "));
    // The preview waits for the screen to be drawn anew, not for every keystroke.
    EXPECT_EQ(preview(screen, "previewName"), QStringLiteral("ဆိုင်နာမည်"));
    QTest::mouseClick(saveButton(screen), Qt::LeftButton);
    ASSERT_TRUE(messageShown(QStringLiteral("ဆိုင်အချက်အလက် သိမ်းဆည်းပြီးပါပြီ")));
    EXPECT_FALSE(showsSpinner(screen));

    // The store holds each text trimmed and the untouched phone as a null QString. The name field
    // and, after saving, the name preview keep the typed spaces.
    const ShopInfo info = stored();
    EXPECT_EQ(info.value(ShopInfoKey::kName), QStringLiteral("ရွှေဆိုင်"));
    EXPECT_EQ(info.value(ShopInfoKey::kPhone), QString());
    EXPECT_EQ(info.value(ShopInfoKey::kAddress), QStringLiteral("No. 5, Main Road\nYangon"));
    EXPECT_EQ(field(screen, "shopName")->text(), QStringLiteral("  ရွှေဆိုင်  "));
    EXPECT_EQ(preview(screen, "previewName"), QStringLiteral("  ရွှေဆိုင်  "));
    EXPECT_TRUE(preview(screen, "previewPhone").isEmpty());
    EXPECT_EQ(preview(screen, "previewAddress"), QStringLiteral("📍  No. 5, Main Road\nYangon "));

    // Refresh after an unsaved edit brings the stored values back.
    field(screen, "shopName")->setText(QStringLiteral("Other"));
    // The frame's trailing button reloads from the store, so once the spinner is gone the unsaved
    // "Other" is replaced by the stored, trimmed name.
    QTest::mouseClick(frame(screen)->trailingButton(), Qt::LeftButton);
    ASSERT_TRUE(waitFor([screen] {
        return !showsSpinner(screen) && field(screen, "shopName")->text() == QStringLiteral("ရွှေဆိုင်");
    }));
    EXPECT_EQ(preview(screen, "previewName"), QStringLiteral("ရွှေဆိုင်"));
}

TEST_F(PrinterSettingsTest, AFailedSaveSaysWhyInRed) {
    PrinterSettingsScreen* screen = openSettings();
    // The settings folder's path runs through a regular file: nothing can be written there.
    QFile blocker(folders.root() + QStringLiteral("/blocker"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    // Documents and downloads stay on the test folders; only the support folder is moved to a path
    // under the regular file, where no folder can be made.
    PlatformFolders::setOverride({folders.documents(), folders.downloads(),
                                  blocker.fileName() + QStringLiteral("/Support")});
    typeText(field(screen, "shopName")->input(), QStringLiteral("Shop"));
    QTest::mouseClick(saveButton(screen), Qt::LeftButton);
    // The message is matched by its prefix because the rest carries the exception's own text,
    // which the test does not fix.
    ASSERT_TRUE(waitFor([this] {
        for (const QString& text : shown) {
            if (text.startsWith(
                    QStringLiteral("သိမ်းဆည်းရာတွင်အမှားရှိပါသည်: Exception: Failed to save shop info: ")))
                return true;
        }
        return false;
    }));
    EXPECT_FALSE(showsSpinner(screen));
    // Puts the support folder back so that later code in this process writes to the test folders
    // again.
    PlatformFolders::setOverride(
        {folders.documents(), folders.downloads(), folders.applicationSupport()});
}

class AboutScreenTest : public SettingsScreenTest {
  protected:
    // One recorder is shared by every screen a test builds, so its URL list grows across clicks
    // and is compared by size before and after each one.
    std::shared_ptr<RecordingOpener> opener = std::make_shared<RecordingOpener>();

    void TearDown() override {
        // Tests here replace the version source; resetting it to the application version before
        // the base teardown keeps later tests from seeing a fixed or throwing source.
        AppInfo::setVersionSource([] { return QCoreApplication::applicationVersion(); });
        SettingsScreenTest::TearDown();
    }
};

TEST_F(AboutScreenTest, TheVersionLineIsThePlatformsOrOneZeroZero) {
    AppInfo::setVersionSource([] { return QStringLiteral("2.3.4+build7"); });
    AppAboutScreen* screen = open(new AppAboutScreen(opener));
    EXPECT_EQ(named<QLabel>(screen, QStringLiteral("versionLine"))->text(),
              QStringLiteral("Version 2.3.4+build7"));

    // A source that throws makes the label fall back to 1.0.0. This screen is built on the stack
    // without open and is never shown, so the label is already filled when construction ends.
    AppInfo::setVersionSource([]() -> QString { throw std::runtime_error("none"); });
    AppAboutScreen failing(opener);
    EXPECT_EQ(named<QLabel>(&failing, QStringLiteral("versionLine"))->text(),
              QStringLiteral("Version 1.0.0"));
}

// What each row opens, by what the desktop has programs for.
TEST_F(AboutScreenTest, EachRowOpensWhatTheDesktopTakesOrSaysItCannot) {
    // Each case gives the row to click, the schemes the recorder will claim to handle, and either
    // the URL expected or the error message expected; in every case exactly one of opened and
    // message is set.
    const struct {
        const char* what;
        int row;
        QStringList openable;
        const char* opened;   // nullptr: nothing
        const char* message;  // nullptr: none
    } cases[] = {
        {"phone with a handler", 0, {"tel"}, "tel:09451230077", nullptr},
        {"phone without one", 0, {}, nullptr, "ဖုန်းခေါ်ရန် မဖွင့်နိုင်ပါ"},
        {"viber without the app: the web page, untested", 1, {}, "https://www.viber.com/", nullptr},
        {"telegram app", 2, {"tg"}, "tg://resolve?domain=zentolabs", nullptr},
        {"telegram without the app: its web link", 2, {"https"}, "https://t.me/zentolabs", nullptr},
        {"tiktok on the web", 3, {"https"}, "https://www.tiktok.com/@zentolabs", nullptr},
        {"tiktok with nothing", 3, {}, nullptr, "TikTok ဖွင့်ရန် မဖွင့်နိုင်ပါ"},
        {"website", 4, {"https"}, "https://zentolabs.com", nullptr},
        {"website with no browser", 4, {}, nullptr, "ဝဘ်ဆိုက်ဖွင့်ရန် မဖွင့်နိုင်ပါ"},
    };
    AppAboutScreen* screen = open(new AppAboutScreen(opener), 800);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // setOpenableSchemes decides what the recorder answers for the next click. The viber case
        // expects its web page even with no scheme claimed, so that row opens without a refusal.
        opener->setOpenableSchemes(c.openable);
        // Both counts are taken before the click, so each case checks only what its own click
        // added.
        const int before = static_cast<int>(opener->urls().size());
        const int messagesBefore = static_cast<int>(shown.size());
        QTest::mouseClick(named<ContactRow>(screen, QStringLiteral("contactRow%1").arg(c.row)),
                          Qt::LeftButton);
        // An expected refusal shows as a two-second, non-floating error bar, and no URL is
        // recorded.
        if (c.message) {
            ASSERT_TRUE(messageShown(QString::fromUtf8(c.message)));
            EXPECT_EQ(shownForMs(root->messageHost()), 2000);
            EXPECT_FALSE(shownFloating(root->messageHost()));
            EXPECT_EQ(shownKind(root->messageHost()), MessageKind::Error);
            EXPECT_EQ(opener->urls().size(), before);
        } else {
            // Waits until the recorder holds more URLs than before; the newest one must be this
            // case's URL.
            ASSERT_TRUE(waitFor([&] { return opener->urls().size() > before; }));
            EXPECT_EQ(opener->urls().last(), QUrl(QString::fromLatin1(c.opened)));
            // The launch has ended and its answer reached the screen: a message it asked for
            // would show now.
            QThreadPool::globalInstance()->waitForDone();
            QCoreApplication::sendPostedEvents();
            EXPECT_EQ(shown.size(), messagesBefore);
        }
    }
}

TEST(DesktopUrlOpenerTest, AsksTheDesktopWhetherAnythingTakesAScheme) {
    DesktopUrlOpener desktop;
    // Uses the real desktop: an unknown scheme and a missing file are refused, while the running
    // test binary, a file that exists, is accepted.
    EXPECT_FALSE(desktop.canOpenUrl(QUrl(QStringLiteral("zento-no-such-scheme:hello"))));
    EXPECT_FALSE(desktop.canOpenUrl(QUrl::fromLocalFile(QStringLiteral("/no/such/file.pdf"))));
    EXPECT_TRUE(desktop.canOpenUrl(QUrl::fromLocalFile(QCoreApplication::applicationFilePath())));
}

}  // namespace
