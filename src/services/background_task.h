#pragma once

#include <QFuture>
#include <QPromise>
#include <QThreadPool>

#include <exception>
#include <memory>
#include <type_traits>

// Runs work() on a thread of the application's pool and answers its result. A failure reaches
// the future as the original exception (QtConcurrent would wrap it and lose its message), so
// callers and tests see our AppException with its text intact.
template <typename Work>
auto runInBackground(Work work) -> QFuture<std::invoke_result_t<Work&>> {
    using T = std::invoke_result_t<Work&>;
    auto promise = std::make_shared<QPromise<T>>();
    QFuture<T> future = promise->future();
    promise->start();
    QThreadPool::globalInstance()->start([promise, work = std::move(work)]() mutable {
        try {
            if constexpr (std::is_void_v<T>) {
                work();
            } else {
                promise->addResult(work());
            }
        } catch (...) {
            promise->setException(std::current_exception());
        }
        promise->finish();
    });
    return future;
}
