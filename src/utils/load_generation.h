#pragma once

#include "utils/future_watch.h"
#include "utils/interest.h"

#include <QtGlobal>

#include <concepts>
#include <memory>
#include <utility>

// The generation numbers of a widget's loads. Every load that can be overtaken begins one; a
// result that comes back after a newer load began is dropped, so what a widget shows is always
// the latest load's. One per list or screen, a member of the widget that loads.
//
// The reads of a load asked for through ask() (or handed over as a callable that asks for them)
// belong to the latest load's Interest: once a newer load begins, or the widget and with it
// this goes, nobody waits for them, and the database skips or stops them rather than running
// them to their end before the next screen's reads.
class LoadGeneration {
  public:
    LoadGeneration() = default;
    ~LoadGeneration() { drop(); }
    LoadGeneration(const LoadGeneration&) = delete;
    LoadGeneration& operator=(const LoadGeneration&) = delete;

    // Begins a load: every load begun before it is overtaken, and its reads are no longer
    // awaited.
    quint64 begin() {
        drop();
        _interest = Interest::make();
        return ++_latest;
    }
    bool isLatest(quint64 load) const { return load == _latest; }
    // The load begun last (0 before the first).
    quint64 latest() const { return _latest; }

    // Answers what asking() answers (a future), with the reads it asks for belonging to the
    // latest load.
    template <std::invocable Asking>
    auto ask(Asking&& asking) {
        const Interest::Scope scope(_interest);
        return std::forward<Asking>(asking)();
    }

    // Begins a load of future and delivers its outcome as whenDone does (on context's thread,
    // only while context lives), to onValue or onError while it is still the latest load, or to
    // overtaken() once a newer load began (or its read was stopped). Answers the load's
    // generation. In place of the future, a callable that asks for it: then its reads stop once
    // the load is overtaken.
    template <typename T, typename OnValue, typename OnError, typename OnOvertaken>
    quint64 load(QObject* context, const QFuture<T>& future, OnValue onValue, OnError onError,
                 OnOvertaken overtaken) {
        const quint64 generation = begin();
        deliver(context, generation, future, std::move(onValue), std::move(onError),
                std::move(overtaken));
        return generation;
    }
    template <std::invocable Asking, typename OnValue, typename OnError, typename OnOvertaken>
    quint64 load(QObject* context, Asking asking, OnValue onValue, OnError onError,
                 OnOvertaken overtaken) {
        const quint64 generation = begin();
        deliver(context, generation, ask(std::move(asking)), std::move(onValue), std::move(onError),
                std::move(overtaken));
        return generation;
    }
    template <typename Source, typename OnValue, typename OnError>
    quint64 load(QObject* context, Source source, OnValue onValue, OnError onError) {
        return load(context, std::move(source), std::move(onValue), std::move(onError), [] {});
    }

    // The same for a step of a load already begun (a next page under its list's generation).
    // A callable is asked only while that load is the latest; else overtaken() runs at once.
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
            },
            overtaken);
    }
    template <std::invocable Asking, typename OnValue, typename OnError, typename OnOvertaken>
    void deliver(QObject* context, quint64 generation, Asking asking, OnValue onValue,
                 OnError onError, OnOvertaken overtaken) {
        if (!isLatest(generation)) {
            overtaken();
            return;
        }
        deliver(context, generation, ask(std::move(asking)), std::move(onValue), std::move(onError),
                std::move(overtaken));
    }
    template <typename Source, typename OnValue, typename OnError>
    void deliver(QObject* context, quint64 generation, Source source, OnValue onValue,
                 OnError onError) {
        deliver(context, generation, std::move(source), std::move(onValue), std::move(onError),
                [] {});
    }

  private:
    void drop() {
        if (_interest)
            _interest->drop();
    }

    quint64 _latest = 0;
    std::shared_ptr<Interest> _interest;
};
