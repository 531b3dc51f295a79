#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <utility>

namespace platform {

/// Identifies one subscription to an event; 0 is never issued.
using SubscriptionId = std::uint64_t;

// A multicast notification. Handlers run synchronously in subscription order. A handler may
// unsubscribe itself or others while the event is raised; handlers added during a raise are
// first called by the next raise. Raising with no handlers does nothing.
template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    Event() = default;
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    /// Adds a handler; the id removes it again.
    SubscriptionId Subscribe(Handler handler) {
        const SubscriptionId id = ++_lastId;
        _slots.push_back(Slot{id, std::move(handler), true});
        return id;
    }

    /// Removes a handler; unknown ids and 0 are ignored.
    void Unsubscribe(SubscriptionId id) {
        for (Slot& slot : _slots) {
            if (slot.id == id && slot.alive) {
                slot.alive = false;
                ++_dead;
            }
        }
        Compact();
    }

    /// Removes every handler.
    void Clear() {
        for (Slot& slot : _slots) slot.alive = false;
        _dead = _slots.size();
        Compact();
    }

    /// Calls every handler subscribed before this call, in order.
    void Raise(Args... args) {
        ++_raising;
        const std::size_t count = _slots.size();
        for (std::size_t i = 0; i < count && i < _slots.size(); ++i) {
            if (_slots[i].alive) _slots[i].handler(args...);
        }
        --_raising;
        Compact();
    }

    /// Number of live handlers.
    std::size_t Count() const { return _slots.size() - _dead; }
    bool Empty() const { return Count() == 0; }

private:
    struct Slot {
        SubscriptionId id;
        Handler handler;
        bool alive;
    };

    void Compact() {
        if (_raising > 0 || _dead == 0) return;
        std::deque<Slot> kept;
        for (Slot& slot : _slots) {
            if (slot.alive) kept.push_back(std::move(slot));
        }
        _slots = std::move(kept);
        _dead = 0;
    }

    // A deque keeps the running handler in place when a handler subscribes another.
    std::deque<Slot> _slots;
    std::size_t _dead = 0;
    int _raising = 0;
    SubscriptionId _lastId = 0;
};

}  // namespace platform
