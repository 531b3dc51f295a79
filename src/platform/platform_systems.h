#pragma once

namespace platform {

class Engine;

/// Adds the media systems (window and input, physics, audio, interface, renderer) an engine
/// runs with, chosen by its configuration: headless engines get the offscreen renderer and the
/// loopback audio device.
void AddPlatformSystems(Engine& engine);

}  // namespace platform
