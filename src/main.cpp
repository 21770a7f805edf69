#include "app/my_app.h"
#include "app/theme.h"
#include "database/base_database_helper.h"

#include <QApplication>

#include <cstdio>
#include <exception>

int main(int argc, char* argv[]) {
    // Prove SQLite works before any window shows; the database file itself opens later, with
    // the dashboard's first load.
    try {
        BaseDatabaseHelper::initializeDatabaseFactory();
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("zento-pos"));
    QApplication::setOrganizationName(QStringLiteral("zento"));
    QApplication::setApplicationVersion(QStringLiteral(ZENTO_VERSION));
    Theme::apply(app);

    MyApp root;
    root.showAsMainWindow();
    return app.exec();
}
