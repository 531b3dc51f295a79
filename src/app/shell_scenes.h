#pragma once

namespace platform {
class SceneManager;
}

namespace rr {

/// Registers the shell's own scenes: "Boot", "Services" and "Loader".
void RegisterShellScenes(platform::SceneManager& scenes);

}  // namespace rr
