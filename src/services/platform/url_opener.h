#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>

#include <memory>

// The two ways the program hands a file to the desktop: open a URL with the default
// application, or start a program directly. Receipts are opened from a worker thread, so an
// implementation must be callable from any thread. Tests inject a recording one, so no test
// ever opens a real viewer.
class UrlOpener {
  public:
    virtual ~UrlOpener() = default;

    // Opens url with the system's default application; false when nothing could take it.
    virtual bool openUrl(const QUrl& url) = 0;

    // Starts program with exactly these arguments, never through a shell, without waiting for
    // it; false when it could not be started.
    virtual bool startDetached(const QString& program, const QStringList& arguments) = 0;
};

// The desktop's own: Qt's desktop services and a detached process.
class DesktopUrlOpener final : public UrlOpener {
  public:
    bool openUrl(const QUrl& url) override;
    bool startDetached(const QString& program, const QStringList& arguments) override;
};

std::shared_ptr<UrlOpener> desktopUrlOpener();
