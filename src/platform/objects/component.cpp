/*
 * Passes a component's switch and routine calls on to its object and the running engine, which
 * files routines under the component that started them.
 */
#include "platform/objects/component.h"

#include "platform/log/log.h"
#include "platform/loop/engine.h"

namespace platform {

Transform& Component::GetTransform() const { return _gameObject->GetTransform(); }

void Component::SetEnabled(bool enabled) {
    if (_enabled == enabled) return;
    _enabled = enabled;
    // Before Attach has set the object, only the flag changes; the refresh in Attach then reads
    // it.
    if (_gameObject != nullptr) _gameObject->RefreshActivation();
}

RoutineHandle Component::StartRoutine(Routine routine) {
    if (_gameObject == nullptr || !_gameObject->ActiveInHierarchy() || _destroyed) {
        Log::Error("A routine cannot start on the inactive object '" +
                   (_gameObject != nullptr ? _gameObject->Name() : std::string("?")) + "'");
        return {};
    }
    return Engine::Current().Routines().Start(this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle& handle) {
    if (handle) Engine::Current().Routines().Stop(handle);
    handle = {};
}

void Component::StopAllRoutines() { Engine::Current().Routines().StopAllOf(this); }

}  // namespace platform
