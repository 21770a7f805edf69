#pragma once

#include "services/platform/url_opener.h"

#include <QList>
#include <QPair>

#include <mutex>
#include <optional>

// Records what the receipt service asks the desktop to open, answering as told; receipts are
// opened from a worker thread, hence the lock.
class RecordingOpener final : public UrlOpener {
  public:
    explicit RecordingOpener(bool openUrlAnswer = true, bool startAnswer = true)
        : _openUrlAnswer(openUrlAnswer), _startAnswer(startAnswer) {}

    bool openUrl(const QUrl& url) override {
        std::lock_guard lock(_mutex);
        _urls.append(url);
        return _openUrlAnswer;
    }

    // canOpenUrl answers true only for these schemes from now on (until then, for every one).
    void setOpenableSchemes(const QStringList& schemes) {
        std::lock_guard lock(_mutex);
        _openable = schemes;
    }
    bool canOpenUrl(const QUrl& url) override {
        std::lock_guard lock(_mutex);
        _asked.append(url);
        return !_openable || _openable->contains(url.scheme());
    }
    QList<QUrl> asked() const {
        std::lock_guard lock(_mutex);
        return _asked;
    }

    bool startDetached(const QString& program, const QStringList& arguments) override {
        std::lock_guard lock(_mutex);
        _processes.append({program, arguments});
        return _startAnswer;
    }

    QList<QUrl> urls() const {
        std::lock_guard lock(_mutex);
        return _urls;
    }

    QList<QPair<QString, QStringList>> processes() const {
        std::lock_guard lock(_mutex);
        return _processes;
    }

  private:
    const bool _openUrlAnswer;
    const bool _startAnswer;
    mutable std::mutex _mutex;
    QList<QUrl> _urls;
    QList<QUrl> _asked;
    std::optional<QStringList> _openable;
    QList<QPair<QString, QStringList>> _processes;
};
