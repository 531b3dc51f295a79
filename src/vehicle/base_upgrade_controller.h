#pragma once

#include <string>

#include "platform/objects/component.h"

namespace rr {

// The base of the six kinds of upgrade components. Each variant sits on its own child object of the
// car; the installed one is active and the car reads its numbers, the others are switched off.
class BaseUpgradeController : public platform::Component {
public:
    /// The upgrade id: the name of this component's object ("Jeep_Engine_2"); the inventory and the
    /// catalogue know the upgrade by it.
    const std::string& Id() const;

    /// Prepares the installed variant; nothing in the base.
    virtual void Init() {}
    /// Switches the variant's object off.
    virtual void Disable();
    /// Switches the variant's object on.
    virtual void Enable();
};

}  // namespace rr
