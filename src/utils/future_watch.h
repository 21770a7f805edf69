#pragma once

#include "utils/error_text.h"

#include <QFuture>
#include <QFutureWatcher>
#include <QObject>

#include <optional>
#include <type_traits>

// Delivers a future's outcome on context's thread, only while context is alive: the watcher is
// a child of context, so a screen that closes first takes its pending continuations with it.
// onValue receives the result (nothing for QFuture<void>); onError receives the error's shown
// text. An exception thrown by onValue itself is not turned into onError.
template <typename T, typename OnValue, typename OnError>
void whenDone(QObject* context, const QFuture<T>& future, OnValue onValue, OnError onError) {
    auto* watcher = new QFutureWatcher<T>(context);
    QObject::connect(
        watcher, &QFutureWatcherBase::finished, context,
        [watcher, onValue = std::move(onValue), onError = std::move(onError)]() mutable {
            watcher->deleteLater();
            QFuture<T> done = watcher->future();
            QString error;
            if constexpr (std::is_void_v<T>) {
                try {
                    done.waitForFinished();
                } catch (...) {
                    error = errorText(std::current_exception());
                    onError(error);
                    return;
                }
                onValue();
            } else {
                std::optional<T> value;
                try {
                    value.emplace(done.result());
                } catch (...) {
                    error = errorText(std::current_exception());
                    onError(error);
                    return;
                }
                onValue(std::move(*value));
            }
        });
    watcher->setFuture(future);
}
