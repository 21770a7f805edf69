// The application shell: the page stack, the frame by width band, the side menu and the
// message bar, driven on real widgets offscreen.
#include "support/ui_support.h"

#include "app/already_open_message.h"
#include "screens/main/components/side_menu.h"
#include "screens/main/main_screen.h"
#include "screens/unit/unit_screen.h"
#include "services/app_info.h"
#include "widgets/drawer.h"
#include "widgets/screen_frame.h"

#include <QAbstractButton>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QRegularExpression>
#include <QToolButton>

#include <stdexcept>

namespace {

ScreenFrame* frameOf(QWidget* page) {
    return page->findChild<ScreenFrame*>();
}

SideMenu* openMenuOf(QWidget* page, bool wide) {
    ScreenFrame* frame = frameOf(page);
    if (wide)
        return frame->findChild<SideMenu*>(QStringLiteral("sidePanel"));
    frame->findChild<QToolButton*>(QStringLiteral("menuButton"))->click();
    return frame->findChild<Drawer*>(QString(), Qt::FindDirectChildrenOnly)->findChild<SideMenu*>();
}

int countPages(MyApp& app, const char* className) {
    int count = 0;
    for (int i = 0; i < app.depth(); ++i) {
        if (app.pageAt(i)->inherits(className))
            ++count;
    }
    return count;
}

}  // namespace

class ShellTest : public UiTest {};

