/*
 * Keeps the version source in a function-local static, built on first use, so tests can swap it.
 */
#include "services/app_info.h"

#include <QCoreApplication>

#include <stdexcept>

namespace {

std::function<QString()>& versionSource() {
    // The default source reads the application version on every call, not once, and throws when
    // that version is empty.
    static std::function<QString()> source = [] {
        const QString version = QCoreApplication::applicationVersion();
        if (version.isEmpty())
            throw std::runtime_error("the application has no version");
        return version;
    };
    return source;
}

}  // namespace

QString AppInfo::version() {
    return versionSource()();
}

void AppInfo::setVersionSource(std::function<QString()> source) {
    // The replacement holds for every later call to version().
    versionSource() = std::move(source);
}
