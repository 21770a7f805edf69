#pragma once

#include <atomic>
#include <memory>
#include <utility>

// Whether anyone still waits for the answers of the reads a load asked for. The load holds it
// and drops it when nobody will take its answers any more (a newer load began, the widget that
// loaded went); the reads asked for under it share it, and the database worker skips a read
// whose interest is gone before it starts and stops one that is stepping (a write is never
// stopped).
//
// Reads join the interest that is current on their thread when they are asked for (see Scope).
// The worker makes a read's interest current while the read runs and answers, so a read that
// an answer asks for on the worker belongs to the same load.
class Interest {
  public:
    static std::shared_ptr<Interest> make() { return std::make_shared<Interest>(); }

    bool isGone() const { return _gone.load(std::memory_order_acquire); }
    // Nobody waits any more. Safe from any thread; dropping again does nothing.
    void drop() { _gone.store(true, std::memory_order_release); }

    // The interest that reads asked for on this thread now join (null: none, always awaited).
    static const std::shared_ptr<Interest>& current() { return currentSlot(); }

    // Makes an interest current on this thread for its lifetime, then restores the one before.
    class Scope {
      public:
        explicit Scope(std::shared_ptr<Interest> interest)
            : _before(std::exchange(currentSlot(), std::move(interest))) {}
        ~Scope() { currentSlot() = std::move(_before); }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

      private:
        std::shared_ptr<Interest> _before;
    };

  private:
    static std::shared_ptr<Interest>& currentSlot() {
        thread_local std::shared_ptr<Interest> slot;
        return slot;
    }

    std::atomic<bool> _gone{false};
};
