/*
 * Hands files and links to the desktop through Qt's desktop services and detached processes, and
 * asks the desktop whether any program takes a link's scheme by running xdg-mime with a time
 * limit. On Unix other than macOS, DesktopUrlOpener::openFile starts xdg-open itself with
 * posix_spawnp and polls for its exit, so a run that ends in failure counts as not opened. On
 * other systems it uses the base behaviour: openUrl of the file's URL, else a detached xdg-open.
 * desktopUrlOpener is the factory that the printer service takes by default.
 */
#include "services/platform/url_opener.h"

#include <QDesktopServices>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QThread>

#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
#include <spawn.h>
#include <sys/wait.h>

#include <thread>
#include <vector>

// posix_spawnp below passes this process's own environment to xdg-open, so xdg-open sees the same
// desktop session variables and PATH.
extern char** environ;
#endif

bool UrlOpener::openFile(const QString& path) {
    const QUrl url = QUrl::fromLocalFile(path);
    // An invalid URL skips the desktop services and goes straight to the detached xdg-open
    // fallback.
    if (url.isValid() && openUrl(url))
        return true;
    return startDetached(QStringLiteral("xdg-open"), {path});
}

bool UrlOpener::canOpenUrl(const QUrl&) {
    // The base opener cannot tell, so it answers true and leaves the answer to the opening itself.
    return true;
}

bool DesktopUrlOpener::canOpenUrl(const QUrl& url) {
    // A relative link or a text with no scheme has no handler to ask about, so it is refused at
    // once.
    if (!url.isValid() || url.scheme().isEmpty())
        return false;
    if (url.isLocalFile())
        return QFileInfo::exists(url.toLocalFile());
    // The scheme is letters, digits, "+", "-" and "." by QUrl's rules, and goes to the program
    // as one argument, never through a shell.
    QProcess query;
    query.start(QStringLiteral("xdg-mime"),
                {QStringLiteral("query"), QStringLiteral("default"),
                 QStringLiteral("x-scheme-handler/") + url.scheme().toLower()});
    // The query is given kQueryWaitMs (3000 ms). A timeout, a crash or a non-zero exit all count
    // as no handler.
    if (!query.waitForFinished(kQueryWaitMs) || query.exitStatus() != QProcess::NormalExit ||
        query.exitCode() != 0) {
        // The process is killed and given 100 ms to finish so that the QProcess is not destroyed
        // while its child is still running.
        query.kill();
        query.waitForFinished(100);
        return false;
    }
    // The query prints the default handler for the scheme. Output that is only whitespace means
    // none is set.
    return !query.readAllStandardOutput().trimmed().isEmpty();
}

bool DesktopUrlOpener::openUrl(const QUrl& url) {
    return QDesktopServices::openUrl(url);
}

bool DesktopUrlOpener::startDetached(const QString& program, const QStringList& arguments) {
    return QProcess::startDetached(program, arguments);
}

#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)

namespace {

// Starts program (looked up on PATH) with arguments, no shell between; -1 when it cannot start.
pid_t spawn(const QString& program, const QStringList& arguments) {
    // The encoded texts stay alive in this list so that the pointers in argv stay valid until
    // posix_spawnp has copied them.
    QList<QByteArray> texts{program.toLocal8Bit()};
    for (const QString& argument : arguments)
        texts << argument.toLocal8Bit();
    std::vector<char*> argv;
    for (QByteArray& text : texts)
        argv.push_back(text.data());
    // posix_spawnp needs an argv that ends with a null pointer, and argv[0] is both the program
    // name and what it looks up on PATH.
    argv.push_back(nullptr);
    pid_t pid = -1;
    if (posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0)
        return -1;
    return pid;
}

}  // namespace

bool DesktopUrlOpener::openFile(const QString& path) {
    const pid_t pid = spawn(QStringLiteral("xdg-open"), {path});
    if (pid < 0)
        return false;
    QElapsedTimer waited;
    waited.start();
    // Polls every 20 ms without blocking. With the default 4000 ms that is about 200 checks before
    // xdg-open is taken as still running the viewer.
    while (waited.elapsed() < _waitMs) {
        int status = 0;
        const pid_t done = waitpid(pid, &status, WNOHANG);
        if (done == pid)
            return WIFEXITED(status) && WEXITSTATUS(status) == 0;
        // A waitpid error means the child cannot be followed any further, so the file is reported
        // as not opened.
        if (done < 0)
            return false;
        QThread::msleep(20);
    }
    // Still running: xdg-open runs the viewer itself. Its end is collected later, so it leaves
    // no zombie behind.
    std::thread([pid] {
        int status = 0;
        waitpid(pid, &status, 0);
    }).detach();
    return true;
}

#else

bool DesktopUrlOpener::openFile(const QString& path) {
    return UrlOpener::openFile(path);
}

#endif

std::shared_ptr<UrlOpener> desktopUrlOpener() {
    return std::make_shared<DesktopUrlOpener>();
}
