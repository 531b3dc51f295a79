#pragma once

#include <functional>
#include <memory>
#include <utility>

#include "platform/core/event.h"
#include "platform/objects/game_object.h"
#include "progression/inventory_service.h"

namespace rr {

// One handler on one event of the inventory service, added when a garage component is switched on
// and removed when it is switched off. Removing is skipped once the service's object is gone (the
// service may go first when the app shuts down), so it never reaches a dead service nor makes a
// new one.
template <class... Args>
class InventoryHandler {
public:
    using EventMember = platform::Event<Args...> InventoryService::*;

    explicit InventoryHandler(EventMember event) : _event(event) {}
    InventoryHandler(const InventoryHandler&) = delete;
    InventoryHandler& operator=(const InventoryHandler&) = delete;

    /// Adds the handler to the service in use (replacing one added before).
    void Add(std::function<void(Args...)> handler) {
        Remove();
        InventoryService& service = InventoryService::Instance();
        _service = &service;
        _serviceLifetime = service.GetGameObject().LifetimeToken();
        _subscription = (service.*_event).Subscribe(std::move(handler));
    }

    /// Removes the handler, if it was added and the service still lives.
    void Remove() {
        if (_subscription != 0 && !_serviceLifetime.expired() && _service != nullptr) {
            (_service->*_event).Unsubscribe(_subscription);
        }
        _subscription = 0;
        _service = nullptr;
        _serviceLifetime.reset();
    }

private:
    EventMember _event;
    InventoryService* _service = nullptr;
    std::weak_ptr<void> _serviceLifetime;  // of _service's object
    platform::SubscriptionId _subscription = 0;
};

}  // namespace rr
