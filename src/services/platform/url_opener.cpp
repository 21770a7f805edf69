#include "services/platform/url_opener.h"

#include <QDesktopServices>
#include <QProcess>

bool DesktopUrlOpener::openUrl(const QUrl& url) {
    return QDesktopServices::openUrl(url);
}

bool DesktopUrlOpener::startDetached(const QString& program, const QStringList& arguments) {
    return QProcess::startDetached(program, arguments);
}

std::shared_ptr<UrlOpener> desktopUrlOpener() {
    return std::make_shared<DesktopUrlOpener>();
}
