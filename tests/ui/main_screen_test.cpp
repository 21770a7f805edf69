// Start-up: the width bands, the window's title and the main screen's side panel.
#include "screens/main/main_screen.h"
#include "app/my_app.h"
#include "responsive.h"
#include "support/test_folders.h"

#include <QApplication>
#include <QFile>
#include <QTest>

#include <gtest/gtest.h>

// Checks the width bands that Responsive reports and how the root window reacts to them. The band
// test tries widths on both sides of each split. The side panel test resizes a shown MyApp and
// reads the panel's visibility after each resize has been processed. The last test shows that
// building MyApp leaves the database file absent until the window is shown.
TEST(ResponsiveTest, BandsSplitAt850And1100) {
    struct Case {
        double width;
        bool mobile;
        bool desktop;
    };
    // 850 and 1100 are each tried just below and at the split: 849.9 is mobile, 850 is in neither
    // band, 1099.9 is still in neither, and 1100 is desktop.
    const Case cases[] = {
        {0, true, false},       {849.9, true, false}, {850, false, false},
        {1099.9, false, false}, {1100, false, true},  {2560, false, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Responsive::isMobileWidth(c.width), c.mobile) << c.width;
        EXPECT_EQ(Responsive::isDesktopWidth(c.width), c.desktop) << c.width;
    }
}

TEST(MainScreenTest, SidePanelFollowsTheWindowAcross1100) {
    TestFolders folders;
    MyApp root;
    root.resize(1200, 800);
    root.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&root));
    EXPECT_EQ(root.windowTitle(), QStringLiteral("Zento POS"));

    auto* main = root.findChild<MainScreen*>();
    ASSERT_NE(main, nullptr);
    auto* panel =
        main->findChild<QWidget*>(QStringLiteral("sidePanel"), Qt::FindDirectChildrenOnly);
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->isVisible());

    // processEvents lets the resize reach the layout before visibility is read; 1099 is one pixel
    // under the desktop band, so the panel hides, and 1100 brings it back.
    root.resize(1099, 800);
    QApplication::processEvents();
    EXPECT_FALSE(panel->isVisible());

    root.resize(1100, 800);
    QApplication::processEvents();
    EXPECT_TRUE(panel->isVisible());
}

TEST(MainScreenTest, StartingDoesNotCreateTheDatabaseFile) {
    TestFolders folders;
    MyApp root;
    QApplication::processEvents();
    EXPECT_FALSE(QFile::exists(folders.databasePath()));
    // The dashboard's first load, when it is shown, is what opens (and creates) the file.
    root.show();
    EXPECT_TRUE(QTest::qWaitFor([&folders] { return QFile::exists(folders.databasePath()); }));
}
