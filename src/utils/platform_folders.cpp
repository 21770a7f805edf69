/*
 * Each getter goes through folder(), which answers the matching field of the override when one is
 * set and otherwise asks QStandardPaths; setOverride and clearOverride change that override under
 * the same mutex.
 */
#include "utils/platform_folders.h"

#include <QStandardPaths>

#include <mutex>
#include <optional>

namespace {

std::mutex& folderMutex() {
    static std::mutex mutex;
    return mutex;
}

std::optional<PlatformFolders::Folders>& folderOverride() {
    static std::optional<PlatformFolders::Folders> folders;
    return folders;
}

template <typename Pick>
QString folder(Pick pick, QStandardPaths::StandardLocation location) {
    {
        // The test and the read of the override share one lock, so a concurrent clearOverride
        // cannot empty it between them; the QStandardPaths call runs after the lock is released.
        std::lock_guard lock(folderMutex());
        if (folderOverride())
            return pick(*folderOverride());
    }
    return QStandardPaths::writableLocation(location);
}

}  // namespace

QString PlatformFolders::documents() {
    return folder([](const Folders& f) { return f.documents; }, QStandardPaths::DocumentsLocation);
}

QString PlatformFolders::downloads() {
    return folder([](const Folders& f) { return f.downloads; }, QStandardPaths::DownloadLocation);
}

QString PlatformFolders::applicationSupport() {
    return folder([](const Folders& f) { return f.applicationSupport; },
                  QStandardPaths::AppLocalDataLocation);
}

void PlatformFolders::setOverride(const Folders& folders) {
    std::lock_guard lock(folderMutex());
    folderOverride() = folders;
}

void PlatformFolders::clearOverride() {
    std::lock_guard lock(folderMutex());
    folderOverride().reset();
}