TEST_F(ShellTest, FrameShowsMenuButtonOrPanelByWidth) {
    struct Case {
        int width;
        bool menuButton;
        bool sidePanel;
        bool title;
    };
    const Case cases[] = {
        {800, true, false, false},  // compact: drawer button, no title
        {850, true, false, true},   // middle band starts at 850
        {900, true, false, true},  {1099, true, false, true}, {1100, false, true, true},  // wide
        {1200, false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        showRoot(new TestPage(QStringLiteral("ယူနစ်များ")), c.width);
        ScreenFrame* frame = frameOf(root->top());
        EXPECT_EQ(frame->findChild<QToolButton*>(QStringLiteral("menuButton"))->isVisible(),
                  c.menuButton);
        EXPECT_EQ(frame->findChild<QWidget*>(QStringLiteral("sidePanel"))->isVisible(),
                  c.sidePanel);
        EXPECT_EQ(named<QLabel>(frame, QStringLiteral("headerTitle"))->isVisible(), c.title);
        if (c.sidePanel) {
            // One share of six.
            EXPECT_NEAR(frame->findChild<QWidget*>(QStringLiteral("sidePanel"))->width(),
                        c.width / 6.0, 2.0);
        }
        named<QToolButton>(frame, QStringLiteral("menuButton"))->click();
        // Below 1100 the button's drawer slides in over the page; the wide layout has none.
        EXPECT_EQ(frame->findChild<Drawer*>()->isOpen(), c.menuButton);
        if (c.menuButton) {
            EXPECT_TRUE(waitFor([&] {
                return frame->findChild<Drawer*>()
                           ->findChild<QWidget*>(QStringLiteral("drawerPanel"))
                           ->x() == 0;
            }));
            EXPECT_NE(frame->findChild<Drawer*>(QString(), Qt::FindDirectChildrenOnly)
                          ->findChild<SideMenu*>(),
                      nullptr);
        }
    }
}

TEST_F(ShellTest, ResizingAcross1100ShowsOrHidesThePanelAtOnce) {
    showRoot(new TestPage(QStringLiteral("x")), 1200);
    ScreenFrame* frame = frameOf(root->top());
    EXPECT_TRUE(frame->findChild<QWidget*>(QStringLiteral("sidePanel"))->isVisible());
    root->resize(1000, 800);
    QCoreApplication::processEvents();
    EXPECT_FALSE(frame->findChild<QWidget*>(QStringLiteral("sidePanel"))->isVisible());
    EXPECT_TRUE(frame->findChild<QToolButton*>(QStringLiteral("menuButton"))->isVisible());
    root->resize(1100, 800);
    QCoreApplication::processEvents();
    EXPECT_TRUE(frame->findChild<QWidget*>(QStringLiteral("sidePanel"))->isVisible());
    EXPECT_FALSE(frame->findChild<QToolButton*>(QStringLiteral("menuButton"))->isVisible());
}

TEST_F(ShellTest, ChoosingUnitsTwiceStacksWhenCompactAndReplacesWhenWide) {
    struct Case {
        int width;
        bool wide;
        int unitPages;
        int depth;
    };
    for (const Case& c : {Case{800, false, 2, 3}, Case{900, false, 2, 3}, Case{1200, true, 1, 1}}) {
        SCOPED_TRACE(c.width);
        showRoot(new TestPage(QStringLiteral("start")), c.width);
        for (int i = 0; i < 2; ++i) {
            SideMenu* menu = openMenuOf(root->top(), c.wide);
            ASSERT_NE(menu, nullptr);
            clickMiddle(menuEntry(menu, QStringLiteral("ယူနစ်များ")));
        }
        EXPECT_EQ(countPages(*root, "UnitScreen"), c.unitPages);
        EXPECT_EQ(root->depth(), c.depth);
        EXPECT_TRUE(root->top()->inherits("UnitScreen"));
        // Each choice made a fresh page: two unit pages are two different screens.
        if (c.unitPages == 2) {
            EXPECT_NE(root->pageAt(1), root->pageAt(2));
        }
        root.reset();
    }
}

TEST_F(ShellTest, DashboardEntryStacksANewRootWithItsOwnHomePage) {
    showRoot(new TestPage(QStringLiteral("start")), 800);
    QWidget* start = root->top();
    clickMiddle(menuEntry(openMenuOf(start, false), QStringLiteral("အနှစ်ချုပ်")));
    ASSERT_EQ(root->depth(), 2);
    auto* nested = qobject_cast<MyApp*>(root->top());
    ASSERT_NE(nested, nullptr);
    EXPECT_EQ(nested->depth(), 1);
    EXPECT_TRUE(nested->top()->inherits("MainScreen"));
    EXPECT_EQ(root->pageAt(0), start);  // the page below stays alive

    // Pages opened from inside the new root go on its own stack.
    auto* home = qobject_cast<MainScreen*>(nested->top());
    home->findChild<Drawer*>(QString(), Qt::FindDirectChildrenOnly)->open();
    clickMiddle(menuEntry(home->findChild<Drawer*>(QString(), Qt::FindDirectChildrenOnly),
                          QStringLiteral("ယူနစ်များ")));
    EXPECT_EQ(nested->depth(), 2);
    EXPECT_EQ(root->depth(), 2);
    EXPECT_EQ(MyApp::of(nested->top()), nested);
    EXPECT_EQ(MyApp::outermostOf(nested->top()), root.get());
}

TEST_F(ShellTest, ReportGroupStartsClosedOnEveryNewMenu) {
    showRoot(new TestPage(QStringLiteral("start")), 800);
    SideMenu* menu = openMenuOf(root->top(), false);
    // The group's entries show only while it is open.
    const auto groupShown = [](const SideMenu* shown) {
        return menuEntry(shown, QStringLiteral("အမြတ်အစွန်း"))->isVisibleTo(shown);
    };
    EXPECT_FALSE(groupShown(menu));
    EXPECT_FALSE(menuEntry(menu, QStringLiteral("အမြတ်အစွန်း"))->isVisible());
    clickMiddle(menuEntry(menu, QString::fromUtf8(SideMenu::kReportGroupTitle)));
    EXPECT_TRUE(groupShown(menu));
    EXPECT_TRUE(menuEntry(menu, QStringLiteral("အမြတ်အစွန်း"))->isVisible());
    clickMiddle(menuEntry(menu, QStringLiteral("အမြတ်အစွန်း")));

    // The report opened in a new page whose menu starts with the group closed.
    EXPECT_EQ(root->depth(), 2);
    QWidget* page = root->top();
    ASSERT_NE(frameOf(page), nullptr);
    EXPECT_FALSE(groupShown(openMenuOf(page, false)));
}

TEST_F(ShellTest, MenuListsEveryEntryInOrder) {
    SideMenu menu;
    const QStringList expected = {
        QStringLiteral("အနှစ်ချုပ်"),        QStringLiteral("အရောင်းများ"),
        QStringLiteral("ပစ္စည်းများ"),     QStringLiteral("အမျိုးအစားများ"),
        QStringLiteral("ယူနစ်များ"),       QStringLiteral("ဖောက်သည်များ"),
        QStringLiteral("အသုံးစရိတ်များ"),    QStringLiteral("အစီရင်ခံစာ"),
        QStringLiteral("အရောင်းအစီရင်ခံစာ"), QStringLiteral("အကြွေးအစီရင်ခံစာ"),
        QStringLiteral("အသုံးစရိတ်အစီရင်ခံစာ"), QStringLiteral("အမြတ်အစွန်း"),
        QStringLiteral("ပစ္စည်းအ၀င်အထွက်"),   QStringLiteral("ပရင်တာဆက်တင်များ"),
        QStringLiteral("ဒေတာအရန်သိမ်းရန်"),  QStringLiteral("App အကြောင်း"),
    };
    QStringList shown;
    for (auto* tile : menu.findChildren<DrawerListTile*>())
        shown << tile->accessibleName();
    EXPECT_EQ(shown, expected);
    // Every icon is a real, drawable SVG of the assets.
    for (const SideMenu::Entry& entry : SideMenu::menuEntries()) {
        EXPECT_TRUE(QFile::exists(entry.iconAsset)) << entry.iconAsset.toStdString();
    }
}

TEST_F(ShellTest, VersionLineFallsBackTo100WhenThePlatformHasNone) {
    AppInfo::setVersionSource([] { return QStringLiteral("2.3.4"); });
    {
        SideMenu menu;
        EXPECT_NE(findWithText<QLabel>(&menu, QStringLiteral("Version 2.3.4")), nullptr);
    }
    AppInfo::setVersionSource([]() -> QString { throw std::runtime_error("no version"); });
    {
        SideMenu menu;
        EXPECT_NE(findWithText<QLabel>(&menu, QStringLiteral("Version 1.0.0")), nullptr);
    }
    AppInfo::setVersionSource([] { return QCoreApplication::applicationVersion(); });
}

TEST_F(ShellTest, PagesCloseWithTheirResultAndOnlyThemselves) {
    showRoot(new TestPage(QStringLiteral("home")), 800);
    QList<QVariant> results;
    auto* form = new TestPage(QStringLiteral("form"));
    root->push(form, [&](const QVariant& result) { results << result; });
    auto* over = new TestPage(QStringLiteral("over"));
    root->push(over, [&](const QVariant&) { results << QStringLiteral("over closed"); });

    // A form whose save ends after another page went over it closes itself, not the top.
    EXPECT_TRUE(MyApp::closePage(named<QLabel>(form, QStringLiteral("headerTitle")), true));
    ASSERT_EQ(results.size(), 1);
    EXPECT_TRUE(MyApp::isTrue(results[0]));
    EXPECT_EQ(root->top(), over);
    EXPECT_EQ(root->depth(), 2);

    root->pop();
    EXPECT_EQ(results.last(), QVariant(QStringLiteral("over closed")));
    EXPECT_EQ(root->depth(), 1);
    // The home page never closes by itself: the window would be left empty.
    EXPECT_FALSE(MyApp::closePage(root->top(), true));
    EXPECT_EQ(root->depth(), 1);
}

TEST_F(ShellTest, QuickMessagesShowOneAfterAnotherEachForItsWholeDuration) {
    showRoot(new TestPage(QStringLiteral("home")), 800);
    MessageBarHost* bar = root->messageHost();
    QStringList shown;
    QObject::connect(bar, &MessageBarHost::messageShown,
                     [&](const QString& text) { shown.append(text); });
    MyApp::showMessage(root->top(), QStringLiteral("one"), MessageKind::Success, 300);
    MyApp::showMessage(root->top(), QStringLiteral("two"), MessageKind::Error, 400);
    MyApp::showMessage(root->top(), QStringLiteral("three"), MessageKind::Success, 500);
    // The first shows for its whole time; the others wait, however many events go by.
    EXPECT_EQ(barText(bar), QStringLiteral("one"));
    EXPECT_TRUE(bar->isVisible());
    EXPECT_EQ(shownForMs(bar), 300);
    for (int round = 0; round < 3; ++round)
        QCoreApplication::processEvents();
    EXPECT_EQ(shown, QStringList{QStringLiteral("one")});

    // When one's time is up the next shows, each with its own time and kind.
    endShownMessage(bar);
    EXPECT_EQ(barText(bar), QStringLiteral("two"));
    EXPECT_EQ(shownForMs(bar), 400);
    EXPECT_EQ(shownKind(bar), MessageKind::Error);
    endShownMessage(bar);
    EXPECT_EQ(barText(bar), QStringLiteral("three"));
    EXPECT_EQ(shownForMs(bar), 500);
    EXPECT_EQ(shownKind(bar), MessageKind::Success);
    endShownMessage(bar);
    EXPECT_FALSE(bar->isVisible());
    EXPECT_EQ(barText(bar), QString());
    EXPECT_EQ(shown,
              (QStringList{QStringLiteral("one"), QStringLiteral("two"), QStringLiteral("three")}));
}

TEST_F(ShellTest, AMessageOutlivesThePageThatShowedIt) {
    showRoot(new TestPage(QStringLiteral("home")), 800);
    auto* page = new TestPage(QStringLiteral("form"));
    root->push(page);
    MyApp::showMessage(page, QStringLiteral("saved"), MessageKind::Success, 2000, true);
    const QPointer<TestPage> closing = page;
    MyApp::closePage(page, true);
    ASSERT_TRUE(waitFor([&closing] { return closing.isNull(); }));  // the page is gone
    EXPECT_EQ(barText(root->messageHost()), QStringLiteral("saved"));
    EXPECT_TRUE(root->messageHost()->isVisible());
    // A floating bar stands clear of the window's edges; a fixed one spans the bottom.
    EXPECT_GT(root->messageHost()->x(), 0);
    EXPECT_LT(root->messageHost()->geometry().bottom(), root->height() - 1);
}

TEST_F(ShellTest, HeaderVariantsFollowTheirOptions) {
    // A back-arrow screen without mark whose arrow closes with true, a wide-only information
    // text, and no trailing control (the sale entry and stock adjustment look).
    HeaderOptions back;
    back.leading = HeaderOptions::Leading::Back;
    back.backTooltip = QStringLiteral("Back");
    back.backResult = true;
    back.mark = HeaderOptions::Mark::None;
    back.title = QStringLiteral("POS");
    back.titleAlways = true;
    back.trailing = HeaderOptions::Trailing::None;
    for (const int width : {800, 1200}) {
        SCOPED_TRACE(width);
        showRoot(new TestPage(QStringLiteral("home")), width);
        QVariant result;
        auto* page = new QWidget;
        auto* frame = new ScreenFrame(back, page);
        frame->setWideInfo(QStringLiteral("3 items"));
        root->push(page, [&](const QVariant& r) { result = r; });
        frame->resize(root->size());
        QCoreApplication::processEvents();
        EXPECT_EQ(frame->findChild<QToolButton*>(QStringLiteral("menuButton")), nullptr);
        ASSERT_NE(frame->findChild<QToolButton*>(QStringLiteral("backButton")), nullptr);
        EXPECT_TRUE(frame->findChild<QToolButton*>(QStringLiteral("backButton"))
                        ->isVisible());  // in every band
        EXPECT_EQ(frame->findChild<QToolButton*>(QStringLiteral("backButton"))->toolTip(),
                  QStringLiteral("Back"));
        EXPECT_EQ(frame->findChild<QLabel*>(QStringLiteral("headerMark")), nullptr);
        EXPECT_EQ(frame->trailingButton(), nullptr);
        EXPECT_TRUE(named<QLabel>(frame, QStringLiteral("headerTitle"))
                        ->isVisible());  // shown always, compact included
        EXPECT_EQ(named<QLabel>(frame, QStringLiteral("headerInfo"))->isVisible(), width >= 1100);
        frame->findChild<QToolButton*>(QStringLiteral("backButton"))->click();
        EXPECT_TRUE(MyApp::isTrue(result));
        EXPECT_EQ(root->depth(), 1);
    }
}

TEST_F(ShellTest, AFixedMessageBarSpansTheBottomEdge) {
    showRoot(new TestPage(QStringLiteral("home")), 800);
    MyApp::showMessage(root->top(), QStringLiteral("line one\nline two"), MessageKind::Error, 500,
                       false);
    MessageBarHost* bar = root->messageHost();
    EXPECT_EQ(bar->x(), 0);
    EXPECT_EQ(bar->width(), root->width());
    EXPECT_EQ(bar->geometry().bottom(), root->height() - 1);
    EXPECT_EQ(barText(bar), QStringLiteral("line one\nline two"));
}

TEST_F(ShellTest, MainScreenDrawerOpensByDraggingFromTheLeftEdge) {
    // The middle band's dashboard has no menu button: the edge drag is the way to the menu.
    showRoot(nullptr, 900);
    auto* home = qobject_cast<MainScreen*>(root->top());
    ASSERT_NE(home, nullptr);
    EXPECT_FALSE(home->findChild<QWidget*>(QStringLiteral("sidePanel"), Qt::FindDirectChildrenOnly)
                     ->isVisible());
    QWidget* edge = home->findChild<QWidget*>(QStringLiteral("drawerEdge"));
    ASSERT_NE(edge, nullptr);
    QTest::mousePress(edge, Qt::LeftButton, {}, QPoint(4, 300));
    QTest::mouseMove(edge, QPoint(60, 300));
    QTest::mouseRelease(edge, Qt::LeftButton, {}, QPoint(60, 300));
    EXPECT_TRUE(home->findChild<Drawer*>(QString(), Qt::FindDirectChildrenOnly)->isOpen());
    auto* menu =
        home->findChild<Drawer*>(QString(), Qt::FindDirectChildrenOnly)->findChild<SideMenu*>();
    ASSERT_NE(menu, nullptr);
    clickMiddle(menuEntry(menu, QStringLiteral("ယူနစ်များ")));
    EXPECT_EQ(root->depth(), 2);  // the drawer closed, the home page stays below
    EXPECT_TRUE(root->top()->inherits("UnitScreen"));
}

TEST_F(ShellTest, AClickOnTheEdgeStripStillReachesTheSidePanel) {
    showRoot(nullptr, 1200);
    auto* home = qobject_cast<MainScreen*>(root->top());
    auto* panel =
        home->findChild<SideMenu*>(QStringLiteral("sidePanel"), Qt::FindDirectChildrenOnly);
    QWidget* units = menuEntry(panel, QStringLiteral("ယူနစ်များ"));
    const QPoint inHome = units->mapTo(home, QPoint(4, units->height() / 2));
    QWidget* edge = home->findChild<QWidget*>(QStringLiteral("drawerEdge"));
    ASSERT_EQ(home->childAt(inHome), edge);
    QTest::mouseClick(edge, Qt::LeftButton, {}, edge->mapFrom(home, inHome));
    EXPECT_FALSE(home->findChild<Drawer*>(QString(), Qt::FindDirectChildrenOnly)->isOpen());
    // The wide panel's choice replaced the home page.
    EXPECT_EQ(root->depth(), 1);
    EXPECT_TRUE(root->top()->inherits("UnitScreen"));
}

// The window opens at 1280 x 800 where that fits, else over the whole available area; the width
// bands then follow the width it really has.
TEST_F(ShellTest, TheWindowOpensWithinTheScreensAvailableArea) {
    struct Case {
        QRect available;  // the screen without its panels
        QRect geometry;
        bool maximized;
        bool menuButton;  // below 1100: the drawer's button, no side panel
    };
    const Case cases[] = {
        {{0, 0, 1920, 1050}, {320, 149, 1280, 800}, false, false},
        {{0, 0, 1280, 848}, {0, 48, 1280, 800}, false, false},
        {{0, 0, 1366, 740}, {0, 0, 1366, 740}, true, false},  // a laptop with a panel
        {{0, 0, 1280, 800}, {0, 0, 1280, 800}, true, false},
        {{0, 0, 1000, 700}, {0, 0, 1000, 700}, true, true},
        {{0, 28, 800, 572}, {0, 28, 800, 572}, true, true},  // a panel at the top
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.available.width() * 10000 + c.available.height());
        const MyApp::StartPlacement start = MyApp::startPlacement(c.available);
        EXPECT_EQ(start.geometry, c.geometry);
        EXPECT_EQ(start.maximized, c.maximized);
        EXPECT_TRUE(c.available.contains(start.geometry));

        // A window of that size: its save buttons and its frame are reachable.
        showRoot(new TestPage(QStringLiteral("x")), start.geometry.width(),
                 start.geometry.height());
        ScreenFrame* frame = frameOf(root->top());
        EXPECT_EQ(frame->findChild<QToolButton*>(QStringLiteral("menuButton"))->isVisible(),
                  c.menuButton);
        EXPECT_EQ(frame->findChild<QWidget*>(QStringLiteral("sidePanel"))->isVisible(),
                  !c.menuButton);
        EXPECT_LE(frame->height(), start.geometry.height());
    }
}

// A second copy of the program says, in Burmese as every dialog, that the program is open.
TEST(AlreadyOpenMessageTest, SpeaksBurmese) {
    const std::unique_ptr<QMessageBox> box = AlreadyOpenMessage::box();
    EXPECT_EQ(box->windowTitle(), QStringLiteral("Zento POS"));
    EXPECT_EQ(box->text(), QStringLiteral("Zento POS ဖွင့်ထားပြီးပါပြီ"));
    QStringList texts{box->text(), box->informativeText()};
    for (const QAbstractButton* button : box->buttons())
        texts << button->text();
    ASSERT_EQ(texts.size(), 3);
    for (QString text : texts) {
        SCOPED_TRACE(text.toStdString());
        text.remove(QStringLiteral("Zento POS"));  // the program's own name stays as it is
        EXPECT_FALSE(text.contains(QRegularExpression(QStringLiteral("[A-Za-z]"))));
        EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("[\\x{1000}-\\x{109F}]"))));
    }
}
