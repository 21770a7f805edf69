#pragma once

#include <QFuture>

// Blocks until the future is done and answers its result (rethrowing its exception). For tests
// and benchmarks only: the program itself never waits on a future.
template <typename T>
T await(QFuture<T> future) {
    if constexpr (std::is_void_v<T>) {
        future.waitForFinished();
    } else {
        return future.result();
    }
}
