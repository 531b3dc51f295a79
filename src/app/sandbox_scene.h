#pragma once

namespace platform {
class SceneManager;
}

namespace rr {

/// The engine's sandbox: a box car on a terrain path, a few sprites, a slider and a scroll view.
inline constexpr const char* kSandboxSceneName = "Sandbox";
void RegisterSandboxScene(platform::SceneManager& scenes);

}  // namespace rr
