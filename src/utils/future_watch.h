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

// Delivers a future's outcome on context's thread, only while context is alive: the watcher is
// a child of context, so a screen that closes first takes its pending continuations with it.
// onValue receives the result (nothing for QFuture<void>); onError receives the Failure, or
// its shown text (see FailureOf). An exception thrown by onValue itself is not turned into
// onError.
template <typename T, typename OnValue, typename OnError>
void whenDone(QObject* context, const QFuture<T>& future, OnValue onValue, OnError onError) {
    auto* watcher = new QFutureWatcher<T>(context);
    QObject::connect(
        watcher, &QFutureWatcherBase::finished, context,
        [watcher, onValue = std::move(onValue), onError = std::move(onError)]() mutable {
            watcher->deleteLater();
            QFuture<T> done = watcher->future();
            auto fail = [&onError](std::exception_ptr cause) {
                if constexpr (std::is_same_v<FailureOf<OnError>, Failure>)
                    onError(Failure(std::move(cause)));
                else
                    onError(errorText(cause));
            };
            if constexpr (std::is_void_v<T>) {
                try {
                    done.waitForFinished();
                } catch (...) {
                    fail(std::current_exception());
                    return;
                }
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
