#pragma once

#include "services/platform/url_opener.h"

#include <QList>
#include <QPair>

#include <mutex>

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
    QList<QPair<QString, QStringList>> _processes;
};
