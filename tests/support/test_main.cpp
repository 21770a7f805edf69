// The main of every test executable: widgets offscreen, and HOME moved to a temporary folder so
// that no test can read or write the real home (Qt derives the documents and downloads folders
// from it).
#include <QApplication>

#include <gtest/gtest.h>

#include "support/test_home.h"

#include "app/navigation.h"
#include "database/base_database_helper.h"
#include "widgets/theme.h"

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    const TemporaryHome home;

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("zento-pos-tests"));
    Theme::apply(app);
    Navigation::install();

    ::testing::InitGoogleTest(&argc, argv);
    const int result = RUN_ALL_TESTS();
    // As the program does: the data store's thread ends before anything it uses is destroyed.
    BaseDatabaseHelper::instance().shutdown();
    return result;
}
