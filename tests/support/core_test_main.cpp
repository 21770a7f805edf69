// The main of the data-store and service suites: a GUI application offscreen (the PDF writer and
// the fonts need one, widgets are never made), the program's fonts registered from the source
// tree as the program registers them from its resources, and HOME moved to a temporary folder so
// that no test can read or write the real home.
#include "database/base_database_helper.h"

#include <QDirIterator>
#include <QFontDatabase>
#include <QGuiApplication>

#include <gtest/gtest.h>

#include "support/test_home.h"

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    const TemporaryHome home;

    QGuiApplication app(argc, argv);
    QGuiApplication::setApplicationName(QStringLiteral("zento-pos-tests"));
    QDirIterator fonts(QStringLiteral(ZENTO_FONTS_DIR), {QStringLiteral("*.ttf")});
    while (fonts.hasNext())
        QFontDatabase::addApplicationFont(fonts.next());

    ::testing::InitGoogleTest(&argc, argv);
    const int result = RUN_ALL_TESTS();
    // As the program does: the data store's thread ends before anything it uses is destroyed.
    BaseDatabaseHelper::instance().shutdown();
    return result;
}
