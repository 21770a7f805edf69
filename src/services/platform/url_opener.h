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

    // Opens a written file (a receipt) with the default application; false when no program took
    // it, so the caller can say where the file is. It may wait a few seconds for the answer:
    // call it off the GUI thread. By default: openUrl of the file's URL, else "xdg-open" started
    // with the path as its only argument.
    virtual bool openFile(const QString& path);

    // Whether a program of the desktop takes links of url's scheme ("tel:", "tg:", "https:"),
    // asked before a link is opened, since opening answers true even where nothing takes it.
    // It may start a program and wait for it: call it off the GUI thread. By default true (an
    // opener that cannot tell lets the opening itself answer).
    virtual bool canOpenUrl(const QUrl& url);
};

// The desktop's own: Qt's desktop services and a detached process. Qt answers true for a file
// as soon as it has started xdg-open, even when xdg-open then finds no program ("no method
// available"), so openFile runs xdg-open itself and waits for its answer: opened when it ends
// with success, or is still running after waitMs (it then runs the viewer itself); not opened
// when it cannot start or ends with a failure.
class DesktopUrlOpener final : public UrlOpener {
  public:
    static constexpr int kOpenWaitMs = 4000;
    static constexpr int kQueryWaitMs = 3000;

    explicit DesktopUrlOpener(int waitMs = kOpenWaitMs) : _waitMs(waitMs) {}

    bool openUrl(const QUrl& url) override;
    bool startDetached(const QString& program, const QStringList& arguments) override;
    bool openFile(const QString& path) override;
    // Asks the desktop which program handles the scheme ("xdg-mime query default
    // x-scheme-handler/<scheme>"): true when one is named. A local file can be opened when it
    // exists.
    bool canOpenUrl(const QUrl& url) override;

  private:
    int _waitMs;
};

std::shared_ptr<UrlOpener> desktopUrlOpener();
