#pragma once

#include "utils/error_text.h"

#include <QFuture>
#include <QList>
#include <QPromise>
#include <QString>

#include <functional>
#include <memory>
#include <utility>

// The reads of one load queued at once and gathered into one value, in place of a counter of
// the reads still under way: each read added says how its result fills the value, and
// gathered() answers the value once every read has ended (QtFuture::whenAll), or the first
// failure in the order the reads were added. A read added with a failed handler does not fail
// the whole: its handler fills the value with what its failure means.
template <typename Value>
class ReadsInto {
  public:
    template <typename T, typename Fill>
    ReadsInto& add(QFuture<T> read, Fill fill) {
        _parts.append(read.then([fill = std::move(fill)](T result) {
            return Part([fill, result = std::move(result)](Value& value) { fill(value, result); });
        }));
        return *this;
    }
    template <typename T, typename Fill, typename Failed>
    ReadsInto& add(QFuture<T> read, Fill fill, Failed failed) {
        _parts.append(
            read.then([fill = std::move(fill), failed = std::move(failed)](QFuture<T> done) {
                try {
                    T result = done.result();
                    return Part(
                        [fill, result = std::move(result)](Value& value) { fill(value, result); });
                } catch (...) {
                    const QString error = errorText(std::current_exception());
                    return Part([failed, error](Value& value) { failed(value, error); });
                }
            }));
        return *this;
    }

    // A read that ended cancelled (nobody waited for it any more) cancels the whole.
    QFuture<Value> gathered() {
        auto promise = std::make_shared<QPromise<Value>>();
        QFuture<Value> whole = promise->future();
        promise->start();
        QtFuture::whenAll(_parts.begin(), _parts.end())
            .then([promise](const QList<QFuture<Part>>& parts) {
                Value value{};
                try {
                    for (QFuture<Part> part : parts) {
                        part.waitForFinished();  // rethrows a read's failure
                        if (part.isCanceled()) {
                            promise->future().cancel();
                            promise->finish();
                            return;
                        }
                        part.result()(value);
                    }
                } catch (...) {
                    promise->setException(std::current_exception());
                    promise->finish();
                    return;
                }
                promise->addResult(std::move(value));
                promise->finish();
            });
        return whole;
    }

  private:
    using Part = std::function<void(Value&)>;
    QList<QFuture<Part>> _parts;
};
