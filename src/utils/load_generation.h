#pragma once

#include "utils/future_watch.h"

#include <QtGlobal>

#include <utility>

// The generation numbers of a widget's loads. Every load that can be overtaken begins one; a
// result that comes back after a newer load began is dropped, so what a widget shows is always
// the latest load's. One per list or screen, a member of the widget that loads.
class LoadGeneration {
  public:
    // Begins a load: every load begun before it is overtaken.
    quint64 begin() { return ++_latest; }
    bool isLatest(quint64 load) const { return load == _latest; }
    // The load begun last (0 before the first).
    quint64 latest() const { return _latest; }

    // Begins a load of future and delivers its outcome as whenDone does (on context's thread,
    // only while context lives), to onValue or onError while it is still the latest load, or to
    // overtaken() once a newer load began. Answers the load's generation.
    template <typename T, typename OnValue, typename OnError, typename OnOvertaken>
    quint64 load(QObject* context, const QFuture<T>& future, OnValue onValue, OnError onError,
                 OnOvertaken overtaken) {
        const quint64 generation = begin();
        deliver(context, generation, future, std::move(onValue), std::move(onError),
                std::move(overtaken));
        return generation;
    }
    template <typename T, typename OnValue, typename OnError>
    quint64 load(QObject* context, const QFuture<T>& future, OnValue onValue, OnError onError) {
        return load(context, future, std::move(onValue), std::move(onError), [] {});
    }

    // The same for a step of a load already begun (a next page under its list's generation).
    template <typename T, typename OnValue, typename OnError, typename OnOvertaken>
    void deliver(QObject* context, quint64 generation, const QFuture<T>& future, OnValue onValue,
                 OnError onError, OnOvertaken overtaken) {
        whenDone(
            context, future,
            [this, generation, onValue = std::move(onValue), overtaken](auto&&... value) mutable {
                if (isLatest(generation))
                    onValue(std::forward<decltype(value)>(value)...);
                else
                    overtaken();
            },
            [this, generation, onError = std::move(onError),
             overtaken](const FailureOf<OnError>& failure) mutable {
                if (isLatest(generation))
                    onError(failure);
                else
                    overtaken();
            });
    }
    template <typename T, typename OnValue, typename OnError>
    void deliver(QObject* context, quint64 generation, const QFuture<T>& future, OnValue onValue,
                 OnError onError) {
        deliver(context, generation, future, std::move(onValue), std::move(onError), [] {});
    }

  private:
    quint64 _latest = 0;
};
