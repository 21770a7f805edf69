#pragma once

#include "utils/error_text.h"
#include "utils/failure.h"

#include <QFuture>
#include <QFutureWatcher>
#include <QObject>

#include <optional>
#include <type_traits>

// What an error handler of whenDone receives: the Failure itself when it takes one (to tell a
// refusal of the data store from another failure), else the error's shown text.
template <typename OnError>
using FailureOf =
    std::conditional_t<std::is_invocable_v<OnError&, const Failure&>, Failure, QString>;

namespace future_watch_detail {
// A watcher that lets go of its future when it goes first: once the widget it belongs to has
// closed nobody takes the answer, so the future is cancelled (a read asked for it stops; a
// write runs to its end all the same).
template <typename T>
class AnswerWatcher : public QFutureWatcher<T> {
  public:
    using QFutureWatcher<T>::QFutureWatcher;
    ~AnswerWatcher() override {
        QFuture<T> watched = this->future();
        if (!watched.isFinished())
            watched.cancel();
    }
};
}  // namespace future_watch_detail

// Delivers a future's outcome on context's thread, only while context is alive: the watcher is
// a child of context, so a screen that closes first takes its pending continuations with it
// (and cancels the future). onValue receives the result (nothing for QFuture<void>); onError
// receives the Failure, or its shown text (see FailureOf). A future that ends cancelled (a read
// that nobody waited for any more, stopped) reaches neither: onCancelled runs instead. An
// exception thrown by onValue itself is not turned into onError.
template <typename T, typename OnValue, typename OnError, typename OnCancelled>
void whenDone(QObject* context, const QFuture<T>& future, OnValue onValue, OnError onError,
              OnCancelled onCancelled) {
    auto* watcher = new future_watch_detail::AnswerWatcher<T>(context);
    QObject::connect(watcher, &QFutureWatcherBase::finished, context,
                     [watcher, onValue = std::move(onValue), onError = std::move(onError),
                      onCancelled = std::move(onCancelled)]() mutable {
                         watcher->deleteLater();
                         QFuture<T> done = watcher->future();
                         auto fail = [&onError](std::exception_ptr cause) {
                             if constexpr (std::is_same_v<FailureOf<OnError>, Failure>)
                                 onError(Failure(std::move(cause)));
                             else
                                 onError(errorText(cause));
                         };
                         try {
                             done.waitForFinished();  // rethrows the failure
                         } catch (...) {
                             fail(std::current_exception());
                             return;
                         }
                         if (done.isCanceled()) {
                             onCancelled();
                             return;
                         }
                         if constexpr (std::is_void_v<T>) {
                             onValue();
                         } else {
                             std::optional<T> value;
                             try {
                                 value.emplace(done.result());
                             } catch (...) {
                                 fail(std::current_exception());
                                 return;
                             }
                             onValue(std::move(*value));
                         }
                     });
    watcher->setFuture(future);
}

template <typename T, typename OnValue, typename OnError>
void whenDone(QObject* context, const QFuture<T>& future, OnValue onValue, OnError onError) {
    whenDone(context, future, std::move(onValue), std::move(onError), [] {});
}
