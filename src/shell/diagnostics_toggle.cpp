/*
 * Flips the sibling FramesPerSecond component on the debug key. The handler captures this, so the
 * subscription lasts only from enable to disable; without that component the key does nothing.
 */
#include "shell/diagnostics_toggle.h"

#include "platform/input/input.h"
#include "shell/frames_per_second.h"

namespace rr {

void DiagnosticsToggle::OnEnable() {
    _keySubscription = platform::InputState::Current().OnDebugKey.Subscribe([this](platform::DebugKey key) {
        if (key != platform::DebugKey::ToggleDiagnostics) return;
        if (auto* timing = GetComponent<FramesPerSecond>()) timing->SetEnabled(!timing->Enabled());
    });
}

void DiagnosticsToggle::OnDisable() { platform::InputState::Current().OnDebugKey.Unsubscribe(_keySubscription); }

}  // namespace rr
