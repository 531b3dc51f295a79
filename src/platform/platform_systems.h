#pragma once

namespace platform {

class Engine;

/// Adds the media systems (window and input, physics, audio, interface, renderer) an engine
/// runs with, chosen by its configuration: headless engines get the offscreen renderer and the
/// loopback audio device.
void AddPlatformSystems(Engine& engine);

/// For an engine that nobody watches or listens to (a headless game): frames are drawn only when
/// one is read back (the renderer is made then, not before), and no sound is mixed or decoded
/// for playing, while the sources still play as they would.
void RunUnattended(Engine& engine);

}  // namespace platform
