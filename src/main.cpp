#include "app/already_open_message.h"
#include "app/my_app.h"
#include "app/navigation.h"
#include "database/base_database_helper.h"
#include "database/database_file_lock.h"
#include "utils/console.h"
#include "widgets/theme.h"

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
    Navigation::install();

    // One copy per database file, held until the program ends.
    DatabaseFileLock lock;
    if (lock.tryLock() == DatabaseFileLock::Result::HeldElsewhere) {
        consoleLine(QStringLiteral("⚠️ Zento POS is already open: this copy ends"));
        AlreadyOpenMessage::show();  // a second copy says so where the shop keeper looks
        return 1;
    }

    MyApp root;
    root.showAsMainWindow();
    const int exitCode = app.exec();
    // The data store ends before anything its queued tasks use is destroyed: what the screens
    // had asked for still runs to its end (a sale being saved is committed), then the
    // connection closes.
    root.hide();
    BaseDatabaseHelper::instance().shutdown();
    return exitCode;
}
